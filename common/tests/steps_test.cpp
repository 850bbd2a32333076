// Bounds and update cycles at their edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/steps.h"

namespace {

TEST(ClampTo, EndsAreKeptAndOutsideValuesStopThere)
{
    struct Case {
        int32_t value, low, high, kept;
    };
    const Case cases[] = {
        {-6001, -6000, 6000, -6000}, {-6000, -6000, 6000, -6000}, {0, -6000, 6000, 0},
        {6000, -6000, 6000, 6000},   {6001, -6000, 6000, 6000},   {INT32_MIN, 0, 3000, 0},
        {INT32_MAX, 0, 3000, 3000},  {7, 7, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clamp_to(c.value, c.low, c.high), c.kept) << c.value << " in " << c.low << ".." << c.high;
    EXPECT_EQ(clamp_to<int64_t>(INT64_C(5000000000), 0, 100), 100);  // wide sums too
    EXPECT_DOUBLE_EQ(clamp_to(-0.5, 0.0, 1.0), 0.0);
}

TEST(AtMost, OnlyTheUpperLimit)
{
    EXPECT_EQ(at_most(401, 400), 400);
    EXPECT_EQ(at_most(400, 400), 400);
    EXPECT_EQ(at_most(399, 400), 399);
    EXPECT_EQ(at_most(INT32_MIN, 400), INT32_MIN);  // nothing below is touched
}

// The counts of the first updates of a cycle, from a given count.
std::vector<int32_t> counts(update_cycle cycle, int updates)
{
    std::vector<int32_t> seen;
    for (int i = 0; i < updates; ++i)
        seen.push_back(count_update(&cycle));
    return seen;
}

TEST(UpdateCycle, RunsOneToPeriodAndStartsAgain)
{
    EXPECT_EQ(counts({3, 0}, 7), (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(counts({2, 0}, 4), (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(counts({1, 0}, 3), (std::vector<int32_t>{1, 1, 1}));  // every update
    // A count outside the cycle starts a new one rather than running on for ever.
    EXPECT_EQ(counts({9, 12}, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(counts({9, -4}, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(counts({9, INT32_MAX}, 1), (std::vector<int32_t>{1}));
}

TEST(UpdateCycle, CompleteOnceEveryPeriodAndRestartedByAFirstDraw)
{
    update_cycle cycle = {10, 0};
    int complete = 0;
    for (int i = 0; i < 30; ++i) {
        count_update(&cycle);
        complete += cycle_complete(&cycle) ? 1 : 0;
        EXPECT_EQ(cycle_at(&cycle, 9), i % 10 == 8) << "update " << i + 1;
    }
    EXPECT_EQ(complete, 3);
    count_update(&cycle);
    count_update(&cycle);
    restart_cycle(&cycle);
    EXPECT_FALSE(cycle_complete(&cycle));
    EXPECT_EQ(count_update(&cycle), 1);
}

}  // namespace
