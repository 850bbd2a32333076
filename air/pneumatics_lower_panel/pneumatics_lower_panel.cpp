// pneumatics_lower_panel: the flight engineer's bleed-air panel. The crossbleed selector, the
// left and right BLEED VALVE switches and the ENG 1, APU and ENG 2 HP valve switches write
// their positions into the systems core's bleed variables; the panel draws the bleed
// temperatures and pressures the core computes on pointers that walk toward them, the HP and
// APU valve bars, and nine fault lights that light only in the lamp test.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"

// ----- Bound named variables (the systems core's) ---------------------------------------------

static MODULE_VAR xbleedvalve;     // crossbleed selector: 0 CLOSE, 1 AUTO NORM, 2 AUTO ALT, 3 OPEN
static MODULE_VAR bleedvalve_l;    // BLEED VALVE switches: 2 OPEN, 1 AUTO, 0 CLOSE RESET
static MODULE_VAR bleedvalve_r;
static MODULE_VAR bleedeng1;       // HP valve switches: 2 HIGH, 1 AUTO, 0 CLOSE
static MODULE_VAR bleedeng2;
static MODULE_VAR bleedapu;        // APU bleed switch: 2 OPEN, 1 AUTO, 0 CLOSE RESET
// This name ends in the digit 1, while bleedvalve_l above ends in the letter l: this one is the
// valve's state, the other a switch position. No mouse area writes this variable or the ones
// declared below it; the panel only reads them.
static MODULE_VAR bleedvalve_1;    // engine 1 HP valve open, 0/1
static MODULE_VAR bleedvalve_apu;  // APU bleed valve open, 0/1
static MODULE_VAR bleedvalve_2;    // engine 2 HP valve open, 0/1
static MODULE_VAR bleedtemp_l;     // degrees Celsius
static MODULE_VAR bleedtemp_r;
static MODULE_VAR bleedpress_l;    // psi
static MODULE_VAR bleedpress_r;
static MODULE_VAR instr_lights;
static MODULE_VAR test_lights_exp;

// The string is what ties each MODULE_VAR to the systems core's value, so it must match the core's
// name exactly. A variable newly read or written by this panel needs its own entry here; the gauge
// definition receives the array through table(bound).
static const var_binding bound[] = {
    {"xbleedvalve", &xbleedvalve},
    {"bleedvalve_l", &bleedvalve_l},
    {"bleedvalve_r", &bleedvalve_r},
    {"bleedeng1", &bleedeng1},
    {"bleedeng2", &bleedeng2},
    {"bleedapu", &bleedapu},
    {"bleedvalve_1", &bleedvalve_1},
    {"bleedvalve_apu", &bleedvalve_apu},
    {"bleedvalve_2", &bleedvalve_2},
    {"bleedtemp_l", &bleedtemp_l},
    {"bleedtemp_r", &bleedtemp_r},
    {"bleedpress_l", &bleedpress_l},
    {"bleedpress_r", &bleedpress_r},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { CROSSBLEED_CLOSE = 0, CROSSBLEED_AUTO_NORM = 1, CROSSBLEED_AUTO_ALT = 2, CROSSBLEED_OPEN = 3 };
// One set of values serves the two BLEED VALVE switches, the two HP valve switches and the APU
// switch: the mouse areas of all five write 2 for upper, 1 for middle and 0 for lower.
enum : int32_t { SWITCH_CLOSE = 0, SWITCH_AUTO = 1, SWITCH_OPEN = 2 };  // HIGH for the HP valves

// These tops equal the last values in temperature_points and pressure_points. Change a dial's
// scale in both places, or the clamp and the drawn scale part ways.
static const int32_t TEMPERATURE_DIAL_TOP = 300, PRESSURE_DIAL_TOP = 90;  // degrees C, psi
// The temperature pointer steps 2 degrees an update and rests within 1 degree of the bleed
// temperature; the pressure pointer steps 1 psi and lands on the pressure.
static const double TEMPERATURE_STEP = 2.0, TEMPERATURE_BAND = 1.0;
// Both steps have to be whole numbers because the shown positions are kept as int32_t: with a step
// of 0.5 a pointer at 10 would reach 10.5, be cut back to 10 and never climb.
static const double PRESSURE_STEP = 1.0;

// One side's two gauges: where the core's values are read and where the pointers now stand, in
// whole degrees and psi. Keeping the positions apart from the bound variables lets a pointer lag
// without altering the core's value.
struct bleed_side {
    MODULE_VAR* temperature;
    MODULE_VAR* pressure;
    int32_t shown_temperature;
    int32_t shown_pressure;
};

// The zeros stand until first_draw fills in the real positions. Static storage is required, since
// the addresses of both sides are template arguments of the needle callbacks.
static bleed_side left_side = {&bleedtemp_l, &bleedpress_l, 0, 0};
static bleed_side right_side = {&bleedtemp_r, &bleedpress_r, 0, 0};
static bleed_side* const sides[] = {&left_side, &right_side};

// Only the needles use this copy; the faces read instr_lights directly. A lighting change can
// therefore show on a face before the next update carries it to the needles.
static int32_t lighting_copy = 0;    // instr_lights, taken every update
static int32_t crossbleed_copy = 0;  // xbleedvalve, taken every update: the knob turns with it

static gauge_state state;
static sound_binding sound;

// ----- Update, one step a function, in order --------------------------------------------------

static void take_copies(void)
{
    lighting_copy = var_get(&instr_lights);
    crossbleed_copy = var_get(&xbleedvalve);
}

// The clamps come before the steps, so a pointer may stand one step beyond its dial's top
// until the next update: a bleed hotter than 300 degrees is drawn at 302.
static void clamp_pointers(void)
{
    for (bleed_side* side : sides) {
        side->shown_temperature = at_most(side->shown_temperature, TEMPERATURE_DIAL_TOP);
        // With 95 psi from the core, a pointer at 90 steps to 91, is cut back to 90 at the next
        // update and steps to 91 again, so it is drawn steadily at 91.
        side->shown_pressure = at_most(side->shown_pressure, PRESSURE_DIAL_TOP);
    }
}

// Moves each pressure pointer one step toward its variable: from 40 with 43 psi in the core it
// shows 41, 42 and 43 on three updates, then stays.
static void pressure_pointers(void)
{
    for (bleed_side* side : sides) {
        double shown = side->shown_pressure;
        move_or_snap(&shown, var_get(side->pressure), PRESSURE_STEP);
        side->shown_pressure = (int32_t)shown;
    }
}

static void temperature_pointers(void)
{
    for (bleed_side* side : sides) {
        double shown = side->shown_temperature;
        // A step of 2 cannot land on every whole number, hence the band: from 96 toward 101 the
        // pointer shows 98, then 100, and rests there 1 degree short. Without the band it would
        // swing between 100 and 102.
        stepped_needle(&shown, var_get(side->temperature), TEMPERATURE_STEP, TEMPERATURE_BAND);
        side->shown_temperature = (int32_t)shown;
    }
}

// The clamp has to stay ahead of both pointer steps. The two steps themselves touch separate
// fields, so their order between each other has no effect, and the copies depend on neither.
static void update(void)
{
    take_copies();
    clamp_pointers();
    pressure_pointers();
    temperature_pointers();
}

// The pointers start on their values, unclamped: a bleed above the dial's top is drawn there
// until the first update brings the pointer back.
static void first_draw(void)
{
    // Copies the values instead of stepping to them; otherwise a pointer starting at 0 would need
    // about 100 updates to reach a 200-degree bleed.
    for (bleed_side* side : sides) {
        side->shown_temperature = var_get(side->temperature);
        side->shown_pressure = var_get(side->pressure);
    }
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool lit_by_copy(void) { return lighting_copy == 1; }

// The left temperature face carries its lit picture; the other three faces are lit only.
static double PANEL_CALL lit_face_cb(ELEMENT_HEADER* e) { return lit_face(e, &instr_lights); }
// The returned value is a constant 0.0, so the picture number does not change and only the lit
// state follows instr_lights, which must be exactly 1.
static double PANEL_CALL lit_plain_face_cb(ELEMENT_HEADER* e) { return lit_value(e, var_is(&instr_lights, 1), 0.0); }

static double PANEL_CALL fault_light_cb(ELEMENT_HEADER* e) { return light(e, lamp_test(&test_lights_exp)); }

// The host hands a callback only the element header, so the side is a template argument: each
// needle gets its own function, fixed at compile time to left_side or right_side.
template <bleed_side* side> double PANEL_CALL temperature_needle_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, lit_by_copy(), side->shown_temperature);
}
template <bleed_side* side> double PANEL_CALL pressure_needle_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, lit_by_copy(), side->shown_pressure);
}

// The knob is not walked like the pointers: it goes straight to the copied position, and it takes
// no lighting.
static double PANEL_CALL crossbleed_knob_cb(ELEMENT_HEADER*) { return crossbleed_copy; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    // The ids step by 4, more than the largest picture count used below (3), so picture ids
    // counted up from one base do not reach the next element's base.
    BMP_BACKGROUND = 0x9100,
    BMP_TEMPERATURE_FACE_LEFT = 0x9104,
    BMP_TEMPERATURE_FACE_RIGHT = 0x9108,
    BMP_PRESSURE_FACE_LEFT = 0x910C,
    BMP_PRESSURE_FACE_RIGHT = 0x9110,
    BMP_FAULT_LIGHT = 0x9114,
    BMP_BLEED_VALVE_SWITCH = 0x9118,
    BMP_HP_VALVE_SWITCH = 0x911C,
    BMP_CROSSBLEED_KNOB = 0x9120,
    BMP_TEMPERATURE_NEEDLE = 0x9124,
    BMP_PRESSURE_NEEDLE = 0x9128,
    BMP_VALVE_BAR = 0x912C,
};

// The values are whole selector positions, so each meets a point exactly: AUTO ALT, 2, is the
// third point, at {170, 50}.
static NONLINEARITY crossbleed_points[] = {
    {{150, 60}, 0.0, 0.0}, {{160, 50}, 1.0, 0.0}, {{170, 50}, 2.0, 0.0}, {{180, 60}, 3.0, 0.0},
};
// Each point pairs a spot on the scale with a value, and the host interpolates between neighbours:
// 125 degrees lies midway between the points for 100 and 150. The left and right needles share
// this table.
static NONLINEARITY temperature_points[] = {
    {{20, 60}, 0.0, 0.0},   {{22, 48}, 50.0, 0.0},  {{28, 38}, 100.0, 0.0}, {{40, 34}, 150.0, 0.0},
    {{52, 38}, 200.0, 0.0}, {{58, 48}, 250.0, 0.0}, {{60, 60}, 300.0, 0.0},
};
// The two segments cover different spans, 50 psi and then 40, so 70 psi falls halfway along the
// second one.
static NONLINEARITY pressure_points[] = {{{20, 140}, 0.0, 0.0}, {{40, 114}, 50.0, 0.0}, {{60, 140}, 90.0, 0.0}};

static ELEMENT_ICON temperature_face_left = icon_element(BMP_TEMPERATURE_FACE_LEFT, {10, 20}, 2, lit_face_cb);
static ELEMENT_ICON temperature_face_right = icon_element(BMP_TEMPERATURE_FACE_RIGHT, {250, 20}, 2, lit_plain_face_cb);
static ELEMENT_ICON pressure_face_left = icon_element(BMP_PRESSURE_FACE_LEFT, {10, 100}, 2, lit_plain_face_cb);
static ELEMENT_ICON pressure_face_right = icon_element(BMP_PRESSURE_FACE_RIGHT, {250, 100}, 2, lit_plain_face_cb);

// Entries 0 to 2 are the left column and 3 to 5 the right. The bottom row is not in index order
// from left to right: 6 is ENG 1 at x 90, 7 is ENG 2 at x 200, and 8 is the APU between them at x
// 145.
static ELEMENT_ICON fault_lights[9] = {
    icon_element(BMP_FAULT_LIGHT, {90, 20}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {90, 40}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {90, 60}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {200, 20}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {200, 40}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {200, 60}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {90, 180}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {200, 180}, 2, fault_light_cb),
    icon_element(BMP_FAULT_LIGHT, {145, 180}, 2, fault_light_cb),
};

static ELEMENT_ICON bleed_valve_left_picture = icon_element(BMP_BLEED_VALVE_SWITCH, {100, 100}, 3, switch_picture<&bleedvalve_l>);
static ELEMENT_ICON bleed_valve_right_picture = icon_element(BMP_BLEED_VALVE_SWITCH, {200, 100}, 3, switch_picture<&bleedvalve_r>);
static ELEMENT_ICON eng1_picture = icon_element(BMP_HP_VALVE_SWITCH, {90, 220}, 3, switch_picture<&bleedeng1>);
static ELEMENT_ICON apu_picture = icon_element(BMP_HP_VALVE_SWITCH, {145, 220}, 3, switch_picture<&bleedapu>);
static ELEMENT_ICON eng2_picture = icon_element(BMP_HP_VALVE_SWITCH, {200, 220}, 3, switch_picture<&bleedeng2>);

static ELEMENT_NEEDLE crossbleed_knob =
    calibrated(needle_element(BMP_CROSSBLEED_KNOB, {165, 70}, crossbleed_knob_cb), crossbleed_points);
static ELEMENT_NEEDLE temperature_needle_left = calibrated(
    needle_element(BMP_TEMPERATURE_NEEDLE, {40, 60}, temperature_needle_cb<&left_side>), temperature_points);
static ELEMENT_NEEDLE temperature_needle_right = calibrated(
    needle_element(BMP_TEMPERATURE_NEEDLE, {280, 60}, temperature_needle_cb<&right_side>), temperature_points);
static ELEMENT_NEEDLE pressure_needle_left =
    calibrated(needle_element(BMP_PRESSURE_NEEDLE, {40, 140}, pressure_needle_cb<&left_side>), pressure_points);
static ELEMENT_NEEDLE pressure_needle_right =
    calibrated(needle_element(BMP_PRESSURE_NEEDLE, {280, 140}, pressure_needle_cb<&right_side>), pressure_points);

// The bars show the core's valve state, not the switch position, so a switch in AUTO can stand
// over either picture. They borrow switch_picture because it needs just a variable, here 0 or 1
// for two pictures.
static ELEMENT_ICON eng1_valve_bar = icon_element(BMP_VALVE_BAR, {90, 260}, 2, switch_picture<&bleedvalve_1>);
static ELEMENT_ICON apu_valve_bar = icon_element(BMP_VALVE_BAR, {145, 260}, 2, switch_picture<&bleedvalve_apu>);
static ELEMENT_ICON eng2_valve_bar = icon_element(BMP_VALVE_BAR, {200, 260}, 2, switch_picture<&bleedvalve_2>);

static constinit auto background_children = element_list({
    {&temperature_face_left.header, "left temperature face"},
    {&temperature_face_right.header, "right temperature face"},
    {&pressure_face_left.header, "left pressure face"},
    {&pressure_face_right.header, "right pressure face"},
    {&fault_lights[0].header, "left TEMP HI"},
    {&fault_lights[1].header, "left MANIFOLD FAULT"},
    {&fault_lights[2].header, "left REGUL FAULT"},
    {&fault_lights[3].header, "right TEMP HI"},
    {&fault_lights[4].header, "right MANIFOLD FAULT"},
    {&fault_lights[5].header, "right REGUL FAULT"},
    {&fault_lights[6].header, "ENG 1 HP BLEED FAULT"},
    {&fault_lights[7].header, "ENG 2 HP BLEED FAULT"},
    {&fault_lights[8].header, "APU MANIFOLD FAULT"},
    {&bleed_valve_left_picture.header, "BLEED VALVE left"},
    {&bleed_valve_right_picture.header, "BLEED VALVE right"},
    {&eng1_picture.header, "ENG 1 HP valve switch"},
    {&apu_picture.header, "APU HP valve switch"},
    {&eng2_picture.header, "ENG 2 HP valve switch"},
    {&crossbleed_knob.header, "crossbleed selector"},
    {&temperature_needle_left.header, "left temperature"},
    {&temperature_needle_right.header, "right temperature"},
    {&pressure_needle_left.header, "left pressure"},
    {&pressure_needle_right.header, "right pressure"},
    {&eng1_valve_bar.header, "ENG 1 valve bar"},
    {&apu_valve_bar.header, "APU valve bar"},
    {&eng2_valve_bar.header, "ENG 2 valve bar"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
static constexpr int32_t UP = CURSOR_UPARROW, HAND = CURSOR_HAND, DOWN = CURSOR_DOWNARROW;

// Each area sets a fixed position instead of stepping, so a repeated click changes nothing and the
// selector can go from CLOSE straight to OPEN. A switch's three areas are stacked 10 pixels apart:
// for ENG 1, the one at y 220 writes 2, at y 230 writes 1 and at y 240 writes 0.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 320, 300),
    mouse_area(140, 60, 10, 10, HAND, LEFT, switch_to<&xbleedvalve, CROSSBLEED_CLOSE>, "crossbleed selector CLOSE"),
    mouse_area(150, 45, 10, 10, HAND, LEFT, switch_to<&xbleedvalve, CROSSBLEED_AUTO_NORM>, "crossbleed selector AUTO NORM"),
    mouse_area(170, 45, 10, 10, HAND, LEFT, switch_to<&xbleedvalve, CROSSBLEED_AUTO_ALT>, "crossbleed selector AUTO ALT"),
    mouse_area(180, 60, 10, 10, HAND, LEFT, switch_to<&xbleedvalve, CROSSBLEED_OPEN>, "crossbleed selector OPEN"),
    mouse_area(100, 100, 20, 10, UP, LEFT, switch_to<&bleedvalve_l, SWITCH_OPEN>, "BLEED VALVE left upper"),
    mouse_area(100, 110, 20, 10, HAND, LEFT, switch_to<&bleedvalve_l, SWITCH_AUTO>, "BLEED VALVE left middle"),
    mouse_area(100, 120, 20, 10, DOWN, LEFT, switch_to<&bleedvalve_l, SWITCH_CLOSE>, "BLEED VALVE left lower"),
    mouse_area(200, 100, 20, 10, UP, LEFT, switch_to<&bleedvalve_r, SWITCH_OPEN>, "BLEED VALVE right upper"),
    mouse_area(200, 110, 20, 10, HAND, LEFT, switch_to<&bleedvalve_r, SWITCH_AUTO>, "BLEED VALVE right middle"),
    mouse_area(200, 120, 20, 10, DOWN, LEFT, switch_to<&bleedvalve_r, SWITCH_CLOSE>, "BLEED VALVE right lower"),
    mouse_area(90, 220, 20, 10, UP, LEFT, switch_to<&bleedeng1, SWITCH_OPEN>, "ENG 1 upper"),
    mouse_area(90, 230, 20, 10, HAND, LEFT, switch_to<&bleedeng1, SWITCH_AUTO>, "ENG 1 middle"),
    mouse_area(90, 240, 20, 10, DOWN, LEFT, switch_to<&bleedeng1, SWITCH_CLOSE>, "ENG 1 lower"),
    mouse_area(145, 220, 20, 10, UP, LEFT, switch_to<&bleedapu, SWITCH_OPEN>, "APU upper"),
    mouse_area(145, 230, 20, 10, HAND, LEFT, switch_to<&bleedapu, SWITCH_AUTO>, "APU middle"),
    mouse_area(145, 240, 20, 10, DOWN, LEFT, switch_to<&bleedapu, SWITCH_CLOSE>, "APU lower"),
    mouse_area(200, 220, 20, 10, UP, LEFT, switch_to<&bleedeng2, SWITCH_OPEN>, "ENG 2 upper"),
    mouse_area(200, 230, 20, 10, HAND, LEFT, switch_to<&bleedeng2, SWITCH_AUTO>, "ENG 2 middle"),
    mouse_area(200, 240, 20, 10, DOWN, LEFT, switch_to<&bleedeng2, SWITCH_CLOSE>, "ENG 2 lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def bleed_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

// Joins the definition to the root element list and the mouse list. bleed_panel sets no token
// table, since the panel reads its values through named variables.
PANEL_MODULE(bleed_panel, "pneumatics_lower_panel", elements_list, mouse_areas);
