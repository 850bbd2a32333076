// The outside INS gauge's shared block "_Civa120": three unit records, little-endian, at fixed
// offsets. This is a wire format shared with a gauge that is not ours, so every offset and size
// is checked here; bytes not declared are the INS gauge's and are never touched.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define INS_BLOCK_NAME "_Civa120"

enum { INS_UNIT_COUNT = 3 };

#pragma pack(push, 1)

// The steering data the situation indicator shows, guarded by the unit's steering_lock.
struct ins_steering_record {
    int32_t valid;  // 1: the record holds steering data
    double track;
    double distance;
    double time;
    double side;
    double cross_track;
};

struct ins_unit_record {
    int8_t aux_flag;          // unit 2 only
    uint8_t request_coupled;  // 1 asks the INS gauge to flip `coupled`
    uint8_t request_state2;   // 1 asks the INS gauge to flip `state2`
    uint8_t ins_owned_3[2049];
    int8_t status_a;
    int8_t status_b;
    int8_t status_c;  // units 0 and 1
    uint8_t ins_owned_2055;
    int8_t status_d;
    int8_t coupled;  // 1 while the unit steers the heading hold in NAV
    int8_t state2;   // gates state2_value
    uint8_t ins_owned_2059;
    int32_t state2_value;
    uint32_t steering_lock;  // 0 free, 1 held
    ins_steering_record steering;
    int32_t mode;  // 3: the unit can be coupled
    int32_t aux_value;
    uint8_t ins_owned_2120[2016];
};

struct ins_shared_block {
    ins_unit_record unit[INS_UNIT_COUNT];
};

#pragma pack(pop)

static_assert(sizeof(ins_steering_record) == 44, "steering record: 44 bytes, no padding");
static_assert(offsetof(ins_steering_record, valid) == 0, "valid at +0");
static_assert(offsetof(ins_steering_record, track) == 4, "track at +4");
static_assert(offsetof(ins_steering_record, distance) == 12, "distance at +12");
static_assert(offsetof(ins_steering_record, time) == 20, "time at +20");
static_assert(offsetof(ins_steering_record, side) == 28, "side at +28");
static_assert(offsetof(ins_steering_record, cross_track) == 36, "cross_track at +36");

static_assert(sizeof(ins_unit_record) == 4136, "unit record: 4136 bytes");
static_assert(offsetof(ins_unit_record, aux_flag) == 0, "aux_flag at 0");
static_assert(offsetof(ins_unit_record, request_coupled) == 1, "request_coupled at 1");
static_assert(offsetof(ins_unit_record, request_state2) == 2, "request_state2 at 2");
static_assert(offsetof(ins_unit_record, status_a) == 2052, "status_a at 2052");
static_assert(offsetof(ins_unit_record, status_b) == 2053, "status_b at 2053");
static_assert(offsetof(ins_unit_record, status_c) == 2054, "status_c at 2054");
static_assert(offsetof(ins_unit_record, status_d) == 2056, "status_d at 2056");
static_assert(offsetof(ins_unit_record, coupled) == 2057, "coupled at 2057");
static_assert(offsetof(ins_unit_record, state2) == 2058, "state2 at 2058");
static_assert(offsetof(ins_unit_record, state2_value) == 2060, "state2_value at 2060");
static_assert(offsetof(ins_unit_record, steering_lock) == 2064, "steering_lock at 2064");
static_assert(offsetof(ins_unit_record, steering) == 2068, "steering at 2068");
static_assert(offsetof(ins_unit_record, mode) == 2112, "mode at 2112");
static_assert(offsetof(ins_unit_record, aux_value) == 2116, "aux_value at 2116");

static_assert(sizeof(ins_shared_block) == 12408, "block: 12408 bytes");
static_assert(offsetof(ins_shared_block, unit[1]) == 4136, "unit 1 at 4136");
static_assert(offsetof(ins_shared_block, unit[2]) == 8272, "unit 2 at 8272");

// The 32-bit fields are read with one aligned access each, and the lock word is changed
// atomically: the block is page-aligned, so these offsets keep them on 4-byte boundaries.
static_assert(sizeof(ins_unit_record) % 4 == 0, "every unit record starts 4-aligned");
static_assert(offsetof(ins_unit_record, state2_value) % 4 == 0 &&
                  offsetof(ins_unit_record, steering_lock) % 4 == 0 &&
                  offsetof(ins_unit_record, mode) % 4 == 0 &&
                  offsetof(ins_unit_record, aux_value) % 4 == 0,
              "32-bit fields on 4-byte boundaries");
