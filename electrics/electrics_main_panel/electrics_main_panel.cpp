// The flight engineer's ELEC POWER panel: the BATTERY, DC and EXT PWR sections. Its switches
// write their positions into the systems core's variables; its meters, lights and windows draw
// what the systems core computes. It owns no named variable.
#include <stdint.h>

#include "common/core_encodings.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound variables of the systems core ----------------------------------------------------

static MODULE_VAR bat1, bat2, bat3;  // battery_switch_position
static MODULE_VAR tr1, esstr, tr2;   // tr_switch_position
static MODULE_VAR dctie;             // dc_tie_position
// This variable has two writers in this file: the EXT PWR mouse areas set it, and
// external_power_permission forces it to EXT_PWR_OFF while no ground power unit is there.
static MODULE_VAR extpwr;            // ext_pwr_position
static MODULE_VAR acbusdis;          // ac_feed_position, written every update
static MODULE_VAR dcbusdis;          // dc_meter_position, written every update
// Readings come in pairs, amperes and volts for one source. The amperes are offset by AMMETER_ZERO
// and the volts are in tenths, so neither can be shown or compared without allowing for that.
static MODULE_VAR essbamp, essbv, tr1amp, tr1v, treamp, trev, tr2amp, tr2v;
static MODULE_VAR bat1amp, bat1v, bat2amp, bat2v, bat3amp, bat3v;
// ext_on_line is bound to ext_exp, not to extpwr_exp, which is the switch. The first says that
// ground power is in use, the second only where the crew has put the switch.
static MODULE_VAR ext_avail, ext_on_line;
static MODULE_VAR transcon1, transcon2;
// A value of exactly 1 asks for the matching BUS OFF light; bus_off_light treats any other value
// as no request.
static MODULE_VAR acbus1light, acbus2light, acesslight;
// These two are read only to work out dc_power_flag, which decides whether most of the lights can
// come on.
static MODULE_VAR dcessbus, dcnormbus;
static MODULE_VAR instr_lights, test_lights;

// Each row ties a name in the systems core to the local variable that the rest of the file uses.
// Several local names differ from the bound ones, such as test_lights for test_lights_exp, so
// search for both when tracing a value.
static const var_binding bound[] = {
    {"bat1_exp", &bat1},
    {"bat2_exp", &bat2},
    {"bat3_exp", &bat3},
    {"tr1_exp", &tr1},
    {"esstr_exp", &esstr},
    {"tr2_exp", &tr2},
    {"dctie_exp", &dctie},
    {"extpwr_exp", &extpwr},
    {"acbusdis_exp", &acbusdis},
    {"dcbusdis_exp", &dcbusdis},
    {"essbamp_exp", &essbamp},
    {"essbv_exp", &essbv},
    {"tr1amp_exp", &tr1amp},
    {"tr1v_exp", &tr1v},
    {"treamp_exp", &treamp},
    {"trev_exp", &trev},
    {"tr2amp_exp", &tr2amp},
    {"tr2v_exp", &tr2v},
    {"bat1amp_exp", &bat1amp},
    {"bat1v_exp", &bat1v},
    {"bat2amp_exp", &bat2amp},
    {"bat2v_exp", &bat2v},
    {"bat3amp_exp", &bat3amp},
    {"bat3v_exp", &bat3v},
    {"ext_avail", &ext_avail},
    {"ext_exp", &ext_on_line},
    {"transcon1_exp", &transcon1},
    {"transcon2_exp", &transcon2},
    {"acbus1light_exp", &acbus1light},
    {"acbus2light_exp", &acbus2light},
    {"acesslight_exp", &acesslight},
    {"dcessbus_exp", &dcessbus},
    {"dcnormbus_exp", &dcnormbus},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t ac_feed_position = FEED_GEN_2;  // NORM from the first draw on
static int32_t dc_meter_position = DC_METER_OFF;
static int32_t meter_amps = 0;
static float meter_volts = 0.0f;  // tenths of a volt
// The shown values are where the pointers stand now and are kept between updates. meter_amps and
// meter_volts are the targets, and each update moves the pointers towards them.
static float shown_amps = 0.0f;
static float shown_volts = 0.0f;
// Taken once per update for the two meter pointers; the meter faces read instr_lights directly
// instead.
static int32_t lighting_copy = 0;
// Worked out at the end of each update and then read by the light callbacks, so the lights that
// depend on it share one answer until the next update.
static int32_t dc_power_flag = 0;

// The meter's sources by DC meter selector position: ammeter and voltmeter readings.
struct meter_source {
    // Pointers to the bound variables, not values, so the table can stay constant while the
    // readings behind it change.
    MODULE_VAR* amps;
    MODULE_VAR* volts;
};

// Indexed directly by dc_meter_position, so the rows must stay in the order of the DC_METER
// constants. The OFF row holds null pointers, which are never followed because
// meter_source_selection returns first. A new selector position needs a row here, a point in
// dc_meter_points and a mouse area.
static const meter_source meter_sources[] = {
    {0, 0},               // DC_METER_OFF
    {&essbamp, &essbv},   // DC_METER_ESS_BUS
    {&tr1amp, &tr1v},     // DC_METER_TR_1
    {&treamp, &trev},     // DC_METER_ESS_TR
    {&tr2amp, &tr2v},     // DC_METER_TR_2
    {&bat1amp, &bat1v},   // DC_METER_BAT_1
    {&bat2amp, &bat2v},   // DC_METER_BAT_2
    {&bat3amp, &bat3v},   // DC_METER_BAT_3
};

// ----- Update, in the panel's order -----------------------------------------------------------

static void selectors_to_core(void)
{
    // The two knob positions live in this file and are copied out on every update, changed or not.
    // A value that another module puts into either variable therefore lasts only until the next
    // update. The other switches have no such copy: their clicks write the bound variable itself.
    var_put(&dcbusdis, dc_meter_position);
    var_put(&acbusdis, ac_feed_position);
}

static void meter_source_selection(void)
{
    // Both targets are cleared before any check, so each early return below leaves zero and the
    // pointers run back to zero instead of holding the last source's reading.
    meter_amps = 0;
    meter_volts = 0.0f;
    // This test guards the array index. With eight rows, positions 1 to 7 go on to the table,
    // while OFF and anything outside the range stop here with both targets at zero.
    if (dc_meter_position <= DC_METER_OFF || dc_meter_position >= TABLE_COUNT(meter_sources))
        return;
    const meter_source& source = meter_sources[dc_meter_position];
    // A source whose owner is not loaded reads like OFF, not like a 6 A discharge.
    if (!var_live(source.amps) || !var_live(source.volts))
        return;
    // The subtraction is done in 64 bits because a reading near the lowest 32-bit value would
    // overflow; the result is then limited to the 32-bit range. A reading equal to AMMETER_ZERO
    // gives 0 A, and a lower one gives a negative value, which is a discharge.
    meter_amps = saturate_int32((int64_t)var_get(source.amps) - AMMETER_ZERO);
    // Still in tenths of a volt, the same unit as dc_volt_points: a reading of 280 is 28.0 V.
    meter_volts = (float)var_get(source.volts);
}

// No dead band: the pointer climbs to within 0.2 below a rising source and comes down to the
// first step at or below a falling one.
static void ammeter_pointer(void) { stepped_needle_f(&shown_amps, meter_amps, 0.2, 0.0); }

// Steps and dead band are in tenths too, so the pointer moves 0.5 V at a time and has a dead band
// of 0.3 V. Unlike the ammeter, it does not chase very small changes.
static void voltmeter_pointer(void) { stepped_needle_f(&shown_volts, meter_volts, 5.0, 3.0); }

static void lighting_copy_update(void) { lighting_copy = var_get(&instr_lights); }

// The ground power switch cannot stay on without a ground power unit connected.
static void external_power_permission(void)
{
    // Only an exact 0 forces the switch off. A click to ON with no unit connected does write the
    // variable, and the next update puts it back, so the switch picture returns to OFF by itself.
    if (var_is(&ext_avail, 0))
        var_put(&extpwr, EXT_PWR_OFF);
}

static void dc_power_condition(void)
{
    // Either DC bus is enough. The flag is recomputed from both bus variables each time and keeps
    // no memory of an earlier supply.
    dc_power_flag = dc_power_either_bus(var_get(&dcessbus), var_get(&dcnormbus));
}

static void update(void)
{
    // The source selection must come before the two pointer steps, because they move towards the
    // targets it sets; the other way round, the pointers would chase the previous update's source.
    // The light callbacks use the flag and the lighting copy that the later steps leave behind.
    selectors_to_core();
    meter_source_selection();
    ammeter_pointer();
    voltmeter_pointer();
    lighting_copy_update();
    external_power_permission();
    dc_power_condition();
}

// The switch variables are the crew's and are not touched here.
static void first_draw(void)
{
    // Targets and pointers are zeroed together, so neither meter starts with a sweep from an old
    // reading. The knob positions set here reach the systems core at the next selectors_to_core.
    shown_amps = 0.0f;
    meter_volts = 0.0f;
    shown_volts = 0.0f;
    ac_feed_position = FEED_NORM;
    dc_meter_position = DC_METER_OFF;
    meter_amps = 0;
    lighting_copy = 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL meter_face_cb(ELEMENT_HEADER* e) { return lit_face(e, &instr_lights); }

// Returns the selector position itself; ac_feed_points turns it into a pointer direction. It reads
// the local copy, so the knob does not depend on the variable in the systems core.
static double PANEL_CALL ac_feed_knob_cb(ELEMENT_HEADER*) { return ac_feed_position; }
static double PANEL_CALL dc_meter_knob_cb(ELEMENT_HEADER*) { return dc_meter_position; }

static double PANEL_CALL dc_voltmeter_cb(ELEMENT_HEADER* e)
{
    // Only the value 1 counts as lit. The copy dates from the last update, so the pointer's
    // lighting changes with the update and not in the middle of a draw.
    set_lit(e, lighting_copy == 1);
    return shown_volts;
}

static double PANEL_CALL dc_ammeter_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lighting_copy == 1);
    return shown_amps;
}

// The TR OFF lights need DC power; they show the switch at OFF RESET and the lamp test.
static double tr_off_light(ELEMENT_HEADER* e, const MODULE_VAR* tr_switch)
{
    // The condition is the switch position, not the measured output. A transformer-rectifier that
    // is switched ON but delivers nothing does not light it.
    return light(e, annunciator(dc_power_flag, var_is(tr_switch, TR_OFF_RESET), lamp_test(&test_lights)));
}

static double PANEL_CALL ess_tr_off_cb(ELEMENT_HEADER* e) { return tr_off_light(e, &esstr); }
static double PANEL_CALL tr1_off_cb(ELEMENT_HEADER* e) { return tr_off_light(e, &tr1); }
static double PANEL_CALL tr2_off_cb(ELEMENT_HEADER* e) { return tr_off_light(e, &tr2); }

// Shared by the three AC bus lights. The systems core decides when a bus counts as off; this adds
// only the DC supply and the lamp test. With both DC buses dead the light stays dark even if its
// AC bus is off.
static double bus_off_light(ELEMENT_HEADER* e, const MODULE_VAR* bus_light)
{
    return light(e, annunciator(dc_power_flag, var_is(bus_light, 1), lamp_test(&test_lights)));
}

static double PANEL_CALL ac_ess_bus_off_cb(ELEMENT_HEADER* e) { return bus_off_light(e, &acesslight); }
static double PANEL_CALL ac_bus1_off_cb(ELEMENT_HEADER* e) { return bus_off_light(e, &acbus1light); }
static double PANEL_CALL ac_bus2_off_cb(ELEMENT_HEADER* e) { return bus_off_light(e, &acbus2light); }

// The condition is fixed at false, so no smoke signal reaches this light. Unlike the refuelling
// light, it passes dc_power_flag and so needs a DC bus even for the lamp test.
static double PANEL_CALL bat_smoke_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(dc_power_flag, false, lamp_test(&test_lights)));  // lamp test only
}

// The refuelling and ground power lights are on their own supplies: lamp test lights them
// without the aircraft's DC buses.
static double PANEL_CALL refuel_on_bat_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(false, lamp_test(&test_lights)));  // lamp test only
}

static double PANEL_CALL ext_pwr_available_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(var_is(&ext_avail, 1), lamp_test(&test_lights)));
}

static double PANEL_CALL ext_pwr_on_cb(ELEMENT_HEADER* e)
{
    // Follows the on-line state from the systems core, not the switch. With the switch at ON but
    // ground power not yet in use, this light stays off while AVAILABLE can be on.
    return light(e, annunciator(var_is(&ext_on_line, 1), lamp_test(&test_lights)));
}

// Indicator windows: image 2 shows the flow bar, image 1 the gap; image 0 is never shown.
enum : int32_t { WINDOW_OPEN = 1, WINDOW_CONNECTED = 2 };

// A battery window shows the flow bar only when three things hold: the switch is not OFF, the
// voltage variable is live, and the voltage is high enough. With the switch at NORM, 150 tenths
// shows the bar and 149 shows the gap. The live test comes before the reading, so an unloaded
// source shows the gap.
static double battery_window(const MODULE_VAR* battery_switch, const MODULE_VAR* volts)
{
    // NORM selects the battery like ON; 15.0 V is the least a connected battery shows.
    const bool connected = var_get(battery_switch) != BATTERY_OFF && var_live(volts) &&
                           var_get(volts) >= tenths_of_a_volt(15.0);
    return connected ? WINDOW_CONNECTED : WINDOW_OPEN;
}

static double PANEL_CALL bat1_window_cb(ELEMENT_HEADER*) { return battery_window(&bat1, &bat1v); }
static double PANEL_CALL bat2_window_cb(ELEMENT_HEADER*) { return battery_window(&bat2, &bat2v); }
static double PANEL_CALL bat3_window_cb(ELEMENT_HEADER*) { return battery_window(&bat3, &bat3v); }

static double PANEL_CALL dc_tie_window_cb(ELEMENT_HEADER*)
{
    // The tie window depends on the switch alone; no bus voltage is checked.
    return var_is(&dctie, DC_TIE_NORM) ? WINDOW_CONNECTED : WINDOW_OPEN;
}

static double PANEL_CALL ac_emrg_bus_window_cb(ELEMENT_HEADER*)
{
    // Reads the bound variable, not ac_feed_position. After a click the knob already has its new
    // position, but this window changes only once selectors_to_core has copied it out.
    return var_is(&acbusdis, FEED_EMRG_INV) ? WINDOW_CONNECTED : WINDOW_OPEN;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    // Several elements share one picture id: BMP_LIGHT serves the ten lights, BMP_WINDOW five of
    // the windows, and BMP_TR_SWITCH the three TR switches and the DC tie. A changed bitmap
    // therefore shows up in all of them.
    BMP_PANEL = 0x3100,
    BMP_VOLTMETER_FACE = 0x3110,
    BMP_AMMETER_FACE = 0x3116,
    BMP_EXT_PWR_SWITCH = 0x3120,
    BMP_AC_FEED_KNOB = 0x3130,
    BMP_DC_METER_KNOB = 0x3131,
    BMP_TR_SWITCH = 0x3140,
    BMP_BAT_SWITCH = 0x3150,
    BMP_DC_VOLTMETER = 0x3160,
    BMP_DC_AMMETER = 0x3161,
    BMP_LIGHT = 0x3170,
    BMP_WINDOW = 0x3180,
    BMP_TRANSFER_WINDOW = 0x3190,
};

// Each row pairs a point in panel pixels with the selector position that makes the knob point
// there. The mouse areas lie over these points: the GEN 2 area covers x 56 to 68 and y 172 to 184,
// around {62, 180}. Move a point and its area together.
static NONLINEARITY ac_feed_points[] = {
    {{62, 180}, FEED_GEN_2, 0}, {{58, 160}, FEED_GEN_1, 0}, {{70, 145}, FEED_NORM, 0},
    {{86, 160}, FEED_APU_GEN, 0}, {{82, 180}, FEED_EMRG_INV, 0},
};
// The positions run clockwise from OFF at the lower left to BAT 3 at the lower right, in the same
// order as meter_sources.
static NONLINEARITY dc_meter_points[] = {
    {{230, 190}, DC_METER_OFF, 0},    {{222, 176}, DC_METER_ESS_BUS, 0},
    {{222, 160}, DC_METER_TR_1, 0},   {{230, 146}, DC_METER_ESS_TR, 0},
    {{246, 146}, DC_METER_TR_2, 0},   {{254, 160}, DC_METER_BAT_1, 0},
    {{254, 176}, DC_METER_BAT_2, 0},  {{246, 190}, DC_METER_BAT_3, 0},
};
// DC V, 0 to 35 volts, in tenths.
static NONLINEARITY dc_volt_points[] = {
    {{206, 60}, tenths_of_a_volt(0.0), 0},  {{210, 40}, tenths_of_a_volt(15.0), 0},
    {{222, 30}, tenths_of_a_volt(20.0), 0}, {{240, 34}, tenths_of_a_volt(30.0), 0},
    {{248, 48}, tenths_of_a_volt(35.0), 0},
};
// DC AMP, discharge to charge.
static NONLINEARITY dc_amp_points[] = {
    {{276, 60}, -12, 0}, {{278, 44}, -8, 0}, {{286, 34}, -4, 0}, {{298, 30}, 0, 0},
    {{310, 34}, 4, 0},   {{318, 44}, 8, 0},  {{320, 60}, 12, 0},
};

static ELEMENT_ICON voltmeter_face = icon_element(BMP_VOLTMETER_FACE, {196, 20}, 2, meter_face_cb);
static ELEMENT_ICON ammeter_face = icon_element(BMP_AMMETER_FACE, {266, 20}, 2, meter_face_cb);
// switch_picture draws straight from the variable it is given, so the picture is also right when
// something other than a click moves the switch, as external_power_permission does.
static ELEMENT_ICON ext_pwr_switch = icon_element(BMP_EXT_PWR_SWITCH, {352, 110}, 2, switch_picture<&extpwr>);
static ELEMENT_NEEDLE ac_feed_knob =
    calibrated(needle_element(BMP_AC_FEED_KNOB, {72, 166}, ac_feed_knob_cb), ac_feed_points);
static ELEMENT_NEEDLE dc_meter_knob =
    calibrated(needle_element(BMP_DC_METER_KNOB, {238, 168}, dc_meter_knob_cb), dc_meter_points);
static ELEMENT_ICON tr1_switch = icon_element(BMP_TR_SWITCH, {120, 110}, 2, switch_picture<&tr1>);
static ELEMENT_ICON ess_tr_switch = icon_element(BMP_TR_SWITCH, {150, 110}, 2, switch_picture<&esstr>);
static ELEMENT_ICON tr2_switch = icon_element(BMP_TR_SWITCH, {180, 110}, 2, switch_picture<&tr2>);
// Uses the TR switch bitmap, so its two positions must keep the same picture order as TR_ON and
// TR_OFF_RESET.
static ELEMENT_ICON dc_tie_switch = icon_element(BMP_TR_SWITCH, {150, 200}, 2, switch_picture<&dctie>);
static ELEMENT_ICON bat1_switch = icon_element(BMP_BAT_SWITCH, {20, 40}, 3, switch_picture<&bat1>);
static ELEMENT_ICON bat2_switch = icon_element(BMP_BAT_SWITCH, {50, 40}, 3, switch_picture<&bat2>);
static ELEMENT_ICON bat3_switch = icon_element(BMP_BAT_SWITCH, {80, 40}, 3, switch_picture<&bat3>);
// The value is in tenths, matching the table: 28.0 V arrives as 280 and falls between the points
// for 20.0 V and 30.0 V.
static ELEMENT_NEEDLE dc_voltmeter =
    calibrated(needle_element(BMP_DC_VOLTMETER, {226, 62}, dc_voltmeter_cb), dc_volt_points);
static ELEMENT_NEEDLE dc_ammeter =
    calibrated(needle_element(BMP_DC_AMMETER, {298, 62}, dc_ammeter_cb), dc_amp_points);
static ELEMENT_ICON ess_tr_off = icon_element(BMP_LIGHT, {150, 90}, 2, ess_tr_off_cb);
static ELEMENT_ICON tr1_off = icon_element(BMP_LIGHT, {120, 90}, 2, tr1_off_cb);
static ELEMENT_ICON tr2_off = icon_element(BMP_LIGHT, {180, 90}, 2, tr2_off_cb);
static ELEMENT_ICON ac_ess_bus_off = icon_element(BMP_LIGHT, {72, 128}, 2, ac_ess_bus_off_cb);
static ELEMENT_ICON ac_bus1_off = icon_element(BMP_LIGHT, {120, 70}, 2, ac_bus1_off_cb);
static ELEMENT_ICON ac_bus2_off = icon_element(BMP_LIGHT, {180, 70}, 2, ac_bus2_off_cb);
static ELEMENT_ICON bat_smoke = icon_element(BMP_LIGHT, {20, 16}, 2, bat_smoke_cb);
static ELEMENT_ICON refuel_on_bat = icon_element(BMP_LIGHT, {80, 16}, 2, refuel_on_bat_cb);
static ELEMENT_ICON ext_pwr_available = icon_element(BMP_LIGHT, {352, 70}, 2, ext_pwr_available_cb);
static ELEMENT_ICON ext_pwr_on = icon_element(BMP_LIGHT, {352, 90}, 2, ext_pwr_on_cb);
// Three images are declared although only two are used, because the callbacks return 1 or 2 as the
// image number. A count of two would leave no room for image 2.
static ELEMENT_ICON bat1_window = icon_element(BMP_WINDOW, {20, 80}, 3, bat1_window_cb);
static ELEMENT_ICON bat2_window = icon_element(BMP_WINDOW, {50, 80}, 3, bat2_window_cb);
static ELEMENT_ICON bat3_window = icon_element(BMP_WINDOW, {80, 80}, 3, bat3_window_cb);
static ELEMENT_ICON dc_tie_window = icon_element(BMP_WINDOW, {150, 180}, 3, dc_tie_window_cb);
static ELEMENT_ICON ac_emrg_bus_window = icon_element(BMP_WINDOW, {72, 110}, 3, ac_emrg_bus_window_cb);
// The transfer windows have two images and take their number directly from the systems core, so
// the WINDOW_OPEN and WINDOW_CONNECTED values do not apply to them.
static ELEMENT_ICON transfer1_window =
    icon_element(BMP_TRANSFER_WINDOW, {130, 50}, 2, switch_picture<&transcon1>);
static ELEMENT_ICON transfer2_window =
    icon_element(BMP_TRANSFER_WINDOW, {170, 50}, 2, switch_picture<&transcon2>);

// Drawn in this order from the back.
static constinit auto panel_children = element_list({
    {&voltmeter_face.header, "DC voltmeter face overlay"},
    {&ammeter_face.header, "DC ammeter face overlay"},
    {&ext_pwr_switch.header, "EXT PWR switch"},
    {&ac_feed_knob.header, "AC essential feed selector knob"},
    {&dc_meter_knob.header, "DC meter selector knob"},
    {&tr1_switch.header, "TR 1 switch"},
    {&ess_tr_switch.header, "ESS TR switch"},
    {&tr2_switch.header, "TR 2 switch"},
    {&dc_tie_switch.header, "DC TIE switch"},
    {&bat1_switch.header, "BAT 1 switch"},
    {&bat2_switch.header, "BAT 2 switch"},
    {&bat3_switch.header, "BAT 3 switch"},
    {&dc_voltmeter.header, "DC voltmeter"},
    {&dc_ammeter.header, "DC ammeter"},
    {&ess_tr_off.header, "ESS TR OFF"},
    {&tr1_off.header, "TR 1 OFF"},
    {&tr2_off.header, "TR 2 OFF"},
    {&ac_ess_bus_off.header, "AC ESS BUS OFF"},
    {&ac_bus1_off.header, "AC BUS 1 OFF"},
    {&ac_bus2_off.header, "AC BUS 2 OFF"},
    {&bat_smoke.header, "BAT SMOKE"},
    {&refuel_on_bat.header, "REFUEL ON BAT"},
    {&ext_pwr_available.header, "EXT PWR AVAILABLE"},
    {&ext_pwr_on.header, "EXT PWR ON"},
    {&bat1_window.header, "BAT 1 connection window"},
    {&bat2_window.header, "BAT 2 connection window"},
    {&bat3_window.header, "BAT 3 connection window"},
    {&dc_tie_window.header, "DC TIE window"},
    {&ac_emrg_bus_window.header, "AC EMRG BUS window"},
    {&transfer1_window.header, "TRANSFER 1 window"},
    {&transfer2_window.header, "TRANSFER 2 window"},
});
// The background is the parent of every other element, so they are all drawn over it.
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// Each area sets one fixed position instead of toggling, so a repeated click changes nothing.
// Battery, TR, tie and EXT PWR clicks write the bound variables at once, while the two knobs write
// local positions that go out with the next update. The areas must stay inside the parent
// rectangle and before its end marker.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 400, 240),
    // BATTERY: three positions each.
    mouse_area(20, 40, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&bat1, BATTERY_ON>, "BAT 1 upper"),
    mouse_area(20, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&bat1, BATTERY_NORM>, "BAT 1 middle"),
    mouse_area(20, 60, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&bat1, BATTERY_OFF>, "BAT 1 lower"),
    mouse_area(50, 40, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&bat2, BATTERY_ON>, "BAT 2 upper"),
    mouse_area(50, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&bat2, BATTERY_NORM>, "BAT 2 middle"),
    mouse_area(50, 60, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&bat2, BATTERY_OFF>, "BAT 2 lower"),
    mouse_area(80, 40, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&bat3, BATTERY_ON>, "BAT 3 upper"),
    mouse_area(80, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&bat3, BATTERY_NORM>, "BAT 3 middle"),
    mouse_area(80, 60, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&bat3, BATTERY_OFF>, "BAT 3 lower"),
    // DC: the transformer-rectifiers and the tie.
    mouse_area(120, 110, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&tr1, TR_ON>, "TR 1 upper"),
    mouse_area(120, 122, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&tr1, TR_OFF_RESET>, "TR 1 lower"),
    mouse_area(150, 110, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&esstr, TR_ON>, "ESS TR upper"),
    mouse_area(150, 122, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&esstr, TR_OFF_RESET>, "ESS TR lower"),
    mouse_area(180, 110, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&tr2, TR_ON>, "TR 2 upper"),
    mouse_area(180, 122, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&tr2, TR_OFF_RESET>, "TR 2 lower"),
    mouse_area(150, 200, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&dctie, DC_TIE_NORM>, "DC TIE upper"),
    mouse_area(150, 212, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&dctie, DC_TIE_SPLIT>, "DC TIE lower"),
    // EXT PWR.
    mouse_area(352, 110, 20, 12, CURSOR_UPARROW, LEFT, switch_to<&extpwr, EXT_PWR_ON>, "EXT PWR upper"),
    mouse_area(352, 122, 20, 12, CURSOR_DOWNARROW, LEFT, switch_to<&extpwr, EXT_PWR_OFF>, "EXT PWR lower"),
    // AC essential feed selector: five positions around the knob.
    mouse_area(76, 172, 12, 12, CURSOR_HAND, LEFT, switch_to<&ac_feed_position, FEED_EMRG_INV>, "AC essential feed selector EMRG INV"),
    mouse_area(80, 152, 12, 12, CURSOR_HAND, LEFT, switch_to<&ac_feed_position, FEED_APU_GEN>, "AC essential feed selector APU GEN"),
    mouse_area(64, 140, 12, 12, CURSOR_HAND, LEFT, switch_to<&ac_feed_position, FEED_NORM>, "AC essential feed selector NORM"),
    mouse_area(52, 152, 12, 12, CURSOR_HAND, LEFT, switch_to<&ac_feed_position, FEED_GEN_1>, "AC essential feed selector GEN 1"),
    mouse_area(56, 172, 12, 12, CURSOR_HAND, LEFT, switch_to<&ac_feed_position, FEED_GEN_2>, "AC essential feed selector GEN 2"),
    // DC meter selector: eight positions around the knob.
    mouse_area(224, 186, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_OFF>, "DC meter selector OFF"),
    mouse_area(214, 172, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_ESS_BUS>, "DC meter selector ESS BUS"),
    mouse_area(214, 156, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_TR_1>, "DC meter selector TR 1"),
    mouse_area(224, 142, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_ESS_TR>, "DC meter selector ESS TR"),
    mouse_area(240, 142, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_TR_2>, "DC meter selector TR 2"),
    mouse_area(250, 156, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_BAT_1>, "DC meter selector BAT 1"),
    mouse_area(250, 172, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_BAT_2>, "DC meter selector BAT 2"),
    mouse_area(240, 186, 12, 10, CURSOR_HAND, LEFT, switch_to<&dc_meter_position, DC_METER_BAT_3>, "DC meter selector BAT 3"),
    mouse_end_parent(),
    mouse_end(),
});

// The labels are taken from the mouse and element lists themselves, so a changed string there
// changes the label as well.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def main_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

// The name is the one the benchmark lists among its modules, so the two must be changed together.
PANEL_MODULE(main_panel, "electrics_main_panel", elements_list, mouse_areas);
