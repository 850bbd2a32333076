// The vertical guidance laws as tables: each row gives the law's inputs, what it must give, and
// in its last column the working by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "guidance/autopilot_main/vertical_laws.h"

namespace {

// Used only as an input, standing for a host value that is no number; a NaN compares unequal even
// to itself, so it could not be an expected value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(VerticalLawConstants, WrittenAsTheirWorking)
{
    // The foot here is 0.305 m, not the exact 0.3048, so a metre is 3.2787 feet rather than
    // 3.2808.
    EXPECT_DOUBLE_EQ(FEET_PER_METRE, 3.278688524590164);  // 1 / 0.305
    EXPECT_DOUBLE_EQ(DESIRED_TREND_PER_KNOT, 0.2857142857142857);  // 2 / 7
    // Doubles of this size lie about 4.4e-16 apart, so 1e-15 lets the constant differ from the
    // division by two such steps at most.
    EXPECT_NEAR(NOMINAL_GLIDE_SLOPE_FACTOR, -5 * 0.305 * 3600 / 1852, 1e-15);
    EXPECT_FLOAT_EQ(radio_height_feet(30.5), 100.0f);  // 30.5 / 0.305
}

TEST(SpeedOnPitch, SrsTargetSpeed)
{
    EXPECT_EQ(srs_target_speed(150, 15), 160);    // flaps out: 150 + 10
    EXPECT_EQ(srs_target_speed(150, 0), 150);     // clean
    EXPECT_EQ(srs_target_speed(150.9, 0), 150);   // truncated
    EXPECT_EQ(srs_target_speed(NaN, 15), 0);      // a target that is no number gives 0 knots
}

struct TrendCase {
    double speed_error;  // speed now - target, knots
    double desired;
    // Streamed into the failure message, so a failing row shows its arithmetic.
    const char* working;
};

// The least trend of 1 holds up to 3.5 knots of error (3.5 x 2/7 = 1) and the largest, 5, from
// 17.5 knots on; the 7-knot row lies between, where the plain ratio shows.
const TrendCase trend_cases[] = {
    {1, -1, "-0.29, raised to the least trend -1"},
    {-1, 1, "+0.29, raised to 1"},
    {7, -2, "7 x -2/7 = -2"},
    {30, -5, "-8.57, cut to -5"},
    {-30, 5, "+8.57, cut to 5"},
    {0, 0, "on the target: no trend"},
};

TEST(SpeedOnPitch, DesiredTrend)
{
    for (const TrendCase& c : trend_cases)
        EXPECT_NEAR(desired_speed_trend(c.speed_error), c.desired, 1e-12) << c.working;
}

struct GuardCase {
    double desired, speed_now, predicted_speed, target, guarded;
    const char* working;
};

// The target is 150 in each row, so the edges of the guard's band are 148 and 152. In the first
// four rows the prediction is across the target from the speed now; the last two must return the
// desired trend untouched.
const GuardCase guard_cases[] = {
    {-5, 155, 148, 150, 2, "above target + 2, predicted below: climb back at +2"},
    {-5, 151, 148, 150, 0, "above the target by 1, predicted below: ease off to 0"},
    {5, 145, 152, 150, -2, "below target - 2, predicted above: -2"},
    {5, 149, 152, 150, 0, "below by 1, predicted above: 0"},
    {-5, 155, 151, 150, -5, "predicted still above the target: no guard"},
    {3, 150, 150, 150, 3, "predicted on the target: no guard"},
};

TEST(SpeedOnPitch, OvershootGuard)
{
    for (const GuardCase& c : guard_cases)
        EXPECT_DOUBLE_EQ(overshoot_guard(c.desired, c.speed_now, c.predicted_speed, c.target), c.guarded)
            << c.working;
}

struct LimitCase {
    double correction, limited;
    const char* working;
};

// 0 is the one value smaller than 100 either way that is kept: raising it would command a change
// where the law asks for none.
const LimitCase limit_cases[] = {
    {50, 100, "raised to the least correction"},   {-50, -100, "the same downwards"},
    {700, 600, "cut to the largest"},              {-700, -600, "the same downwards"},
    {0, 0, "exactly 0 stays 0"},                   {100, 100, "the least itself"},
    {600, 600, "the largest itself"},              {320, 320, "between: as it is"},
};

TEST(SpeedOnPitch, PitchCorrectionLimits)
{
    for (const LimitCase& c : limit_cases)
        EXPECT_DOUBLE_EQ(limited_pitch_correction(c.correction), c.limited) << c.working;
}

struct PitchCase {
    double speed_now;
    int32_t target;
    // Floats, as the law takes them: 0.2f - 0.2f is exactly 0, so a steady trend predicts itself.
    float trend, previous_trend;
    double correction;
    const char* working;
};

// In the first four rows both trends are 0, so the predicted speed equals the speed now and the
// guard cannot act; they show the speed error alone. A positive correction is later taken off the
// vertical speed, so flying slow gives +320 and a shallower climb.
const PitchCase pitch_cases[] = {
    {150, 150, 0, 0, 0, "on the target, steady: (0 - 0) x 160 = 0"},
    {157, 150, 0, 0, -320, "7 knots fast: desired -2; (-2 - 0) x 160 = -320"},
    {143, 150, 0, 0, 320, "7 knots slow: desired +2; +320"},
    {180, 150, 0, 0, -600, "30 fast: desired -5; -800, cut to -600"},
    {150, 150, 1, 0.5f, -240, "predicted trend 1 + (1 - 0.5) = 1.5; desired 0; -1.5 x 160 = -240"},
    {151, 150, -1, 0, 320, "predicted trend -2, speed 131 below the target while 1 knot above: guard 0;"
                           " (0 + 2) x 160 = 320"},
    {150, 150, 0.2f, 0.2f, -100, "predicted trend 0.2; desired 0; (0 - 0.2) x 160 = -32, made the least"
                                 " correction -100"},
};

TEST(SpeedOnPitch, PitchCorrectionFromTheTrends)
{
    for (const PitchCase& c : pitch_cases)
        EXPECT_NEAR(pitch_correction(c.speed_now, c.target, c.trend, c.previous_trend), c.correction, 1e-9)
            << c.working;
}

TEST(SpeedOnPitch, TrendSampleAndCommandedVerticalSpeed)
{
    EXPECT_FLOAT_EQ(speed_trend_sample(152.5, 150.0f), 5.0f);  // (152.5 - 150) x 2
    EXPECT_EQ(commanded_vertical_speed(1000, -320), 1320);
    EXPECT_EQ(commanded_vertical_speed(1000.9, 0), 1000);    // truncated toward zero
    EXPECT_EQ(commanded_vertical_speed(-1000.9, 0), -1000);
    // 7000 + 600 = 7600 is cut to 6000; in the next row -9000 - 600 = -9600 is cut to -6000.
    EXPECT_EQ(commanded_vertical_speed(7000, -600), 6000);   // climbing faster: held at the limit
    EXPECT_EQ(commanded_vertical_speed(-9000, 600), -6000);
    // The NaN survives the subtraction and becomes 0 when truncated, so level flight is commanded.
    EXPECT_EQ(commanded_vertical_speed(NaN, 0), 0);          // a vertical speed that is no number
}

struct GlideSlopeCase {
    double sample, previous_sample, height_ft, correction;
    const char* working;
};

// At 1000 feet no height rule applies, so those rows show the band and the crossing alone. The
// 400-foot row also fixes the order of steps: banding first gives -100 and then -80, whereas
// scaling first would give -24 and then -100.
const GlideSlopeCase glide_slope_cases[] = {
    {3, 3, 1000, -100, "3 x -10 = -30, banded to -100"},
    {8, 8, 1000, -80, "-80 is outside the band: stays"},
    {-3, -3, 1000, 100, "+30 banded to +100"},
    {1, 1, 1000, -10, "-10 is not inside the band"},
    {-7, -7, 1000, 70, "+70 stays"},
    {3, 3, 400, -80, "-100 x 400 x 0.002 = -80"},
    {3, 3, 250, -50, "-100 halved below 300"},
    {3, 3, 150, 0, "below 200 never down"},
    {-3, -3, 150, 50, "+100 halved below 200"},
    {-3, -3, 250, 100, "a positive one is not halved at 250"},
    {3, 5, 1000, 0, "predicted 3 + 4 x -2 = -5: crosses the beam, let it"},
    {-2, -4, 1000, 0, "predicted -2 + 8 = +6: crosses"},
    {3, 2, 1000, -100, "predicted 7: same side, corrected"},
    {0, 0, 1000, 0, "on the beam"},
};

TEST(GlideSlope, Correction)
{
    // The tolerance absorbs rounding, as 0.002 has no exact double.
    for (const GlideSlopeCase& c : glide_slope_cases)
        EXPECT_NEAR(glide_slope_correction(c.sample, c.previous_sample, c.height_ft), c.correction, 1e-9)
            << c.working;
}

TEST(GlideSlope, NominalDescentAndWhereItFlies)
{
    EXPECT_NEAR(nominal_glide_slope_vs(233), -690.7, 0.05);  // 233 x -2.96436
    // The product is -0.0, which compares equal to 0.
    EXPECT_EQ(nominal_glide_slope_vs(0), 0);
    EXPECT_TRUE(glide_slope_flies(80.5f));
    EXPECT_FALSE(glide_slope_flies(80.0f));  // at 80 feet or below the flare has it
    EXPECT_FALSE(glide_slope_flies(std::nanf("")));
}

TEST(GlideSlope, Captures)
{
    struct Case {
        double deviation;
        bool localizer, glide_slope;
    };
    // The localizer's limits are symmetric and exclude 127 itself. The glide slope has only a
    // lower limit, so +127 is captured and -127 is not. NaN fails both comparisons.
    const Case cases[] = {
        {127, false, true}, {-127, false, false}, {126.9, true, true}, {-126.9, true, false},
        {-5, true, false},  {-4.9, true, true},   {0, true, true},     {NaN, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizer_capturable(c.deviation), c.localizer) << c.deviation;
        EXPECT_EQ(glide_slope_capturable(c.deviation), c.glide_slope) << c.deviation;
    }
}

TEST(FlareAndRetard, Heights)
{
    struct Case {
        float height;
        bool flare, retard, speed_drops;
        const char* working;
    };
    // speed_drops is true even at 100 feet because its function tests only the lower end, 15 feet;
    // the band from 25 down to 15 appears only where retard holds as well.
    const Case cases[] = {
        {100, false, false, true, "above the flare"},
        {80, false, false, true, "80 is not below 80"},
        {79.9f, true, false, true, "flare"},
        {25, true, false, true, "25 is not below 25"},
        {24.9f, true, true, true, "retard, speed autothrottle drops"},
        {15, true, true, false, "15 is not above 15"},
        {5, true, true, false, "retard only"},
        {std::nanf(""), false, false, false, "no height: none of them"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flare_height(c.height), c.flare) << c.working;
        EXPECT_EQ(retard_height(c.height), c.retard) << c.working;
        EXPECT_EQ(speed_autothrottle_drops(c.height), c.speed_drops) << c.working;
    }
}

TEST(VerticalSpeed, ThumbwheelAndAltitudeTarget)
{
    EXPECT_EQ(thumbwheel_step(0, VS_STEP), 100);
    EXPECT_EQ(thumbwheel_step(5900, VS_STEP), 6000);
    EXPECT_EQ(thumbwheel_step(6000, VS_STEP), 6000);    // at the stop
    EXPECT_EQ(thumbwheel_step(-6000, -VS_STEP), -6000);
    EXPECT_EQ(altitude_target_for(1), ALTITUDE_TARGET_ABOVE);
    EXPECT_EQ(altitude_target_for(-1), ALTITUDE_TARGET_BELOW);
    EXPECT_EQ(altitude_target_for(0), ALTITUDE_TARGET_AS_IS);
}

}  // namespace
