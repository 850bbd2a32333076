// brake_temperature: the BRAKE TEMP panel of the flight engineer's station. One needle dial
// (marked 0 to 7, degrees Celsius times 100) normally shows the hottest of the eight brakes; the
// eight numbered wheel lights (LEFT GEAR 1, 2, 5, 6; RIGHT GEAR 3, 4, 7, 8) light for an
// overheated brake and are also the buttons that select one wheel for the needle; TEST adds 3000
// to the reading. A selection or a test lasts 50 updates after the last press. The lights need
// DC power (the sum of the two DC buses not 0), lamp test included. No sound module.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables of the systems core ----------------------------------------------

// Brake temperatures in the core's display units (2000 to a dial division of 100 degrees C),
// read unsigned.
static MODULE_VAR brake_t1, brake_t2, brake_t3, brake_t4, brake_t5, brake_t6, brake_t7, brake_t8;
static MODULE_VAR dcnormbus_exp, dcessbus_exp, test_lights_exp, instr_lights;

static const var_binding bound[] = {
    {"brake_t1", &brake_t1},
    {"brake_t2", &brake_t2},
    {"brake_t3", &brake_t3},
    {"brake_t4", &brake_t4},
    {"brake_t5", &brake_t5},
    {"brake_t6", &brake_t6},
    {"brake_t7", &brake_t7},
    {"brake_t8", &brake_t8},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

static MODULE_VAR* const brakes[] = {&brake_t1, &brake_t2, &brake_t3, &brake_t4,
                                     &brake_t5, &brake_t6, &brake_t7, &brake_t8};

// ----- Module state ---------------------------------------------------------------------------

enum { BRAKE_COUNT = 8 };
enum : int32_t { NO_WHEEL = 0 };

static gauge_state state;
static int32_t selected_wheel = NO_WHEEL;  // 1 to 8 while one is selected
static int32_t test_flag = 0;
static int32_t timeout_count = 0;          // updates since the last press
static int64_t target = 0;                 // worked wide: a test on a huge reading does not wrap
static double shown = 0.0;                 // the needle; not reset at the first draw
static int32_t overheat[BRAKE_COUNT] = {};
static bool dc_powered = false;
static int32_t instr_lights_copy = 0;

static const int32_t SELECTION_UPDATES = 50;  // about 2.8 seconds
static const int64_t TEST_OFFSET = 3000;
static const int64_t DIAL_TOP = 14000;        // the dial's mark 7
static const uint32_t OVERHEAT_ABOVE = 3700;
static const double NEEDLE_STEP = 100.0;
static const double NEEDLE_SNAP_BAND = 50.0;

static uint32_t temperature(int n) { return (uint32_t)var_get(brakes[n]); }

// ----- Update, one step a function, in order --------------------------------------------------

static void start_of_update(void)
{
    dc_powered = dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp));
    instr_lights_copy = var_get(&instr_lights);
    for (int32_t& flag : overheat)
        flag = 0;
    target = 0;
}

// The hottest brake, a later one replacing only when strictly hotter; TEST adds 3000.
static void needle_target(void)
{
    if (selected_wheel == NO_WHEEL) {
        for (int n = 0; n < BRAKE_COUNT; ++n)
            if (temperature(n) > target)
                target = temperature(n);
        if (test_flag == 1) {
            target += TEST_OFFSET;
            ++timeout_count;
        }
    } else {
        ++timeout_count;
        target = temperature(selected_wheel - 1);
    }
}

// Back to the hottest brake 50 updates after the last press.
static void selection_timeout(void)
{
    if (timeout_count > SELECTION_UPDATES) {
        timeout_count = 0;
        test_flag = 0;
        selected_wheel = NO_WHEEL;
    }
}

static void overheat_flags(void)
{
    for (int n = 0; n < BRAKE_COUNT; ++n)
        overheat[n] = temperature(n) > OVERHEAT_ABOVE;
}

// 100 an update toward the target, snapping to it once within 50.
static void needle_step(void)
{
    const double t = (double)target;
    if (shown < t - NEEDLE_SNAP_BAND)
        shown += NEEDLE_STEP;
    else if (shown > t + NEEDLE_SNAP_BAND)
        shown -= NEEDLE_STEP;
    else
        shown = t;
}

static void update(void)
{
    start_of_update();
    needle_target();
    selection_timeout();
    if (target > DIAL_TOP)
        target = DIAL_TOP;
    overheat_flags();
    needle_step();
}

static void first_draw(void)
{
    for (int32_t& flag : overheat)
        flag = 0;
    target = 0;
    test_flag = 0;
    timeout_count = 0;
    selected_wheel = NO_WHEEL;
    dc_powered = false;
    instr_lights_copy = 0;
}

// ----- Mouse: each press (and each repeat while held) restarts the 50 updates -----------------

template <int32_t wheel>
static int32_t PANEL_CALL select_wheel(PIXPOINT*, FLAGS32)
{
    selected_wheel = wheel;
    timeout_count = 0;
    return 0;
}

static int32_t PANEL_CALL test_button(PIXPOINT*, FLAGS32)
{
    test_flag = 1;
    timeout_count = 0;
    return 0;
}

constexpr FLAGS32 HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 200, 160),
    mouse_area(10, 100, 20, 20, CURSOR_HAND, HELD, select_wheel<1>, "wheel 1"),
    mouse_area(35, 100, 20, 20, CURSOR_HAND, HELD, select_wheel<2>, "wheel 2"),
    mouse_area(145, 100, 20, 20, CURSOR_HAND, HELD, select_wheel<3>, "wheel 3"),
    mouse_area(170, 100, 20, 20, CURSOR_HAND, HELD, select_wheel<4>, "wheel 4"),
    mouse_area(10, 125, 20, 20, CURSOR_HAND, HELD, select_wheel<5>, "wheel 5"),
    mouse_area(35, 125, 20, 20, CURSOR_HAND, HELD, select_wheel<6>, "wheel 6"),
    mouse_area(145, 125, 20, 20, CURSOR_HAND, HELD, select_wheel<7>, "wheel 7"),
    mouse_area(170, 125, 20, 20, CURSOR_HAND, HELD, select_wheel<8>, "wheel 8"),
    mouse_area(90, 130, 20, 20, CURSOR_HAND, HELD, test_button, "TEST"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

// A wheel light: its brake overheated, or the lamp test, on DC power.
template <int wheel>
static double PANEL_CALL wheel_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(dc_powered, overheat[wheel - 1] == 1, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL lit_by_copy_cb(ELEMENT_HEADER* e) { return light(e, instr_lights_copy == 1); }

static double PANEL_CALL needle_cb(ELEMENT_HEADER* e)
{
    set_lit(e, instr_lights_copy == 1);
    return shown;
}

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_FACE = 0x8A00,
    BMP_WHEEL = 0x8A10,  // + the wheel's number times two
    BMP_NEEDLE = 0x8A30,
    BMP_UNIT_LABEL = 0x8A40,
};

// The dial marks 0 to 7, 2000 units apart.
static NONLINEARITY temperature_points[] = {
    {{40, 90}, 0.0, 0},     {{30, 60}, 2000.0, 0},  {{45, 30}, 4000.0, 0},  {{75, 15}, 6000.0, 0},
    {{105, 15}, 8000.0, 0}, {{135, 30}, 10000.0, 0}, {{150, 60}, 12000.0, 0}, {{140, 90}, 14000.0, 0},
};

static ELEMENT_ICON unit_label = icon_element(BMP_UNIT_LABEL, {80, 70}, 2, lit_by_copy_cb);
static constinit auto needle_children = element_list({{&unit_label.header, "scale unit label"}});
static ELEMENT_NEEDLE needle =
    calibrated(needle_element(BMP_NEEDLE, {90, 60}, needle_cb, needle_children.items), temperature_points);
static constinit auto wheel_8_children = element_list({{&needle.header, "brake temperature needle"}});
static ELEMENT_ICON wheel_8 = icon_element(BMP_WHEEL + 2 * 8, {170, 125}, 2, wheel_light_cb<8>, wheel_8_children.items);
static constinit auto wheel_7_children = element_list({{&wheel_8.header, "wheel 8 light"}});
static ELEMENT_ICON wheel_7 = icon_element(BMP_WHEEL + 2 * 7, {145, 125}, 2, wheel_light_cb<7>, wheel_7_children.items);
static constinit auto wheel_6_children = element_list({{&wheel_7.header, "wheel 7 light"}});
static ELEMENT_ICON wheel_6 = icon_element(BMP_WHEEL + 2 * 6, {35, 125}, 2, wheel_light_cb<6>, wheel_6_children.items);
static constinit auto wheel_5_children = element_list({{&wheel_6.header, "wheel 6 light"}});
static ELEMENT_ICON wheel_5 = icon_element(BMP_WHEEL + 2 * 5, {10, 125}, 2, wheel_light_cb<5>, wheel_5_children.items);
static constinit auto wheel_4_children = element_list({{&wheel_5.header, "wheel 5 light"}});
static ELEMENT_ICON wheel_4 = icon_element(BMP_WHEEL + 2 * 4, {170, 100}, 2, wheel_light_cb<4>, wheel_4_children.items);
static constinit auto wheel_3_children = element_list({{&wheel_4.header, "wheel 4 light"}});
static ELEMENT_ICON wheel_3 = icon_element(BMP_WHEEL + 2 * 3, {145, 100}, 2, wheel_light_cb<3>, wheel_3_children.items);
static constinit auto wheel_2_children = element_list({{&wheel_3.header, "wheel 3 light"}});
static ELEMENT_ICON wheel_2 = icon_element(BMP_WHEEL + 2 * 2, {35, 100}, 2, wheel_light_cb<2>, wheel_2_children.items);
static constinit auto wheel_1_children = element_list({{&wheel_2.header, "wheel 2 light"}});
static ELEMENT_ICON wheel_1 = icon_element(BMP_WHEEL + 2 * 1, {10, 100}, 2, wheel_light_cb<1>, wheel_1_children.items);
static constinit auto face_children = element_list({{&wheel_1.header, "wheel 1 light"}});
static ELEMENT_ICON face = icon_element(BMP_FACE, {0, 0}, 2, lit_by_copy_cb, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "brake temperature dial"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(needle_children),
    label_table(wheel_8_children),
    label_table(wheel_7_children),
    label_table(wheel_6_children),
    label_table(wheel_5_children),
    label_table(wheel_4_children),
    label_table(wheel_3_children),
    label_table(wheel_2_children),
    label_table(wheel_1_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def brake_temperature_gauge = {
    .state = &state,
    .bound = table(bound),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(brake_temperature_gauge, "brake_temperature", elements_list, mouse_areas);
