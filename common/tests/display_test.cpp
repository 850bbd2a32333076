// The display idioms against the formulas they stand for.
#include <gtest/gtest.h>

#include <cmath>

#include "common/display.h"
#include "common/elements.h"

namespace {

struct DrumCase {
    double v;
    double place;
    drum_wheel wheel;
    double shows;
};

// v - fmod(v, P), fmod(v, 10P) - fmod(v, P) and fmod(v, 10P), worked in whole units of P.
const DrumCase drum_cases[] = {
    {1234.0, 1000.0, DRUM_HIGHEST, 1000.0},
    {1234.0, 100.0, DRUM_MIDDLE, 200.0},
    {1234.0, 10.0, DRUM_MIDDLE, 30.0},
    {1234.0, 1.0, DRUM_LOWEST, 4.0},
    {1234.5, 1.0, DRUM_LOWEST, 4.5},  // the lowest wheel rolls
    {0.3, 0.1, DRUM_HIGHEST, 0.3},    // binary fmod would show 0.2
    {0.3, 0.1, DRUM_MIDDLE, 0.3},
    {12.7, 0.1, DRUM_MIDDLE, 0.7},
    {12.7, 1.0, DRUM_MIDDLE, 2.0},
    {12.7, 10.0, DRUM_HIGHEST, 10.0},
    {0.7, 0.1, DRUM_LOWEST, 0.7},
    {9.99, 1.0, DRUM_HIGHEST, 9.0},
    {-1.0, 1.0, DRUM_HIGHEST, -1.0},  // -1 fed through: the P = 1 wheel's blank slot
    {-1.0, 10.0, DRUM_HIGHEST, 0.0},  // but not the P = 10 wheel's: modules use the blank
    {-5.5, 1.0, DRUM_HIGHEST, -5.0},  // fmod truncates toward zero
};

TEST(CounterDrum, ShowsThePlaceValueOfEachWheel)
{
    for (const DrumCase& c : drum_cases)
        EXPECT_NEAR(counter_drum(c.v, c.place, c.wheel), c.shows, 1e-9)
            << "v " << c.v << " P " << c.place << " wheel " << c.wheel;
}

TEST(CounterDrum, BlankSlotIsMinusPlace)
{
    for (double place : {0.1, 1.0, 10.0, 1000.0})
        EXPECT_EQ(counter_drum_blank(place), -place);
    // A value that is not a number shows the blank slot rather than garbage.
    EXPECT_EQ(counter_drum(NAN, 10.0, DRUM_MIDDLE), -10.0);
    EXPECT_EQ(counter_drum(INFINITY, 1.0, DRUM_LOWEST), -1.0);
}

TEST(CounterDrum, LitDrumRestsBelowItsDigitLitAndAboveItDark)
{
    ELEMENT_MOVING_IMAGE wheel = moving_image(0x100, {0, 0}, nullptr, 0, 0, nullptr, -10, 100);
    EXPECT_EQ(lit_drum(&wheel.header, 40.0, 0.5, true), 39.5);
    EXPECT_TRUE(wheel.header.image_flags & IMAGE_USE_BRIGHT);
    EXPECT_EQ(lit_drum(&wheel.header, 40.0, 0.5, false), 40.5);
    EXPECT_FALSE(wheel.header.image_flags & IMAGE_USE_BRIGHT);
    EXPECT_EQ(lit_drum(&wheel.header, 0.0, 0.1, true), -0.1);  // a units wheel always at 0
}

TEST(SmoothedPointer, Goes358To2UpThroughZero)
{
    float shown = 358.0f;
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 2.0f), 2.0f);
}

TEST(SmoothedPointer, GoesTheShortWayDown)
{
    float shown = 2.0f;
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 358.0f), 0.0f);
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 358.0f), 358.0f);
}

TEST(SmoothedPointer, SnapsWithinTwoDegrees)
{
    float shown = 100.0f;
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 101.5f), 101.5f);
    shown = 100.0f;
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, 110.0f), 102.0f);
}

TEST(SmoothedPointer, TargetsOutsideATurnSettle)
{
    // 370 is 10 and -10 is 350: the pointer settles instead of swinging 358/0 for ever.
    for (float target : {370.0f, -10.0f, 720.0f + 45.0f}) {
        float shown = 0.0f;
        for (int i = 0; i < 400; ++i)
            smoothed_pointer(&shown, target);
        float expected = std::fmod(std::fmod(target, 360.0f) + 360.0f, 360.0f);
        EXPECT_FLOAT_EQ(shown, expected) << target;
        float before = shown;
        smoothed_pointer(&shown, target);
        EXPECT_FLOAT_EQ(shown, before) << target;
    }
}

TEST(SmoothedPointer, HoldsWithoutABearing)
{
    float shown = 45.0f;
    EXPECT_FLOAT_EQ(smoothed_pointer(&shown, NAN), 45.0f);
}

TEST(SteppedNeedle, StepsTowardTheSourceAndHoldsInsideTheBand)
{
    double shown = 0.0;
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 10.0, 3.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 10.0, 3.0, 1.0), 6.0);
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 10.0, 3.0, 1.0), 9.0);
    // Within the band of 1: holds.
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 10.0, 3.0, 1.0), 9.0);
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 8.5, 3.0, 1.0), 9.0);
    EXPECT_DOUBLE_EQ(stepped_needle(&shown, 2.0, 3.0, 1.0), 6.0);
}

TEST(MoveOrSnap, MovesByItsStepThenSnaps)
{
    double shown = 0.0;
    EXPECT_DOUBLE_EQ(move_or_snap(&shown, 1.0, 0.4), 0.4);
    EXPECT_DOUBLE_EQ(move_or_snap(&shown, 1.0, 0.4), 0.8);
    EXPECT_DOUBLE_EQ(move_or_snap(&shown, 1.0, 0.4), 1.0);
    EXPECT_DOUBLE_EQ(move_or_snap(&shown, -1.0, 0.4), 0.6);
}

// Kept as a float: the step lands on the float nearest the double sum, a target the host
// cannot give leaves the value where it stands, and a finite target beyond the float's range
// still moves the value only by its step.
TEST(MoveOrSnap, FloatStateStepsInDoubleAndKeepsAFloat)
{
    float shown = 400.0f;
    EXPECT_EQ(move_or_snap_f(&shown, 500.0, 4.6), (float)404.6);
    EXPECT_EQ(move_or_snap_f(&shown, NAN, 4.6), (float)404.6);
    EXPECT_EQ(move_or_snap_f(&shown, 1e300, 4.6), (float)((double)(float)404.6 + 4.6));
    shown = 0.5f;
    EXPECT_EQ(move_or_snap_f(&shown, 0.0, 0.8), 0.0f);  // snaps instead of passing below 0
    EXPECT_EQ(move_or_snap_f(&shown, 0.0, 0.8), 0.0f);
}

TEST(Conditions, FlagsAndPower)
{
    // A flag written as integer 1 satisfies both reader forms.
    int32_t flag = 1;
    EXPECT_TRUE(flag == 1);
    EXPECT_TRUE(flag_set(flag));
    EXPECT_TRUE(flag_set(FLOAT_ONE_BITS));
    EXPECT_FALSE(lamp_test(FLOAT_ONE_BITS));  // equality readers need the integer 1
    EXPECT_TRUE(lit_state(1.0, 1));
    EXPECT_FALSE(lit_state(0.5, 1));
    EXPECT_FALSE(lit_state(1.0, 0));
}

// The two DC power rules agree for every value a writer stores and part only where a stray
// value cancels in the sum.
struct DcPowerCase {
    int32_t dcessbus;
    int32_t dcnormbus;
    bool either_bus;
    bool bus_sum;
};

const DcPowerCase dc_power_cases[] = {
    {0, 0, false, false},
    {1, 0, true, true},
    {0, 1, true, true},
    {1, 1, true, true},
    {1, -1, true, false},                 // non-zero each, but the sum is 0
    {INT32_MAX, INT32_MAX, true, true},   // summed wide: no overflow to a false 0
    {INT32_MIN, INT32_MIN, true, true},
    {INT32_MAX, INT32_MIN, true, true},   // -1, not 0
    {INT32_MIN, 0, true, true},
};

TEST(Conditions, DcPowerEitherBusAndBusSum)
{
    for (const DcPowerCase& c : dc_power_cases) {
        SCOPED_TRACE(::testing::Message() << c.dcessbus << " + " << c.dcnormbus);
        EXPECT_EQ(dc_power_either_bus(c.dcessbus, c.dcnormbus), c.either_bus);
        EXPECT_EQ(dc_power_bus_sum(c.dcessbus, c.dcnormbus), c.bus_sum);
    }
}

TEST(Conditions, AnnunciatorNeedsPowerEvenForTheLampTest)
{
    struct Case {
        bool powered, on, test, lit;
    };
    const Case cases[] = {
        {false, false, false, false}, {false, true, false, false}, {false, false, true, false},
        {false, true, true, false},   {true, false, false, false}, {true, true, false, true},
        {true, false, true, true},    {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.powered << c.on << c.test);
        EXPECT_EQ(annunciator(c.powered, c.on, c.test), c.lit);
    }
    // Without a power condition the lamp test alone lights it.
    EXPECT_TRUE(annunciator(false, true));
    EXPECT_FALSE(annunciator(false, false));
    EXPECT_TRUE(annunciator(true, false));
}

TEST(ElementFlags, OnlyTheLitAndHiddenBitsMove)
{
    ELEMENT_HEADER e{};
    e.image_flags = IMAGE_FLAGS_DEFAULT;
    set_lit(&e, true);
    EXPECT_EQ(e.image_flags, IMAGE_FLAGS_DEFAULT | IMAGE_USE_BRIGHT);
    set_hidden(&e, true);
    set_lit(&e, false);
    EXPECT_EQ(e.image_flags, IMAGE_FLAGS_DEFAULT | IMAGE_HIDDEN);
    set_hidden(&e, false);
    EXPECT_EQ(e.image_flags, (FLAGS32)IMAGE_FLAGS_DEFAULT);
}

TEST(ElementFlags, LitValueSetsTheBrightFlagAndKeepsTheValue)
{
    ELEMENT_HEADER e{};
    e.image_flags = IMAGE_FLAGS_DEFAULT;
    EXPECT_EQ(lit_value(&e, true, 302.0), 302.0);
    EXPECT_EQ(e.image_flags, IMAGE_FLAGS_DEFAULT | IMAGE_USE_BRIGHT);
    EXPECT_EQ(lit_value(&e, false, -4.0), -4.0);  // a dark needle still stands on its value
    EXPECT_EQ(e.image_flags, (FLAGS32)IMAGE_FLAGS_DEFAULT);
}

}  // namespace

// Values from the host or from a counter that has run for months: a defined result at the ends
// of the 32-bit range instead of undefined behaviour. A counter at the top stays there.
struct TruncateCase {
    double value;
    int32_t truncated;
};

const TruncateCase truncate_cases[] = {
    {NAN, 0},
    {-2.7, -2},           // toward zero
    {944.99, 944},
    {2147483647.5, INT32_MAX},
    {1e300, INT32_MAX},    // a huge EGT token
    {INFINITY, INT32_MAX},
    {-1e300, INT32_MIN},
    {-INFINITY, INT32_MIN},
};

TEST(Truncate, HostValuesStopAtTheRangeNaNGivesZero)
{
    for (const TruncateCase& c : truncate_cases)
        EXPECT_EQ(trunc_to_int32(c.value), c.truncated) << c.value;
}

TEST(Truncate, WideCountsStopAtTheRange)
{
    EXPECT_EQ(saturate_int32((int64_t)INT32_MAX + 1), INT32_MAX);
    EXPECT_EQ(saturate_int32((int64_t)INT32_MIN - 1), INT32_MIN);
    EXPECT_EQ(saturate_int32(27), 27);
    int32_t counter = INT32_MAX - 1;
    for (int i = 0; i < 3; ++i)
        counter = saturate_int32((int64_t)counter + 1);
    EXPECT_EQ(counter, INT32_MAX);
}
