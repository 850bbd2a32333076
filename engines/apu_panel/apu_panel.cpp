// apu_panel: the flight engineer's APU panel and the APU itself. MASTER SWITCH, START button,
// FUEL PUMP and CONTROL SYS switches, the FLAP, FAULT, OIL, FUEL PRESS LO and STBY ON
// annunciators, the AGENT PRESS indicator and three dials (OIL QTY, the twin N1/N2 RPM dial and
// EGT). The APU's N2, N1, EGT and oil quantity move toward their targets by fixed steps every
// update, and the panel publishes `apu_exp`, the APU running, which feeds the APU generator and
// bleed, the engines' start air and the APU's fuel burn.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR apu_exp;          // APU running: written every update, read at the first draw
static MODULE_VAR instr_lights;     // the dials' lighting, with elec_exp
static MODULE_VAR elec_exp;         // electrical system present
static MODULE_VAR test_lights_exp;  // lamp test
static MODULE_VAR cross_flow_exp;   // cross-feed valve open
static MODULE_VAR fuel_ext1_exp;    // left outer tank quantity

static const var_binding bound[] = {
    {"apu_exp", &apu_exp},
    {"instr_lights", &instr_lights},
    {"elec_exp", &elec_exp},
    {"test_lights_exp", &test_lights_exp},
    {"cross_flow_exp", &cross_flow_exp},
    {"fuel_ext1_exp", &fuel_ext1_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR left_main_tank = {TOKEN_LEFT_MAIN_TANK_LEVEL};
static MODULE_VAR right_main_tank = {TOKEN_RIGHT_MAIN_TANK_LEVEL};
static MODULE_VAR ambient_temperature = {TOKEN_STATIC_AIR_TEMPERATURE};

static MODULE_VAR* const tokens[] = {&left_main_tank, &right_main_tank, &ambient_temperature};

// ----- Module state ---------------------------------------------------------------------------

static const double TEMPERATURE_FACTOR = 0.000390625;  // 1 / 2560: the token's term off the targets
static const double N2_RUNNING = 90.0, N1_RUNNING = 94.0;  // targets less the temperature term
static const double EGT_PER_N2 = 4.0;                      // EGT target = N2 target x 4
static const double N2_LIGHT_OFF = 6.9, N2_IGNITION_STAGE = 30.0;  // the three stages of the spool-up
static const double N2_STARTER_STAGE = 7.0, N2_GOVERNED_ABOVE = 29.9;
static const double N2_IGNITION_STEP = 0.15, N2_STARTER_STEP = 0.08, N2_GOVERNED_STEP = 0.8;
static const double N2_RUNDOWN_STEP = 0.8;
static const double N1_SPOOL_ABOVE_N2 = 10.0, N1_RISE_STEP = 0.4, N1_RUNDOWN_STEP = 0.8;
static const double EGT_LIGHT_UP_ABOVE_N2 = 6.5, EGT_RISE_STEP = 1.25, EGT_FALL_STEP = 1.0;
static const double OIL_FULL = 6.2, OIL_PER_N2 = 0.1, OIL_LOWEST_TARGET = 4.1;
static const double OIL_FALL_STEP = 0.02, OIL_RISE_STEP = 0.01;
static const double RUNNING_ABOVE_N1 = 80.0;   // the APU runs, and is held on, above 80 N1
static const double COMMANDED_BELOW_N2 = 10.0;  // START is taken only while the APU is not commanded on
static const double START_LIGHT_BELOW_N2 = 50.0;
// What the APU shows at once when the panel opens with it running.
static const float RUNNING_N1 = 91.2f, RUNNING_N2 = 96.2f, RUNNING_EGT = 403.0f, RUNNING_OIL_TARGET = 4.2f;

enum : int32_t { SWITCH_OFF = 0, SWITCH_ON = 1 };

static int32_t master_switch = SWITCH_OFF;
static int32_t fuel_pump_switch = SWITCH_OFF;    // 0 AUTO, 1 ON: no further effect
static int32_t control_sys_switch = SWITCH_OFF;  // 0 STBY, 1 NORM: no further effect
static int32_t start_request = 0;
static int32_t running_hold = 0;

static float n2 = 0.0f, n1 = 0.0f, egt = 0.0f, oil = (float)OIL_FULL;
static float n2_target = 0.0f, n1_target = 0.0f, egt_target = 0.0f, oil_target = (float)OIL_FULL;
static bool lit = false;

static gauge_state state;

// ----- Update, one step a function, in order --------------------------------------------------

// Fuel reaches the APU from the left main tank, the left outer tank, or through the open
// cross-feed from the right main tank.
static bool apu_fuel(void)
{
    return token_value(&left_main_tank) != 0.0 || var_get(&fuel_ext1_exp) != 0 ||
           var_get(&cross_flow_exp) * token_value(&right_main_tank) != 0.0;
}

static void lighting(void) { lit = var_is(&instr_lights, 1) && var_is(&elec_exp, 1); }

// The hold keeps the APU commanded on after START has done its work; only the MASTER SWITCH or
// a lack of fuel ends a run.
static bool targets_on(void)
{
    int32_t hold = running_hold;
    if (!apu_fuel()) {
        start_request = 0;
        hold = 0;
    }
    if (master_switch == SWITCH_OFF) {
        start_request = 0;
        return false;
    }
    return start_request == 1 || hold == 1;
}

// No target lies below 0, so nothing runs down below 0.
static float target_at_least_zero(double value) { return narrow_to_float(value > 0.0 ? value : 0.0); }

static void targets(bool on)
{
    const double t = token_value(&ambient_temperature) * TEMPERATURE_FACTOR;
    if (on) {
        n2_target = target_at_least_zero(N2_RUNNING - t);
        n1_target = target_at_least_zero(N1_RUNNING - t);
        egt_target = narrow_to_float(n2_target * EGT_PER_N2);
    } else {
        n2_target = 0.0f;
        n1_target = 0.0f;
        egt_target = narrow_to_float(t);
    }
}

// Every step toward a target lands on it rather than passing it, so a running APU holds its
// values and a stopped one comes to rest at 0 instead of sawing about its target.
static void step_toward(float* value, float target, double step) { move_or_snap_f(value, target, step); }

// The spool-up in three stages (starter, ignition, governed); the stages overlap at the
// breakpoints, where one update may add two steps.
static void n2_spool(void)
{
    if (n2 < n2_target) {
        if (n2 < N2_IGNITION_STAGE && n2 > N2_LIGHT_OFF)
            step_toward(&n2, n2_target, N2_IGNITION_STEP);
        if (n2 < n2_target && n2 < N2_STARTER_STAGE)
            step_toward(&n2, n2_target, N2_STARTER_STEP);
        if (n2 < n2_target && n2 > N2_GOVERNED_ABOVE)
            step_toward(&n2, n2_target, N2_GOVERNED_STEP);
    }
    if (n2 > n2_target)
        step_toward(&n2, n2_target, N2_RUNDOWN_STEP);
}

static void n1_spool(void)
{
    if (n1 < n1_target && n2 > N1_SPOOL_ABOVE_N2)
        step_toward(&n1, n1_target, N1_RISE_STEP);
    if (n1 > n1_target)
        step_toward(&n1, n1_target, N1_RUNDOWN_STEP);
}

static void exhaust_temperature(void)
{
    if (egt_target < 0.0f)
        egt_target = 0.0f;
    if (n2 > EGT_LIGHT_UP_ABOVE_N2 && egt < egt_target)
        step_toward(&egt, egt_target, EGT_RISE_STEP);
    if (egt > egt_target)
        step_toward(&egt, egt_target, EGT_FALL_STEP);
}

static void oil_quantity(void)
{
    const double target = OIL_FULL - n2 * OIL_PER_N2;
    oil_target = narrow_to_float(target < OIL_LOWEST_TARGET ? OIL_LOWEST_TARGET : target);
    if (oil > oil_target)
        step_toward(&oil, oil_target, OIL_FALL_STEP);
    else if (oil < oil_target)
        step_toward(&oil, oil_target, OIL_RISE_STEP);
}

// Not written before the panel's first draw: the draw reads whether the APU was already running
// when the panel opened, and the first update would have written it 0.
static void running(void)
{
    int32_t running_now = 0;
    if (n1_target > RUNNING_ABOVE_N1) {
        running_hold = 1;
        running_now = n1 > RUNNING_ABOVE_N1;
    } else {
        running_hold = 0;
    }
    if (state.first_draw_done)
        var_put(&apu_exp, running_now);
}

static void update(void)
{
    lighting();
    targets(targets_on());
    n2_spool();
    n1_spool();
    exhaust_temperature();
    oil_quantity();
    running();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL backlight_cb(ELEMENT_HEADER* e) { return light(e, lit); }
static double PANEL_CALL agent_press_cb(ELEMENT_HEADER*) { return 0.0; }

// FLAP, FAULT, OIL and STBY ON show only under the lamp test.
static double PANEL_CALL test_only_cb(ELEMENT_HEADER* e) { return light(e, lamp_test(&test_lights_exp)); }

static double PANEL_CALL fuel_press_lo_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(!apu_fuel() && master_switch == SWITCH_ON, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL start_light_cb(ELEMENT_HEADER* e)
{
    return light(e, start_request == 1 && n2 < START_LIGHT_BELOW_N2);
}

static double lit_needle(ELEMENT_HEADER* e, double value) { return lit_value(e, lit, value); }

static double PANEL_CALL egt_needle_cb(ELEMENT_HEADER* e) { return lit_needle(e, egt); }
static double PANEL_CALL n1_needle_cb(ELEMENT_HEADER* e) { return lit_needle(e, n1); }
// The N2 needle turns the other way on its half of the dial.
static double PANEL_CALL n2_needle_cb(ELEMENT_HEADER* e) { return lit_needle(e, 120.0 - n2); }
static double PANEL_CALL oil_needle_cb(ELEMENT_HEADER* e) { return lit_needle(e, oil); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6400,
    BMP_OIL_BACKLIGHT = 0x6402,
    BMP_RPM_BACKLIGHT = 0x6404,
    BMP_EGT_BACKLIGHT = 0x6406,
    BMP_AGENT_PRESS = 0x6408,
    BMP_FLAP = 0x640A,
    BMP_FAULT = 0x640C,
    BMP_OIL = 0x640E,
    BMP_STBY_ON = 0x6410,
    BMP_FUEL_PRESS_LO = 0x6412,
    BMP_START_LIGHT = 0x6414,
    BMP_MASTER_SWITCH = 0x6416,
    BMP_FUEL_PUMP_SWITCH = 0x6418,
    BMP_CONTROL_SYS_SWITCH = 0x641A,
    BMP_EGT_NEEDLE = 0x641C,
    BMP_N1_NEEDLE = 0x641D,
    BMP_N2_NEEDLE = 0x641E,
    BMP_OIL_NEEDLE = 0x641F,
};

static NONLINEARITY egt_points[] = {{{260, 90}, 0.0, 0.0}, {{280, 40}, 300.0, 0.0}, {{320, 60}, 600.0, 0.0}};
static NONLINEARITY n1_points[] = {{{150, 100}, 0.0, 0.0}, {{140, 50}, 60.0, 0.0}, {{165, 30}, 100.0, 0.0}};
static NONLINEARITY n2_points[] = {
    {{175, 30}, 0.0, 0.0},  {{185, 40}, 20.0, 0.0}, {{195, 50}, 40.0, 0.0},  {{200, 60}, 60.0, 0.0},
    {{200, 75}, 80.0, 0.0}, {{195, 90}, 100.0, 0.0}, {{185, 100}, 120.0, 0.0},
};
static NONLINEARITY oil_points[] = {{{30, 90}, 0.0, 0.0}, {{50, 40}, 4.0, 0.0}, {{80, 60}, 8.0, 0.0}};

static ELEMENT_ICON oil_backlight = icon_element(BMP_OIL_BACKLIGHT, {10, 20}, 2, backlight_cb);
static ELEMENT_ICON rpm_backlight = icon_element(BMP_RPM_BACKLIGHT, {130, 20}, 2, backlight_cb);
static ELEMENT_ICON egt_backlight = icon_element(BMP_EGT_BACKLIGHT, {250, 20}, 2, backlight_cb);
static ELEMENT_ICON agent_press = icon_element(BMP_AGENT_PRESS, {360, 20}, 2, agent_press_cb);
static ELEMENT_ICON flap_light = icon_element(BMP_FLAP, {10, 130}, 2, test_only_cb);
static ELEMENT_ICON fault_light = icon_element(BMP_FAULT, {60, 130}, 2, test_only_cb);
static ELEMENT_ICON oil_light = icon_element(BMP_OIL, {110, 130}, 2, test_only_cb);
static ELEMENT_ICON fuel_press_lo_light = icon_element(BMP_FUEL_PRESS_LO, {160, 130}, 2, fuel_press_lo_cb);
static ELEMENT_ICON stby_on_light = icon_element(BMP_STBY_ON, {210, 130}, 2, test_only_cb);
static ELEMENT_ICON start_light = icon_element(BMP_START_LIGHT, {260, 170}, 2, start_light_cb);
static ELEMENT_ICON master_picture = icon_element(BMP_MASTER_SWITCH, {10, 170}, 2, switch_picture<&master_switch>);
static ELEMENT_ICON fuel_pump_picture =
    icon_element(BMP_FUEL_PUMP_SWITCH, {80, 170}, 2, switch_picture<&fuel_pump_switch>);
static ELEMENT_ICON control_sys_picture =
    icon_element(BMP_CONTROL_SYS_SWITCH, {150, 170}, 2, switch_picture<&control_sys_switch>);
static ELEMENT_NEEDLE egt_needle = calibrated(needle_element(BMP_EGT_NEEDLE, {290, 70}, egt_needle_cb), egt_points);
static ELEMENT_NEEDLE n1_needle = calibrated(needle_element(BMP_N1_NEEDLE, {170, 70}, n1_needle_cb), n1_points);
static ELEMENT_NEEDLE n2_needle = calibrated(needle_element(BMP_N2_NEEDLE, {170, 70}, n2_needle_cb), n2_points);
static ELEMENT_NEEDLE oil_needle = calibrated(needle_element(BMP_OIL_NEEDLE, {50, 70}, oil_needle_cb), oil_points);

static constinit auto background_children = element_list({
    {&oil_backlight.header, "OIL QTY backlight"},
    {&rpm_backlight.header, "RPM backlight"},
    {&egt_backlight.header, "EGT backlight"},
    {&agent_press.header, "AGENT PRESS"},
    {&flap_light.header, "FLAP"},
    {&fault_light.header, "FAULT"},
    {&oil_light.header, "OIL"},
    {&fuel_press_lo_light.header, "FUEL PRESS LO"},
    {&stby_on_light.header, "STBY ON"},
    {&start_light.header, "START light"},
    {&master_picture.header, "MASTER SWITCH"},
    {&fuel_pump_picture.header, "FUEL PUMP switch"},
    {&control_sys_picture.header, "CONTROL SYS switch"},
    {&egt_needle.header, "EGT needle"},
    {&n1_needle.header, "N1 needle"},
    {&n2_needle.header, "N2 needle"},
    {&oil_needle.header, "OIL QTY needle"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// START is taken only while the APU is not commanded on.
static int32_t PANEL_CALL start_button(PIXPOINT*, FLAGS32)
{
    if (n2_target < COMMANDED_BELOW_N2)
        start_request = 1;
    return 0;
}

template <int32_t* position> int32_t PANEL_CALL toggle(PIXPOINT*, FLAGS32)
{
    *position = *position == SWITCH_OFF ? SWITCH_ON : SWITCH_OFF;
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 400, 220),
    mouse_area(260, 170, 40, 30, CURSOR_HAND, LEFT, start_button, "START button"),
    mouse_area(10, 170, 40, 30, CURSOR_HAND, LEFT, toggle<&master_switch>, "MASTER SWITCH"),
    mouse_area(80, 170, 40, 30, CURSOR_HAND, LEFT, toggle<&fuel_pump_switch>, "FUEL PUMP switch"),
    mouse_area(150, 170, 40, 30, CURSOR_HAND, LEFT, toggle<&control_sys_switch>, "CONTROL SYS switch"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// Opened with the APU running, the panel shows it running at once and settles to the update's
// targets.
static void first_draw(void)
{
    master_switch = fuel_pump_switch = control_sys_switch = SWITCH_OFF;
    start_request = running_hold = 0;
    n1 = n2 = egt = n1_target = n2_target = egt_target = 0.0f;
    oil = oil_target = (float)OIL_FULL;
    lit = false;
    if (var_is(&apu_exp, 1)) {
        master_switch = SWITCH_ON;
        running_hold = 1;
        n1 = n1_target = RUNNING_N1;
        n2 = n2_target = RUNNING_N2;
        egt = egt_target = RUNNING_EGT;
        oil_target = RUNNING_OIL_TARGET;
    }
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def apu = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(apu, "apu_panel", elements_list, mouse_areas);
