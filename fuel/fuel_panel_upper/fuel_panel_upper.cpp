// The upper half of the flight engineer's fuel panel: eight fuel pump switches with their PRESS
// flow bars, the four tank shut-off valve knobs and the cross-feed knob, the PUMPS PRESS LO
// caution, the two FUEL USED counters with their reset, and REFUEL/DEFUEL, which opens the fuel
// loader window. Every update it writes the crew's pump and valve selections into the systems
// core's feed variables.
#include <stdint.h>

#include "common/core_encodings.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "fuel/shared/pumps.h"
#include "fuel/shared/readouts.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

// written every update
static MODULE_VAR l1_exp;  // left outer pumps on, 0/1
static MODULE_VAR l2_exp;  // left inner
static MODULE_VAR r1_exp;  // right inner
static MODULE_VAR r2_exp;  // right outer
static MODULE_VAR so1_exp;  // tank shut-off valves, 0 open / 10 shut
static MODULE_VAR so2_exp;
static MODULE_VAR so3_exp;
static MODULE_VAR so4_exp;
static MODULE_VAR cross_flow_exp;  // cross-feed open, 0/1
// Written by pumps_press_low and read back by press_lo_cb, so the caution shows the same flag that
// is published.
static MODULE_VAR fuel_press_exp;  // a pump runs at low pressure, 0/1
// read
static MODULE_VAR ext1_exp;  // the left outer tank holds fuel (the lower panel's model)
// Like ext1_exp it is used twice: once in first_draw to set the outer switches, then at each draw
// of the right outer pumps' PRESS lights.
static MODULE_VAR ext2_exp;  // the right outer tank
static MODULE_VAR test_lights_exp;
// The update only leaves these totals alone; first_draw sets both to 0, and after that the
// counters just read them.
static MODULE_VAR fuel_used_left_exp;  // pounds (the fuel-flow indicators)
static MODULE_VAR fuel_used_right_exp;

// The gauge is handed its named variables through this table alone, so a variable declared above
// needs its row here.
static const var_binding bound[] = {
    {"l1_exp", &l1_exp},
    {"l2_exp", &l2_exp},
    {"r1_exp", &r1_exp},
    {"r2_exp", &r2_exp},
    {"so1_exp", &so1_exp},
    {"so2_exp", &so2_exp},
    {"so3_exp", &so3_exp},
    {"so4_exp", &so4_exp},
    {"cross_flow_exp", &cross_flow_exp},
    {"fuel_press_exp", &fuel_press_exp},
    {"ext1_exp", &ext1_exp},
    {"ext2_exp", &ext2_exp},
    {"test_lights_exp", &test_lights_exp},
    {"fuel_used_left_exp", &fuel_used_left_exp},
    {"fuel_used_right_exp", &fuel_used_right_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR left_main_level = {TOKEN_LEFT_MAIN_TANK_LEVEL};
static MODULE_VAR right_main_level = {TOKEN_RIGHT_MAIN_TANK_LEVEL};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

// The two levels set the inner switches at first draw and feed the inner PRESS lights;
// power_available only shows or hides the FUEL USED counters.
static MODULE_VAR* const tokens[] = {&left_main_level, &right_main_level, &power_available};

// ----- Module state ---------------------------------------------------------------------------

// The outer tanks' pumps are ON 1 / OFF 0; the inner tanks' ON / AUTO / OFF (pumps.h).
enum : int32_t { OUTER_PUMP_OFF = 0, OUTER_PUMP_ON = 1 };
// These are knob positions on the scale of knob_points, not valve states. Left and right differ
// only in where the pointer turns; cross_feed_valve publishes 1 for both.
enum : int32_t { CROSS_FEED_LEFT = -10, CROSS_FEED_CLOSED = 0, CROSS_FEED_RIGHT = 10 };
// Sent as the parameter of the window toggle event; it has to match the number that the loader's
// own close box sends.
enum : int32_t { FUEL_LOADER_WINDOW = 121 };

// The mouse areas write the position and the PRESS light callbacks write the status; the update
// reads both. Which values a position may take depends on the tank: two for an outer pump, three
// for an inner one.
struct fuel_pump {
    int32_t position;
    int32_t status;  // pump_status, as its PRESS light last showed it
};

// A knob's selection and its pointer, which turns one unit a draw toward it.
struct knob {
    // Set by a click and published at the next update, without waiting for the pointer.
    int32_t selection;
    int32_t pointer;
};

// The readout is the running total less the offset: with a total of 5200 and an offset of 5000 it
// shows 00200. The total is a bound variable that other gauges count up, so the counter only
// points to it.
struct fuel_used_counter {
    MODULE_VAR* total;
    int32_t reset_offset;  // pounds
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

static fuel_pump l1_1, l1_2, l2_1, l2_2, r1_1, r1_2, r2_1, r2_2;
// Both the first-draw setting of the statuses and the low-pressure scan walk this list, so a pump
// missing from it could never raise the caution.
static fuel_pump* const pumps[] = {&l1_1, &l1_2, &l2_1, &l2_2, &r1_1, &r1_2, &r2_1, &r2_2};

static knob shut_off_1, shut_off_2, cross_feed, shut_off_3, shut_off_4;
// Used by first_draw to put all five knobs at rest; the cross-feed is in the list with the
// shut-off valves because its closed position is 0, the same number as an open shut-off valve.
static knob* const knobs[] = {&shut_off_1, &shut_off_2, &cross_feed, &shut_off_3, &shut_off_4};

static fuel_used_counter eng1_used = {&fuel_used_left_exp, 0};
static fuel_used_counter eng2_used = {&fuel_used_right_exp, 0};

// ----- Per-update logic -----------------------------------------------------------------------

static int32_t pair_on(const fuel_pump* a, const fuel_pump* b) { return a->position != 0 || b->position != 0 ? 1 : 0; }

// AUTO counts as on.
static void pump_pairs(void)
{
    // One pump of a pair is enough: with l1_1 ON and l1_2 OFF the left outer feed is 1, and it
    // drops to 0 only when both are OFF. pair_on compares with 0, so it relies on the off position
    // of both switch kinds being 0.
    var_put(&l1_exp, pair_on(&l1_1, &l1_2));
    var_put(&l2_exp, pair_on(&l2_1, &l2_2));
    var_put(&r1_exp, pair_on(&r1_1, &r1_2));
    var_put(&r2_exp, pair_on(&r2_1, &r2_2));
}

// The selections go out unconverted, so the values the mouse areas store must be the ones the
// variables carry, 0 and 10. A valve therefore changes at the next update while its pointer is
// still turning.
static void shut_off_valves(void)
{
    var_put(&so1_exp, shut_off_1.selection);
    var_put(&so2_exp, shut_off_2.selection);
    var_put(&so3_exp, shut_off_3.selection);
    var_put(&so4_exp, shut_off_4.selection);
}

// From the statuses the PRESS lights showed at the last draw.
static void pumps_press_low(void)
{
    int32_t low = 0;
    // One pump at low pressure sets the flag for the whole panel; there is no count and no record
    // of which pump it was.
    for (const fuel_pump* pump : pumps)
        if (pump->status == PUMP_LOW_PRESSURE)
            low = 1;
    // Written on every update, also when it is 0, so the caution goes out by itself once no status
    // is low any more.
    var_put(&fuel_press_exp, low);
}

// Both -10 and 10 become 1, because the lower panel's outer-tank model tests this variable for
// exactly 1.
static void cross_feed_valve(void) { var_put(&cross_flow_exp, cross_feed.selection != CROSS_FEED_CLOSED ? 1 : 0); }

// The four steps read only module state and write different variables, so none depends on another
// having run first. What they publish comes from the last clicks and, for the low-pressure flag,
// from the last draw.
static void update(void)
{
    pump_pairs();
    shut_off_valves();
    pumps_press_low();
    cross_feed_valve();
}

// ----- First draw -----------------------------------------------------------------------------

static void pump_pair_set(fuel_pump* a, fuel_pump* b, int32_t position)
{
    a->position = b->position = position;
}

// Each pump pair starts by its tank: on (AUTO for the inner tanks) where the tank holds fuel.
static void first_draw(void)
{
    // The totals and the reset offsets further down go to 0 together, so both counters start at
    // 00000.
    var_put(&fuel_used_left_exp, 0);
    var_put(&fuel_used_right_exp, 0);
    // The tank flags and levels are read once here to choose the starting positions. A tank that
    // runs empty later moves no switch; only the PRESS lights follow it.
    pump_pair_set(&l1_1, &l1_2, var_get(&ext1_exp) != 0 ? OUTER_PUMP_ON : OUTER_PUMP_OFF);
    // Any level other than exactly zero selects AUTO, however little fuel that is.
    pump_pair_set(&l2_1, &l2_2, token_value(&left_main_level) != 0.0 ? PUMP_SWITCH_AUTO : PUMP_SWITCH_OFF);
    pump_pair_set(&r1_1, &r1_2, token_value(&right_main_level) != 0.0 ? PUMP_SWITCH_AUTO : PUMP_SWITCH_OFF);
    pump_pair_set(&r2_1, &r2_2, var_get(&ext2_exp) != 0 ? OUTER_PUMP_ON : OUTER_PUMP_OFF);
    // Selection and pointer get the same value, so no knob is seen turning at the start. For the
    // cross-feed this 0 means closed.
    for (knob* k : knobs)
        k->selection = k->pointer = SHUT_OFF_OPEN;
    eng1_used.reset_offset = eng2_used.reset_offset = 0;
    // The update may run before any PRESS light has been drawn, and it reads these statuses;
    // starting from PUMP_PUMPING keeps it from publishing a low pressure that no draw has worked
    // out.
    for (fuel_pump* pump : pumps)
        pump->status = PUMP_PUMPING;
    var_put(&cross_flow_exp, 0);
    // These four hold only until the next update, when pump_pairs replaces them with what the
    // switch positions give.
    var_put(&l1_exp, 1);
    var_put(&l2_exp, 1);
    var_put(&r1_exp, 1);
    var_put(&r2_exp, 1);
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL fuel_used_reset(PIXPOINT*, FLAGS32)
{
    // The reset leaves the totals as they are and remembers where they stood. Pressed at a total
    // of 5200 the counter shows 00000, and 300 pounds later 00300. One press resets both engines.
    eng1_used.reset_offset = var_get(eng1_used.total);
    eng2_used.reset_offset = var_get(eng2_used.total);
    return 0;
}

// The event is a toggle, so a second press closes the window again.
static int32_t PANEL_CALL refuel_defuel(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_PANEL_WINDOW_TOGGLE, FUEL_LOADER_WINDOW);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// PUMPS PRESS LO: the low-pressure flag of the last update, or the lamp test.
static double PANEL_CALL press_lo_cb(ELEMENT_HEADER* e)
{
    const bool test = lamp_test(&test_lights_exp);
    const bool low = var_is(&fuel_press_exp, 1);
    set_lit(e, annunciator(low, test));
    // The lamp test returns picture 1 directly, the same number a low pressure gives; otherwise
    // the flag itself, 0 or 1, is the picture number.
    return test ? 1.0 : icon_image(e, var_get(&fuel_press_exp));
}

// The knob is a template argument because the callback receives only the element, which does not
// say which knob it draws. Each of the five needles has its own instance.
template <knob* k>
static double PANEL_CALL knob_pointer_cb(ELEMENT_HEADER*)
{
    // The two comparisons give +1, 0 or -1, so the pointer steps toward the selection and stops on
    // it without overshooting. From open to shut, 0 to 10, takes ten draws; the cross-feed from
    // left to right, -10 to 10, takes twenty. The pace follows the draws, not the clock.
    k->pointer += (k->selection > k->pointer) - (k->selection < k->pointer);
    return k->pointer;
}

// The pump status is worked out where its PRESS light is drawn.
template <fuel_pump* pump, MODULE_VAR* tank_holds_fuel>
static double PANEL_CALL outer_press_cb(ELEMENT_HEADER* e)
{
    // The status stored here is also what pumps_press_low reads, so this callback does more than
    // draw: without it the pump would keep its old status and the caution would follow that.
    two_position_pump(pump->position, var_get(tank_holds_fuel) != 0, &pump->status);
    return icon_image(e, pump->status);
}

// The inner pumps have no holds-fuel flag; the host's tank level is passed on as it is, together
// with the three-way switch position.
template <fuel_pump* pump, MODULE_VAR* tank_level>
static double PANEL_CALL inner_press_cb(ELEMENT_HEADER* e)
{
    three_position_pump(pump->position, token_value(tank_level), &pump->status);
    return icon_image(e, pump->status);
}

// Fuel used since the last reset. A fuel-flow indicator loaded again starts its total from 0,
// below the offset kept from before: the offset is dropped then, and the count never reads
// below 0.
static double fuel_used_readout(ELEMENT_HEADER* e, fuel_used_counter* counter)
{
    // Any nonzero power shows the counters. While they are hidden the code below still runs, so
    // the offset is kept right without power too.
    const bool shown = token_value(&power_available) != 0.0;
    set_hidden(e, !shown);
    set_lit(e, shown);
    const int32_t total = var_get(counter->total);
    // With an offset of 5000 and a total that has started again at 120, the offset becomes 0 and
    // the counter shows 00120 instead of -4880. A total equal to the offset is the normal state
    // just after a reset and keeps it.
    if (total < counter->reset_offset)
        counter->reset_offset = 0;
    // The subtraction is done in 64 bits so that it cannot overflow. The format pads with zeros to
    // the readout's five figures, 42 as 00042.
    return write_figure(e, "%05.0f", (double)((int64_t)total - counter->reset_offset));
}

static double PANEL_CALL fuel_used_eng1_cb(ELEMENT_HEADER* e) { return fuel_used_readout(e, &eng1_used); }
static double PANEL_CALL fuel_used_eng2_cb(ELEMENT_HEADER* e) { return fuel_used_readout(e, &eng2_used); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    // An icon's pictures take consecutive ids from its base, which is why the inner switch starts
    // at 0x7142: the two pictures of the outer switch use 0x7140 and 0x7141.
    BMP_PANEL = 0x7100,
    BMP_PRESS_LO = 0x7110,
    BMP_KNOB_POINTER = 0x7120,
    BMP_FLOW_BAR = 0x7130,
    BMP_OUTER_PUMP_SWITCH = 0x7140,
    BMP_INNER_PUMP_SWITCH = 0x7142,
};

// Maps the pointer value to a point on the dial: -10 is left, 0 is the top and 10 is right. A
// shut-off knob uses only the half from 0 to 10, the cross-feed all of it. If the selection values
// change, these points must change with them.
static NONLINEARITY knob_points[] = {
    {{0, 10}, -10, 0},
    {{10, 0}, 0, 0},
    {{20, 10}, 10, 0},
};

// All five needles share the one bitmap and the one calibration table; they differ in position and
// callback.
constexpr ELEMENT_NEEDLE knob_pointer(PIXPOINT position, ELEMENT_CALLBACK callback)
{
    return calibrated(needle_element(BMP_KNOB_POINTER, position, callback), knob_points);
}

constexpr readout_face FUEL_USED_FACE = {"Quartz", 100, 0xFFFFFF, 0x000000};  // white on black

static ELEMENT_ICON press_lo = icon_element(BMP_PRESS_LO, {150, 5}, 2, press_lo_cb);
static ELEMENT_NEEDLE shut_off_1_pointer = knob_pointer({20, 80}, knob_pointer_cb<&shut_off_1>);
static ELEMENT_NEEDLE shut_off_2_pointer = knob_pointer({80, 80}, knob_pointer_cb<&shut_off_2>);
static ELEMENT_NEEDLE cross_feed_pointer = knob_pointer({150, 80}, knob_pointer_cb<&cross_feed>);
static ELEMENT_NEEDLE shut_off_3_pointer = knob_pointer({220, 80}, knob_pointer_cb<&shut_off_3>);
static ELEMENT_NEEDLE shut_off_4_pointer = knob_pointer({280, 80}, knob_pointer_cb<&shut_off_4>);
// Both pumps of a pair are given the same tank source, outer pumps a holds-fuel flag and inner
// pumps a level. It must be the tank first_draw used for that pair, or switch and light would
// disagree.
static ELEMENT_ICON l1_1_press = icon_element(BMP_FLOW_BAR, {10, 30}, 3, outer_press_cb<&l1_1, &ext1_exp>);
static ELEMENT_ICON l1_2_press = icon_element(BMP_FLOW_BAR, {40, 30}, 3, outer_press_cb<&l1_2, &ext1_exp>);
static ELEMENT_ICON l2_1_press = icon_element(BMP_FLOW_BAR, {70, 30}, 3, inner_press_cb<&l2_1, &left_main_level>);
static ELEMENT_ICON l2_2_press = icon_element(BMP_FLOW_BAR, {100, 30}, 3, inner_press_cb<&l2_2, &left_main_level>);
static ELEMENT_ICON r1_1_press = icon_element(BMP_FLOW_BAR, {200, 30}, 3, inner_press_cb<&r1_1, &right_main_level>);
static ELEMENT_ICON r1_2_press = icon_element(BMP_FLOW_BAR, {230, 30}, 3, inner_press_cb<&r1_2, &right_main_level>);
static ELEMENT_ICON r2_1_press = icon_element(BMP_FLOW_BAR, {260, 30}, 3, outer_press_cb<&r2_1, &ext2_exp>);
static ELEMENT_ICON r2_2_press = icon_element(BMP_FLOW_BAR, {290, 30}, 3, outer_press_cb<&r2_2, &ext2_exp>);
// The picture count follows the switch kind: two for the outer ON/OFF switches, three for the
// inner ON/AUTO/OFF ones.
static ELEMENT_ICON l1_1_switch = icon_element(BMP_OUTER_PUMP_SWITCH, {10, 45}, 2, switch_picture<&l1_1.position>);
static ELEMENT_ICON l1_2_switch = icon_element(BMP_OUTER_PUMP_SWITCH, {40, 45}, 2, switch_picture<&l1_2.position>);
static ELEMENT_ICON l2_1_switch = icon_element(BMP_INNER_PUMP_SWITCH, {70, 45}, 3, switch_picture<&l2_1.position>);
static ELEMENT_ICON l2_2_switch = icon_element(BMP_INNER_PUMP_SWITCH, {100, 45}, 3, switch_picture<&l2_2.position>);
static ELEMENT_ICON r1_1_switch = icon_element(BMP_INNER_PUMP_SWITCH, {200, 45}, 3, switch_picture<&r1_1.position>);
static ELEMENT_ICON r1_2_switch = icon_element(BMP_INNER_PUMP_SWITCH, {230, 45}, 3, switch_picture<&r1_2.position>);
static ELEMENT_ICON r2_1_switch = icon_element(BMP_OUTER_PUMP_SWITCH, {260, 45}, 2, switch_picture<&r2_1.position>);
static ELEMENT_ICON r2_2_switch = icon_element(BMP_OUTER_PUMP_SWITCH, {290, 45}, 2, switch_picture<&r2_2.position>);
static ELEMENT_STRING fuel_used_eng1 = readout({120, 110}, 5, fuel_used_eng1_cb, FUEL_USED_FACE);
static ELEMENT_STRING fuel_used_eng2 = readout({170, 110}, 5, fuel_used_eng2_cb, FUEL_USED_FACE);

// The panel draws its children through this list. A PRESS light left out would not only be missing
// from view: its pump's status would stay at the first-draw value.
static constinit auto panel_children = element_list({
    {&press_lo.header, "PUMPS PRESS LO"},
    {&shut_off_1_pointer.header, "shut-off valve 1 pointer"},
    {&shut_off_2_pointer.header, "shut-off valve 2 pointer"},
    {&cross_feed_pointer.header, "cross-feed pointer"},
    {&shut_off_3_pointer.header, "shut-off valve 3 pointer"},
    {&shut_off_4_pointer.header, "shut-off valve 4 pointer"},
    {&l1_1_press.header, "L1-1 PRESS"},
    {&l1_2_press.header, "L1-2 PRESS"},
    {&l2_1_press.header, "L2-1 PRESS"},
    {&l2_2_press.header, "L2-2 PRESS"},
    {&r1_1_press.header, "R1-1 PRESS"},
    {&r1_2_press.header, "R1-2 PRESS"},
    {&r2_1_press.header, "R2-1 PRESS"},
    {&r2_2_press.header, "R2-2 PRESS"},
    {&l1_1_switch.header, "L1-1 switch"},
    {&l1_2_switch.header, "L1-2 switch"},
    {&l2_1_switch.header, "L2-1 switch"},
    {&l2_2_switch.header, "L2-2 switch"},
    {&r1_1_switch.header, "R1-1 switch"},
    {&r1_2_switch.header, "R1-2 switch"},
    {&r2_1_switch.header, "R2-1 switch"},
    {&r2_2_switch.header, "R2-2 switch"},
    {&fuel_used_eng1.header, "FUEL USED ENG 1"},
    {&fuel_used_eng2.header, "FUEL USED ENG 2"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// The areas split each switch picture by height: an outer switch into 10 and 10, an inner one into
// 7, 6 and 7, both 20 in all, so they must move with the icons. Clicks on switches and knobs only
// store a selection; the update publishes it and the next draw shows it.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 320, 140),
    mouse_area(10, 45, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&l1_1.position, OUTER_PUMP_ON>, "L1-1 upper half"),
    mouse_area(10, 55, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&l1_1.position, OUTER_PUMP_OFF>, "L1-1 lower half"),
    mouse_area(40, 45, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&l1_2.position, OUTER_PUMP_ON>, "L1-2 upper half"),
    mouse_area(40, 55, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&l1_2.position, OUTER_PUMP_OFF>, "L1-2 lower half"),
    mouse_area(70, 45, 20, 7, CURSOR_UPARROW, LEFT, switch_to<&l2_1.position, PUMP_SWITCH_ON>, "L2-1 top"),
    mouse_area(70, 52, 20, 6, CURSOR_HAND, LEFT, switch_to<&l2_1.position, PUMP_SWITCH_AUTO>, "L2-1 middle"),
    mouse_area(70, 58, 20, 7, CURSOR_DOWNARROW, LEFT, switch_to<&l2_1.position, PUMP_SWITCH_OFF>, "L2-1 bottom"),
    mouse_area(100, 45, 20, 7, CURSOR_UPARROW, LEFT, switch_to<&l2_2.position, PUMP_SWITCH_ON>, "L2-2 top"),
    mouse_area(100, 52, 20, 6, CURSOR_HAND, LEFT, switch_to<&l2_2.position, PUMP_SWITCH_AUTO>, "L2-2 middle"),
    mouse_area(100, 58, 20, 7, CURSOR_DOWNARROW, LEFT, switch_to<&l2_2.position, PUMP_SWITCH_OFF>, "L2-2 bottom"),
    mouse_area(200, 45, 20, 7, CURSOR_UPARROW, LEFT, switch_to<&r1_1.position, PUMP_SWITCH_ON>, "R1-1 top"),
    mouse_area(200, 52, 20, 6, CURSOR_HAND, LEFT, switch_to<&r1_1.position, PUMP_SWITCH_AUTO>, "R1-1 middle"),
    mouse_area(200, 58, 20, 7, CURSOR_DOWNARROW, LEFT, switch_to<&r1_1.position, PUMP_SWITCH_OFF>, "R1-1 bottom"),
    mouse_area(230, 45, 20, 7, CURSOR_UPARROW, LEFT, switch_to<&r1_2.position, PUMP_SWITCH_ON>, "R1-2 top"),
    mouse_area(230, 52, 20, 6, CURSOR_HAND, LEFT, switch_to<&r1_2.position, PUMP_SWITCH_AUTO>, "R1-2 middle"),
    mouse_area(230, 58, 20, 7, CURSOR_DOWNARROW, LEFT, switch_to<&r1_2.position, PUMP_SWITCH_OFF>, "R1-2 bottom"),
    mouse_area(260, 45, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&r2_1.position, OUTER_PUMP_ON>, "R2-1 upper half"),
    mouse_area(260, 55, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&r2_1.position, OUTER_PUMP_OFF>, "R2-1 lower half"),
    mouse_area(290, 45, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&r2_2.position, OUTER_PUMP_ON>, "R2-2 upper half"),
    mouse_area(290, 55, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&r2_2.position, OUTER_PUMP_OFF>, "R2-2 lower half"),
    mouse_area(20, 75, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&shut_off_1.selection, SHUT_OFF_OPEN>, "shut-off valve 1 upper"),
    mouse_area(20, 85, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&shut_off_1.selection, SHUT_OFF_SHUT>, "shut-off valve 1 lower"),
    mouse_area(80, 75, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&shut_off_2.selection, SHUT_OFF_OPEN>, "shut-off valve 2 upper"),
    mouse_area(80, 85, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&shut_off_2.selection, SHUT_OFF_SHUT>, "shut-off valve 2 lower"),
    mouse_area(145, 72, 10, 8, CURSOR_HAND, LEFT, switch_to<&cross_feed.selection, CROSS_FEED_CLOSED>, "cross-feed top"),
    mouse_area(137, 80, 12, 14, CURSOR_HAND, LEFT, switch_to<&cross_feed.selection, CROSS_FEED_LEFT>, "cross-feed left"),
    mouse_area(151, 80, 12, 14, CURSOR_HAND, LEFT, switch_to<&cross_feed.selection, CROSS_FEED_RIGHT>, "cross-feed right"),
    mouse_area(220, 75, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&shut_off_3.selection, SHUT_OFF_OPEN>, "shut-off valve 3 upper"),
    mouse_area(220, 85, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&shut_off_3.selection, SHUT_OFF_SHUT>, "shut-off valve 3 lower"),
    mouse_area(280, 75, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&shut_off_4.selection, SHUT_OFF_OPEN>, "shut-off valve 4 upper"),
    mouse_area(280, 85, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&shut_off_4.selection, SHUT_OFF_SHUT>, "shut-off valve 4 lower"),
    mouse_area(145, 125, 20, 10, CURSOR_HAND, LEFT, fuel_used_reset, "FUEL USED reset"),
    mouse_area(280, 110, 30, 20, CURSOR_HAND, LEFT, refuel_defuel, "REFUEL/DEFUEL"),
    mouse_end_parent(),
    mouse_end(),
});

// Labels come from the two lists above, so a new area or element is named where it is declared.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def fuel_panel_upper = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(fuel_panel_upper, "fuel_panel_upper", elements_list, mouse_areas);
