// The lower half of the flight engineer's fuel panel: the five FUEL QTY readouts, the outer
// tanks' RESERVE lights, the centre tank's shut-off valve and pump switches with their lights,
// and QTY TEST. It also keeps the outer-tank model, its own account of what the two outer tanks
// hold, which tells the systems core whether each still has fuel.
#include <math.h>
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "fuel/shared/pumps.h"
#include "fuel/shared/readouts.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR c_l_exp;          // centre-tank feed on the left side, 0/1
static MODULE_VAR c_r_exp;          // on the right side
static MODULE_VAR ext1_exp;         // the left outer tank holds fuel, 0/1
static MODULE_VAR ext2_exp;         // the right outer tank
static MODULE_VAR l1_exp;           // left outer pumps on (the upper panel)
static MODULE_VAR r2_exp;           // right outer pumps on
static MODULE_VAR cross_flow_exp;   // cross-feed open
static MODULE_VAR test_lights_exp;  // lamp test
static MODULE_VAR fuel_ext1_exp;    // left outer tank, pounds (the bridge)
static MODULE_VAR fuel_ext2_exp;    // right outer tank, pounds

static const var_binding bound[] = {
    {"c_l_exp", &c_l_exp},
    {"c_r_exp", &c_r_exp},
    {"ext1_exp", &ext1_exp},
    {"ext2_exp", &ext2_exp},
    {"l1_exp", &l1_exp},
    {"r2_exp", &r2_exp},
    {"cross_flow_exp", &cross_flow_exp},
    {"test_lights_exp", &test_lights_exp},
    {"fuel_ext1_exp", &fuel_ext1_exp},
    {"fuel_ext2_exp", &fuel_ext2_exp},
};

// The upper panel and this panel's next update write these again.
static MODULE_VAR* const cleared_at_first_draw[] = {&l1_exp, &r2_exp, &ext1_exp, &ext2_exp};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR centre_level = {TOKEN_CENTRE_TANK_LEVEL};  // fraction x 2^23
static MODULE_VAR centre_capacity = {TOKEN_CENTRE_TANK_CAPACITY};  // gallons
static MODULE_VAR left_main_level = {TOKEN_LEFT_MAIN_TANK_LEVEL};
static MODULE_VAR left_main_capacity = {TOKEN_LEFT_MAIN_TANK_CAPACITY};
static MODULE_VAR right_main_level = {TOKEN_RIGHT_MAIN_TANK_LEVEL};
static MODULE_VAR right_main_capacity = {TOKEN_RIGHT_MAIN_TANK_CAPACITY};
static MODULE_VAR pounds_per_gallon = {TOKEN_FUEL_WEIGHT_PER_GALLON};
static MODULE_VAR total_quantity = {TOKEN_TOTAL_FUEL_QUANTITY};  // gallons
static MODULE_VAR extra_tank1 = {TOKEN_EXTRA_TANK1_QUANTITY};
static MODULE_VAR extra_tank2 = {TOKEN_EXTRA_TANK2_QUANTITY};
static MODULE_VAR extra_tank3 = {TOKEN_EXTRA_TANK3_QUANTITY};
static MODULE_VAR engine1_flow = {TOKEN_ENGINE1_FUEL_FLOW};  // pounds per hour
static MODULE_VAR engine2_flow = {TOKEN_ENGINE2_FUEL_FLOW};

static MODULE_VAR* const tokens[] = {
    &tick, &power_available, &centre_level, &centre_capacity, &left_main_level,
    &left_main_capacity, &right_main_level, &right_main_capacity, &pounds_per_gallon,
    &total_quantity, &extra_tank1, &extra_tank2, &extra_tank3, &engine1_flow, &engine2_flow,
};

// ----- Module state ---------------------------------------------------------------------------

// Centre-tank shut-off valve switches: OPEN 2, AUTO 1, SHUT 0 (the pumps: pumps.h).
enum : int32_t { CTR_VALVE_SHUT = 0, CTR_VALVE_AUTO = 1, CTR_VALVE_OPEN = 2 };
enum : int32_t { FLOW_BAR_CROSSLINE = 0, FLOW_BAR_IN_LINE = 2 };

enum : int32_t {
    MODEL_PERIOD = 19,      // the outer-tank model works once every 19 updates
    MODEL_UPDATE = 18,      // on the 18th of them
    QTY_TEST_TICKS = 90,    // five seconds
};

static const double TANK_LEVEL_SCALE = 1.0 / 8388608.0;  // the host's levels are fractions x 2^23
static const double FEEDING_FLOW = 250.0;                // pounds per hour: above it the engine draws
static const float OUTER_TANK_EMPTY = 25.0f;             // gallons: below it the pumps run dry
static const double RESERVE_POUNDS = 2000.0;

struct centre_side {
    int32_t valve;  // CTR TANK SHUT OFF VALVE
    int32_t pump;   // CTR TANK PUMP
    int32_t pump_status;
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static centre_side lh = {CTR_VALVE_AUTO, PUMP_SWITCH_AUTO, PUMP_OFF};
static centre_side rh = {CTR_VALVE_AUTO, PUMP_SWITCH_AUTO, PUMP_OFF};
static int32_t qty_test = 0;
static int32_t qty_test_start = 0;  // tick

// The outer-tank model, in gallons.
static float left_content = 0.0f;
static float right_content = 0.0f;
static float latest_sample = 0.0f;
static float previous_sample = 0.0f;
static float left_share = 0.0f;
static float right_share = 0.0f;
static update_cycle model_cycle = {MODEL_PERIOD, 0};

// ----- Per-update logic -----------------------------------------------------------------------

// The fuel the host holds outside the three tanks that carry none of the outer tanks' fuel.
static float outer_tanks_quantity(void)
{
    return narrow_to_float(token_value(&total_quantity) - token_value(&extra_tank1) -
                           token_value(&extra_tank3) - token_value(&extra_tank2));
}

static void sample_outer_quantity(void)
{
    count_update(&model_cycle);
    if (cycle_at(&model_cycle, MODEL_UPDATE))
        latest_sample = outer_tanks_quantity();
}

static void qty_test_timer(void)
{
    if (qty_test == 1 && (double)((int64_t)qty_test_start + QTY_TEST_TICKS) < token_value(&tick))
        qty_test = 0;
}

static int32_t centre_feed(const centre_side* side)
{
    return side->pump != PUMP_SWITCH_OFF && side->valve != CTR_VALVE_SHUT ? 1 : 0;
}

static void centre_tank_feed(void)
{
    var_put(&c_l_exp, centre_feed(&lh));
    var_put(&c_r_exp, centre_feed(&rh));
}

// An outer tank feeds while its pumps run and its engine draws, or the cross-feed takes it.
static bool outer_tank_feeding(const MODULE_VAR* pumps, const MODULE_VAR* engine_flow)
{
    return var_is(pumps, 1) && (token_value(engine_flow) > FEEDING_FLOW || var_is(&cross_flow_exp, 1));
}

// What the host lost since the last sample is taken from the outer tanks that are feeding.
static void outer_tank_model(void)
{
    const bool left = outer_tank_feeding(&l1_exp, &engine1_flow);
    const bool right = outer_tank_feeding(&r2_exp, &engine2_flow);
    if (!cycle_at(&model_cycle, MODEL_UPDATE))
        return;
    const float drop = previous_sample - latest_sample;
    left_share = left && right ? drop * 0.5f : left ? drop : 0.0f;
    right_share = left && right ? drop * 0.5f : right ? drop : 0.0f;
    left_content -= left_share;
    right_content -= right_share;
    previous_sample = latest_sample;
}

static void outer_tanks_hold_fuel(void)
{
    var_put(&ext1_exp, left_content < OUTER_TANK_EMPTY ? 0 : 1);
    var_put(&ext2_exp, right_content < OUTER_TANK_EMPTY ? 0 : 1);
}

static void update(void)
{
    sample_outer_quantity();
    qty_test_timer();
    centre_tank_feed();
    outer_tank_model();
    outer_tanks_hold_fuel();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    qty_test = 0;
    qty_test_start = 0;
    lh.valve = rh.valve = CTR_VALVE_AUTO;
    lh.pump = rh.pump = PUMP_SWITCH_AUTO;
    var_put(&c_l_exp, 1);
    var_put(&c_r_exp, 1);
    left_share = right_share = 0.0f;
    restart_cycle(&model_cycle);
    const float outer = outer_tanks_quantity();
    left_content = right_content = outer * 0.5f;
    latest_sample = previous_sample = left_content + right_content;
    var_put_all(cleared_at_first_draw, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL qty_test_button(PIXPOINT*, FLAGS32)
{
    qty_test = 1;
    qty_test_start = trunc_to_int32(token_value(&tick));
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// The readouts need the host's power at exactly 1.0; they are always bright.
static bool readout_shown(ELEMENT_HEADER* e)
{
    const bool shown = token_value(&power_available) == 1.0;
    set_hidden(e, !shown);
    set_lit(e, true);
    return shown;
}

// A quantity in pounds, rounded down to whole tens.
static double whole_tens(double pounds) { return pounds - fmod(pounds, 10.0); }

static double quantity_readout(ELEMENT_HEADER* e, const char* format, const char* test_pattern, double pounds)
{
    readout_shown(e);
    if (qty_test == 1) {
        ELEMENT_STRING* text = (ELEMENT_STRING*)e;
        write_bounded(text->string, text->max_string_length, "%s", test_pattern);
        return 0;
    }
    return write_figure(e, format, whole_tens(pounds));
}

static double outer_readout(ELEMENT_HEADER* e, const MODULE_VAR* pounds)
{
    return quantity_readout(e, "%04.0f", "8888", (double)var_get(pounds));
}

static double inner_readout(ELEMENT_HEADER* e, const MODULE_VAR* level, const MODULE_VAR* capacity)
{
    const double pounds = token_value(level) * TANK_LEVEL_SCALE * token_value(&pounds_per_gallon) * token_value(capacity);
    return quantity_readout(e, "%05.0f", "88888", pounds);
}

static double PANEL_CALL left_outer_qty_cb(ELEMENT_HEADER* e) { return outer_readout(e, &fuel_ext1_exp); }
static double PANEL_CALL right_outer_qty_cb(ELEMENT_HEADER* e) { return outer_readout(e, &fuel_ext2_exp); }
static double PANEL_CALL left_inner_qty_cb(ELEMENT_HEADER* e) { return inner_readout(e, &left_main_level, &left_main_capacity); }
static double PANEL_CALL centre_qty_cb(ELEMENT_HEADER* e) { return inner_readout(e, &centre_level, &centre_capacity); }
static double PANEL_CALL right_inner_qty_cb(ELEMENT_HEADER* e) { return inner_readout(e, &right_main_level, &right_main_capacity); }

// RESERVE: under 2000 lb left in the outer tank, with the host's power on; the lamp test lights it.
static double reserve_lamp(ELEMENT_HEADER* e, float content)
{
    const bool low = content * token_value(&pounds_per_gallon) < RESERVE_POUNDS && token_value(&power_available) != 0.0;
    return light(e, annunciator(low, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL left_reserve_cb(ELEMENT_HEADER* e) { return reserve_lamp(e, left_content); }
static double PANEL_CALL right_reserve_cb(ELEMENT_HEADER* e) { return reserve_lamp(e, right_content); }

// The valve is shown closed when shut, or in AUTO while the tank is empty or its pump is off.
static double valve_position(ELEMENT_HEADER* e, const centre_side* side)
{
    const bool closed = side->valve == CTR_VALVE_SHUT ||
        (side->valve == CTR_VALVE_AUTO && (token_value(&centre_level) == 0.0 || side->pump == PUMP_SWITCH_OFF));
    return icon_image(e, closed ? FLOW_BAR_CROSSLINE : FLOW_BAR_IN_LINE);
}

static double PANEL_CALL lh_valve_position_cb(ELEMENT_HEADER* e) { return valve_position(e, &lh); }
static double PANEL_CALL rh_valve_position_cb(ELEMENT_HEADER* e) { return valve_position(e, &rh); }

static double pump_press(ELEMENT_HEADER* e, centre_side* side)
{
    three_position_pump(side->pump, token_value(&centre_level), &side->pump_status);
    return icon_image(e, side->pump_status);
}

static double PANEL_CALL lh_pump_press_cb(ELEMENT_HEADER* e) { return pump_press(e, &lh); }
static double PANEL_CALL rh_pump_press_cb(ELEMENT_HEADER* e) { return pump_press(e, &rh); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x7200,
    BMP_RESERVE = 0x7210,
    BMP_CTR_SWITCH = 0x7220,
    BMP_FLOW_BAR = 0x7230,
};

constexpr readout_face QTY_FACE_BOLD = {"Quartz", 400, 0x808040, 0x000000};  // teal on black
constexpr readout_face QTY_FACE = {"Quartz", 100, 0x808040, 0x000000};

static ELEMENT_STRING left_outer_qty = readout({10, 10}, 4, left_outer_qty_cb, QTY_FACE_BOLD);
static ELEMENT_STRING right_outer_qty = readout({200, 10}, 4, right_outer_qty_cb, QTY_FACE);
static ELEMENT_STRING left_inner_qty = readout({50, 10}, 5, left_inner_qty_cb, QTY_FACE);
static ELEMENT_STRING centre_qty = readout({105, 10}, 5, centre_qty_cb, QTY_FACE);
static ELEMENT_STRING right_inner_qty = readout({150, 10}, 5, right_inner_qty_cb, QTY_FACE);
static ELEMENT_ICON left_reserve = icon_element(BMP_RESERVE, {10, 30}, 2, left_reserve_cb);
static ELEMENT_ICON right_reserve = icon_element(BMP_RESERVE, {200, 30}, 2, right_reserve_cb);
static ELEMENT_ICON lh_valve_switch = icon_element(BMP_CTR_SWITCH, {70, 60}, 3, switch_picture<&lh.valve>);
static ELEMENT_ICON rh_valve_switch = icon_element(BMP_CTR_SWITCH, {140, 60}, 3, switch_picture<&rh.valve>);
static ELEMENT_ICON lh_pump_switch = icon_element(BMP_CTR_SWITCH, {90, 60}, 3, switch_picture<&lh.pump>);
static ELEMENT_ICON rh_pump_switch = icon_element(BMP_CTR_SWITCH, {120, 60}, 3, switch_picture<&rh.pump>);
static ELEMENT_ICON lh_valve_light = icon_element(BMP_FLOW_BAR, {70, 50}, 3, lh_valve_position_cb);
static ELEMENT_ICON rh_valve_light = icon_element(BMP_FLOW_BAR, {140, 50}, 3, rh_valve_position_cb);
static ELEMENT_ICON lh_pump_light = icon_element(BMP_FLOW_BAR, {90, 50}, 3, lh_pump_press_cb);
static ELEMENT_ICON rh_pump_light = icon_element(BMP_FLOW_BAR, {120, 50}, 3, rh_pump_press_cb);

static constinit auto panel_children = element_list({
    {&left_outer_qty.header, "FUEL QTY left outer"},
    {&right_outer_qty.header, "FUEL QTY right outer"},
    {&left_inner_qty.header, "FUEL QTY left inner"},
    {&centre_qty.header, "FUEL QTY centre"},
    {&right_inner_qty.header, "FUEL QTY right inner"},
    {&left_reserve.header, "RESERVE left outer"},
    {&right_reserve.header, "RESERVE right outer"},
    {&lh_valve_switch.header, "CTR TANK SHUT OFF VALVE LH"},
    {&rh_valve_switch.header, "CTR TANK SHUT OFF VALVE RH"},
    {&lh_pump_switch.header, "CTR TANK PUMP LH"},
    {&rh_pump_switch.header, "CTR TANK PUMP RH"},
    {&lh_valve_light.header, "CTR TANK SHUT OFF VALVE LH position"},
    {&rh_valve_light.header, "CTR TANK SHUT OFF VALVE RH position"},
    {&lh_pump_light.header, "CTR TANK PUMP LH PRESS"},
    {&rh_pump_light.header, "CTR TANK PUMP RH PRESS"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 110),
    mouse_area(70, 60, 16, 10, CURSOR_UPARROW, LEFT, switch_to<&lh.valve, CTR_VALVE_OPEN>, "CTR TANK SHUT OFF VALVE LH top"),
    mouse_area(70, 70, 16, 10, CURSOR_HAND, LEFT, switch_to<&lh.valve, CTR_VALVE_AUTO>, "CTR TANK SHUT OFF VALVE LH middle"),
    mouse_area(70, 80, 16, 10, CURSOR_DOWNARROW, LEFT, switch_to<&lh.valve, CTR_VALVE_SHUT>, "CTR TANK SHUT OFF VALVE LH bottom"),
    mouse_area(90, 60, 16, 10, CURSOR_UPARROW, LEFT, switch_to<&lh.pump, PUMP_SWITCH_ON>, "CTR TANK PUMP LH top"),
    mouse_area(90, 70, 16, 10, CURSOR_HAND, LEFT, switch_to<&lh.pump, PUMP_SWITCH_AUTO>, "CTR TANK PUMP LH middle"),
    mouse_area(90, 80, 16, 10, CURSOR_DOWNARROW, LEFT, switch_to<&lh.pump, PUMP_SWITCH_OFF>, "CTR TANK PUMP LH bottom"),
    mouse_area(120, 60, 16, 10, CURSOR_UPARROW, LEFT, switch_to<&rh.pump, PUMP_SWITCH_ON>, "CTR TANK PUMP RH top"),
    mouse_area(120, 70, 16, 10, CURSOR_HAND, LEFT, switch_to<&rh.pump, PUMP_SWITCH_AUTO>, "CTR TANK PUMP RH middle"),
    mouse_area(120, 80, 16, 10, CURSOR_DOWNARROW, LEFT, switch_to<&rh.pump, PUMP_SWITCH_OFF>, "CTR TANK PUMP RH bottom"),
    mouse_area(140, 60, 16, 10, CURSOR_UPARROW, LEFT, switch_to<&rh.valve, CTR_VALVE_OPEN>, "CTR TANK SHUT OFF VALVE RH top"),
    mouse_area(140, 70, 16, 10, CURSOR_HAND, LEFT, switch_to<&rh.valve, CTR_VALVE_AUTO>, "CTR TANK SHUT OFF VALVE RH middle"),
    mouse_area(140, 80, 16, 10, CURSOR_DOWNARROW, LEFT, switch_to<&rh.valve, CTR_VALVE_SHUT>, "CTR TANK SHUT OFF VALVE RH bottom"),
    mouse_area(200, 80, 30, 20, CURSOR_HAND, LEFT, qty_test_button, "QTY TEST"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def fuel_panel_lower = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(fuel_panel_lower, "fuel_panel_lower", elements_list, mouse_areas);
