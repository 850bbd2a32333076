// antiskid_panel: the ANTI SKID panel of the flight engineer's station. Four release lights (L
// GEAR and R GEAR, one picture) lit by the two GRND TEST buttons for 5 seconds after the last
// press; the three-position A/SKID switch (ON normal brakes, ON alternate brakes, OFF with the
// alternate brakes on the accumulator), which tells the master warning panel when anti-skid is
// off; the YELLOW ACCU PRESS gauge (0 to 4000 psi) and the ELEC PUMP button that charges the
// yellow brake accumulator while held, on AC power, up to 3000 psi.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR antiskid_exp;      // the master warning panel's: 1 while A/SKID is OFF
static MODULE_VAR yellow_accua_exp;  // the yellow brake accumulator, psi
static MODULE_VAR acbus1_exp, acbus2_exp, acemerbus_exp;
static MODULE_VAR test_lights_exp, instr_lights;

static const var_binding bound[] = {
    {"antiskid_exp", &antiskid_exp},
    {"yellow_accua_exp", &yellow_accua_exp},
    {"acbus1_exp", &acbus1_exp},
    {"acbus2_exp", &acbus2_exp},
    {"acemerbus_exp", &acemerbus_exp},
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { ASKID_OFF = 0, ASKID_ALTERNATE = 1, ASKID_NORMAL = 2 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; nothing is played
static int32_t askid_switch = ASKID_NORMAL;
static int32_t ground_test_1 = 0, ground_test_2 = 0;
static int32_t test_start_tick = 0;
static int32_t accumulator_copy = 0;
static int32_t accumulator_shown = 0;
static bool lit = false;

static const int64_t GROUND_TEST_TICKS = 90;   // 5 seconds at 18 ticks a second
static const uint32_t ELEC_PUMP_UP_TO = 2999;  // charges while at or below, read unsigned
static const int32_t ELEC_PUMP_STEP = 20;      // psi per press and per repeat
static const int32_t NEEDLE_STEP = 25;         // psi per draw

static int32_t tick_now(void) { return trunc_to_int32(token_value(&tick)); }

static void update(void)
{
    accumulator_copy = var_get(&yellow_accua_exp);
    lit = lit_state(token_value(&power_available), var_get(&instr_lights));
}

// The switch starts at ON with normal brakes at every load, whatever it was before.
static void first_draw(void)
{
    ground_test_1 = ground_test_2 = 0;
    test_start_tick = 0;
    accumulator_shown = accumulator_copy;
    var_put(&antiskid_exp, 0);
    askid_switch = ASKID_NORMAL;
    lit = false;
}

// ----- Mouse ----------------------------------------------------------------------------------

template <int32_t* test_flag>
static int32_t PANEL_CALL ground_test(PIXPOINT*, FLAGS32)
{
    test_start_tick = tick_now();
    *test_flag = 1;
    return 0;
}

static bool ac_powered(void)
{
    return (int64_t)var_get(&acbus1_exp) + var_get(&acbus2_exp) + var_get(&acemerbus_exp) != 0;
}

static int32_t PANEL_CALL elec_pump(PIXPOINT*, FLAGS32)
{
    if (var_live(&yellow_accua_exp) && (uint32_t)var_get(&yellow_accua_exp) <= ELEC_PUMP_UP_TO && ac_powered())
        var_put(&yellow_accua_exp, var_get(&yellow_accua_exp) + ELEC_PUMP_STEP);
    return 0;
}

template <int32_t position>
static int32_t PANEL_CALL askid_to(PIXPOINT*, FLAGS32)
{
    askid_switch = position;
    var_put(&antiskid_exp, position == ASKID_OFF ? 1 : 0);
    return 0;
}

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 120),
    mouse_area(10, 80, 30, 20, CURSOR_HAND, LEFT, ground_test<&ground_test_1>, "GRND TEST 1"),
    mouse_area(50, 80, 30, 20, CURSOR_HAND, LEFT, ground_test<&ground_test_2>, "GRND TEST 2"),
    mouse_area(190, 80, 30, 20, CURSOR_HAND, LEFT | MOUSE_REPEAT, elec_pump, "ELEC PUMP"),
    mouse_area(100, 60, 20, 10, CURSOR_UPARROW, LEFT, askid_to<ASKID_NORMAL>, "A/SKID upper"),
    mouse_area(100, 70, 20, 10, CURSOR_HAND, LEFT, askid_to<ASKID_ALTERNATE>, "A/SKID middle"),
    mouse_area(100, 80, 20, 10, CURSOR_DOWNARROW, LEFT, askid_to<ASKID_OFF>, "A/SKID lower"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL dial_face_cb(ELEMENT_HEADER* e) { return light(e, lit); }

// 25 psi a draw toward the accumulator; it settles on the highest step of 25 from its start
// that does not exceed the pressure. Worked wide, so no step wraps.
static double PANEL_CALL accumulator_needle_cb(ELEMENT_HEADER* e)
{
    int64_t shown = accumulator_shown;
    if (shown < accumulator_copy)
        shown += NEEDLE_STEP;
    if (shown > accumulator_copy)
        shown -= NEEDLE_STEP;
    accumulator_shown = saturate_int32(shown);
    set_lit(e, lit);
    return accumulator_shown;
}

// The release lights: a ground test runs for 90 ticks after the last press; then both flags
// clear. Dark without the host's power, lamp test included. Its bright flag is never changed.
static double PANEL_CALL release_lights_cb(ELEMENT_HEADER*)
{
    const bool testing =
        ground_test_1 + ground_test_2 > 0 && (int64_t)tick_now() - test_start_tick < GROUND_TEST_TICKS;
    if (!testing)
        ground_test_1 = ground_test_2 = 0;
    const bool powered = token_value(&power_available) != 0.0;
    return annunciator(powered, testing, lamp_test(&test_lights_exp)) ? 1.0 : 0.0;
}

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_FACE = 0x8C00,
    BMP_NEEDLE = 0x8C10,
    BMP_SWITCH = 0x8C20,    // down, middle, up
    BMP_RELEASE = 0x8C30,   // the four R lights dark, lit
};

static NONLINEARITY accumulator_points[] = {
    {{150, 60}, 0.0, 0},
    {{180, 30}, 2000.0, 0},
    {{210, 60}, 4000.0, 0},
};

static ELEMENT_ICON release_lights = icon_element(BMP_RELEASE, {10, 10}, 2, release_lights_cb);
static constinit auto switch_children = element_list({{&release_lights.header, "release lights"}});
static ELEMENT_ICON askid_picture =
    icon_element(BMP_SWITCH, {100, 60}, 3, switch_picture<&askid_switch>, switch_children.items);
static constinit auto needle_children = element_list({{&askid_picture.header, "A/SKID switch"}});
static ELEMENT_NEEDLE accumulator_needle =
    calibrated(needle_element(BMP_NEEDLE, {180, 60}, accumulator_needle_cb, needle_children.items), accumulator_points);
static constinit auto face_children = element_list({{&accumulator_needle.header, "YELLOW ACCU PRESS needle"}});
static ELEMENT_ICON face = icon_element(BMP_FACE, {140, 10}, 2, dial_face_cb, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "YELLOW ACCU PRESS dial"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(switch_children),
    label_table(needle_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def antiskid = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(antiskid, "antiskid_panel", elements_list, mouse_areas);
