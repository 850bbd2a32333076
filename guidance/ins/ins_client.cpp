#include "ins_client.h"

#include <string.h>

#include <atomic>
#include <chrono>

#include "host/os.h"

// One set per deliverable: the view of the last attempt and the block every operation uses.
// The mapping handle stays inside the OS layer, which closes it when an attempt fails, so a
// retry never leaks one.
static void* last_view = 0;
static unsigned char* block = 0;

void* ins_map_block(int32_t* status)
{
    last_view = os_map_shared(INS_BLOCK_NAME, sizeof(ins_shared_block));
    // The OS layer reports one failure for both steps (mapping and view); it is the mapping's.
    if (status)
        *status = last_view ? INS_MAP_OK : INS_MAP_MAPPING_FAILED;
    return last_view;
}

static bool block_mapped(void)
{
    if (!block)
        block = (unsigned char*)ins_map_block(0);
    return block != 0;
}

// The unit's record, or null while unmapped or for an index outside the block.
static unsigned char* unit_record(int32_t unit)
{
    if (unit < 0 || unit >= INS_UNIT_COUNT || !block_mapped())
        return 0;
    return block + (size_t)unit * sizeof(ins_unit_record);
}

// The INS gauge writes these concurrently: one plain access each, through volatile.
static int32_t read_i8(const unsigned char* record, size_t offset)
{
    return *(const volatile int8_t*)(record + offset);
}

static int32_t read_i32(const unsigned char* record, size_t offset)
{
    return *(const volatile int32_t*)(record + offset);
}

static void write_request(unsigned char* record, size_t offset)
{
    *(volatile uint8_t*)(record + offset) = 1;
}

int32_t ins_lock(uint32_t* word)
{
    if (!word)
        return 0;
    std::atomic_ref<uint32_t> lock(*word);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(ins_lock_wait_ms);
    for (;;) {
        uint32_t expected = 0;
        if (lock.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                         std::memory_order_relaxed))
            return 1;
        if (std::chrono::steady_clock::now() >= give_up)
            return 0;
        os_yield();
    }
}

void ins_unlock(uint32_t* word)
{
    if (word)
        std::atomic_ref<uint32_t>(*word).store(0, std::memory_order_release);
}

int32_t ins_count_status_a(void)
{
    int32_t sum = 0;
    for (int32_t unit = 0; unit < INS_UNIT_COUNT; ++unit)
        sum += ins_status_a(unit);
    return sum;
}

static int32_t unit_i8(int32_t unit, size_t offset)
{
    const unsigned char* record = unit_record(unit);
    return record ? read_i8(record, offset) : 0;
}

int32_t ins_status_a(int32_t unit) { return unit_i8(unit, offsetof(ins_unit_record, status_a)); }
int32_t ins_status_b(int32_t unit) { return unit_i8(unit, offsetof(ins_unit_record, status_b)); }
int32_t ins_status_d(int32_t unit) { return unit_i8(unit, offsetof(ins_unit_record, status_d)); }
int32_t ins_unit0_status_c(void) { return unit_i8(0, offsetof(ins_unit_record, status_c)); }
int32_t ins_unit1_status_c(void) { return unit_i8(1, offsetof(ins_unit_record, status_c)); }
int32_t ins_aux_flag(void) { return unit_i8(2, offsetof(ins_unit_record, aux_flag)); }
int32_t ins_unit_coupled(int32_t unit) { return unit_i8(unit, offsetof(ins_unit_record, coupled)); }
int32_t ins_unit_state2(int32_t unit) { return unit_i8(unit, offsetof(ins_unit_record, state2)); }

// Writes 1 into the request byte only while the state differs from the wanted one; the INS
// gauge clears it when it answers.
static void request_if_different(int32_t unit, size_t state, size_t request, int32_t wanted)
{
    unsigned char* record = unit_record(unit);
    if (record && read_i8(record, state) != wanted)
        write_request(record, request);
}

void ins_set_aux_flag(int32_t value)
{
    request_if_different(2, offsetof(ins_unit_record, aux_flag), offsetof(ins_unit_record, aux_flag),
                         value);
}

void ins_request_coupled(int32_t unit, int32_t wanted)
{
    request_if_different(unit, offsetof(ins_unit_record, coupled),
                         offsetof(ins_unit_record, request_coupled), wanted);
}

void ins_request_state2(int32_t unit, int32_t wanted)
{
    request_if_different(unit, offsetof(ins_unit_record, state2),
                         offsetof(ins_unit_record, request_state2), wanted);
}

int32_t ins_state2_value(int32_t unit)
{
    const unsigned char* record = unit_record(unit);
    if (!record || read_i8(record, offsetof(ins_unit_record, state2)) == 0)
        return 0;
    return read_i32(record, offsetof(ins_unit_record, state2_value));
}

int32_t ins_unit_mode(int32_t unit)
{
    const unsigned char* record = unit_record(unit);
    return record ? read_i32(record, offsetof(ins_unit_record, mode)) : 0;
}

int32_t ins_aux_value(int32_t unit)
{
    const unsigned char* record = unit_record(unit);
    return record ? read_i32(record, offsetof(ins_unit_record, aux_value)) : -1;
}

int32_t ins_read_steering(int32_t unit, ins_steering* destination)
{
    unsigned char* record = unit_record(unit);
    if (!record || !destination)
        return 0;
    uint32_t* lock = (uint32_t*)(record + offsetof(ins_unit_record, steering_lock));
    if (!ins_lock(lock))
        return 0;  // never released: skip this copy, the caller keeps its previous record
    // Field by field, by bytes: the doubles of the packed record are not 8-aligned.
    const unsigned char* from = record + offsetof(ins_unit_record, steering);
    memcpy(&destination->valid, from + offsetof(ins_steering_record, valid), sizeof(int32_t));
    memcpy(&destination->track, from + offsetof(ins_steering_record, track), sizeof(double));
    memcpy(&destination->distance, from + offsetof(ins_steering_record, distance), sizeof(double));
    memcpy(&destination->time, from + offsetof(ins_steering_record, time), sizeof(double));
    memcpy(&destination->side, from + offsetof(ins_steering_record, side), sizeof(double));
    memcpy(&destination->cross_track, from + offsetof(ins_steering_record, cross_track),
           sizeof(double));
    ins_unlock(lock);
    return 1;
}
