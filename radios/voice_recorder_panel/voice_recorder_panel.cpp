// The COCKPIT VOICE RECORDER panel: TEST swings the test meter for five seconds, ERASE does
// nothing, the headset jack is painted. Lit by the instrument lighting while the aircraft has
// power.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"
#include "radios/shared/pointer.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR instr_lights;  // instrument lighting; written 0 once at the first draw

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};  // 1.0 while the aircraft has power

static MODULE_VAR* const tokens[] = {&tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t {
    TEST_TICKS = 90,    // five seconds
    TEST_READING = 26,  // where the meter stands during a good test
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t test_running = 0;
static int32_t test_start_tick = 0;
static int32_t meter_target = 0;
static int32_t meter = 0;
static int32_t lit = 0;

// ----- Per-update logic -----------------------------------------------------------------------

// The target is taken before the test's end is checked, so it falls one update after the
// test's last tick (at 92 ticks after the press).
static void update(void)
{
    meter_target = test_running == 1 ? TEST_READING : 0;
    const int64_t since = (int64_t)trunc_to_int32(token_value(&tick)) - test_start_tick;
    if (since > TEST_TICKS)
        test_running = 0;
    lit = token_value(&power_available) == 1.0 && var_get(&instr_lights) == 1;
}

// ----- Mouse functions ------------------------------------------------------------------------

// A press during a test starts its five seconds again.
static int32_t PANEL_CALL test_press(PIXPOINT*, FLAGS32)
{
    test_start_tick = trunc_to_int32(token_value(&tick));
    test_running = 1;
    return 0;
}

static int32_t PANEL_CALL erase_press(PIXPOINT*, FLAGS32) { return 0; }

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL overlay_cb(ELEMENT_HEADER* e) { return light(e, lit == 1); }

static double PANEL_CALL meter_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit == 1);
    return step_one_toward(&meter, meter_target);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x6900,
    BMP_OVERLAY = 0x6910,
    BMP_METER = 0x6920,
};

static NONLINEARITY meter_points[] = {
    {{30, 60}, 0.0, 0.0},
    {{90, 60}, 30.0, 0.0},
};

static ELEMENT_ICON overlay = icon_element(BMP_OVERLAY, {0, 0}, 2, overlay_cb);
static ELEMENT_NEEDLE test_meter = calibrated(needle_element(BMP_METER, {60, 70}, meter_cb), meter_points);

static constinit auto panel_children = element_list({
    {&overlay.header, "lighting overlay"},
    {&test_meter.header, "test meter"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 100),
    mouse_area(110, 20, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, test_press, "TEST button"),
    mouse_area(110, 50, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, erase_press, "ERASE button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    test_running = 0;
    test_start_tick = 0;
    meter_target = 0;
    meter = 0;
    lit = 0;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def voice_recorder_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(voice_recorder_panel, "voice_recorder_panel", elements_list, mouse_areas);
