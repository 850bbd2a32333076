// The INS client against a block it shares with a stand-in INS gauge (this test's own view):
// fields at their offsets, request bytes, unit bounds and the steering lock across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "guidance/ins/ins_client.h"
#include "ins_block_fixture.h"

namespace {

class InsClient : public ::testing::Test {
protected:
    // The client keeps its mapping for good, so the block is made once per program (repeated
    // runs included) and its name removed at exit.
    static void SetUpTestSuite()
    {
        if (gauge)
            return;
        prefix = test_shm_prefix("ins_client_test");
        setenv("PANELHOST_SHM_PREFIX", prefix.c_str(), 1);
        shm_unlink(block_shm_name(prefix).c_str());
        gauge = gauge_view();
        ASSERT_NE(gauge, nullptr);
        atexit([] { shm_unlink(block_shm_name(prefix).c_str()); });
    }
    void SetUp() override { std::memset(gauge, 0, sizeof *gauge); }

    static inline std::string prefix;
    static inline ins_shared_block* gauge = nullptr;
};

TEST_F(InsClient, FreshBlockReadsAsNoInsGauge)
{
    for (int32_t unit = 0; unit < 3; ++unit) {
        EXPECT_EQ(ins_unit_mode(unit), 0);
        EXPECT_EQ(ins_unit_coupled(unit), 0);
        EXPECT_EQ(ins_aux_value(unit), 0);  // mapped: the field's 0, not the unmapped -1
    }
    int32_t status = -1;
    EXPECT_NE(ins_map_block(&status), nullptr);
    EXPECT_EQ(status, INS_MAP_OK);
}

TEST_F(InsClient, FieldsReadAtTheirOffsetsSignExtended)
{
    ins_unit_record& u1 = gauge->unit[1];
    u1.status_a = -3;
    u1.status_b = 7;
    u1.status_d = -128;
    reinterpret_cast<uint8_t&>(u1.coupled) = 255;
    u1.mode = 3;
    u1.aux_value = -77;
    gauge->unit[0].status_a = 5;
    gauge->unit[2].status_a = 100;
    gauge->unit[0].status_c = -1;
    u1.status_c = 9;
    gauge->unit[2].aux_flag = -2;

    EXPECT_EQ(ins_status_a(1), -3);
    EXPECT_EQ(ins_status_b(1), 7);
    EXPECT_EQ(ins_status_d(1), -128);
    EXPECT_EQ(ins_unit_coupled(1), -1);  // 255 differs from both 0 and 1
    EXPECT_EQ(ins_unit_mode(1), 3);
    EXPECT_EQ(ins_unit_mode(0), 0);
    EXPECT_EQ(ins_aux_value(1), -77);
    EXPECT_EQ(ins_count_status_a(), 5 - 3 + 100);
    EXPECT_EQ(ins_unit0_status_c(), -1);
    EXPECT_EQ(ins_unit1_status_c(), 9);
    EXPECT_EQ(ins_aux_flag(), -2);
}

TEST_F(InsClient, State2ValueOnlyWhileState2IsSet)
{
    gauge->unit[0].state2_value = 123456;
    EXPECT_EQ(ins_state2_value(0), 0);
    gauge->unit[0].state2 = -1;
    EXPECT_EQ(ins_unit_state2(0), -1);
    EXPECT_EQ(ins_state2_value(0), 123456);
}

struct RequestCase {
    int8_t state;
    int32_t wanted;
    uint8_t request_byte;  // after the request
};

TEST_F(InsClient, RequestBytesWrittenOnlyWhileStateDiffers)
{
    const RequestCase cases[] = {
        {0, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 0, 0}, {-1, 1, 1}, {-1, 0, 1},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " wanted " << c.wanted);
        std::memset(gauge, 0, sizeof *gauge);
        gauge->unit[1].coupled = c.state;
        gauge->unit[1].state2 = c.state;
        ins_request_coupled(1, c.wanted);
        ins_request_state2(1, c.wanted);
        EXPECT_EQ(gauge->unit[1].request_coupled, c.request_byte);
        EXPECT_EQ(gauge->unit[1].request_state2, c.request_byte);
        // The state itself is the INS gauge's to flip.
        EXPECT_EQ(gauge->unit[1].coupled, c.state);
        EXPECT_EQ(gauge->unit[0].request_coupled, 0);
        EXPECT_EQ(gauge->unit[2].request_coupled, 0);
    }
    gauge->unit[2].aux_flag = 0;
    ins_set_aux_flag(0);
    EXPECT_EQ(gauge->unit[2].aux_flag, 0);
    ins_set_aux_flag(5);
    EXPECT_EQ(gauge->unit[2].aux_flag, 1);  // the client only ever writes 1
}

TEST_F(InsClient, UnitOutsideTheBlockIsNeitherReadNorWritten)
{
    std::memset(gauge, 0x01, sizeof *gauge);
    gauge->unit[0].steering_lock = 0;
    std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(gauge),
                                      reinterpret_cast<unsigned char*>(gauge + 1));
    for (int32_t unit : {-1, 3, 4, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(ins_unit_mode(unit), 0);
        EXPECT_EQ(ins_unit_coupled(unit), 0);
        EXPECT_EQ(ins_status_a(unit), 0);
        EXPECT_EQ(ins_state2_value(unit), 0);
        EXPECT_EQ(ins_aux_value(unit), -1);
        ins_request_coupled(unit, 0);
        ins_request_state2(unit, 0);
        ins_steering d{};
        d.valid = 42;
        EXPECT_EQ(ins_read_steering(unit, &d), 0);
        EXPECT_EQ(d.valid, 42);
    }
    EXPECT_EQ(std::memcmp(before.data(), gauge, sizeof *gauge), 0);
}

void put_steering(ins_unit_record& u, int32_t valid, double base)
{
    u.steering.valid = valid;
    u.steering.track = base + 0.125;
    u.steering.distance = base + 1.5;
    u.steering.time = base + 2.25;
    u.steering.side = -(base + 3.0);
    u.steering.cross_track = base + 4.0625;
}

void expect_steering(const ins_steering& d, int32_t valid, double base)
{
    EXPECT_EQ(d.valid, valid);
    EXPECT_EQ(d.track, base + 0.125);
    EXPECT_EQ(d.distance, base + 1.5);
    EXPECT_EQ(d.time, base + 2.25);
    EXPECT_EQ(d.side, -(base + 3.0));
    EXPECT_EQ(d.cross_track, base + 4.0625);
}

TEST_F(InsClient, SteeringCopiedFieldByFieldAndLockReleased)
{
    put_steering(gauge->unit[2], 1, 270.0);
    put_steering(gauge->unit[1], 0, 90.0);
    ins_steering d{};
    EXPECT_EQ(ins_read_steering(2, &d), 1);
    expect_steering(d, 1, 270.0);
    EXPECT_EQ(gauge->unit[2].steering_lock, 0u);
    EXPECT_EQ(ins_read_steering(1, &d), 1);  // `valid` is copied, not tested
    expect_steering(d, 0, 90.0);
}

// Each field in turn takes the bad value; the others hold plain steering.
TEST(InsSteeringSane, EveryFieldFiniteAndWithinAMillion)
{
    struct Case {
        double value;
        bool sane;
    };
    const Case cases[] = {
        {0.0, true},         {-1.0, true},          {1e6, true},      {-1e6, true},
        {1000000.5, false},  {-2e6, false},         {NAN, false},     {INFINITY, false},
        {-INFINITY, false},
    };
    double ins_steering::*const fields[] = {&ins_steering::track, &ins_steering::distance, &ins_steering::time,
                                            &ins_steering::side, &ins_steering::cross_track};
    for (double ins_steering::*field : fields)
        for (const Case& c : cases) {
            ins_steering s{1, 275.0, 120.0, 18.0, -1.0, 2.5};
            s.*field = c.value;
            EXPECT_EQ(ins_steering_sane(&s), c.sane) << c.value;
        }
}

TEST_F(InsClient, NullDestinationLeavesTheLockAlone)
{
    gauge->unit[0].steering_lock = 1;  // held by the INS gauge: a wait would time out
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ins_read_steering(0, nullptr), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ins_lock_wait_ms));
    EXPECT_EQ(gauge->unit[0].steering_lock, 1u);
}

// The INS gauge holds the lock while it writes the record; the client waits, yielding, and
// copies what the gauge wrote just before it let go.
TEST_F(InsClient, WaitsForTheInsGaugeToReleaseTheLock)
{
    put_steering(gauge->unit[1], 0, 1.0);
    std::atomic<bool> holding{false};
    std::atomic<bool> reader_waiting{false};
    std::thread ins_gauge([&] {
        std::atomic_ref<uint32_t> lock(gauge->unit[1].steering_lock);
        uint32_t expected = 0;
        ASSERT_TRUE(lock.compare_exchange_strong(expected, 1));
        holding = true;
        while (!reader_waiting)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        put_steering(gauge->unit[1], 1, 45.0);
        lock.store(0, std::memory_order_release);
    });
    while (!holding)
        std::this_thread::yield();
    ins_steering d{};
    reader_waiting = true;
    const int32_t copied = ins_read_steering(1, &d);
    ins_gauge.join();
    EXPECT_EQ(copied, 1);
    expect_steering(d, 1, 45.0);
    EXPECT_EQ(gauge->unit[1].steering_lock, 0u);
}

// A lock never released: the wait is bounded, the copy is skipped, and the caller's previous
// record stays as it was. The lock is not taken from its holder.
TEST_F(InsClient, LockNeverReleasedSkipsTheCopy)
{
    put_steering(gauge->unit[0], 1, 500.0);
    gauge->unit[0].steering_lock = 1;
    ins_steering previous{};
    previous.valid = 1;
    previous.track = 12.5;
    ins_steering d = previous;
    EXPECT_EQ(ins_read_steering(0, &d), 0);
    EXPECT_EQ(d.valid, previous.valid);
    EXPECT_EQ(d.track, previous.track);
    EXPECT_EQ(d.cross_track, previous.cross_track);
    EXPECT_EQ(gauge->unit[0].steering_lock, 1u);
    EXPECT_EQ(ins_lock(&gauge->unit[0].steering_lock), 0);

    gauge->unit[0].steering_lock = 0;  // released at last: the next copy goes through
    EXPECT_EQ(ins_read_steering(0, &d), 1);
    expect_steering(d, 1, 500.0);
}

TEST_F(InsClient, LockAndUnlockOfANullWord)
{
    EXPECT_EQ(ins_lock(nullptr), 0);
    ins_unlock(nullptr);
    uint32_t word = 0;
    EXPECT_EQ(ins_lock(&word), 1);
    EXPECT_EQ(word, 1u);
    ins_unlock(&word);
    EXPECT_EQ(word, 0u);
}

}  // namespace
