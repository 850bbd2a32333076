// The glareshield's heading section: the selected-heading window and knob and the HDG and
// VOR/LOC buttons with their lights. It owns the lateral modes HDG and VOR/LOC, the INS master
// selector position and the published selected heading; it turns the host's heading bug, keeps
// the host's heading hold and VOR/LOC hold in step with the panel and, when a lateral mode
// engages, asks both INS units to let go of the autopilot.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "guidance/ins/ins_client.h"
#include "host/host_ids.h"

// ----- Owned named variables (registered in this order) ---------------------------------------

static int32_t vl_exp = 0;       // VOR/LOC mode
static int32_t hdg_exp = 0;      // HDG mode
static int32_t ins_sel_exp = 0;  // INS master selector: 0 INS1, 1 centre, 2 INS2
static int32_t aphdg_exp = 0;    // selected heading as the window shows it, degrees

static const var_registration owned[] = {
    {"vl_exp", &vl_exp},
    {"hdg_exp", &hdg_exp},
    {"ins_sel_exp", &ins_sel_exp},
    {"aphdg_exp", &aphdg_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR fd1_exp, fd2_exp;  // a flight director must be on for HDG and VOR/LOC
static MODULE_VAR nav_exp;           // NAV freezes the window and keeps the heading hold on
static MODULE_VAR ga_exp;            // go-around ends both lateral modes
static MODULE_VAR test_lights_exp;   // lamp test of the two lights
static MODULE_VAR instr_lights;      // the window's lighting

static const var_binding bound[] = {
    {"fd1_exp", &fd1_exp},
    {"fd2_exp", &fd2_exp},
    {"nav_exp", &nav_exp},
    {"ga_exp", &ga_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR nav1_to_from = {TOKEN_NAV1_TO_FROM};    // above 0 while NAV 1 receives
static MODULE_VAR vorloc_hold = {TOKEN_VORLOC_HOLD};      // engaged: 1.0
static MODULE_VAR heading_hold = {TOKEN_HEADING_HOLD};    // engaged: 1.0
static MODULE_VAR heading_bug = {TOKEN_HEADING_BUG};      // degrees
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {
    &nav1_to_from, &vorloc_hold, &heading_hold, &heading_bug, &power_available,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

static int32_t heading_copy = 0;  // whole degrees, what the window shows
static int32_t window_lit = 0;

static int64_t flight_directors(void) { return (int64_t)var_get(&fd1_exp) + var_get(&fd2_exp); }
static int32_t host_heading_bug(void) { return trunc_to_int32(token_value(&heading_bug)); }

// Both INS units let go of the autopilot when the crew picks a lateral mode of the panel:
// unit 0 first, then unit 1.
static void ins_units_decouple(void)
{
    for (int32_t unit = 0; unit < 2; ++unit) {
        ins_request_coupled(unit, 0);
        ins_request_state2(unit, 0);
    }
}

// ----- Per-update logic, one function a step --------------------------------------------------

static void go_around_ends_lateral_modes(void)
{
    if (var_get(&ga_exp) == 1) {
        hdg_exp = 0;
        vl_exp = 0;
    }
}

// With both flight directors off the host's lateral holds are released on every update.
static void no_flight_director_releases_holds(void)
{
    if (flight_directors() == 0) {
        send_key_event(EVENT_VORLOC_HOLD_OFF, 0);
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
    }
}

static void window_lighting(void)
{
    window_lit = lit_state(token_value(&power_available), var_get(&instr_lights)) ? 1 : 0;
}

// NAV freezes the window: the heading then changes with the knob only.
static void window_follows_heading_bug(void)
{
    if (var_get(&nav_exp) == 0)
        heading_copy = host_heading_bug();
    aphdg_exp = heading_copy;
}

static void update(void)
{
    go_around_ends_lateral_modes();
    no_flight_director_releases_holds();
    window_lighting();
    window_follows_heading_bug();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    vl_exp = trunc_to_int32(token_value(&vorloc_hold));
    if (flight_directors() != 0) {
        hdg_exp = trunc_to_int32(token_value(&heading_hold));
    } else {
        hdg_exp = 0;
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
    }
    var_put(&fd1_exp, 0);
    var_put(&fd2_exp, 0);
    var_put(&nav_exp, 0);
    heading_copy = host_heading_bug();
    var_put(&test_lights_exp, 0);
    var_put(&instr_lights, 0);
    var_put(&ga_exp, 0);
    window_lit = 0;
    ins_sel_exp = 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool lamps_tested(void) { return lamp_test(&test_lights_exp); }

// NAV and switching both flight directors off end VOR/LOC. The host's VOR/LOC hold is left as
// it is here; the update releases it once no flight director is on.
static double PANEL_CALL vorloc_light_cb(ELEMENT_HEADER* e)
{
    if (var_get(&nav_exp) == 1 || flight_directors() == 0)
        vl_exp = 0;
    return mode_flag_light(e, vl_exp, lamps_tested());
}

// The host's heading hold follows HDG and NAV on every draw, lamp test or not.
static double PANEL_CALL hdg_light_cb(ELEMENT_HEADER* e)
{
    const double hold = token_value(&heading_hold);
    const bool wanted = hdg_exp == 1 || var_get(&nav_exp) == 1;
    if (hold == 1.0 && hdg_exp == 0 && var_get(&nav_exp) == 0)
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
    if (hold == 0.0 && wanted)
        send_key_event(EVENT_HEADING_HOLD_ON, 0);
    return mode_flag_light(e, hdg_exp, lamps_tested());
}

// The drums have no blank slot: lit they rest a little below their digit, dark a little above.
static double window_drum(ELEMENT_HEADER* e, double place, drum_wheel wheel, double offset)
{
    return lit_drum(e, counter_drum(heading_copy, place, wheel), offset, window_lit == 1);
}

static double PANEL_CALL hundreds_drum_cb(ELEMENT_HEADER* e) { return window_drum(e, 100.0, DRUM_HIGHEST, 5.0); }
static double PANEL_CALL tens_drum_cb(ELEMENT_HEADER* e) { return window_drum(e, 10.0, DRUM_MIDDLE, 0.5); }
static double PANEL_CALL units_drum_cb(ELEMENT_HEADER* e) { return window_drum(e, 1.0, DRUM_LOWEST, 0.02); }

static double PANEL_CALL knob_marker_cb(ELEMENT_HEADER*) { return finite_or_zero(token_value(&heading_bug)); }

// ----- Element tree (each the only child of the one before) -----------------------------------

enum : ID {
    BMP_BACKGROUND = 0x4600,
    BMP_VORLOC_LIGHT = 0x4610,
    BMP_HDG_LIGHT = 0x4612,
    BMP_HUNDREDS_DRUM = 0x4620,
    BMP_TENS_DRUM = 0x4622,
    BMP_UNITS_DRUM = 0x4624,
    BMP_KNOB_MARKER = 0x4630,
};

// The knob's marker turns once round for every 20 degrees of heading.
static NONLINEARITY knob_marker_calibration[] = {
    {{30, 20}, 0.0, 0.0},
    {{30, 20}, 20.0, 360.0},
};

static ELEMENT_NEEDLE knob_marker = calibrated(
    needle_element(BMP_KNOB_MARKER, {110, 45}, knob_marker_cb), knob_marker_calibration);
static constinit auto units_children = element_list({{&knob_marker.header, "heading knob marker"}});
static ELEMENT_MOVING_IMAGE units_drum =
    moving_image(BMP_UNITS_DRUM, {44, 10}, 0, 0, 0, units_drum_cb, -1, 10, units_children.items);
static constinit auto tens_children = element_list({{&units_drum.header, "units drum"}});
static ELEMENT_MOVING_IMAGE tens_drum =
    moving_image(BMP_TENS_DRUM, {32, 10}, 0, 0, 0, tens_drum_cb, -10, 100, tens_children.items);
static constinit auto hundreds_children = element_list({{&tens_drum.header, "tens drum"}});
static ELEMENT_MOVING_IMAGE hundreds_drum =
    moving_image(BMP_HUNDREDS_DRUM, {20, 10}, 0, 0, 0, hundreds_drum_cb, -100, 1000, hundreds_children.items);
static constinit auto hdg_children = element_list({{&hundreds_drum.header, "hundreds drum"}});
static ELEMENT_ICON hdg_light = icon_element(BMP_HDG_LIGHT, {200, 20}, 2, hdg_light_cb, hdg_children.items);
static constinit auto vorloc_children = element_list({{&hdg_light.header, "HDG light"}});
static ELEMENT_ICON vorloc_light =
    icon_element(BMP_VORLOC_LIGHT, {170, 20}, 2, vorloc_light_cb, vorloc_children.items);
static constinit auto background_children = element_list({{&vorloc_light.header, "VOR/LOC light"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// Steps in degrees. The wheel turns this knob the other way round from the altitude, speed and
// course knobs: wheel down increases.
static const knob_steps knob_left = {.left = -1, .right = -10, .wheel_up = -1, .wheel_down = 1};
static const knob_steps knob_right = {.left = 1, .right = 10, .wheel_up = -1, .wheel_down = 1};
static const int64_t FULL_CIRCLE = 360;

// Each half wraps on its own side only: a step past 360 on the left half, or below 1 on the
// right half, goes to the host as it is, and the host's heading bug comes back as the next
// heading copy.
static void heading_to_host(int64_t heading)
{
    heading_copy = saturate_int32(heading);
    send_key_event(EVENT_HEADING_BUG_SET, (uint32_t)heading_copy);
}

static int32_t PANEL_CALL knob_left_half(PIXPOINT*, FLAGS32 flags)
{
    int64_t heading = (int64_t)heading_copy + knob_step(flags, knob_left);
    if (heading < 1)
        heading += FULL_CIRCLE;
    heading_to_host(heading);
    return 0;
}

static int32_t PANEL_CALL knob_right_half(PIXPOINT*, FLAGS32 flags)
{
    int64_t heading = (int64_t)heading_copy + knob_step(flags, knob_right);
    if (heading > FULL_CIRCLE)
        heading -= FULL_CIRCLE;
    heading_to_host(heading);
    return 0;
}

static int32_t PANEL_CALL hdg_button(PIXPOINT*, FLAGS32)
{
    if (flight_directors() != 0 && hdg_exp == 0) {
        send_key_event(EVENT_VORLOC_HOLD_OFF, 0);
        var_put(&nav_exp, 0);
        vl_exp = 0;
        send_key_event(EVENT_HEADING_HOLD_ON, 0);
        hdg_exp = 1;
        var_put(&ga_exp, 0);
        ins_units_decouple();
    } else {
        send_key_event(EVENT_HEADING_HOLD_OFF, 0);
        hdg_exp = 0;
    }
    return 0;
}

// VOR/LOC needs a station: NAV 1 must receive a VOR or a localizer.
static int32_t PANEL_CALL vorloc_button(PIXPOINT*, FLAGS32)
{
    if (flight_directors() != 0 && vl_exp == 0 && token_value(&nav1_to_from) > 0.0) {
        vl_exp = 1;
        send_key_event(EVENT_VORLOC_HOLD_ON, 0);
        var_put(&nav_exp, 0);
        hdg_exp = 0;
    } else {
        vl_exp = 0;
        send_key_event(EVENT_VORLOC_HOLD_OFF, 0);
    }
    if (vl_exp == 1) {
        var_put(&ga_exp, 0);
        ins_units_decouple();
    }
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 80),
    mouse_area(90, 30, 20, 40, CURSOR_DOWNARROW, KNOB_MOUSE_EVENTS, knob_left_half, "heading knob left half"),
    mouse_area(110, 30, 20, 40, CURSOR_UPARROW, KNOB_MOUSE_EVENTS, knob_right_half, "heading knob right half"),
    mouse_area(195, 15, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, hdg_button, "HDG button"),
    mouse_area(165, 15, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, vorloc_button, "VOR/LOC button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(units_children),
    label_table(tens_children),
    label_table(hundreds_children),
    label_table(hdg_children),
    label_table(vorloc_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def autopilot_lateral = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(autopilot_lateral, "autopilot_lateral", elements_list, mouse_areas);
