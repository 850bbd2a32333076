// pneumatics_upper_panel: the flight engineer's AIR BLEED panel with the PACK 1 and PACK 2
// sections. The temperature selectors and PACK VALVE switches write into the systems core's
// pack variables; the panel draws the pack discharge temperature, temperature valve position,
// turbine inlet temperature and flow on pointers that walk one unit an update toward the core's
// values, and the two pack FAULT lights and X BLEED VALVE FAULT, lit in the lamp test alone.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables (the systems core's) ---------------------------------------------

static MODULE_VAR pdt_control_l;  // temperature selectors: 0 COLD, 1 AUTO, 2 HOT (the core springs them to AUTO)
static MODULE_VAR pdt_control_r;
static MODULE_VAR pack_l;         // PACK VALVE: 1 AUTO, 0 CLOSE
static MODULE_VAR pack_r;
// From here down the variables are only read; the mouse areas write just the four selector and
// valve variables above.
static MODULE_VAR pdtemp_l;       // pack discharge temperature
static MODULE_VAR pdtemp_r;
static MODULE_VAR tvalve_l;       // temperature valve position
static MODULE_VAR tvalve_r;
static MODULE_VAR inlet_tl;       // turbine inlet temperature
static MODULE_VAR inlet_tr;
static MODULE_VAR pflow_l;        // pack flow
static MODULE_VAR pflow_r;
static MODULE_VAR instr_lights;
static MODULE_VAR test_lights_exp;

static const var_binding bound[] = {
    {"pdt_control_l", &pdt_control_l},
    {"pdt_control_r", &pdt_control_r},
    {"pack_l", &pack_l},
    {"pack_r", &pack_r},
    {"pdtemp_l", &pdtemp_l},
    {"pdtemp_r", &pdtemp_r},
    {"tvalve_l", &tvalve_l},
    {"tvalve_r", &tvalve_r},
    {"inlet_tl", &inlet_tl},
    {"inlet_tr", &inlet_tr},
    {"pflow_l", &pflow_l},
    {"pflow_r", &pflow_r},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SELECTOR_COLD = 0, SELECTOR_AUTO = 1, SELECTOR_HOT = 2 };
enum : int32_t { PACK_VALVE_CLOSE = 0, PACK_VALVE_AUTO = 1 };

// The step has to be a whole number because the position is stored as int32_t: a rising pointer
// moved by less than 1 would be cut back to where it was.
static const double POINTER_STEP = 1.0;  // one unit an update, landing on the value

// One pointer: the pack value it shows and where it stands.
struct pack_pointer {
    // Points at the bound variable itself, so update can serve a gauge knowing nothing but its
    // table entry.
    MODULE_VAR* value;
    int32_t shown;
};

// In the order the pointers step each update.
static pack_pointer pointers[] = {
    {&pdtemp_l, 0}, {&pdtemp_r, 0},  // PACK DISCH TEMP 1, 2
    {&tvalve_l, 0}, {&tvalve_r, 0},  // TEMP VALVE POS 1, 2
    {&pflow_l, 0},  {&pflow_r, 0},   // FLOW 1, 2
    {&inlet_tl, 0}, {&inlet_tr, 0},  // TURB INLET TEMP 1, 2
};
// These indices must follow the order of pointers[], and faces[] and needles[] are laid out in the
// same order. FLOW comes before INLET_TEMP: INLET_TEMP_1 is 6, which picks inlet_tl in pointers[],
// the face at {70, 20} and the needle at {94, 60}. Reordering one array alone would put a value on
// the wrong dial.
enum pointer_index { DISCH_TEMP_1, DISCH_TEMP_2, VALVE_POS_1, VALVE_POS_2, FLOW_1, FLOW_2, INLET_TEMP_1, INLET_TEMP_2 };

// Used by the needles alone; the faces pass instr_lights itself to lit_face, so needles follow a
// lighting change at the next update.
static int32_t lighting_copy = 0;  // instr_lights, taken every update

static gauge_state state;
static sound_binding sound;

// ----- Update and first draw ------------------------------------------------------------------

static void update(void)
{
    lighting_copy = var_get(&instr_lights);
    for (pack_pointer& pointer : pointers) {
        double shown = pointer.shown;
        // A pointer at 60 with 63 in the core shows 61, 62 and 63 on three updates, then holds.
        // The helper changes the local double, and the next line stores it back.
        move_or_snap(&shown, var_get(pointer.value), POINTER_STEP);
        pointer.shown = (int32_t)shown;
    }
}

// The pointers start on their values.
static void first_draw(void)
{
    // Taken over in one go: walking up from 0 at one unit an update, a discharge temperature of
    // 150 would take 150 updates to appear.
    for (pack_pointer& pointer : pointers)
        pointer.shown = var_get(pointer.value);
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL face_cb(ELEMENT_HEADER* e) { return lit_face(e, &instr_lights); }
static double PANEL_CALL fault_light_cb(ELEMENT_HEADER* e) { return light(e, lamp_test(&test_lights_exp)); }
// The constant selects picture 0 at every draw; no bound variable or mouse area moves this inlet.
static double PANEL_CALL ram_air_inlet_cb(ELEMENT_HEADER*) { return 0.0; }  // painted closed

// The callback receives only the element header, so the gauge is chosen by a template argument,
// giving each needle its own function. It draws the walking position, not the core's value, which
// would make the needle jump.
template <pointer_index index> double PANEL_CALL pointer_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, lighting_copy == 1, pointers[index].shown);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x9200,
    BMP_GAUGE_FACE = 0x9204,
    BMP_FAULT_LIGHT = 0x9208,
    BMP_TEMPERATURE_SELECTOR = 0x920C,
    BMP_PACK_VALVE_SWITCH = 0x9210,
    BMP_RAM_AIR_INLET = 0x9214,
    BMP_POINTER = 0x9218,
};

// The host interpolates between neighbouring points: 60 lies 10 of the 25 units past 50, two
// fifths of the way to the point for 75. The scale starts at 1, not 0.
static NONLINEARITY disch_temp_points[] = {
    {{20, 60}, 1.0, 0.0},   {{22, 50}, 25.0, 0.0},  {{26, 42}, 50.0, 0.0}, {{34, 38}, 75.0, 0.0},
    {{42, 42}, 100.0, 0.0}, {{46, 50}, 125.0, 0.0}, {{48, 60}, 150.0, 0.0},
};
static NONLINEARITY valve_pos_points[] = {{{20, 140}, 1.0, 0.0}, {{34, 120}, 20.0, 0.0}, {{48, 140}, 40.0, 0.0}};
// The first segment spans 19 units and the others 50 each, so low temperatures are spread wider:
// 95 sits halfway between the points for 70 and 120.
static NONLINEARITY inlet_temp_points[] = {
    {{80, 60}, 1.0, 0.0}, {{84, 46}, 20.0, 0.0}, {{94, 38}, 70.0, 0.0}, {{104, 46}, 120.0, 0.0}, {{108, 60}, 170.0, 0.0},
};
// Same values as valve_pos_points, with each point 60 pixels further right, as the FLOW 1 needle
// stands 60 pixels right of VALVE_POS_1.
static NONLINEARITY flow_points[] = {{{80, 140}, 1.0, 0.0}, {{94, 120}, 20.0, 0.0}, {{108, 140}, 40.0, 0.0}};

// Indexed by pointer_index, with pack 1 and pack 2 alternating. Each pack 2 face stands 240 pixels
// right of its pack 1 partner; the needles, selectors and valve switches keep the same offset.
static ELEMENT_ICON faces[8] = {
    icon_element(BMP_GAUGE_FACE, {10, 20}, 2, face_cb),   icon_element(BMP_GAUGE_FACE, {250, 20}, 2, face_cb),
    icon_element(BMP_GAUGE_FACE, {10, 100}, 2, face_cb),  icon_element(BMP_GAUGE_FACE, {250, 100}, 2, face_cb),
    icon_element(BMP_GAUGE_FACE, {70, 100}, 2, face_cb),  icon_element(BMP_GAUGE_FACE, {310, 100}, 2, face_cb),
    icon_element(BMP_GAUGE_FACE, {70, 20}, 2, face_cb),   icon_element(BMP_GAUGE_FACE, {310, 20}, 2, face_cb),
};

static ELEMENT_ICON pack1_fault = icon_element(BMP_FAULT_LIGHT, {120, 180}, 2, fault_light_cb);
static ELEMENT_ICON pack2_fault = icon_element(BMP_FAULT_LIGHT, {220, 180}, 2, fault_light_cb);
static ELEMENT_ICON x_bleed_fault = icon_element(BMP_FAULT_LIGHT, {170, 180}, 2, fault_light_cb);

// Each entry has to sit at the index named in its pointer_cb argument, because background_children
// finds needles by that index when it labels them. Both packs share one calibration table for each
// kind of gauge.
static ELEMENT_NEEDLE needles[8] = {
    calibrated(needle_element(BMP_POINTER, {34, 60}, pointer_cb<DISCH_TEMP_1>), disch_temp_points),
    calibrated(needle_element(BMP_POINTER, {274, 60}, pointer_cb<DISCH_TEMP_2>), disch_temp_points),
    calibrated(needle_element(BMP_POINTER, {34, 140}, pointer_cb<VALVE_POS_1>), valve_pos_points),
    calibrated(needle_element(BMP_POINTER, {274, 140}, pointer_cb<VALVE_POS_2>), valve_pos_points),
    calibrated(needle_element(BMP_POINTER, {94, 140}, pointer_cb<FLOW_1>), flow_points),
    calibrated(needle_element(BMP_POINTER, {334, 140}, pointer_cb<FLOW_2>), flow_points),
    calibrated(needle_element(BMP_POINTER, {94, 60}, pointer_cb<INLET_TEMP_1>), inlet_temp_points),
    calibrated(needle_element(BMP_POINTER, {334, 60}, pointer_cb<INLET_TEMP_2>), inlet_temp_points),
};

// Three pictures for positions 0 to 2. The picture comes from the variable the core also writes,
// so the selector is seen returning to AUTO with no code here.
static ELEMENT_ICON pack1_selector = icon_element(BMP_TEMPERATURE_SELECTOR, {20, 200}, 3, switch_picture<&pdt_control_l>);
static ELEMENT_ICON pack2_selector = icon_element(BMP_TEMPERATURE_SELECTOR, {260, 200}, 3, switch_picture<&pdt_control_r>);
static ELEMENT_ICON pack1_valve = icon_element(BMP_PACK_VALVE_SWITCH, {80, 200}, 2, switch_picture<&pack_l>);
static ELEMENT_ICON pack2_valve = icon_element(BMP_PACK_VALVE_SWITCH, {320, 200}, 2, switch_picture<&pack_r>);
static ELEMENT_ICON ram_air_inlet = icon_element(BMP_RAM_AIR_INLET, {170, 100}, 2, ram_air_inlet_cb);

// Array elements are picked by enum name, which keeps each label with its dial. constinit makes
// the compiler reject the list unless it can be built before run time.
static constinit auto background_children = element_list({
    {&faces[DISCH_TEMP_1].header, "PACK DISCH TEMP 1 face"},
    {&faces[DISCH_TEMP_2].header, "PACK DISCH TEMP 2 face"},
    {&faces[VALVE_POS_1].header, "TEMP VALVE POS 1 face"},
    {&faces[VALVE_POS_2].header, "TEMP VALVE POS 2 face"},
    {&faces[FLOW_1].header, "FLOW 1 face"},
    {&faces[FLOW_2].header, "FLOW 2 face"},
    {&faces[INLET_TEMP_1].header, "TURB INLET TEMP 1 face"},
    {&faces[INLET_TEMP_2].header, "TURB INLET TEMP 2 face"},
    {&pack1_fault.header, "PACK 1 FAULT"},
    {&pack2_fault.header, "PACK 2 FAULT"},
    {&x_bleed_fault.header, "X BLEED VALVE FAULT"},
    {&needles[DISCH_TEMP_1].header, "PACK DISCH TEMP 1"},
    {&needles[DISCH_TEMP_2].header, "PACK DISCH TEMP 2"},
    {&needles[VALVE_POS_1].header, "TEMP VALVE POS 1"},
    {&needles[VALVE_POS_2].header, "TEMP VALVE POS 2"},
    {&needles[FLOW_1].header, "FLOW 1"},
    {&needles[FLOW_2].header, "FLOW 2"},
    {&needles[INLET_TEMP_1].header, "TURB INLET TEMP 1"},
    {&needles[INLET_TEMP_2].header, "TURB INLET TEMP 2"},
    {&pack1_selector.header, "PACK 1 temperature selector"},
    {&pack2_selector.header, "PACK 2 temperature selector"},
    {&pack1_valve.header, "PACK 1 VALVE"},
    {&pack2_valve.header, "PACK 2 VALVE"},
    {&ram_air_inlet.header, "RAM AIR INLET"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
static constexpr int32_t UP = CURSOR_UPARROW, HAND = CURSOR_HAND, DOWN = CURSOR_DOWNARROW;

// The selector's areas lie side by side, COLD at x 10, AUTO at x 20 and HOT at x 30 for pack 1,
// while the valve switch is split into an upper AUTO half and a lower CLOSE half. Each click
// writes a fixed position, so clicking twice changes nothing more.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 360, 240),
    mouse_area(10, 200, 10, 20, DOWN, LEFT, switch_to<&pdt_control_l, SELECTOR_COLD>, "PACK 1 temperature selector COLD"),
    mouse_area(20, 200, 10, 20, HAND, LEFT, switch_to<&pdt_control_l, SELECTOR_AUTO>, "PACK 1 temperature selector AUTO"),
    mouse_area(30, 200, 10, 20, UP, LEFT, switch_to<&pdt_control_l, SELECTOR_HOT>, "PACK 1 temperature selector HOT"),
    mouse_area(250, 200, 10, 20, DOWN, LEFT, switch_to<&pdt_control_r, SELECTOR_COLD>, "PACK 2 temperature selector COLD"),
    mouse_area(260, 200, 10, 20, HAND, LEFT, switch_to<&pdt_control_r, SELECTOR_AUTO>, "PACK 2 temperature selector AUTO"),
    mouse_area(270, 200, 10, 20, UP, LEFT, switch_to<&pdt_control_r, SELECTOR_HOT>, "PACK 2 temperature selector HOT"),
    mouse_area(80, 200, 20, 10, UP, LEFT, switch_to<&pack_l, PACK_VALVE_AUTO>, "PACK 1 VALVE upper"),
    mouse_area(80, 210, 20, 10, DOWN, LEFT, switch_to<&pack_l, PACK_VALVE_CLOSE>, "PACK 1 VALVE lower"),
    mouse_area(320, 200, 20, 10, UP, LEFT, switch_to<&pack_r, PACK_VALVE_AUTO>, "PACK 2 VALVE upper"),
    mouse_area(320, 210, 20, 10, DOWN, LEFT, switch_to<&pack_r, PACK_VALVE_CLOSE>, "PACK 2 VALVE lower"),
    mouse_end_parent(),
    mouse_end(),
});

// Gathers the labels of the mouse areas and of both element lists; a further labelled list would
// need its own line ahead of the empty closing entry.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def pack_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(pack_panel, "pneumatics_upper_panel", elements_list, mouse_areas);
