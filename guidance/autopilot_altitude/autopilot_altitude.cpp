// The glareshield's altitude section: the selected-altitude window and knob, the ALT and ALT ACQ
// buttons with their lights, and the repeater lights of both flight directors. It owns the
// selected altitude and the two altitude modes, and flies the altitude capture itself: while
// ALT ACQ is armed it commands climb and descent rates in bands around the selected altitude
// through the host's vertical-speed target, takes over from V/S or IAS when the altitude is
// near, and holds the altitude within 50 feet of it.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Owned named variables (registered in this order) ---------------------------------------

static int32_t alt_exp = 0;      // ALT: the host holds the altitude
static int32_t alt_acq_exp = 0;  // ALT ACQ: the capture is armed
static int32_t alt_number = 0;   // selected altitude, feet; read as unsigned

static const var_registration owned[] = {
    {"alt_exp", &alt_exp},
    {"alt_acq_exp", &alt_acq_exp},
    {"alt_number", &alt_number},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR fd1_exp, fd2_exp;    // a flight director must be on for ALT and ALT ACQ
static MODULE_VAR vspd_exp, ias_exp;   // cleared by ALT and by the capture
static MODULE_VAR gs_active;           // a captured glide slope ends ALT
static MODULE_VAR land_exp;            // LAND holds off the 1000-foot guard
static MODULE_VAR srs_pos, ga_exp;     // SRS holds off the guard; ALT and ALT ACQ end go-around
static MODULE_VAR test_lights_exp;     // lamp test of the four lights
static MODULE_VAR instr_lights;        // the window's lighting

static const var_binding bound[] = {
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"vspd_exp", &vspd_exp},
    {"ias_exp", &ias_exp},
    {"gs_active", &gs_active},
    {"land_exp", &land_exp},
    {"srs_pos", &srs_pos},
    {"ga_exp", &ga_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR altitude = {TOKEN_ALTITUDE};                // feet
static MODULE_VAR altitude_hold = {TOKEN_ALTITUDE_HOLD};      // engaged: 1.0
static MODULE_VAR altitude_target = {TOKEN_ALTITUDE_TARGET};  // feet
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};    // feet per second
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {
    &altitude, &altitude_hold, &altitude_target, &vertical_speed, &power_available,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

static float vertical_speed_now = 0.0f;  // feet per minute
static float altitude_difference = 0.0f; // feet, positive above the selected altitude
static int32_t window_lit = 0;

// The capture's bands around the selected altitude, feet, and its rates, feet per minute.
static const float ALT_CAPTURE_BAND = 50.0f;     // within it ALT takes over
static const float FULL_RATE_BAND = 200.0f;      // beyond it the full rate is commanded
static const float SOFT_RATE_BAND = 40.0f;       // beyond it, inside the full band, the soft rate
static const float HELD_RATE_BAND = 50.0f;       // a gentle descent inside 50..200 ft is kept
static const int32_t FULL_RATE = 900;
static const int32_t SOFT_RATE = 500;
static const float SOFT_RATE_HIGH = 500.0f;      // faster than this is brought back to the soft rate
static const float CLIMB_TOO_SLOW = 100.0f;      // slower than this is brought up to it
static const float DESCENT_TOO_SLOW = -100.0f;
static const float DESCENT_KEPT_SLOWEST = -99.0f;
// Twenty seconds at the present rate: v ft/min x 20 s / 60 s, with the sign turned toward the
// selected altitude.
static const float TWENTY_SECONDS = -0.3333333f;
static const float GUARD_DISTANCE = 1000.0f;     // feet from the selected altitude
static const double MINUTE = 60.0;               // seconds

// The selected altitude as the other instruments read it: an unsigned number of feet.
static double selected_altitude(void) { return (double)(uint32_t)alt_number; }

static int64_t flight_directors(void) { return (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp); }
static bool host_altitude_hold(double state) { return token_value(&altitude_hold) == state; }
static bool basic_pitch(void) { return var_get(&ias_exp) == 0 && var_get(&vspd_exp) == 0; }

static void send_vertical_speed(int32_t feet_per_minute)
{
    send_key_event(EVENT_VERTICAL_SPEED_TARGET_SET, (uint32_t)feet_per_minute);
}

static void send_altitude_target(int32_t feet)
{
    send_key_event(EVENT_ALTITUDE_TARGET_SET, (uint32_t)feet);
}

static bool strictly_between(float value, float low, float high) { return value > low && value < high; }

// ----- Per-update logic, one function a step --------------------------------------------------

static void rate_and_distance(void)
{
    vertical_speed_now = narrow_to_float(token_value(&vertical_speed) * MINUTE);
    altitude_difference = narrow_to_float(token_value(&altitude) - selected_altitude());
}

static bool capture_to_alt(void)
{
    if (alt_acq_exp == 0 || !strictly_between(altitude_difference, -ALT_CAPTURE_BAND, ALT_CAPTURE_BAND))
        return false;
    alt_acq_exp = 0;
    alt_exp = 1;
    return true;
}

// Every step is tested on its own, so two of them may both send (a soft rate and the held
// descent rate in the same update), and nothing is sent at exactly 200 feet either side.
static void capture_law(void)
{
    const float v = vertical_speed_now;
    const float d = altitude_difference;
    if (basic_pitch() && d < -FULL_RATE_BAND)
        send_vertical_speed(FULL_RATE);
    if (strictly_between(d, -FULL_RATE_BAND, -SOFT_RATE_BAND) && (v > SOFT_RATE_HIGH || v < CLIMB_TOO_SLOW))
        send_vertical_speed(SOFT_RATE);
    if (basic_pitch() && d > FULL_RATE_BAND)
        send_vertical_speed(-FULL_RATE);
    if (strictly_between(d, SOFT_RATE_BAND, FULL_RATE_BAND) && (v < -SOFT_RATE_HIGH || v > DESCENT_TOO_SLOW))
        send_vertical_speed(-SOFT_RATE);
    if (strictly_between(d, HELD_RATE_BAND, FULL_RATE_BAND) && strictly_between(v, -SOFT_RATE_HIGH, DESCENT_KEPT_SLOWEST))
        send_vertical_speed(trunc_to_int32(v));
    // The selected altitude will be reached within twenty seconds: the capture takes over.
    const float reach = v * TWENTY_SECONDS;
    if ((d < 0.0f && reach < d) || (d > 0.0f && reach > d)) {
        var_put(&vspd_exp, 0);
        var_put(&ias_exp, 0);
    }
    if (host_altitude_hold(0.0))
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_ON, 0);
}

// Far from the selected altitude the host's altitude hold is released when nothing uses it.
static void thousand_foot_guard(void)
{
    const bool vertical_mode = var_get(&vspd_exp) != 0 || var_get(&ias_exp) != 0 ||
                               var_get(&srs_pos) != 0 || alt_exp != 0 || alt_acq_exp != 0 ||
                               var_get(&gs_active) != 0 || var_get(&land_exp) != 0;
    const bool far = altitude_difference > GUARD_DISTANCE || altitude_difference < -GUARD_DISTANCE;
    if (!vertical_mode && far && host_altitude_hold(1.0))
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_OFF, 0);
}

static void window_lighting(void)
{
    window_lit = lit_state(token_value(&power_available), var_get(&instr_lights)) ? 1 : 0;
}

static void update(void)
{
    rate_and_distance();
    if (!capture_to_alt() && alt_acq_exp != 0)
        capture_law();
    thousand_foot_guard();
    window_lighting();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    alt_exp = 0;
    alt_acq_exp = 0;
    alt_number = trunc_to_int32(token_value(&altitude_target));  // the host's target at start
    vertical_speed_now = 0.0f;
    altitude_difference = 0.0f;
    window_lit = 0;
    var_put(&gs_active, 0);
    var_put(&instr_lights, 0);
    var_put(&ga_exp, 0);
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool lamps_tested(void) { return lamp_test(&test_lights_exp); }

static double PANEL_CALL fd1_light_cb(ELEMENT_HEADER* e)
{
    return mode_flag_light(e, var_get(&fd1_exp), lamps_tested());
}

static double PANEL_CALL fd2_light_cb(ELEMENT_HEADER* e)
{
    return mode_flag_light(e, var_get(&fd2_exp), lamps_tested());
}

// A glide slope the host flies ends ALT; so does switching both flight directors off.
static double PANEL_CALL alt_light_cb(ELEMENT_HEADER* e)
{
    if (host_altitude_hold(0.0) && var_get(&gs_active) == 1)
        alt_exp = 0;
    if (flight_directors() == 0 && alt_exp == 1)
        alt_exp = 0;
    return mode_flag_light(e, alt_exp, lamps_tested());
}

// The light shows the armed state it found; while armed in basic pitch the host's target is
// kept on the selected altitude on every draw.
static double PANEL_CALL alt_acq_light_cb(ELEMENT_HEADER* e)
{
    const int32_t shown = alt_acq_exp;
    if (flight_directors() == 0 && alt_acq_exp == 1)
        alt_acq_exp = 0;
    if (alt_acq_exp == 1 && basic_pitch())
        send_altitude_target(alt_number);
    return mode_flag_light(e, shown, lamps_tested());
}

// The window's drums have no blank slot: lit they rest a little below their digit, dark a
// little above it.
static double window_drum(ELEMENT_HEADER* e, double position, double offset)
{
    return lit_drum(e, position, offset, window_lit == 1);
}

static const double DRUM_OFFSET = 0.1;
static const double TENS_DRUM_OFFSET = 0.05;

static double PANEL_CALL units_drum_cb(ELEMENT_HEADER* e) { return window_drum(e, 0.0, DRUM_OFFSET); }

// The tens follow the host's altitude target, not the selection.
static double PANEL_CALL tens_drum_cb(ELEMENT_HEADER* e)
{
    const double target = trunc_to_int32(token_value(&altitude_target));
    return window_drum(e, counter_drum(target, 10.0, DRUM_MIDDLE), TENS_DRUM_OFFSET);
}

static double PANEL_CALL hundreds_drum_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, counter_drum(selected_altitude(), 100.0, DRUM_MIDDLE), DRUM_OFFSET);
}

static double PANEL_CALL thousands_drum_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, counter_drum(selected_altitude(), 1000.0, DRUM_MIDDLE), DRUM_OFFSET);
}

static double PANEL_CALL ten_thousands_drum_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, counter_drum(selected_altitude(), 10000.0, DRUM_HIGHEST), DRUM_OFFSET);
}

static double PANEL_CALL knob_marker_cb(ELEMENT_HEADER*) { return selected_altitude(); }

// ----- Element tree (each the only child of the one before) -----------------------------------

enum : ID {
    BMP_BACKGROUND = 0x4500,
    BMP_FD1_LIGHT = 0x4510,
    BMP_FD2_LIGHT = 0x4512,
    BMP_ALT_LIGHT = 0x4520,
    BMP_ALT_ACQ_LIGHT = 0x4522,
    BMP_UNITS_DRUM = 0x4530,
    BMP_TENS_DRUM = 0x4532,
    BMP_HUNDREDS_DRUM = 0x4534,
    BMP_THOUSANDS_DRUM = 0x4536,
    BMP_TEN_THOUSANDS_DRUM = 0x4538,
    BMP_KNOB_MARKER = 0x4540,
};

// The knob's marker turns once round for every 2000 feet selected.
static NONLINEARITY knob_marker_calibration[] = {
    {{30, 20}, 0.0, 0.0},
    {{30, 20}, 2000.0, 360.0},
};

static ELEMENT_NEEDLE knob_marker = calibrated(
    needle_element(BMP_KNOB_MARKER, {150, 45}, knob_marker_cb), knob_marker_calibration);
static constinit auto ten_thousands_children = element_list({
    {&knob_marker.header, "altitude knob marker"},
});
static ELEMENT_MOVING_IMAGE ten_thousands_drum = moving_image(
    BMP_TEN_THOUSANDS_DRUM, {20, 10}, 0, 0, 0, ten_thousands_drum_cb, -10000, 100000, ten_thousands_children.items);
static constinit auto thousands_children = element_list({
    {&ten_thousands_drum.header, "ten-thousands drum"},
});
static ELEMENT_MOVING_IMAGE thousands_drum = moving_image(
    BMP_THOUSANDS_DRUM, {32, 10}, 0, 0, 0, thousands_drum_cb, -1000, 10000, thousands_children.items);
static constinit auto hundreds_children = element_list({{&thousands_drum.header, "thousands drum"}});
static ELEMENT_MOVING_IMAGE hundreds_drum = moving_image(
    BMP_HUNDREDS_DRUM, {44, 10}, 0, 0, 0, hundreds_drum_cb, -100, 1000, hundreds_children.items);
static constinit auto tens_children = element_list({{&hundreds_drum.header, "hundreds drum"}});
static ELEMENT_MOVING_IMAGE tens_drum =
    moving_image(BMP_TENS_DRUM, {56, 10}, 0, 0, 0, tens_drum_cb, -10, 100, tens_children.items);
static constinit auto units_children = element_list({{&tens_drum.header, "tens drum"}});
static ELEMENT_MOVING_IMAGE units_drum =
    moving_image(BMP_UNITS_DRUM, {68, 10}, 0, 0, 0, units_drum_cb, -1, 10, units_children.items);
static constinit auto alt_acq_children = element_list({{&units_drum.header, "units drum"}});
static ELEMENT_ICON alt_acq_light =
    icon_element(BMP_ALT_ACQ_LIGHT, {230, 20}, 2, alt_acq_light_cb, alt_acq_children.items);
static constinit auto alt_children = element_list({{&alt_acq_light.header, "ALT ACQ light"}});
static ELEMENT_ICON alt_light = icon_element(BMP_ALT_LIGHT, {200, 20}, 2, alt_light_cb, alt_children.items);
static constinit auto fd2_children = element_list({{&alt_light.header, "ALT light"}});
static ELEMENT_ICON fd2_light = icon_element(BMP_FD2_LIGHT, {110, 5}, 2, fd2_light_cb, fd2_children.items);
static constinit auto fd1_children = element_list({{&fd2_light.header, "FD2 repeater light"}});
static ELEMENT_ICON fd1_light = icon_element(BMP_FD1_LIGHT, {90, 5}, 2, fd1_light_cb, fd1_children.items);
static constinit auto background_children = element_list({{&fd1_light.header, "FD1 repeater light"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// Steps in feet. Each half clicks its own way, 100 feet left and 1000 right; the wheel turns
// both the same way (up increases).
static const knob_steps knob_left = {.left = -100, .right = -1000, .wheel_up = 100, .wheel_down = -100};
static const knob_steps knob_right = {.left = 100, .right = 1000, .wheel_up = 100, .wheel_down = -100};
static const uint32_t ALTITUDE_LIMIT = 100000;

// With the capture armed or V/S flown the host's target follows the knob at once.
static void selection_to_host(void)
{
    if (alt_acq_exp == 1 || var_get(&vspd_exp) == 1)
        send_altitude_target(alt_number);
}

// The left half brings anything beyond 100000 feet back to 0; read unsigned, that also catches
// a selection below 0.
static int32_t PANEL_CALL knob_left_half(PIXPOINT*, FLAGS32 flags)
{
    alt_number = saturate_int32(alt_number + knob_step(flags, knob_left));
    if ((uint32_t)alt_number > ALTITUDE_LIMIT)
        alt_number = 0;
    selection_to_host();
    return 0;
}

// The right half counts on past 100000 feet, but never below 0: a selection below 0 would read
// as four thousand million feet and command the full climb for ever.
static int32_t PANEL_CALL knob_right_half(PIXPOINT*, FLAGS32 flags)
{
    alt_number = saturate_int32(alt_number + knob_step(flags, knob_right));
    if (alt_number < 0)
        alt_number = 0;
    selection_to_host();
    return 0;
}

// ALT holds the present altitude. The host's hold is engaged here only; nothing re-engages it
// later should the host drop it.
static int32_t PANEL_CALL alt_button(PIXPOINT*, FLAGS32)
{
    if (flight_directors() != 0 && alt_exp == 0) {
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_ON, 0);
        alt_exp = 1;
        send_altitude_target(trunc_to_int32(token_value(&altitude)));
        var_put(&vspd_exp, 0);
        alt_acq_exp = 0;
        var_put(&ias_exp, 0);
    } else {
        alt_exp = 0;
        send_vertical_speed(0);
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_OFF, 0);
    }
    if (alt_exp == 1)
        var_put(&ga_exp, 0);
    return 0;
}

// Arming the capture leaves ALT.
static int32_t PANEL_CALL alt_acq_button(PIXPOINT*, FLAGS32)
{
    if (flight_directors() != 0 && alt_acq_exp == 0) {
        alt_acq_exp = 1;
        send_key_event(EVENT_PANEL_ALTITUDE_HOLD_ON, 0);
        send_altitude_target(alt_number);
    } else {
        alt_acq_exp = 0;
        send_altitude_target(0);
    }
    if (alt_acq_exp == 1) {
        var_put(&ga_exp, 0);
        if (alt_exp == 1)
            alt_exp = 0;
    }
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 280, 80),
    mouse_area(130, 30, 20, 40, CURSOR_DOWNARROW, KNOB_MOUSE_EVENTS, knob_left_half, "altitude knob left half"),
    mouse_area(150, 30, 20, 40, CURSOR_UPARROW, KNOB_MOUSE_EVENTS, knob_right_half, "altitude knob right half"),
    mouse_area(195, 15, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, alt_button, "ALT button"),
    mouse_area(225, 15, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, alt_acq_button, "ALT ACQ button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(ten_thousands_children),
    label_table(thousands_children),
    label_table(hundreds_children),
    label_table(tens_children),
    label_table(units_children),
    label_table(alt_acq_children),
    label_table(alt_children),
    label_table(fd2_children),
    label_table(fd1_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def autopilot_altitude = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(autopilot_altitude, "autopilot_altitude", elements_list, mouse_areas);
