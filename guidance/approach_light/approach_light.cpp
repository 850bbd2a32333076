// The approach light: pressed, it flashes for about five seconds and meanwhile forces the beam
// deviation light on, a test of both lights before the approach.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;  // lamp test
static MODULE_VAR land_exp;         // written 0 at the first draw
static MODULE_VAR beam_exp;         // the beam deviation light forced on

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
    {"land_exp", &land_exp},
    {"beam_exp", &beam_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR tick_counter = {TOKEN_TICK};

static MODULE_VAR* const tokens[] = {&tick_counter};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; the light plays nothing

static int32_t tick = 0;
static int32_t pressed = 0;
static int32_t press_updates = 0;  // since the press
static int32_t flash = 0;

// The press lasts 89 updates, about five seconds; the flash shows five ticks lit, five dark.
static const int32_t PRESS_UPDATES = 89;
static const int32_t PRESS_HELD_LAST = 90;
static const int32_t PRESS_IDLE = 100;
static const int32_t FLASH_PERIOD = 10;
static const int32_t FLASH_LIT = 5;

static void update(void)
{
    tick = trunc_to_int32(token_value(&tick_counter));
    press_updates = pressed == 1 ? press_updates + 1 : PRESS_IDLE;
    if (press_updates > PRESS_HELD_LAST)
        pressed = 0;
}

static void first_draw(void)
{
    var_put(&test_lights_exp, 0);
    var_put(&land_exp, 0);
    var_put(&beam_exp, 0);
    press_updates = PRESS_IDLE;
    flash = 0;
    tick = 0;
    pressed = 0;
}

// ----- The light ------------------------------------------------------------------------------

static double PANEL_CALL approach_light_cb(ELEMENT_HEADER* e)
{
    if (press_updates <= PRESS_UPDATES) {
        flash = tick % FLASH_PERIOD < FLASH_LIT ? 1 : 0;
        var_put(&beam_exp, 1);
    } else {
        flash = 0;
        var_put(&beam_exp, 0);
        pressed = 0;
    }
    return light(e, flash == 1 || lamp_test(&test_lights_exp));
}

static int32_t PANEL_CALL approach_light_press(PIXPOINT*, FLAGS32)
{
    pressed = 1;
    press_updates = 0;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 30),
    mouse_area(0, 0, 40, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, approach_light_press, "approach light"),
    mouse_end_parent(),
    mouse_end(),
});

enum : ID { BMP_APPROACH_LIGHT = 0x4C00 };

static ELEMENT_ICON approach_light_picture = icon_element(BMP_APPROACH_LIGHT, {0, 0}, 2, approach_light_cb);
static constinit auto elements_list = element_list({{&approach_light_picture.header, "approach light"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def approach_light = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(approach_light, "approach_light", elements_list, mouse_areas);
