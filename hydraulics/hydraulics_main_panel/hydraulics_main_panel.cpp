// hydraulics_main_panel: the flight engineer's hydraulic panel of the three systems, blue (left),
// green (middle) and yellow (right). Per system a pressure gauge with PRESS LO, per reservoir a
// level gauge with AIR PRESS LO, TEMP HI and LEVEL LO; four guarded engine pump switches, two
// electric pump switches, two power transfer switches, nine valve flow bars and the PUMP PRESS
// LO arrow. The panel computes nothing of the hydraulics: it draws the systems core's hydraulic
// variables and writes the crew's switch positions into the core's switch variables.
//
// Its lights need a DC bus (either one), lamp test included; they do not look at the host's
// power. Every binding is read through var_get / var_is: loaded without the systems core the
// panel's lights stay dark and its needles at 0.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables of the systems core ----------------------------------------------

static MODULE_VAR blue_accu_exp, green_accu_exp, yellow_accu_exp;     // system pressure, psi
// The levels are read by two routes. The needles show the copies made in the update, while LEVEL
// LO reads these variables directly each time its callback runs.
static MODULE_VAR blue_level_exp, green_level_exp, yellow_level_exp;  // reservoir, 0..1000 full
// Each of these is a flag that counts as set only when it equals 1. The numbers run with the panel
// from left to right: 1 blue, 2 green, 3 yellow. The arrow flag drives PUMP PRESS LO through the
// same light law.
static MODULE_VAR press_lo1, press_lo2, press_lo3, hy_arrow_exp;
// Each valve variable selects one of the three pictures of the flow bar with the same number. The
// panel only reads them; no mouse area writes to a valve.
static MODULE_VAR hyvalve1_exp, hyvalve2_exp, hyvalve3_exp, hyvalve4_exp, hyvalve5_exp;
static MODULE_VAR hyvalve6_exp, hyvalve7_exp, hyvalve8_exp, hyvalve9_exp;
// The mouse areas write these variables and the switch pictures read them back, so a picture shows
// what the variable holds and not what was last clicked. The panel keeps no switch position of its
// own.
static MODULE_VAR pump1_exp, pump2_exp, pump3_exp, pump4_exp;  // 2 ON, 1 DUMP, 0 SHUT VALVES
static MODULE_VAR elecpump1_exp, elecpump2_exp;                // 1 ON, 0 OFF
static MODULE_VAR blue_trans_exp, yellow_trans_exp;            // 1 ON, 0 OFF
// The first lights the dials and needles, the second is the lamp test, and the last two are
// combined into the single power flag that the light callbacks use.
static MODULE_VAR instr_lights, test_lights_exp, dcnormbus_exp, dcessbus_exp;

// Each row ties a variable to the name it is looked up by. The names are plain strings, so the
// compiler does not notice a misspelt one, and a variable declared above but left out here is tied
// to no name. A new variable therefore needs both its declaration and its row.
static const var_binding bound[] = {
    {"blue_accu_exp", &blue_accu_exp},
    {"green_accu_exp", &green_accu_exp},
    {"yellow_accu_exp", &yellow_accu_exp},
    {"blue_level_exp", &blue_level_exp},
    {"green_level_exp", &green_level_exp},
    {"yellow_level_exp", &yellow_level_exp},
    {"press_lo1", &press_lo1},
    {"press_lo2", &press_lo2},
    {"press_lo3", &press_lo3},
    {"hy_arrow_exp", &hy_arrow_exp},
    {"hyvalve1_exp", &hyvalve1_exp},
    {"hyvalve2_exp", &hyvalve2_exp},
    {"hyvalve3_exp", &hyvalve3_exp},
    {"hyvalve4_exp", &hyvalve4_exp},
    {"hyvalve5_exp", &hyvalve5_exp},
    {"hyvalve6_exp", &hyvalve6_exp},
    {"hyvalve7_exp", &hyvalve7_exp},
    {"hyvalve8_exp", &hyvalve8_exp},
    {"hyvalve9_exp", &hyvalve9_exp},
    {"pump1_exp", &pump1_exp},
    {"pump2_exp", &pump2_exp},
    {"pump3_exp", &pump3_exp},
    {"pump4_exp", &pump4_exp},
    {"elecpump1_exp", &elecpump1_exp},
    {"elecpump2_exp", &elecpump2_exp},
    {"blue_trans_exp", &blue_trans_exp},
    {"yellow_trans_exp", &yellow_trans_exp},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"dcessbus_exp", &dcessbus_exp},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { PUMP_SHUT_VALVES = 0, PUMP_DUMP = 1, PUMP_ON = 2 };
// The values double as picture numbers for the two-picture guard icons, so they must stay 0 and 1
// in this order.
enum : int32_t { GUARD_CLOSED = 0, GUARD_LIFTED = 1 };

// Handed to the gauge definition at the end; no function in this module touches it directly.
static gauge_state state;
static sound_binding sound;  // loaded and freed; the panel plays nothing

// The pressure each needle shows, psi. Kept signed, as doubles: a source below the dead band
// (a pressure under 12) must not wrap the comparison and run the needle away.
static double blue_shown = 0.0, green_shown = 0.0, yellow_shown = 0.0;
// The reservoir levels and the instrument lighting as the update copied them; the needles read
// these, every other element the bound variables themselves.
static uint32_t blue_level_copy = 0, green_level_copy = 0, yellow_level_copy = 0;
// Only the needles look at this copy, and they are lit when it is exactly 1. The dials read the
// variable itself.
static int32_t instr_lights_copy = 0;
// Worked out once per update and shared by the light callbacks, so they all judge power by the
// same value. It starts false, which keeps the lights dark, lamp test included, until the first
// update has run.
static bool dc_powered = false;
// The guards exist only inside this module and are not written to the core. They gate SHUT VALVES
// alone: ON and DUMP can be selected with the guard closed.
static int32_t guard1 = GUARD_CLOSED, guard2 = GUARD_CLOSED, guard3 = GUARD_CLOSED, guard4 = GUARD_CLOSED;

// The needle steps 25 psi an update (about 450 psi a second) and holds within 12 of the source.
static const double PRESSURE_STEP = 25.0;
// The band has to stay close to half the step. With a band of 5, a needle 10 below its source
// would step to 15 above it, then back to 10 below, and never settle. With 12, the same needle
// simply holds. A jump of 1000 psi takes 40 updates, a little over two seconds.
static const double PRESSURE_DEAD_BAND = 12.0;
// LEVEL LO: the reservoir at half or less.
static const uint32_t LEVEL_LO_AT_OR_BELOW = 500;

// ----- Update, one step a function, in order --------------------------------------------------

static void copy_levels_and_lighting(void)
{
    // The copies are unsigned, like the comparison in the LEVEL LO law, so needle and light
    // interpret the variable in the same way.
    green_level_copy = (uint32_t)var_get(&green_level_exp);
    blue_level_copy = (uint32_t)var_get(&blue_level_exp);
    yellow_level_copy = (uint32_t)var_get(&yellow_level_exp);
    // Taken in the same step as the levels, so a level needle's position and its lighting come
    // from the same update.
    instr_lights_copy = var_get(&instr_lights);
}

// Each call moves one needle by at most one step, so the shown values must survive from one update
// to the next. That is why they are module variables, and why first_draw has to give them a
// starting point.
static void pressure_needles(void)
{
    // Each call uses only its own needle and its own source, so the three can stand in any order.
    stepped_needle(&yellow_shown, var_get(&yellow_accu_exp), PRESSURE_STEP, PRESSURE_DEAD_BAND);
    stepped_needle(&green_shown, var_get(&green_accu_exp), PRESSURE_STEP, PRESSURE_DEAD_BAND);
    stepped_needle(&blue_shown, var_get(&blue_accu_exp), PRESSURE_STEP, PRESSURE_DEAD_BAND);
}

// The result is stored instead of being worked out in each light callback, so a bus that changes
// between two updates is seen by the lights only after the next one.
static void dc_power(void) { dc_powered = dc_power_either_bus(var_get(&dcessbus_exp), var_get(&dcnormbus_exp)); }

// No step here reads what another one writes, so the results do not depend on their order. What
// they leave behind is read by the element callbacks: the level copies and lighting by the
// needles, the shown pressures by the pressure needles, and the power flag by the lights.
static void update(void)
{
    copy_levels_and_lighting();
    pressure_needles();
    dc_power();
}

// The guards close over their switches at every load; the needles start at the pressures.
static void first_draw(void)
{
    // Only the guards are reset. The pump variables keep their values, so a guard can come up
    // closed over a switch that already stands at SHUT VALVES.
    guard1 = guard2 = guard3 = guard4 = GUARD_CLOSED;
    // Without this start a needle would climb from 0 at 25 psi an update: 3000 psi would take 120
    // updates, nearly seven seconds, although the pressure had been there from the beginning.
    blue_shown = var_get(&blue_accu_exp);
    green_shown = var_get(&green_accu_exp);
    yellow_shown = var_get(&yellow_accu_exp);
}

// ----- Mouse ----------------------------------------------------------------------------------

template <int32_t* guard>
static int32_t PANEL_CALL guard_strip(PIXPOINT*, FLAGS32)
{
    *guard = *guard == GUARD_CLOSED ? GUARD_LIFTED : GUARD_CLOSED;
    // The pump variable is left alone whichever way the guard moves. Closing the guard over a
    // switch at SHUT VALVES does not bring the switch back to DUMP or ON; that takes a click on
    // one of the upper areas.
    return 0;
}

// SHUT VALVES only under a lifted guard; selecting it leaves the guard lifted.
template <MODULE_VAR* pump, int32_t* guard>
static int32_t PANEL_CALL shut_valves(PIXPOINT*, FLAGS32)
{
    // With the guard closed the click changes nothing: the variable is not written and the switch
    // picture stays as it was. The crew first has to click the guard strip, then this area.
    if (*guard == GUARD_LIFTED)
        var_put(pump, PUMP_SHUT_VALVES);
    // The same value is returned whether the switch moved or the guard blocked it, so the caller
    // cannot tell the two apart.
    return 0;
}

// A short name that keeps the rows of the mouse list readable. Every area on this panel answers to
// the left click alone.
constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// Each row gives x, y, width and height. A two-position switch is split into halves of 12, at y
// 340 and 352 or at 380 and 392; an engine pump switch into thirds of 8, at 380, 388 and 396. No
// two areas overlap, so their order does not decide which one is hit. Each lower pump area must
// name the guard of its own pump: a wrong pairing would still compile and would let one guard
// release another pump's switch.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 360, 440),
    mouse_area(60, 430, 20, 8, CURSOR_HAND, LEFT, guard_strip<&guard1>, "ENG PUMP 1 guard"),
    mouse_area(100, 430, 20, 8, CURSOR_HAND, LEFT, guard_strip<&guard2>, "ENG PUMP 2 guard"),
    mouse_area(260, 430, 20, 8, CURSOR_HAND, LEFT, guard_strip<&guard3>, "ENG PUMP 3 guard"),
    mouse_area(300, 430, 20, 8, CURSOR_HAND, LEFT, guard_strip<&guard4>, "ENG PUMP 4 guard"),
    mouse_area(20, 340, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&blue_trans_exp, 1>, "blue PWR TRANSF upper half"),
    mouse_area(20, 352, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&blue_trans_exp, 0>, "blue PWR TRANSF lower half"),
    mouse_area(300, 340, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&yellow_trans_exp, 1>, "yellow PWR TRANSF upper half"),
    mouse_area(300, 352, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&yellow_trans_exp, 0>, "yellow PWR TRANSF lower half"),
    mouse_area(140, 380, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&elecpump1_exp, 1>, "ELEC PUMP 1 upper half"),
    mouse_area(140, 392, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&elecpump1_exp, 0>, "ELEC PUMP 1 lower half"),
    mouse_area(180, 380, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&elecpump2_exp, 1>, "ELEC PUMP 2 upper half"),
    mouse_area(180, 392, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&elecpump2_exp, 0>, "ELEC PUMP 2 lower half"),
    mouse_area(60, 380, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&pump1_exp, PUMP_ON>, "ENG PUMP 1 upper"),
    mouse_area(60, 388, 20, 8, CURSOR_HAND, LEFT, switch_to<&pump1_exp, PUMP_DUMP>, "ENG PUMP 1 middle"),
    mouse_area(60, 396, 20, 8, CURSOR_DOWNARROW, LEFT, shut_valves<&pump1_exp, &guard1>, "ENG PUMP 1 lower"),
    mouse_area(100, 380, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&pump2_exp, PUMP_ON>, "ENG PUMP 2 upper"),
    mouse_area(100, 388, 20, 8, CURSOR_HAND, LEFT, switch_to<&pump2_exp, PUMP_DUMP>, "ENG PUMP 2 middle"),
    mouse_area(100, 396, 20, 8, CURSOR_DOWNARROW, LEFT, shut_valves<&pump2_exp, &guard2>, "ENG PUMP 2 lower"),
    mouse_area(260, 380, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&pump3_exp, PUMP_ON>, "ENG PUMP 3 upper"),
    mouse_area(260, 388, 20, 8, CURSOR_HAND, LEFT, switch_to<&pump3_exp, PUMP_DUMP>, "ENG PUMP 3 middle"),
    mouse_area(300, 380, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&pump4_exp, PUMP_ON>, "ENG PUMP 4 upper"),
    mouse_area(300, 388, 20, 8, CURSOR_HAND, LEFT, switch_to<&pump4_exp, PUMP_DUMP>, "ENG PUMP 4 middle"),
    mouse_area(300, 396, 20, 8, CURSOR_DOWNARROW, LEFT, shut_valves<&pump4_exp, &guard4>, "ENG PUMP 4 lower"),
    mouse_area(260, 396, 20, 8, CURSOR_DOWNARROW, LEFT, shut_valves<&pump3_exp, &guard3>, "ENG PUMP 3 lower"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Light laws -----------------------------------------------------------------------------

static bool lamps_tested(void) { return lamp_test(&test_lights_exp); }

// PRESS LO and PUMP PRESS LO: the core's flag or the lamp test, on a DC bus.
template <MODULE_VAR* flag>
static double PANEL_CALL press_lo_cb(ELEMENT_HEADER* e)
{
    // Power comes first: without a DC bus the light is dark even with the flag at 1 or the lamp
    // test on. With power, either of the two is enough. A flag holding any value other than 1
    // counts as not set.
    return light(e, annunciator(dc_powered, var_is(flag, 1), lamps_tested()));
}

// LEVEL LO: the reservoir at half or less (read unsigned), or the lamp test, on a DC bus.
template <MODULE_VAR* level>
static double PANEL_CALL level_lo_cb(ELEMENT_HEADER* e)
{
    // The limit itself is included: at 500 the light is on, at 501 it is off. An unbound level
    // reads 0 and would meet this condition, but then the bus variables read 0 as well, so the
    // missing power keeps the light dark.
    return light(e, annunciator(dc_powered, (uint32_t)var_get(level) <= LEVEL_LO_AT_OR_BELOW, lamps_tested()));
}

// AIR PRESS LO and TEMP HI have no condition of their own: the lamp test alone, on a DC bus.
static double PANEL_CALL lamp_test_only_cb(ELEMENT_HEADER* e) { return light(e, annunciator(dc_powered, false, lamps_tested())); }

// ----- Dials and needles ----------------------------------------------------------------------

// The pressure dials show the lighting's own value as their frame, lit at 1.
static double PANEL_CALL pressure_dial_cb(ELEMENT_HEADER* e)
{
    // Brightness and frame are set separately from the same variable. At 0 the dial shows frame 0
    // unlit, at 1 it shows frame 1 lit. Each dial has only these two pictures.
    set_lit(e, var_is(&instr_lights, 1));
    return icon_image(e, var_get(&instr_lights));
}

// The level dials leave both frame and brightness to the shared helper, unlike the pressure dials,
// which set the two themselves.
static double PANEL_CALL level_dial_cb(ELEMENT_HEADER* e) { return lit_face(e, &instr_lights); }

// One body serves the three pressure needles, each with the address of its own shown value fixed
// at compile time. The callback only reads that value. Stepping is done in pressure_needles, so
// the needle's speed does not depend on how often this callback is called.
template <double* shown>
static double PANEL_CALL pressure_needle_cb(ELEMENT_HEADER* e)
{
    // This tests the copy from the last update, so the needle's lighting changes together with its
    // position and not in between.
    set_lit(e, instr_lights_copy == 1);
    // The value goes out in psi; the calibration table attached to the needle turns it into a
    // place on the dial.
    return *shown;
}

// Takes the address of a level copy, not of a bound variable. The levels are not stepped like the
// pressures: the needle goes straight to the value of the last update.
template <uint32_t* level>
static double PANEL_CALL level_needle_cb(ELEMENT_HEADER* e)
{
    set_lit(e, instr_lights_copy == 1);
    // The conversion to double is exact for every 32-bit unsigned value, so nothing is lost
    // between the copy and the needle.
    return *level;
}

// ----- Element tree: the background, then 46 elements, each the only child of the one before --

enum : ID {
    // Stands apart from the element bitmaps, which start at place 1, so the background does not
    // take part in the numbering by threes.
    BMP_BACKGROUND = 0x8500,
    // Place 1 gets 0x8513 and place 46 gets 0x8510 + 138 = 0x859A, whose three pictures end at
    // 0x859C. The three numbers from 0x8510 on belong to no element. Moving an element to another
    // place also changes the bitmap numbers it asks for.
    BMP_ELEMENT = 0x8510,  // each element's bitmap: BMP_ELEMENT + its place in the chain times three (room for a three-image switch)
};

// Each row pairs a point on the scale with the pressure shown there, in rising order. The scale
// runs from the left end at 0 over the top at 2000 to the right end at 4000, and values in between
// are interpolated: 2500 psi falls midway between the marks for 2000 and 3000. All three pressure
// needles share the table, so a change here moves them all.
static NONLINEARITY pressure_points[] = {
    {{20, 60}, 0.0, 0},
    {{30, 30}, 1000.0, 0},
    {{60, 20}, 2000.0, 0},
    {{90, 30}, 3000.0, 0},
    {{100, 60}, 4000.0, 0},
};

// Two points are enough because the scale is even from empty to full. A level of 500, where LEVEL
// LO comes on, stands in the middle of the sweep. The three level needles share this table.
static NONLINEARITY level_points[] = {
    {{20, 40}, 0.0, 0},
    {{80, 40}, 1000.0, 0},
};

// The chain is written from its last element back to its first, because each child list takes the
// address of an element that must already be declared. This one is the end of the chain, place 46,
// and so has no child list.
static ELEMENT_ICON flow_bar_1 = icon_element(BMP_ELEMENT + 3 * 46, {20, 240}, 3, switch_picture<&hyvalve1_exp>);
// A child list is named after the parent that will hold it, while its label names the element
// inside. To insert an element, change the list that should point to it, give it a list pointing
// to the next one, and add that list to the label tables.
static constinit auto guard4_picture_children = element_list({{&flow_bar_1.header, "flow bar 1"}});
// Picture 0 is the closed guard and picture 1 the lifted one. The four guards come after the pump
// switches in the chain, at places 42 to 45.
static ELEMENT_ICON guard4_picture = icon_element(BMP_ELEMENT + 3 * 45, {300, 410}, 2, switch_picture<&guard4>, guard4_picture_children.items);
static constinit auto guard3_picture_children = element_list({{&guard4_picture.header, "ENG PUMP 4 guard"}});
static ELEMENT_ICON guard3_picture = icon_element(BMP_ELEMENT + 3 * 44, {260, 410}, 2, switch_picture<&guard3>, guard3_picture_children.items);
static constinit auto guard2_picture_children = element_list({{&guard3_picture.header, "ENG PUMP 3 guard"}});
static ELEMENT_ICON guard2_picture = icon_element(BMP_ELEMENT + 3 * 43, {100, 410}, 2, switch_picture<&guard2>, guard2_picture_children.items);
static constinit auto guard1_picture_children = element_list({{&guard2_picture.header, "ENG PUMP 2 guard"}});
static ELEMENT_ICON guard1_picture = icon_element(BMP_ELEMENT + 3 * 42, {60, 410}, 2, switch_picture<&guard1>, guard1_picture_children.items);
static constinit auto yellow_level_needle_children = element_list({{&guard1_picture.header, "ENG PUMP 1 guard"}});
// The needle is built first and then given its scale by the outer call. It takes the copied level,
// whereas the LEVEL LO light of the same reservoir takes the bound variable.
static ELEMENT_NEEDLE yellow_level_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 41, {290, 190}, level_needle_cb<&yellow_level_copy>, yellow_level_needle_children.items), level_points);
static constinit auto green_level_needle_children = element_list({{&yellow_level_needle.header, "yellow level needle"}});
static ELEMENT_NEEDLE green_level_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 40, {170, 190}, level_needle_cb<&green_level_copy>, green_level_needle_children.items), level_points);
static constinit auto blue_level_needle_children = element_list({{&green_level_needle.header, "green level needle"}});
static ELEMENT_NEEDLE blue_level_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 39, {50, 190}, level_needle_cb<&blue_level_copy>, blue_level_needle_children.items), level_points);
static constinit auto pump4_switch_children = element_list({{&blue_level_needle.header, "blue level needle"}});
static ELEMENT_ICON pump4_switch = icon_element(BMP_ELEMENT + 3 * 38, {260, 380}, 3, switch_picture<&pump4_exp>, pump4_switch_children.items);
static constinit auto pump3_switch_children = element_list({{&pump4_switch.header, "ENG PUMP 4 switch"}});
static ELEMENT_ICON pump3_switch = icon_element(BMP_ELEMENT + 3 * 37, {220, 380}, 3, switch_picture<&pump3_exp>, pump3_switch_children.items);
static constinit auto elecpump2_switch_children = element_list({{&pump3_switch.header, "ENG PUMP 3 switch"}});
// The electric pumps have two pictures, for 0 OFF and 1 ON, and stand in the chain between engine
// pumps 2 and 3.
static ELEMENT_ICON elecpump2_switch = icon_element(BMP_ELEMENT + 3 * 36, {180, 380}, 2, switch_picture<&elecpump2_exp>, elecpump2_switch_children.items);
static constinit auto elecpump1_switch_children = element_list({{&elecpump2_switch.header, "ELEC PUMP 2 switch"}});
static ELEMENT_ICON elecpump1_switch = icon_element(BMP_ELEMENT + 3 * 35, {140, 380}, 2, switch_picture<&elecpump1_exp>, elecpump1_switch_children.items);
static constinit auto pump2_switch_children = element_list({{&elecpump1_switch.header, "ELEC PUMP 1 switch"}});
static ELEMENT_ICON pump2_switch = icon_element(BMP_ELEMENT + 3 * 34, {100, 380}, 3, switch_picture<&pump2_exp>, pump2_switch_children.items);
static constinit auto pump1_switch_children = element_list({{&pump2_switch.header, "ENG PUMP 2 switch"}});
// The three pictures follow the values of the pump variable: 0 SHUT VALVES, 1 DUMP, 2 ON. The
// bitmaps must keep that order, or the switch would show a position other than the one selected.
static ELEMENT_ICON pump1_switch = icon_element(BMP_ELEMENT + 3 * 33, {60, 380}, 3, switch_picture<&pump1_exp>, pump1_switch_children.items);
static constinit auto yellow_trans_switch_children = element_list({{&pump1_switch.header, "ENG PUMP 1 switch"}});
static ELEMENT_ICON yellow_trans_switch = icon_element(BMP_ELEMENT + 3 * 32, {300, 340}, 2, switch_picture<&yellow_trans_exp>, yellow_trans_switch_children.items);
static constinit auto blue_trans_switch_children = element_list({{&yellow_trans_switch.header, "yellow PWR TRANSF switch"}});
static ELEMENT_ICON blue_trans_switch = icon_element(BMP_ELEMENT + 3 * 31, {20, 340}, 2, switch_picture<&blue_trans_exp>, blue_trans_switch_children.items);
static constinit auto yellow_pressure_needle_children = element_list({{&blue_trans_switch.header, "blue PWR TRANSF switch"}});
// Bound to the stepped value, not to the pressure variable: pointing it at the source would take
// away the gradual movement.
static ELEMENT_NEEDLE yellow_pressure_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 30, {290, 50}, pressure_needle_cb<&yellow_shown>, yellow_pressure_needle_children.items), pressure_points);
static constinit auto green_pressure_needle_children = element_list({{&yellow_pressure_needle.header, "yellow pressure needle"}});
static ELEMENT_NEEDLE green_pressure_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 29, {170, 50}, pressure_needle_cb<&green_shown>, green_pressure_needle_children.items), pressure_points);
static constinit auto blue_pressure_needle_children = element_list({{&green_pressure_needle.header, "green pressure needle"}});
static ELEMENT_NEEDLE blue_pressure_needle = calibrated(needle_element(BMP_ELEMENT + 3 * 28, {50, 50}, pressure_needle_cb<&blue_shown>, blue_pressure_needle_children.items), pressure_points);
static constinit auto flow_bar_9_children = element_list({{&blue_pressure_needle.header, "blue pressure needle"}});
static ELEMENT_ICON flow_bar_9 = icon_element(BMP_ELEMENT + 3 * 27, {220, 300}, 3, switch_picture<&hyvalve9_exp>, flow_bar_9_children.items);
static constinit auto flow_bar_8_children = element_list({{&flow_bar_9.header, "flow bar 9"}});
static ELEMENT_ICON flow_bar_8 = icon_element(BMP_ELEMENT + 3 * 26, {160, 300}, 3, switch_picture<&hyvalve8_exp>, flow_bar_8_children.items);
static constinit auto flow_bar_7_children = element_list({{&flow_bar_8.header, "flow bar 8"}});
static ELEMENT_ICON flow_bar_7 = icon_element(BMP_ELEMENT + 3 * 25, {100, 300}, 3, switch_picture<&hyvalve7_exp>, flow_bar_7_children.items);
static constinit auto flow_bar_6_children = element_list({{&flow_bar_7.header, "flow bar 7"}});
static ELEMENT_ICON flow_bar_6 = icon_element(BMP_ELEMENT + 3 * 24, {40, 300}, 3, switch_picture<&hyvalve6_exp>, flow_bar_6_children.items);
static constinit auto flow_bar_5_children = element_list({{&flow_bar_6.header, "flow bar 6"}});
static ELEMENT_ICON flow_bar_5 = icon_element(BMP_ELEMENT + 3 * 23, {220, 260}, 3, switch_picture<&hyvalve5_exp>, flow_bar_5_children.items);
static constinit auto flow_bar_4_children = element_list({{&flow_bar_5.header, "flow bar 5"}});
static ELEMENT_ICON flow_bar_4 = icon_element(BMP_ELEMENT + 3 * 22, {160, 260}, 3, switch_picture<&hyvalve4_exp>, flow_bar_4_children.items);
static constinit auto flow_bar_3_children = element_list({{&flow_bar_4.header, "flow bar 4"}});
static ELEMENT_ICON flow_bar_3 = icon_element(BMP_ELEMENT + 3 * 21, {100, 260}, 3, switch_picture<&hyvalve3_exp>, flow_bar_3_children.items);
static constinit auto flow_bar_2_children = element_list({{&flow_bar_3.header, "flow bar 3"}});
// Flow bars 2 to 9 take places 20 to 27, the bar number plus 18. Bar 1 does not follow this rule;
// it stands at the far end of the chain.
static ELEMENT_ICON flow_bar_2 = icon_element(BMP_ELEMENT + 3 * 20, {40, 260}, 3, switch_picture<&hyvalve2_exp>, flow_bar_2_children.items);
static constinit auto level_lo_yellow_children = element_list({{&flow_bar_2.header, "flow bar 2"}});
static ELEMENT_ICON level_lo_yellow = icon_element(BMP_ELEMENT + 3 * 19, {260, 220}, 2, level_lo_cb<&yellow_level_exp>, level_lo_yellow_children.items);
static constinit auto temp_hi_yellow_children = element_list({{&level_lo_yellow.header, "LEVEL LO yellow"}});
// In the yellow pair TEMP HI comes before LEVEL LO, the reverse of blue and green. The places, and
// with them the bitmap numbers, therefore cannot be worked out from a pattern per system.
static ELEMENT_ICON temp_hi_yellow = icon_element(BMP_ELEMENT + 3 * 18, {300, 220}, 2, lamp_test_only_cb, temp_hi_yellow_children.items);
static constinit auto temp_hi_green_children = element_list({{&temp_hi_yellow.header, "TEMP HI yellow"}});
static ELEMENT_ICON temp_hi_green = icon_element(BMP_ELEMENT + 3 * 17, {180, 220}, 2, lamp_test_only_cb, temp_hi_green_children.items);
static constinit auto level_lo_green_children = element_list({{&temp_hi_green.header, "TEMP HI green"}});
static ELEMENT_ICON level_lo_green = icon_element(BMP_ELEMENT + 3 * 16, {140, 220}, 2, level_lo_cb<&green_level_exp>, level_lo_green_children.items);
static constinit auto temp_hi_blue_children = element_list({{&level_lo_green.header, "LEVEL LO green"}});
static ELEMENT_ICON temp_hi_blue = icon_element(BMP_ELEMENT + 3 * 15, {60, 220}, 2, lamp_test_only_cb, temp_hi_blue_children.items);
static constinit auto level_lo_blue_children = element_list({{&temp_hi_blue.header, "TEMP HI blue"}});
static ELEMENT_ICON level_lo_blue = icon_element(BMP_ELEMENT + 3 * 14, {20, 220}, 2, level_lo_cb<&blue_level_exp>, level_lo_blue_children.items);
static constinit auto yellow_level_dial_children = element_list({{&level_lo_blue.header, "LEVEL LO blue"}});
static ELEMENT_ICON yellow_level_dial = icon_element(BMP_ELEMENT + 3 * 13, {260, 160}, 2, level_dial_cb, yellow_level_dial_children.items);
static constinit auto green_level_dial_children = element_list({{&yellow_level_dial.header, "yellow level dial"}});
static ELEMENT_ICON green_level_dial = icon_element(BMP_ELEMENT + 3 * 12, {140, 160}, 2, level_dial_cb, green_level_dial_children.items);
static constinit auto blue_level_dial_children = element_list({{&green_level_dial.header, "green level dial"}});
static ELEMENT_ICON blue_level_dial = icon_element(BMP_ELEMENT + 3 * 11, {20, 160}, 2, level_dial_cb, blue_level_dial_children.items);
static constinit auto air_press_lo_yellow_children = element_list({{&blue_level_dial.header, "blue level dial"}});
static ELEMENT_ICON air_press_lo_yellow = icon_element(BMP_ELEMENT + 3 * 10, {260, 140}, 2, lamp_test_only_cb, air_press_lo_yellow_children.items);
static constinit auto air_press_lo_green_children = element_list({{&air_press_lo_yellow.header, "AIR PRESS LO yellow"}});
static ELEMENT_ICON air_press_lo_green = icon_element(BMP_ELEMENT + 3 * 9, {140, 140}, 2, lamp_test_only_cb, air_press_lo_green_children.items);
static constinit auto air_press_lo_blue_children = element_list({{&air_press_lo_green.header, "AIR PRESS LO green"}});
static ELEMENT_ICON air_press_lo_blue = icon_element(BMP_ELEMENT + 3 * 8, {20, 140}, 2, lamp_test_only_cb, air_press_lo_blue_children.items);
static constinit auto pump_press_lo_children = element_list({{&air_press_lo_blue.header, "AIR PRESS LO blue"}});
// The arrow uses the same law as the PRESS LO lights, with its own flag as the template argument.
static ELEMENT_ICON pump_press_lo = icon_element(BMP_ELEMENT + 3 * 7, {180, 110}, 2, press_lo_cb<&hy_arrow_exp>, pump_press_lo_children.items);
static constinit auto press_lo_yellow_children = element_list({{&pump_press_lo.header, "PUMP PRESS LO"}});
static ELEMENT_ICON press_lo_yellow = icon_element(BMP_ELEMENT + 3 * 6, {280, 90}, 2, press_lo_cb<&press_lo3>, press_lo_yellow_children.items);
static constinit auto press_lo_green_children = element_list({{&press_lo_yellow.header, "PRESS LO yellow"}});
static ELEMENT_ICON press_lo_green = icon_element(BMP_ELEMENT + 3 * 5, {160, 90}, 2, press_lo_cb<&press_lo2>, press_lo_green_children.items);
static constinit auto press_lo_blue_children = element_list({{&press_lo_green.header, "PRESS LO green"}});
static ELEMENT_ICON press_lo_blue = icon_element(BMP_ELEMENT + 3 * 4, {40, 90}, 2, press_lo_cb<&press_lo1>, press_lo_blue_children.items);
static constinit auto yellow_pressure_dial_children = element_list({{&press_lo_blue.header, "PRESS LO blue"}});
static ELEMENT_ICON yellow_pressure_dial = icon_element(BMP_ELEMENT + 3 * 3, {260, 20}, 2, pressure_dial_cb, yellow_pressure_dial_children.items);
static constinit auto green_pressure_dial_children = element_list({{&yellow_pressure_dial.header, "yellow pressure dial"}});
static ELEMENT_ICON green_pressure_dial = icon_element(BMP_ELEMENT + 3 * 2, {140, 20}, 2, pressure_dial_cb, green_pressure_dial_children.items);
static constinit auto blue_pressure_dial_children = element_list({{&green_pressure_dial.header, "green pressure dial"}});
// Place 1, the first element below the background. Every other element hangs from this one through
// its child lists, so a broken link anywhere in the chain cuts off all that follow it.
static ELEMENT_ICON blue_pressure_dial = icon_element(BMP_ELEMENT + 3 * 1, {20, 20}, 2, pressure_dial_cb, blue_pressure_dial_children.items);
static constinit auto background_children = element_list({{&blue_pressure_dial.header, "blue pressure dial"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
// The root list holds the background alone and carries no label, which is why it has no row in the
// label tables below.
static constinit auto elements_list = element_list({{&background.header}});

// One row for the mouse list and one for each labelled child list, 46 in all, from the end of the
// chain back to the background. A new child list needs its own row; the compiler does not ask for
// it. The empty row stays last.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(guard4_picture_children),
    label_table(guard3_picture_children),
    label_table(guard2_picture_children),
    label_table(guard1_picture_children),
    label_table(yellow_level_needle_children),
    label_table(green_level_needle_children),
    label_table(blue_level_needle_children),
    label_table(pump4_switch_children),
    label_table(pump3_switch_children),
    label_table(elecpump2_switch_children),
    label_table(elecpump1_switch_children),
    label_table(pump2_switch_children),
    label_table(pump1_switch_children),
    label_table(yellow_trans_switch_children),
    label_table(blue_trans_switch_children),
    label_table(yellow_pressure_needle_children),
    label_table(green_pressure_needle_children),
    label_table(blue_pressure_needle_children),
    label_table(flow_bar_9_children),
    label_table(flow_bar_8_children),
    label_table(flow_bar_7_children),
    label_table(flow_bar_6_children),
    label_table(flow_bar_5_children),
    label_table(flow_bar_4_children),
    label_table(flow_bar_3_children),
    label_table(flow_bar_2_children),
    label_table(level_lo_yellow_children),
    label_table(temp_hi_yellow_children),
    label_table(temp_hi_green_children),
    label_table(level_lo_green_children),
    label_table(temp_hi_blue_children),
    label_table(level_lo_blue_children),
    label_table(yellow_level_dial_children),
    label_table(green_level_dial_children),
    label_table(blue_level_dial_children),
    label_table(air_press_lo_yellow_children),
    label_table(air_press_lo_green_children),
    label_table(air_press_lo_blue_children),
    label_table(pump_press_lo_children),
    label_table(press_lo_yellow_children),
    label_table(press_lo_green_children),
    label_table(press_lo_blue_children),
    label_table(yellow_pressure_dial_children),
    label_table(green_pressure_dial_children),
    label_table(blue_pressure_dial_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def hydraulic_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

// Brings the definition, the element tree and the mouse list together as one gauge. The definition
// names bound variables but no host tokens, since everything the panel shows comes from named
// variables or from its own state.
PANEL_MODULE(hydraulic_panel, "hydraulics_main_panel", elements_list, mouse_areas);
