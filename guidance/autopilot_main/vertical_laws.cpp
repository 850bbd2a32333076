/*
 * Turns speeds, trends, beam deviations and heights into vertical speed corrections and yes-or-no
 * decisions. Nothing is remembered between calls: the caller keeps the previous sample or trend
 * and passes it in. On the speed side pitch_correction predicts, picks a desired trend, guards it
 * and limits the result, which commanded_vertical_speed then subtracts, so a positive correction
 * means less climb. On the glide slope the sign is the other way: a negative correction means
 * down, and it is banded, scaled by height, dropped if the beam is about to be crossed, and eased
 * near the ground.
 */
#include "vertical_laws.h"

#include "common/steps.h"
#include "common/truncate.h"

// ----- Heights and vertical speeds ------------------------------------------------------------

float radio_height_feet(double metres) { return narrow_to_float(metres * FEET_PER_METRE); }

int32_t thumbwheel_step(int32_t selected_vs, int32_t step)
{
    // Added in 64 bits, so a selected value near the end of the 32-bit range cannot overflow
    // before it is clamped; 5950 + 100 gives 6000.
    return clamp_to(saturate_int32((int64_t)selected_vs + step), -VS_LIMIT, VS_LIMIT);
}

altitude_target_need altitude_target_for(int32_t vertical_speed)
{
    if (vertical_speed > 0)
        return ALTITUDE_TARGET_ABOVE;
    if (vertical_speed < 0)
        return ALTITUDE_TARGET_BELOW;
    return ALTITUDE_TARGET_AS_IS;
}

// ----- Speed on pitch -------------------------------------------------------------------------

constexpr double MIN_TREND = 1, MAX_TREND = 5;  // knots per sample, doubled
constexpr double GUARD_TREND = 2, GUARD_BAND_KT = 2;
constexpr double MIN_CORRECTION = 100, MAX_CORRECTION = 600;  // feet per minute
constexpr double CORRECTION_PER_TREND = 160;  // feet per minute per knot of trend
constexpr double PREDICTION_SAMPLES = 10;     // the speed predicted ten samples ahead

constexpr double FLAPS_OUT_MARGIN_KT = 10;

int32_t srs_target_speed(double airspeed_hold_target, double flap_deflection)
{
    // The margin is added before truncation: 150.9 with flaps out gives 160.9, then 160.
    const double target = flap_deflection > 0 ? airspeed_hold_target + FLAPS_OUT_MARGIN_KT : airspeed_hold_target;
    return trunc_to_int32(target);
}

double desired_speed_trend(double speed_error)
{
    double desired = speed_error * -1 * DESIRED_TREND_PER_KNOT;
    // An error of exactly 0 matches no branch and stays 0, so the least trend is not forced on a
    // speed already on target.
    if (desired > 0 && desired < MIN_TREND)
        desired = MIN_TREND;
    else if (desired > MAX_TREND)
        desired = MAX_TREND;
    else if (desired < 0 && desired > -MIN_TREND)
        desired = -MIN_TREND;
    else if (desired < -MAX_TREND)
        desired = -MAX_TREND;
    return desired;
}

double overshoot_guard(double desired, double speed_now, double predicted_speed, double target)
{
    if (predicted_speed < target) {
        // The edge is strict: with a target of 150, a speed of 152 falls to the next branch and
        // gives 0, while 152.1 gives +2.
        if (speed_now > target + GUARD_BAND_KT)
            desired = GUARD_TREND;
        else if (speed_now > target)
            desired = 0;
    }
    if (predicted_speed > target) {
        if (speed_now < target - GUARD_BAND_KT)
            desired = -GUARD_TREND;
        else if (speed_now < target)
            desired = 0;
    }
    return desired;
}

double limited_pitch_correction(double correction)
{
    if (correction > MAX_CORRECTION)
        correction = MAX_CORRECTION;
    else if (correction < -MAX_CORRECTION)
        correction = -MAX_CORRECTION;
    else if (correction > 0 && correction < MIN_CORRECTION)
        correction = MIN_CORRECTION;
    else if (correction < 0 && correction > -MIN_CORRECTION)
        correction = -MIN_CORRECTION;
    return correction;
}

float speed_trend_sample(double speed_now, float previous_speed_sample)
{
    return narrow_to_float((speed_now - previous_speed_sample) * 2);
}

double pitch_correction(double speed_now, int32_t target_speed, float trend, float previous_trend)
{
    // The last change of trend is assumed to repeat: 1 after 0.5 predicts 1.5.
    const double predicted_trend = (double)trend + (trend - previous_trend);
    const double speed_error = speed_now - target_speed;
    const double predicted_speed = speed_now + predicted_trend * PREDICTION_SAMPLES;
    double desired = desired_speed_trend(speed_error);
    // The guard must come after the desired trend, since it replaces it and may give 0, below the
    // least trend.
    desired = overshoot_guard(desired, speed_now, predicted_speed, target_speed);
    return limited_pitch_correction((desired - predicted_trend) * CORRECTION_PER_TREND);
}

int32_t commanded_vertical_speed(double vertical_speed_now, double correction)
{
    return clamp_to(trunc_to_int32(vertical_speed_now - correction), -VS_LIMIT, VS_LIMIT);
}

// ----- Glide slope and captures ---------------------------------------------------------------

constexpr double CORRECTION_PER_DEVIATION = -10;  // feet per minute per unit of deviation
constexpr double BEAM_PREDICTION_SAMPLES = 4;     // the deviation predicted four samples ahead
constexpr double FIRM_CORRECTION = 100, BAND_LOW = 10, BAND_HIGH = 60;
constexpr double SCALED_FROM_FT = 300, SCALED_TO_FT = 500, NO_DOWN_BELOW_FT = 200;
// This is 1 / 500, so the scale reaches 1 at 500 feet and meets the unscaled correction above
// without a step.
constexpr double SCALE_PER_FOOT = 0.002;  // 400 feet scale a correction to 0.8
constexpr double LOCALIZER_FULL_SCALE = 127, GLIDE_SLOPE_CAPTURE_ABOVE = -5;

double nominal_glide_slope_vs(double ground_speed) { return ground_speed * NOMINAL_GLIDE_SLOPE_FACTOR; }

double banded_glide_slope_correction(double correction)
{
    // In deviation this is between 1 and 6 units, ends excluded: 3 gives -30, made -100, while 6
    // gives -60 and stays.
    if (correction > -BAND_HIGH && correction < -BAND_LOW)
        return -FIRM_CORRECTION;
    if (correction > BAND_LOW && correction < BAND_HIGH)
        return FIRM_CORRECTION;
    return correction;
}

double height_scaled_correction(double correction, double height_ft)
{
    if (height_ft > SCALED_FROM_FT && height_ft < SCALED_TO_FT)
        correction = height_ft * SCALE_PER_FOOT * correction;
    return correction;
}

double near_ground_correction(double correction, double height_ft)
{
    // Only a downward correction is eased from 300 feet: -100 at 250 becomes -50, while +100 keeps
    // its full size until 200.
    if (height_ft < SCALED_FROM_FT && correction < 0)
        correction /= 2;
    if (height_ft < NO_DOWN_BELOW_FT) {
        if (correction < 0)
            correction = 0;
        else
            correction /= 2;
    }
    return correction;
}

double glide_slope_correction(double sample, double previous_sample, double height_ft)
{
    const double predicted = sample + BEAM_PREDICTION_SAMPLES * (sample - previous_sample);
    double correction = banded_glide_slope_correction(sample * CORRECTION_PER_DEVIATION);
    correction = height_scaled_correction(correction, height_ft);
    // The deviation is predicted to cross the beam within four samples: let it.
    if ((predicted > 0 && sample < 0) || (predicted < 0 && sample > 0))
        correction = 0;
    // Runs last, so a correction dropped for a beam crossing stays 0 through the halving.
    return near_ground_correction(correction, height_ft);
}

bool glide_slope_flies(float height_ft) { return height_ft > GLIDE_SLOPE_FLOOR_FT; }

bool localizer_capturable(double deviation)
{
    // A NaN deviation fails both comparisons, so it is never captured.
    return deviation > -LOCALIZER_FULL_SCALE && deviation < LOCALIZER_FULL_SCALE;
}

bool glide_slope_capturable(double deviation) { return deviation > GLIDE_SLOPE_CAPTURE_ABOVE; }

// ----- Flare and retard -----------------------------------------------------------------------

constexpr float FLARE_BELOW_FT = 80, RETARD_BELOW_FT = 25, SPEED_DROP_ABOVE_FT = 15;

// Strict comparisons give false for a NaN height in all three tests; rewriting one as a negated
// opposite, such as !(height_ft >= FLARE_BELOW_FT), would turn that into true.
bool flare_height(float height_ft) { return height_ft < FLARE_BELOW_FT; }
bool retard_height(float height_ft) { return height_ft < RETARD_BELOW_FT; }
bool speed_autothrottle_drops(float height_ft) { return height_ft > SPEED_DROP_ABOVE_FT; }
