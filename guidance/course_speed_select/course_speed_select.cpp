// The glareshield's course selector and autothrottle section: the course and speed knobs with
// their windows, the A/THR switch and the SPD and N1 mode buttons. It owns the autothrottle
// modes the whole guidance reads, flies both host throttles toward the thrust rating
// computer's N1 target while N1, SRS or go-around is active, keeps the host autothrottle and
// airspeed hold in step with SPD, turns the host's selected course, and handles the take-off
// abort.
#include <math.h>
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Owned named variables (registered in this order) ---------------------------------------

static int32_t at_pos = 0;         // A/THR switch engaged
static int32_t srs_pos = 0;        // SRS take-off mode
static int32_t thr_off_exp = 0;    // THR OFF indication
static int32_t spd_pos_exp = 0;    // copy of the SPD flag
static int32_t n1_on_exp = 0;      // copy of the N1 flag
static int32_t ga_exp = 0;         // go-around mode
static int32_t spd_num_exp = 0;    // selected speed, knots
static int32_t throttle1_exp = 0;  // bound by the data bridge; never written, stays 0
static int32_t throttle2_exp = 0;

static const var_registration owned[] = {
    {"at_pos", &at_pos},
    {"srs_pos", &srs_pos},
    {"thr_off_exp", &thr_off_exp},
    {"spd_pos_exp", &spd_pos_exp},
    {"n1_on_exp", &n1_on_exp},
    {"ga_exp", &ga_exp},
    {"spd_num_exp", &spd_num_exp},
    {"throttle1_exp", &throttle1_exp},
    {"throttle2_exp", &throttle2_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR n1_exp;           // the rating computer's N1 target, tenths of a percent
static MODULE_VAR ias_exp;          // IAS (speed on pitch) engaged
static MODULE_VAR test_lights_exp;  // lamp test
static MODULE_VAR instr_lights;     // instrument lighting

static const var_binding bound[] = {
    {"n1_exp", &n1_exp},
    {"ias_exp", &ias_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR selected_course = {TOKEN_SELECTED_COURSE};            // degrees
static MODULE_VAR on_ground = {TOKEN_ON_GROUND};                        // 1.0 on the ground
static MODULE_VAR indicated_airspeed = {TOKEN_INDICATED_AIRSPEED};      // knots
static MODULE_VAR airspeed_hold = {TOKEN_AIRSPEED_HOLD};                // engaged: 1.0
static MODULE_VAR airspeed_hold_target = {TOKEN_AIRSPEED_HOLD_TARGET};  // knots
static MODULE_VAR autothrottle_armed = {TOKEN_AUTOTHROTTLE_ARMED};      // armed: 1.0
static MODULE_VAR throttle1_lever = {TOKEN_THROTTLE1_LEVER};            // 0..16383
static MODULE_VAR throttle2_lever = {TOKEN_THROTTLE2_LEVER};
static MODULE_VAR engine1_n1 = {TOKEN_ENGINE1_N1};                      // percent
static MODULE_VAR engine2_n1 = {TOKEN_ENGINE2_N1};

static MODULE_VAR* const tokens[] = {
    &selected_course,      &on_ground,       &indicated_airspeed, &airspeed_hold,
    &airspeed_hold_target, &autothrottle_armed, &throttle1_lever, &throttle2_lever,
    &engine1_n1,           &engine2_n1,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

static int32_t spd_flag = 0;  // SPD autothrottle mode
static int32_t n1_flag = 0;   // N1 autothrottle mode
static float n1_target = 0.0f;      // percent
static int32_t throttle_command = 0;  // 0..16383, computed by the N1 light every draw
static int32_t airspeed_now = 0;    // whole knots
static int32_t course_copy = 0;     // the course last set by the knob, 0..360
static int32_t course_refresh_pending = 0;
static int32_t course_to_restore = 0;
static int32_t last_instr_lights = 0;

static const int32_t THROTTLE_FULL = 16383;
static const int32_t MIN_SELECTED_SPEED = 60;
static const int32_t FIRST_DRAW_SPEED = 140;
static const double ENGINE_RUNNING_N1 = 20.0;      // percent; at or below it no throttle command
static const double TAKEOFF_ABORT_LEVER = 7000.0;  // a lever back below this aborts SRS take-off
// The highest N1 target in tenths of a percent that any rating gives within the flight
// envelope; beyond it (or below 0) the value is corrupt and asks for no thrust at all.
static const int32_t N1_TARGET_TENTHS_MAX = 1500;

// The stand-by courses the course refresh moves the host's course to, and back from.
static const double COURSE_STANDBY_HIGH = 222.0;
static const double COURSE_STANDBY_LOW = 111.0;

static bool host_flag(const MODULE_VAR* token) { return token_value(token) == 1.0; }
static bool host_flag_clear(const MODULE_VAR* token) { return token_value(token) == 0.0; }

static void send_value(ID event, int32_t value) { send_key_event(event, (uint32_t)value); }

// The host's selected course in whole degrees, 0..360. A course the host reports outside that
// range is first taken round the compass, so the knob's wrap below always lands inside it.
static int32_t host_course_degrees(void)
{
    int32_t course = trunc_to_int32(token_value(&selected_course));
    if (course < 0 || course > 360) {
        course %= 360;
        if (course < 0)
            course += 360;
    }
    return course;
}

// ----- Per-update logic, one function a step --------------------------------------------------

static void autothrottle_off_drops_modes(void)
{
    if (at_pos == 0) {
        spd_flag = 0;
        n1_flag = 0;
    }
}

// A negative target, an unsigned reading of one, or anything beyond every rating is no target:
// a corrupt value must never command full thrust.
static void n1_target_from_rating(void)
{
    int32_t tenths = var_get(&n1_exp);
    if (tenths < 0 || tenths > N1_TARGET_TENTHS_MAX)
        tenths = 0;
    n1_target = (float)(tenths * 0.1);
}

// The gating is crossed: engine 1's N1 releases throttle 2 and engine 2's releases throttle 1.
// Kept as the aircraft behaves; a scenario pins it.
static void throttles_follow_n1_target(void)
{
    if (!var_live(&n1_exp))
        return;  // without the rating computer there is no target to fly
    if (n1_flag != 1 && srs_pos != 1 && ga_exp != 1)
        return;
    if (token_value(&engine1_n1) > ENGINE_RUNNING_N1)
        send_value(EVENT_THROTTLE2_SET, throttle_command);
    if (token_value(&engine2_n1) > ENGINE_RUNNING_N1)
        send_value(EVENT_THROTTLE1_SET, throttle_command);
}

static void autothrottle_arm_and_airspeed_hold(void)
{
    const bool ground = host_flag(&on_ground);
    if (host_flag(&autothrottle_armed) && ground)
        send_value(EVENT_AUTOTHROTTLE_ARM_TOGGLE, 0);  // disarm
    if (ground) {
        spd_flag = 0;
        if (host_flag(&airspeed_hold))
            send_value(EVENT_AIRSPEED_HOLD_OFF, 0);
    } else if (spd_flag == 1) {
        if (host_flag_clear(&autothrottle_armed))
            send_value(EVENT_AUTOTHROTTLE_ARM_TOGGLE, 1);  // arm
        if (host_flag_clear(&airspeed_hold))
            send_value(EVENT_AIRSPEED_HOLD_TOGGLE, 0);
    } else if (host_flag(&airspeed_hold)) {
        send_value(EVENT_AIRSPEED_HOLD_OFF, 0);
    }
}

// Well above the selected speed the host is asked for 5 knots less, so that it pulls the
// thrust back firmly instead of hovering just above the target.
static void speed_target(void)
{
    airspeed_now = trunc_to_int32(token_value(&indicated_airspeed));
    const int64_t selected = spd_num_exp;
    const int64_t target = airspeed_now > selected + 2 ? selected - 5 : selected;
    send_value(EVENT_AIRSPEED_HOLD_TARGET_SET, saturate_int32(target));
}

static void speed_on_pitch_drops_spd(void)
{
    if (var_get(&ias_exp) == 1 || ga_exp == 1)
        spd_flag = 0;
    spd_pos_exp = spd_flag;
}

static void srs_and_go_around_take_n1(void)
{
    if (ga_exp == 1 || srs_pos == 1)
        n1_flag = 1;
    n1_on_exp = n1_flag;
}

// A change of the instrument lighting moves the host's course to a stand-by value, and back to
// the selected course once the host shows the stand-by value.
static void course_refresh(void)
{
    const double course = token_value(&selected_course);
    if (course_refresh_pending == 1 && (course == COURSE_STANDBY_HIGH || course == COURSE_STANDBY_LOW)) {
        send_value(EVENT_SELECTED_COURSE_SET, course_to_restore);
        course_refresh_pending = 0;
    }
    if (!var_live(&instr_lights))
        return;  // no lighting to follow
    const int32_t lights = var_get(&instr_lights);
    if (lights != last_instr_lights) {
        course_refresh_pending = 1;
        course_to_restore = course_copy;
        send_value(EVENT_SELECTED_COURSE_SET,
                   course_copy > 200 ? (int32_t)COURSE_STANDBY_LOW : (int32_t)COURSE_STANDBY_HIGH);
    }
    last_instr_lights = lights;
}

// The host's first update comes before the first draw that takes the host's speed target and
// course: run before it, the speed step would overwrite the host's target with an unset 0 and a
// lighting change would restore a course of 0. So the logic waits for the first draw.
static void update(void)
{
    if (!state.first_draw_done)
        return;
    autothrottle_off_drops_modes();
    n1_target_from_rating();
    throttles_follow_n1_target();
    autothrottle_arm_and_airspeed_hold();
    speed_target();
    speed_on_pitch_drops_spd();
    srs_and_go_around_take_n1();
    course_refresh();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    spd_flag = 0;
    n1_flag = 0;
    course_copy = host_course_degrees();
    airspeed_now = FIRST_DRAW_SPEED;
    int32_t speed = trunc_to_int32(token_value(&airspeed_hold_target));
    if (speed < FIRST_DRAW_SPEED)
        speed = FIRST_DRAW_SPEED;
    spd_num_exp = speed;
    send_value(EVENT_AIRSPEED_HOLD_TARGET_SET, spd_num_exp);
    if (host_flag(&autothrottle_armed))
        send_value(EVENT_AUTOTHROTTLE_ARM_TOGGLE, 0);  // disarm
    throttle_command = 0;
    n1_target = 0.0f;
    srs_pos = 0;
    at_pos = 0;
    thr_off_exp = 0;
    spd_pos_exp = 0;
    n1_on_exp = 0;
    ga_exp = 0;
    var_put(&n1_exp, 0);
    var_put(&ias_exp, 0);
    var_put(&instr_lights, 0);
}

// ----- Take-off abort -------------------------------------------------------------------------

// Pulling a throttle back during an SRS take-off roll drops the thrust modes.
static void PANEL_CALL takeoff_abort(ID event, uint32_t, void*)
{
    if (event != EVENT_TAKEOFF_ABORT)
        return;
    const bool lever_back = token_value(&throttle1_lever) < TAKEOFF_ABORT_LEVER ||
                            token_value(&throttle2_lever) < TAKEOFF_ABORT_LEVER;
    if (srs_pos == 1 && lever_back && host_flag(&on_ground)) {
        thr_off_exp = 1;
        ga_exp = 0;
        n1_flag = 0;
        srs_pos = 0;
    }
}

// ----- Element callbacks ----------------------------------------------------------------------

// Three-digit windows: a value the window cannot show stops at its ends, so the wheels stay
// on their strips.
static double window_drum(ELEMENT_HEADER* e, double value, double place, drum_wheel wheel)
{
    set_lit(e, var_get(&instr_lights) == 1);
    if (!(value >= 0.0))
        value = 0.0;  // negative or NaN
    if (value > 999.0)
        value = 999.0;
    return counter_drum(value, place, wheel);
}

static double PANEL_CALL course_hundreds_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, token_value(&selected_course), 100.0, DRUM_HIGHEST);
}
static double PANEL_CALL course_tens_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, token_value(&selected_course), 10.0, DRUM_MIDDLE);
}
static double PANEL_CALL course_units_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, token_value(&selected_course), 1.0, DRUM_LOWEST);
}
static double PANEL_CALL speed_hundreds_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, spd_num_exp, 100.0, DRUM_HIGHEST);
}
static double PANEL_CALL speed_tens_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, spd_num_exp, 10.0, DRUM_MIDDLE);
}
static double PANEL_CALL speed_units_cb(ELEMENT_HEADER* e)
{
    return window_drum(e, spd_num_exp, 1.0, DRUM_LOWEST);
}

static double mode_light(ELEMENT_HEADER* e, int32_t flag)
{
    return light(e, annunciator(flag == 1, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL spd_light_cb(ELEMENT_HEADER* e) { return mode_light(e, spd_flag); }

static void throttle_command_from_target(void)
{
    int32_t command = trunc_to_int32(n1_target * 0.008 * THROTTLE_FULL);
    if (command > THROTTLE_FULL)
        command = THROTTLE_FULL;
    if (command < 1)
        command = 0;
    throttle_command = command;
}

static double PANEL_CALL n1_light_cb(ELEMENT_HEADER* e)
{
    throttle_command_from_target();
    return mode_light(e, n1_flag);
}

static double PANEL_CALL speed_knob_cb(ELEMENT_HEADER*) { return 0; }

// Any value other than 0 shows the switch engaged, so the picture stays on its two frames.
static double PANEL_CALL athr_switch_cb(ELEMENT_HEADER*) { return at_pos != 0 ? 1 : 0; }

static double PANEL_CALL course_marker_cb(ELEMENT_HEADER*)
{
    const double course = token_value(&selected_course);
    return isfinite(course) ? course : 0.0;
}

// ----- Element tree (each the only child of the one before) -----------------------------------

enum : ID {
    BMP_BACKGROUND = 0x4100,
    BMP_COURSE_HUNDREDS = 0x4110,
    BMP_COURSE_TENS = 0x4112,
    BMP_COURSE_UNITS = 0x4114,
    BMP_SPEED_HUNDREDS = 0x4120,
    BMP_SPEED_TENS = 0x4122,
    BMP_SPEED_UNITS = 0x4124,
    BMP_SPD_LIGHT = 0x4130,
    BMP_N1_LIGHT = 0x4140,
    BMP_SPEED_KNOB = 0x4150,
    BMP_ATHR_SWITCH = 0x4160,
    BMP_COURSE_MARKER = 0x4170,
};

// The course knob's marker turns once round for every 60 degrees of course.
static NONLINEARITY course_marker_calibration[] = {
    {{40, 20}, 0.0, 0.0},
    {{40, 20}, 60.0, 360.0},
};

static ELEMENT_NEEDLE course_marker = calibrated(
    needle_element(BMP_COURSE_MARKER, {40, 40}, course_marker_cb), course_marker_calibration);
static constinit auto athr_switch_children = element_list({
    {&course_marker.header, "course knob marker"},
});
static ELEMENT_ICON athr_switch = icon_element(BMP_ATHR_SWITCH, {300, 30}, 2, athr_switch_cb, athr_switch_children.items);
static constinit auto speed_knob_children = element_list({{&athr_switch.header, "A/THR switch"}});
static ELEMENT_ICON speed_knob = icon_element(BMP_SPEED_KNOB, {200, 40}, 1, speed_knob_cb, speed_knob_children.items);
static constinit auto n1_light_children = element_list({{&speed_knob.header, "speed knob"}});
static ELEMENT_ICON n1_light = icon_element(BMP_N1_LIGHT, {360, 30}, 2, n1_light_cb, n1_light_children.items);
static constinit auto spd_light_children = element_list({{&n1_light.header, "N1 light"}});
static ELEMENT_ICON spd_light = icon_element(BMP_SPD_LIGHT, {330, 30}, 2, spd_light_cb, spd_light_children.items);
static constinit auto speed_units_children = element_list({{&spd_light.header, "SPD light"}});
static ELEMENT_MOVING_IMAGE speed_units =
    moving_image(BMP_SPEED_UNITS, {236, 10}, 0, 0, 0, speed_units_cb, 0, 10, speed_units_children.items);
static constinit auto speed_tens_children = element_list({
    {&speed_units.header, "speed window units"},
});
static ELEMENT_MOVING_IMAGE speed_tens =
    moving_image(BMP_SPEED_TENS, {224, 10}, 0, 0, 0, speed_tens_cb, 0, 100, speed_tens_children.items);
static constinit auto speed_hundreds_children = element_list({
    {&speed_tens.header, "speed window tens"},
});
static ELEMENT_MOVING_IMAGE speed_hundreds =
    moving_image(BMP_SPEED_HUNDREDS, {212, 10}, 0, 0, 0, speed_hundreds_cb, 0, 1000, speed_hundreds_children.items);
static constinit auto course_units_children = element_list({
    {&speed_hundreds.header, "speed window hundreds"},
});
static ELEMENT_MOVING_IMAGE course_units =
    moving_image(BMP_COURSE_UNITS, {56, 10}, 0, 0, 0, course_units_cb, 0, 10, course_units_children.items);
static constinit auto course_tens_children = element_list({
    {&course_units.header, "course window units"},
});
static ELEMENT_MOVING_IMAGE course_tens =
    moving_image(BMP_COURSE_TENS, {44, 10}, 0, 0, 0, course_tens_cb, 0, 100, course_tens_children.items);
static constinit auto course_hundreds_children = element_list({
    {&course_tens.header, "course window tens"},
});
static ELEMENT_MOVING_IMAGE course_hundreds =
    moving_image(BMP_COURSE_HUNDREDS, {32, 10}, 0, 0, 0, course_hundreds_cb, 0, 1000, course_hundreds_children.items);
static constinit auto background_children = element_list({
    {&course_hundreds.header, "course window hundreds"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// A knob half: a left click steps one way, a right click ten; the wheel steps as it turns.
static int32_t knob_step(FLAGS32 flags, int32_t click_direction)
{
    if (flags == MOUSE_LEFT_CLICK)
        return click_direction;
    if (flags == MOUSE_RIGHT_CLICK)
        return click_direction * 10;
    if (flags == MOUSE_WHEEL_DOWN)
        return -1;
    if (flags == MOUSE_WHEEL_UP)
        return 1;
    return 0;
}

// The course is taken from the host afresh, so steps made between two updates (a knob held
// down) all count. 0 and 360 both stay; one step past either end wraps.
static void course_step(int32_t step)
{
    if (step == 0)
        return;
    refresh_token(&selected_course);
    int32_t course = host_course_degrees() + step;
    if (course < 0)
        course += 360;
    if (course > 360)
        course -= 360;
    course_copy = course;
    send_value(EVENT_SELECTED_COURSE_SET, course);
}

// No upper limit but the variable's own.
static void speed_step(int32_t step)
{
    int32_t speed = saturate_int32((int64_t)spd_num_exp + step);
    spd_num_exp = speed < MIN_SELECTED_SPEED ? MIN_SELECTED_SPEED : speed;
}

static int32_t PANEL_CALL course_knob_left(PIXPOINT*, FLAGS32 flags)
{
    course_step(knob_step(flags, -1));
    return 0;
}

static int32_t PANEL_CALL course_knob_right(PIXPOINT*, FLAGS32 flags)
{
    course_step(knob_step(flags, +1));
    return 0;
}

static int32_t PANEL_CALL speed_knob_left(PIXPOINT*, FLAGS32 flags)
{
    speed_step(knob_step(flags, -1));
    return 0;
}

static int32_t PANEL_CALL speed_knob_right(PIXPOINT*, FLAGS32 flags)
{
    speed_step(knob_step(flags, +1));
    return 0;
}

// The armed state is read afresh: the arm event is a toggle, and one sent from a stale reading
// would leave the host the wrong way round.
static int32_t PANEL_CALL athr_switch_click(PIXPOINT*, FLAGS32)
{
    if (at_pos != 0) {
        at_pos = 0;
        spd_flag = 0;
        thr_off_exp = 1;
    } else {
        at_pos = 1;
        thr_off_exp = 0;
    }
    refresh_token(&autothrottle_armed);
    if (host_flag_clear(&autothrottle_armed) && at_pos == 1)
        send_value(EVENT_AUTOTHROTTLE_ARM_TOGGLE, 0);  // arm
    if (host_flag(&autothrottle_armed) && at_pos == 0)
        send_value(EVENT_AUTOTHROTTLE_ARM_TOGGLE, 0);  // disarm
    if (at_pos == 0) {
        spd_flag = 0;
        n1_flag = 0;
        srs_pos = 0;
        ga_exp = 0;
    }
    return 0;
}

static int32_t PANEL_CALL spd_button(PIXPOINT*, FLAGS32)
{
    if (spd_flag == 1) {
        thr_off_exp = 1;
        spd_flag = 0;
    } else {
        spd_flag = 1;
        thr_off_exp = 0;
        var_put(&ias_exp, 0);
    }
    if (at_pos == 0) {
        spd_flag = 0;
        return 0;
    }
    if (spd_flag == 1) {
        n1_flag = 0;
        srs_pos = 0;
        var_put(&ias_exp, 0);
        ga_exp = 0;
        send_value(EVENT_AIRSPEED_HOLD_TARGET_SET, airspeed_now);  // the next update sends the selected speed
    }
    return 0;
}

static int32_t PANEL_CALL n1_button(PIXPOINT*, FLAGS32)
{
    if (n1_flag == 1) {
        thr_off_exp = 1;
        n1_flag = 0;
        ga_exp = 0;
    } else if (at_pos == 1) {
        n1_flag = 1;
        spd_flag = 0;
        thr_off_exp = 0;
    } else {
        n1_flag = 0;
        ga_exp = 0;
    }
    return 0;
}

static const FLAGS32 KNOB_EVENTS =
    MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 400, 80),
    mouse_area(20, 30, 30, 40, CURSOR_DOWNARROW, KNOB_EVENTS, course_knob_left, "course knob left half"),
    mouse_area(50, 30, 30, 40, CURSOR_UPARROW, KNOB_EVENTS, course_knob_right, "course knob right half"),
    mouse_area(180, 30, 30, 40, CURSOR_DOWNARROW, KNOB_EVENTS, speed_knob_left, "speed knob left half"),
    mouse_area(210, 30, 30, 40, CURSOR_UPARROW, KNOB_EVENTS, speed_knob_right, "speed knob right half"),
    mouse_area(290, 20, 30, 40, CURSOR_HAND, MOUSE_LEFT_CLICK, athr_switch_click, "A/THR switch"),
    mouse_area(325, 20, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, spd_button, "SPD button"),
    mouse_area(355, 20, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, n1_button, "N1 button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(athr_switch_children),
    label_table(speed_knob_children),
    label_table(n1_light_children),
    label_table(spd_light_children),
    label_table(speed_units_children),
    label_table(speed_tens_children),
    label_table(speed_hundreds_children),
    label_table(course_units_children),
    label_table(course_tens_children),
    label_table(course_hundreds_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def course_speed_select = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .key_handler = takeoff_abort,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(course_speed_select, "course_speed_select", elements_list, mouse_areas);
