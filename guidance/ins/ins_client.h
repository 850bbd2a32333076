// The client of the outside INS gauge's shared block: typed reads of the units' state, the
// request bytes that ask the INS gauge to couple a unit, and a locked copy of a unit's steering.
//
// Compiled into each deliverable that uses it; each keeps its own mapping. The block is mapped
// lazily by the first operation and kept for good. While it cannot be mapped, readers return
// their unmapped value (0, or -1 for ins_aux_value), writers do nothing, and the next operation
// tries again. A unit index outside 0..2 is treated like the unmapped block: nothing outside
// the block is read or written.
#pragma once

#include <math.h>
#include <stdint.h>

#include "ins_block.h"

enum ins_map_status { INS_MAP_OK = 0, INS_MAP_MAPPING_FAILED = 1, INS_MAP_VIEW_FAILED = 2 };

// Maps the block (created zero-filled if the INS gauge has not made it). Returns the view or
// null; stores the status through `status` when given.
void* ins_map_block(int32_t* status);

// The steering spin lock shared with the INS gauge. The wait is bounded: a lock that is never
// released must not hang the panel thread, so after ins_lock_wait_ms the attempt gives up and
// returns 0. Returns 1 once the word went from 0 to 1.
enum { ins_lock_wait_ms = 20 };
int32_t ins_lock(uint32_t* word);
void ins_unlock(uint32_t* word);

int32_t ins_count_status_a(void);
int32_t ins_status_a(int32_t unit);
int32_t ins_status_b(int32_t unit);
int32_t ins_status_d(int32_t unit);
int32_t ins_unit0_status_c(void);
int32_t ins_unit1_status_c(void);
int32_t ins_aux_flag(void);
void ins_set_aux_flag(int32_t value);
int32_t ins_unit_coupled(int32_t unit);
void ins_request_coupled(int32_t unit, int32_t wanted);
int32_t ins_unit_state2(int32_t unit);
void ins_request_state2(int32_t unit, int32_t wanted);
int32_t ins_state2_value(int32_t unit);

// A unit's steering as the caller keeps it: the block's fields in natural alignment, so the
// caller reads its doubles like any others.
struct ins_steering {
    int32_t valid;
    double track;
    double distance;
    double time;
    double side;
    double cross_track;
};

// Copies the unit's steering into `destination` under the lock: 1. Returns 0, leaving the
// destination as it was, while unmapped, for a null destination or when the lock wait times out.
int32_t ins_read_steering(int32_t unit, ins_steering* destination);
// Steering comes from the outside INS gauge and is copied as it stands. A record whose doubles
// are not finite or beyond any distance, track or time an INS gives (more than a million either
// way) is not steering a display can show: its reader treats it as invalid.
inline bool ins_steering_value_sane(double v)
{
    const double limit = 1e6;
    return isfinite(v) && fabs(v) <= limit;
}

inline bool ins_steering_sane(const ins_steering* steering)
{
    return ins_steering_value_sane(steering->track) && ins_steering_value_sane(steering->distance) &&
           ins_steering_value_sane(steering->time) && ins_steering_value_sane(steering->side) &&
           ins_steering_value_sane(steering->cross_track);
}

int32_t ins_unit_mode(int32_t unit);
int32_t ins_aux_value(int32_t unit);
