// The autopilot's vertical guidance laws as pure functions of what they read: speed on pitch,
// the glide slope and its captures, the flare and retard, and the selected vertical speed. The
// mode computer (autopilot_main.cpp) gives them the host's values and its law state, and sends
// what they command.
#pragma once

#include <stdint.h>

#include "common/conversions.h"

// ----- Heights and vertical speeds ------------------------------------------------------------

// The radio height in feet, kept as a 32-bit float as the laws compare it.
float radio_height_feet(double metres);

// The host autopilot's vertical speed target stays within what the thumbwheel can select.
enum { VS_LIMIT = 6000, VS_STEP = 100 };

// The thumbwheel moved one step up (+VS_STEP) or down (-VS_STEP), feet per minute.
int32_t thumbwheel_step(int32_t selected_vs, int32_t step);

// With a vertical speed commanded, the host's altitude target must not stop the climb or the
// descent: a climb needs a target far above, a descent the metric target of 0.
enum altitude_target_need { ALTITUDE_TARGET_AS_IS, ALTITUDE_TARGET_ABOVE, ALTITUDE_TARGET_BELOW };
altitude_target_need altitude_target_for(int32_t vertical_speed);

// ----- Speed on pitch -------------------------------------------------------------------------

// In SRS and go-around the law flies the host's airspeed-hold target, 10 knots above it with the
// flaps out; truncated to whole knots.
int32_t srs_target_speed(double airspeed_hold_target, double flap_deflection);

// One knot of (doubled) trend per sample asked for every 3.5 knots off the target speed.
constexpr double DESIRED_TREND_PER_KNOT = 2.0 / 7.0;

// The trend the law asks for, from the speed error (speed now - target): at least one and at
// most five knots per sample either way; exactly on the target it asks for none.
double desired_speed_trend(double speed_error);

// Close to the target with the speed about to cross it: ease off instead of overshooting.
double overshoot_guard(double desired, double speed_now, double predicted_speed, double target);

// The pitch correction, feet per minute: at most 600 either way and, unless 0, at least 100.
double limited_pitch_correction(double correction);

// The speed trend of a sample update: knots gained since the last sample, doubled.
float speed_trend_sample(double speed_now, float previous_speed_sample);

// Steps 4 to 8 of the law: the correction to take from the vertical speed now, from the trends
// of the last two samples (added in the 32-bit floats they are kept in).
double pitch_correction(double speed_now, int32_t target_speed, float trend, float previous_trend);

// The vertical speed commanded: the vertical speed now less the correction, within the limits.
int32_t commanded_vertical_speed(double vertical_speed_now, double correction);

// ----- Glide slope and captures ---------------------------------------------------------------

// Minus five feet per minute per knot of ground speed: 5 x 0.305 x 3600 / 1852. Written to its
// seventeen figures, the factor is one unit in the last place above that division in doubles,
// and the descent it commands is kept exactly as flown.
constexpr double NOMINAL_GLIDE_SLOPE_FACTOR = -2.9643628509719226;

double nominal_glide_slope_vs(double ground_speed);

// A small correction is made a firm one of 100 feet per minute; a tiny or a large one stays.
double banded_glide_slope_correction(double correction);

// Between 300 and 500 feet the correction shrinks with the height.
double height_scaled_correction(double correction, double height_ft);

// Closer to the ground the law corrects more gently, and below 200 feet never pushes down.
double near_ground_correction(double correction, double height_ft);

// The correction to the nominal vertical speed from this sample of the deviation and the last.
double glide_slope_correction(double sample, double previous_sample, double height_ft);

// Above this height the glide slope law flies its command; below it the flare does.
constexpr float GLIDE_SLOPE_FLOOR_FT = 80.0f;
bool glide_slope_flies(float height_ft);

// The localizer is captured off full scale, the glide slope from above -5 (also from far above
// the beam).
bool localizer_capturable(double deviation);
bool glide_slope_capturable(double deviation);

// ----- Flare and retard -----------------------------------------------------------------------

enum { FLARE_VS = -400 };  // feet per minute below the flare height

// Below 80 feet the flare, below 25 the retard, and between 25 and 15 feet the speed
// autothrottle drops. A height that is not a number is none of them.
bool flare_height(float height_ft);
bool retard_height(float height_ft);
bool speed_autothrottle_drops(float height_ft);
