// The flight engineer's AC generation panel, below the ELEC POWER panel: the generator, line and
// transfer switches, the AC LOAD meters, the AC voltmeter and frequency meter with their
// selectors, the galley, smoke drill and equipment supply switches, and the two CSD disconnect
// switches under their hinged guards. It owns no named variable and plays no sound.
#include <stdint.h>

#include "common/core_encodings.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound variables of the systems core ----------------------------------------------------

static MODULE_VAR gen1, genapu, gen2;                  // generator_switch_position
// The panel keeps no copy of these four. A click stores CONTACTOR_NORM or CONTACTOR_OFF through
// switch_to, and the switch's picture is tied to the same variable, so the two cannot drift apart.
static MODULE_VAR line1, transfer1, transfer2, line2;  // contactor_switch_position
static MODULE_VAR load_shed;                           // galley_switch_position
static MODULE_VAR smoke;                               // smoke_drill_position
static MODULE_VAR meq;                                 // equipment_supply_position
static MODULE_VAR phase;                               // phase_position
static MODULE_VAR acfreq;                              // ac_meter_source
static MODULE_VAR csd1, csd2;                          // csd_switch_position
// This module writes these only in csd_switch, and only to 0. Nothing here sets a drive back to
// connected.
static MODULE_VAR csd1temp, csd2temp;                  // drive connected
// Outputs of this panel: gen_off_light writes them while serving the GEN OFF lights, and nothing
// here reads them back.
static MODULE_VAR gen1_warn, gen2_warn;
// The two meter inputs are treated differently: acvd is copied whole at each update, while acfreqd
// is only the target that shown_frequency steps toward.
static MODULE_VAR acvd, acfreqd;
static MODULE_VAR ac1_load, apu_load, ac2_load;
static MODULE_VAR gen_load;
static MODULE_VAR apu_running;
static MODULE_VAR dcessbus, dcnormbus;
// instr_lights is read in two ways: the meter faces use the variable itself, the needles use
// lighting_copy from the last update.
static MODULE_VAR instr_lights, test_lights;

// Each MODULE_VAR declared above has one row here, which gives the name it is bound by. A new
// variable needs its row too. The names do not always follow the identifiers: apu_running is bound
// as "apu_exp", and instr_lights has no "_exp" ending.
static const var_binding bound[] = {
    {"gen1_exp", &gen1},
    {"genapu_exp", &genapu},
    {"gen2_exp", &gen2},
    {"line1_exp", &line1},
    {"transfer1_exp", &transfer1},
    {"transfer2_exp", &transfer2},
    {"line2_exp", &line2},
    {"load_shed_exp", &load_shed},
    {"smoke_exp", &smoke},
    {"meq_exp", &meq},
    {"phase_exp", &phase},
    {"acfreq_exp", &acfreq},
    {"csd1_exp", &csd1},
    {"csd2_exp", &csd2},
    {"csd1temp_exp", &csd1temp},
    {"csd2temp_exp", &csd2temp},
    {"gen1_warn_exp", &gen1_warn},
    {"gen2_warn_exp", &gen2_warn},
    {"acvd_exp", &acvd},
    {"acfreqd_exp", &acfreqd},
    {"ac1_load_exp", &ac1_load},
    {"apu_load_exp", &apu_load},
    {"ac2_load_exp", &ac2_load},
    {"gen_load_exp", &gen_load},
    {"apu_exp", &apu_running},
    {"dcessbus_exp", &dcessbus},
    {"dcnormbus_exp", &dcnormbus},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights},
};

// ----- Module state ---------------------------------------------------------------------------

// The frequency meter's scale, hertz.
constexpr double FREQUENCY_LOW_STOP = 370.0;
// Both stops equal the end points of frequency_points, 370 and 430. Change the scale in both
// places together, or the pointer will stop short of the printed end or be sent past it.
constexpr double FREQUENCY_HIGH_STOP = 430.0;

static gauge_state state;
// Pointer positions: whole hertz and percent, held in doubles so the steps stay exact.
static double shown_frequency = 0.0;
// The load pointers start at 0 and carry their position from one update to the next. They must
// outlive each call, since every step starts from the last shown value.
static double shown_ac1_load = 0.0;
static double shown_apu_load = 0.0;
static double shown_ac2_load = 0.0;
// The copies from here to lighting_copy are taken in update and read by the element callbacks, so
// every callback between two updates sees the same values.
static int32_t phase_copy = 0;
static int32_t acvd_copy = 0;
static int32_t acfreq_copy = 0;
static int32_t lighting_copy = 0;
// Guard flags: 0 is closed, 1 is open. They belong to this module and are not bound variables.
// Their addresses serve as template arguments to guard_lift and switch_picture, so they must stay
// objects with static storage, not locals or members of a run-time object.
static int32_t csd1_guard_open = 0;
static int32_t csd2_guard_open = 0;
// Worked out once per update and shared by the GEN OFF, APU GEN OFF and GEN LOAD HI lights. It is
// 0 until the first update has run.
static int32_t dc_power_flag = 0;

// ----- Update, in the panel's order -----------------------------------------------------------

static void selector_copies(void)
{
    phase_copy = var_get(&phase);
    acvd_copy = var_get(&acvd);
    acfreq_copy = var_get(&acfreq);
}

// Steps of 4 Hz outside a band of 2 either side, then held on the scale's stops. (The meter
// steps down before up; with whole hertz one step never crosses the band, so the order of the
// two tests gives the same pointer.)
static void frequency_pointer(void)
{
    // For example, with 401 Hz wanted and the pointer at 370, updates give 374, 378 and so on to
    // 398, then 402. There it holds, being 1 Hz off and inside the band. On the very first update
    // the pointer leaves 0 for 4 and is then lifted to 370 by the stop below.
    stepped_needle(&shown_frequency, var_get(&acfreqd), 4.0, 2.0);
    // The stop is written back into the pointer itself, so the next step starts from the scale's
    // end. With 0 Hz wanted, each update steps from 370 to 366 and is put back to 370. Without
    // this the pointer would sink far below the scale and need many updates to climb back into
    // view.
    if (shown_frequency < FREQUENCY_LOW_STOP)
        shown_frequency = FREQUENCY_LOW_STOP;
    if (shown_frequency > FREQUENCY_HIGH_STOP)
        shown_frequency = FREQUENCY_HIGH_STOP;
}

static void lighting_copy_update(void) { lighting_copy = var_get(&instr_lights); }

static void load_pointers(void)
{
    // A load of 52 percent reached from 0 goes 5, 10 and so on to 50, then holds, since 2 is
    // inside the band of 3. The step must be no more than twice the band: a larger one could jump
    // from one side of the band to the other and back at every update. No stops are applied here,
    // unlike the frequency pointer.
    stepped_needle(&shown_ac1_load, var_get(&ac1_load), 5.0, 3.0);
    stepped_needle(&shown_ac2_load, var_get(&ac2_load), 5.0, 3.0);
    stepped_needle(&shown_apu_load, var_get(&apu_load), 5.0, 3.0);
}

static void dc_power_condition(void)
{
    // Both buses go into one figure, so the lights that use it do not tell which bus feeds them.
    dc_power_flag = dc_power_bus_sum(var_get(&dcessbus), var_get(&dcnormbus));
}

// The steps do not depend on one another: each reads bound variables and writes its own statics.
// The pointers advance one step per call, so the rate at which update runs sets how fast the
// needles move.
static void update(void)
{
    selector_copies();
    frequency_pointer();
    lighting_copy_update();
    load_pointers();
    dc_power_condition();
}

// Closes both guards and shows the needles unlit until update next copies instr_lights. The
// pointer positions are left alone, so the meters go on from where they stood.
static void first_draw(void)
{
    csd1_guard_open = 0;
    csd2_guard_open = 0;
    lighting_copy = 0;
}

// ----- Mouse: the CSD guards and disconnect switches ------------------------------------------

// Moving the pointer anywhere over the CSD switches but onto a guard lets both guards fall.
static int32_t PANEL_CALL csd_area_move(PIXPOINT*, FLAGS32)
{
    // Both flags are cleared without asking which guard was open. With CSD 1 lifted, moving to the
    // gap between the guards, say x 60, y 190, closes it.
    csd1_guard_open = 0;
    csd2_guard_open = 0;
    return 0;
}

// Resting on a guard lifts it (the host repeats the call while the pointer stays).
template <int32_t* guard>
static int32_t PANEL_CALL guard_lift(PIXPOINT*, FLAGS32)
{
    *guard = 1;
    // Each instance writes only the flag given as its template argument, so lifting one guard
    // leaves the other as it was. Repeated calls store the same 1 again and change nothing.
    return 0;
}

// A disconnected drive stays disconnected: reconnecting the switch does not reconnect the
// drive itself, which only the ground crew can do.
static void csd_switch(MODULE_VAR* csd, MODULE_VAR* csd_connected)
{
    // The test is for CSD_NORM alone, so any other value, not just CSD_DISC, is brought to
    // CSD_NORM by a click. Two clicks from normal give CSD_DISC with the drive marked 0, then
    // CSD_NORM with the drive still at 0.
    if (var_is(csd, CSD_NORM)) {
        var_put(csd, CSD_DISC);
        var_put(csd_connected, 0);
    } else {
        var_put(csd, CSD_NORM);
    }
}

// The host's mouse callback carries only a point and flags, so each switch has a small function of
// its own that names its switch variable and its drive variable. The two must be of the same side.
static int32_t PANEL_CALL csd1_switch_click(PIXPOINT*, FLAGS32)
{
    csd_switch(&csd1, &csd1temp);
    return 0;
}

static int32_t PANEL_CALL csd2_switch_click(PIXPOINT*, FLAGS32)
{
    csd_switch(&csd2, &csd2temp);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL meter_face_cb(ELEMENT_HEADER* e) { return lit_face(e, &instr_lights); }

// The selector is drawn as a needle: the value returned is looked up in phase_points, so it must
// be one of the PHASE_ values and not an angle.
static double PANEL_CALL phase_knob_cb(ELEMENT_HEADER*) { return phase_copy; }
static double PANEL_CALL ac_meter_source_knob_cb(ELEMENT_HEADER*) { return acfreq_copy; }

// Shared by the five meter needles: it sets the lighting as a side effect of being asked for the
// position, then hands the value back unchanged. Turning volts, hertz or percent into a direction
// is left to each needle's point table.
static double meter_needle(ELEMENT_HEADER* e, double value)
{
    // Only a copy of exactly 1 lights the needle; any other value leaves it unlit.
    set_lit(e, lighting_copy == 1);
    return value;
}

// The voltage is not stepped, so this needle takes a new value in one move after an update, while
// the frequency and load needles approach theirs gradually.
static double PANEL_CALL ac_voltmeter_cb(ELEMENT_HEADER* e) { return meter_needle(e, acvd_copy); }
static double PANEL_CALL frequency_meter_cb(ELEMENT_HEADER* e) { return meter_needle(e, shown_frequency); }
static double PANEL_CALL gen1_load_cb(ELEMENT_HEADER* e) { return meter_needle(e, shown_ac1_load); }
static double PANEL_CALL apu_gen_load_cb(ELEMENT_HEADER* e) { return meter_needle(e, shown_apu_load); }
static double PANEL_CALL gen2_load_cb(ELEMENT_HEADER* e) { return meter_needle(e, shown_ac2_load); }

// The GEN OFF light's callback also raises the generator's warning flag for the electrical
// caution, whatever DC power and the lamp test are. Without the switch's owner it writes nothing.
static double gen_off_light(ELEMENT_HEADER* e, const MODULE_VAR* gen_switch, MODULE_VAR* gen_warn)
{
    // The flag is written in both directions: 1 at GEN_OFF_RESET, 0 at GEN_ON or GEN_TEST, so it
    // clears by itself once the switch moves. It is refreshed only when the host calls this
    // callback.
    if (var_live(gen_switch))
        var_put(gen_warn, var_is(gen_switch, GEN_OFF_RESET) ? 1 : 0);
    return light(e, annunciator(dc_power_flag, var_is(gen_switch, GEN_OFF_RESET), lamp_test(&test_lights)));
}

static double PANEL_CALL gen1_off_cb(ELEMENT_HEADER* e) { return gen_off_light(e, &gen1, &gen1_warn); }
static double PANEL_CALL gen2_off_cb(ELEMENT_HEADER* e) { return gen_off_light(e, &gen2, &gen2_warn); }

static double PANEL_CALL apu_gen_off_cb(ELEMENT_HEADER* e)
{
    // Both conditions are needed: with the APU not running, the switch at GEN_OFF_RESET does not
    // call for this light. Unlike the engine generators' lights, this one raises no warning flag.
    const bool off = var_is(&genapu, GEN_OFF_RESET) && var_is(&apu_running, 1);
    return light(e, annunciator(dc_power_flag, off, lamp_test(&test_lights)));
}

static double PANEL_CALL gen_load_hi_cb(ELEMENT_HEADER* e)
{
    // The condition comes ready made in gen_load; it is not derived from the three load pointers
    // on this panel.
    return light(e, annunciator(dc_power_flag, var_is(&gen_load, 1), lamp_test(&test_lights)));
}

// The drives' oil pressure lights are on their own supply: lamp test lights them without DC.
static double PANEL_CALL oil_press_lo_cb(ELEMENT_HEADER* e)
{
    // The first argument is the light's own condition, fixed at false, and dc_power_flag is not
    // passed. As nothing here depends on the side, one callback serves both drives.
    return light(e, annunciator(false, lamp_test(&test_lights)));  // lamp test only
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x3200,
    BMP_TWO_POSITION_SWITCH = 0x3210,
    BMP_THREE_POSITION_SWITCH = 0x3220,
    BMP_CSD_SWITCH = 0x3230,
    BMP_CSD_GUARD = 0x3240,
    BMP_PHASE_KNOB = 0x3250,
    BMP_AC_METER_SOURCE_KNOB = 0x3251,
    // One face bitmap serves all five meters. BMP_AC_LOAD_METER is likewise shared by three
    // needles and BMP_LIGHT by six lights, so a change to any of these ids reaches every element
    // using it.
    BMP_METER_FACE = 0x3260,
    BMP_AC_VOLTMETER = 0x3270,
    BMP_FREQUENCY_METER = 0x3271,
    BMP_AC_LOAD_METER = 0x3272,
    BMP_LIGHT = 0x3280,
};

// Each row gives the point the knob aims at for one value, around its centre at 310, 150: A to the
// left, B straight up, C to the right. The mouse areas store the same PHASE_ constants, which
// keeps knob and clicks in step.
static NONLINEARITY phase_points[] = {
    {{300, 150}, PHASE_A, 0}, {{310, 140}, PHASE_B, 0}, {{320, 150}, PHASE_C, 0},
};
// The positions run clockwise around the centre at 358, 166, from OFF at lower left over BUS 1 at
// the top to APU GEN at lower right. Each point lies inside its own click area: OFF at 350, 186 is
// in the one starting at 344, 182. Move the two together.
static NONLINEARITY ac_meter_source_points[] = {
    {{350, 186}, AC_METER_OFF, 0},     {{342, 174}, AC_METER_EXT_PWR, 0},
    {{340, 160}, AC_METER_ESS_BUS, 0}, {{346, 148}, AC_METER_EMRG_BUS, 0},
    {{358, 142}, AC_METER_BUS_1, 0},   {{370, 148}, AC_METER_BUS_2, 0},
    {{376, 160}, AC_METER_GEN_1, 0},   {{374, 174}, AC_METER_GEN_2, 0},
    {{366, 186}, AC_METER_APU_GEN, 0},
};
// The scale is uneven: the first segment covers 0 to 100 volts, each later one only 10. A reading
// of 105 falls between the second and third points.
static NONLINEARITY ac_volt_points[] = {
    {{290, 60}, 0, 0}, {{294, 42}, 100, 0}, {{304, 32}, 110, 0}, {{318, 32}, 120, 0}, {{328, 42}, 130, 0},
};
// Even steps of 10 Hz, with 400 directly above the needle's centre at x 372.
static NONLINEARITY frequency_points[] = {
    {{350, 60}, 370, 0}, {{352, 46}, 380, 0}, {{360, 36}, 390, 0}, {{372, 32}, 400, 0},
    {{384, 36}, 410, 0}, {{392, 46}, 420, 0}, {{394, 60}, 430, 0},
};
// AC LOAD, percent; one table serves the three meters, each on its own dial bitmap.
static NONLINEARITY load_points[] = {
    {{20, 60}, 0, 0}, {{40, 30}, 200, 0}, {{60, 60}, 400, 0},
};

// The picture is tied to the bound variable itself, so the switch also follows a change made
// outside this panel, without a copy in update.
static ELEMENT_ICON smoke_drill_switch =
    icon_element(BMP_TWO_POSITION_SWITCH, {250, 200}, 2, switch_picture<&smoke>);
static ELEMENT_ICON line2_switch = icon_element(BMP_TWO_POSITION_SWITCH, {200, 120}, 2, switch_picture<&line2>);
static ELEMENT_ICON transfer2_switch =
    icon_element(BMP_TWO_POSITION_SWITCH, {170, 120}, 2, switch_picture<&transfer2>);
static ELEMENT_ICON load_shed_switch =
    icon_element(BMP_TWO_POSITION_SWITCH, {250, 150}, 2, switch_picture<&load_shed>);
static ELEMENT_ICON transfer1_switch =
    icon_element(BMP_TWO_POSITION_SWITCH, {110, 120}, 2, switch_picture<&transfer1>);
static ELEMENT_ICON line1_switch = icon_element(BMP_TWO_POSITION_SWITCH, {80, 120}, 2, switch_picture<&line1>);
// Three positions, so three pictures here and three click areas of 8 units each in mouse_areas,
// starting at y 200, 208 and 216.
static ELEMENT_ICON equipment_supply_switch =
    icon_element(BMP_THREE_POSITION_SWITCH, {290, 200}, 3, switch_picture<&meq>);
static ELEMENT_ICON gen1_switch = icon_element(BMP_THREE_POSITION_SWITCH, {30, 100}, 3, switch_picture<&gen1>);
static ELEMENT_ICON apu_gen_switch =
    icon_element(BMP_THREE_POSITION_SWITCH, {140, 100}, 3, switch_picture<&genapu>);
static ELEMENT_ICON gen2_switch = icon_element(BMP_THREE_POSITION_SWITCH, {230, 100}, 3, switch_picture<&gen2>);
static ELEMENT_ICON csd1_switch = icon_element(BMP_CSD_SWITCH, {30, 200}, 2, switch_picture<&csd1>);
static ELEMENT_ICON csd2_switch = icon_element(BMP_CSD_SWITCH, {70, 200}, 2, switch_picture<&csd2>);
// The guards use the same switch_picture as the switches, but on a plain int32_t of this module in
// place of a bound variable.
static ELEMENT_ICON csd1_guard = icon_element(BMP_CSD_GUARD, {30, 186}, 2, switch_picture<&csd1_guard_open>);
static ELEMENT_ICON csd2_guard = icon_element(BMP_CSD_GUARD, {70, 186}, 2, switch_picture<&csd2_guard_open>);
static ELEMENT_NEEDLE phase_knob =
    calibrated(needle_element(BMP_PHASE_KNOB, {310, 150}, phase_knob_cb), phase_points);
static ELEMENT_NEEDLE ac_meter_source_knob = calibrated(
    needle_element(BMP_AC_METER_SOURCE_KNOB, {358, 166}, ac_meter_source_knob_cb), ac_meter_source_points);
// The faces share meter_face_cb, which does not use lighting_copy, so the reset in first_draw
// affects the needles and not these.
static ELEMENT_ICON ac_voltmeter_face = icon_element(BMP_METER_FACE, {280, 20}, 2, meter_face_cb);
static ELEMENT_ICON frequency_meter_face = icon_element(BMP_METER_FACE, {340, 20}, 2, meter_face_cb);
static ELEMENT_ICON gen1_load_face = icon_element(BMP_METER_FACE, {10, 20}, 2, meter_face_cb);
static ELEMENT_ICON apu_gen_load_face = icon_element(BMP_METER_FACE, {120, 20}, 2, meter_face_cb);
static ELEMENT_ICON gen2_load_face = icon_element(BMP_METER_FACE, {210, 20}, 2, meter_face_cb);
static ELEMENT_NEEDLE ac_voltmeter =
    calibrated(needle_element(BMP_AC_VOLTMETER, {310, 62}, ac_voltmeter_cb), ac_volt_points);
static ELEMENT_NEEDLE frequency_meter =
    calibrated(needle_element(BMP_FREQUENCY_METER, {372, 62}, frequency_meter_cb), frequency_points);
static ELEMENT_NEEDLE gen1_load_meter =
    calibrated(needle_element(BMP_AC_LOAD_METER, {40, 62}, gen1_load_cb), load_points);
static ELEMENT_NEEDLE apu_gen_load_meter =
    calibrated(needle_element(BMP_AC_LOAD_METER, {150, 62}, apu_gen_load_cb), load_points);
static ELEMENT_NEEDLE gen2_load_meter =
    calibrated(needle_element(BMP_AC_LOAD_METER, {240, 62}, gen2_load_cb), load_points);
// This light and gen2_off do more than show a lamp: their callbacks are the only writers of
// gen1_warn and gen2_warn here. Taking either out of the tree would stop its flag from being
// updated.
static ELEMENT_ICON gen1_off = icon_element(BMP_LIGHT, {30, 80}, 2, gen1_off_cb);
static ELEMENT_ICON apu_gen_off = icon_element(BMP_LIGHT, {140, 80}, 2, apu_gen_off_cb);
static ELEMENT_ICON gen2_off = icon_element(BMP_LIGHT, {230, 80}, 2, gen2_off_cb);
static ELEMENT_ICON gen_load_hi = icon_element(BMP_LIGHT, {250, 130}, 2, gen_load_hi_cb);
static ELEMENT_ICON csd1_oil_press_lo = icon_element(BMP_LIGHT, {30, 170}, 2, oil_press_lo_cb);
static ELEMENT_ICON csd2_oil_press_lo = icon_element(BMP_LIGHT, {70, 170}, 2, oil_press_lo_cb);

// An element defined above becomes part of the panel only through its row here. The text beside it
// is its label, which label_table passes on below. constinit makes the compiler refuse an entry
// that would need run-time initialisation, so the list is complete before any code runs.
static constinit auto panel_children = element_list({
    {&smoke_drill_switch.header, "SMOKE DRILL switch"},
    {&line2_switch.header, "LINE 2 switch"},
    {&transfer2_switch.header, "TRANSFER 2 switch"},
    {&load_shed_switch.header, "LOAD SHED switch"},
    {&transfer1_switch.header, "TRANSFER 1 switch"},
    {&line1_switch.header, "LINE 1 switch"},
    {&equipment_supply_switch.header, "equipment supply switch"},
    {&gen1_switch.header, "GEN 1 switch"},
    {&apu_gen_switch.header, "APU GEN switch"},
    {&gen2_switch.header, "GEN 2 switch"},
    {&csd1_switch.header, "CSD 1 switch"},
    {&csd2_switch.header, "CSD 2 switch"},
    {&csd1_guard.header, "CSD 1 guard"},
    {&csd2_guard.header, "CSD 2 guard"},
    {&phase_knob.header, "phase selector knob"},
    {&ac_meter_source_knob.header, "AC meter source knob"},
    {&ac_voltmeter_face.header, "AC voltmeter face overlay"},
    {&frequency_meter_face.header, "frequency meter face overlay"},
    {&gen1_load_face.header, "GEN 1 AC LOAD face overlay"},
    {&apu_gen_load_face.header, "APU GEN AC LOAD face overlay"},
    {&gen2_load_face.header, "GEN 2 AC LOAD face overlay"},
    {&ac_voltmeter.header, "AC voltmeter"},
    {&frequency_meter.header, "frequency meter"},
    {&gen1_load_meter.header, "GEN 1 AC LOAD"},
    {&apu_gen_load_meter.header, "APU GEN AC LOAD"},
    {&gen2_load_meter.header, "GEN 2 AC LOAD"},
    {&gen1_off.header, "GEN 1 OFF"},
    {&apu_gen_off.header, "APU GEN OFF"},
    {&gen2_off.header, "GEN 2 OFF"},
    {&gen_load_hi.header, "GEN LOAD HI"},
    {&csd1_oil_press_lo.header, "CSD 1 OIL PRESS LO"},
    {&csd2_oil_press_lo.header, "CSD 2 OIL PRESS LO"},
});
// The background image is the parent of all the elements above, which hang from it through
// panel_children.
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
// The top list holds the background alone and gives it no label, so the label table is built from
// panel_children instead.
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// The guards and switches come before the CSD area that holds them, so that they take the
// pointer first.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 400, 240),
    mouse_area(30, 100, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&gen1, GEN_ON>, "GEN 1 upper"),
    mouse_area(30, 108, 20, 8, CURSOR_HAND, LEFT, switch_to<&gen1, GEN_OFF_RESET>, "GEN 1 middle"),
    mouse_area(30, 116, 20, 8, CURSOR_DOWNARROW, LEFT, switch_to<&gen1, GEN_TEST>, "GEN 1 lower"),
    mouse_area(140, 100, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&genapu, GEN_ON>, "APU GEN upper"),
    mouse_area(140, 108, 20, 8, CURSOR_HAND, LEFT, switch_to<&genapu, GEN_OFF_RESET>, "APU GEN middle"),
    mouse_area(140, 116, 20, 8, CURSOR_DOWNARROW, LEFT, switch_to<&genapu, GEN_TEST>, "APU GEN lower"),
    mouse_area(230, 100, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&gen2, GEN_ON>, "GEN 2 upper"),
    mouse_area(230, 108, 20, 8, CURSOR_HAND, LEFT, switch_to<&gen2, GEN_OFF_RESET>, "GEN 2 middle"),
    mouse_area(230, 116, 20, 8, CURSOR_DOWNARROW, LEFT, switch_to<&gen2, GEN_TEST>, "GEN 2 lower"),
    mouse_area(80, 120, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&line1, CONTACTOR_NORM>, "LINE 1 upper"),
    mouse_area(80, 130, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&line1, CONTACTOR_OFF>, "LINE 1 lower"),
    mouse_area(110, 120, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&transfer1, CONTACTOR_NORM>, "TRANSFER 1 upper"),
    mouse_area(110, 130, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&transfer1, CONTACTOR_OFF>, "TRANSFER 1 lower"),
    mouse_area(170, 120, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&transfer2, CONTACTOR_NORM>, "TRANSFER 2 upper"),
    mouse_area(170, 130, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&transfer2, CONTACTOR_OFF>, "TRANSFER 2 lower"),
    mouse_area(200, 120, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&line2, CONTACTOR_NORM>, "LINE 2 upper"),
    mouse_area(200, 130, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&line2, CONTACTOR_OFF>, "LINE 2 lower"),
    mouse_area(250, 150, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&load_shed, GALLEY_NORM>, "LOAD SHED GALLEY upper"),
    mouse_area(250, 160, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&load_shed, GALLEY_SHED>, "LOAD SHED GALLEY lower"),
    mouse_area(250, 200, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&smoke, SMOKE_DRILL_UP>, "SMOKE DRILL upper"),
    mouse_area(250, 210, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&smoke, SMOKE_DRILL_DOWN>, "SMOKE DRILL lower"),
    mouse_area(290, 200, 20, 8, CURSOR_UPARROW, LEFT, switch_to<&meq, EQUIPMENT_NORM>, "equipment supply upper"),
    mouse_area(290, 208, 20, 8, CURSOR_HAND, LEFT, switch_to<&meq, EQUIPMENT_ESS_BUS>, "equipment supply middle"),
    mouse_area(290, 216, 20, 8, CURSOR_DOWNARROW, LEFT, switch_to<&meq, EQUIPMENT_MIN>, "equipment supply lower"),
    // Phase selector A, B, C.
    mouse_area(294, 146, 10, 10, CURSOR_HAND, LEFT, switch_to<&phase, PHASE_A>, "phase selector A"),
    mouse_area(305, 134, 10, 10, CURSOR_HAND, LEFT, switch_to<&phase, PHASE_B>, "phase selector B"),
    mouse_area(316, 146, 10, 10, CURSOR_HAND, LEFT, switch_to<&phase, PHASE_C>, "phase selector C"),
    // AC meter source selector, OFF to APU GEN around the knob.
    mouse_area(344, 182, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_OFF>, "AC meter source selector OFF"),
    mouse_area(334, 170, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_EXT_PWR>, "AC meter source selector EXT PWR"),
    mouse_area(332, 156, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_ESS_BUS>, "AC meter source selector ESS BUS"),
    mouse_area(338, 142, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_EMRG_BUS>, "AC meter source selector EMRG BUS"),
    mouse_area(352, 134, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_BUS_1>, "AC meter source selector BUS 1"),
    mouse_area(366, 142, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_BUS_2>, "AC meter source selector BUS 2"),
    mouse_area(374, 156, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_GEN_1>, "AC meter source selector GEN 1"),
    mouse_area(372, 170, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_GEN_2>, "AC meter source selector GEN 2"),
    mouse_area(362, 182, 10, 10, CURSOR_HAND, LEFT, switch_to<&acfreq, AC_METER_APU_GEN>, "AC meter source selector APU GEN"),
    // CSD disconnect: guards, the switches beneath them, then the area around both.
    mouse_area(30, 186, 20, 12, CURSOR_NORMAL, MOUSE_MOVE | MOUSE_REPEAT, guard_lift<&csd1_guard_open>, "CSD 1 guard"),
    mouse_area(70, 186, 20, 12, CURSOR_NORMAL, MOUSE_MOVE | MOUSE_REPEAT, guard_lift<&csd2_guard_open>, "CSD 2 guard"),
    mouse_area(30, 200, 20, 14, CURSOR_HAND, LEFT, csd1_switch_click, "CSD 1 switch"),
    mouse_area(70, 200, 20, 14, CURSOR_HAND, LEFT, csd2_switch_click, "CSD 2 switch"),
    mouse_area(20, 176, 80, 48, CURSOR_NORMAL, MOUSE_MOVE, csd_area_move, "CSD area"),
    mouse_end_parent(),
    mouse_end(),
});

// The labels are taken from the same lists the gauge runs on, so a row added there brings its
// label along. The third table is left empty.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// Services 4, 6 and 10 only: it does not load the sound module and has no kill work.
static const gauge_def lower_panel = {
    .state = &state,
    .bound = table(bound),
    .update = update,
    .first_draw = first_draw,
};

// This comes last because it joins the gauge definition, the element tree and the mouse list, all
// of which must be declared before it.
PANEL_MODULE(lower_panel, "electrics_lower_panel", elements_list, mouse_areas);
