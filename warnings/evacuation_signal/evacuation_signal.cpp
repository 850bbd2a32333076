// evacuation_signal: the EVAC SIGNAL panel. A guarded ON / ARM / OFF selector sounds the
// evacuation horn while at ON, the red EVAC command light flashes half a second on and half off,
// and HORN SHUT OFF silences the horn while the selector stays at ON. The horn needs no aircraft
// power; the light does. The switch positions live here and act only on this panel.
//
// The horn is not stopped when the panel is unloaded: it keeps sounding until a module that ends
// every sound (TerminateSounds) is unloaded with the rest of the panel.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR tick = {TOKEN_TICK};

static MODULE_VAR* const tokens[] = {&power_available, &tick};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SELECTOR_OFF = 0, SELECTOR_ARM = 1, SELECTOR_ON = 2 };
enum : int32_t { GUARD_CLOSED = 0, GUARD_OPEN = 1 };

static const char HORN_WAV[] = "QZ_JX20_EVAC.wav";
static const char HORN_ID[] = "1";
enum : int32_t { HORN_LOOPED = 1 };
// Half a second on, half a second off, at 18 ticks a second.
static const double FLASH_PERIOD_TICKS = 18.0, FLASH_ON_TICKS = 9.0;

static gauge_state state;
static sound_binding sound;

static int32_t selector = SELECTOR_ARM;
static int32_t guard = GUARD_CLOSED;
static int32_t horn_enabled = 1;
static int32_t evac_command = 0;
static int32_t whole_tick = 0;

static void first_draw(void)
{
    selector = SELECTOR_ARM;
    guard = GUARD_CLOSED;
    horn_enabled = 1;
    evac_command = 0;
    whole_tick = 0;
    var_put(&test_lights_exp, 0);
}

// ----- Update ---------------------------------------------------------------------------------

// Played on every update at ON: the looped horn keeps sounding and does not start again.
static void update(void)
{
    whole_tick = trunc_to_int32(token_value(&tick));
    if (selector == SELECTOR_ON && horn_enabled == 1)
        sound_play(&sound, HORN_WAV, HORN_ID, HORN_LOOPED);
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL horn_shut_off(PIXPOINT*, FLAGS32)
{
    if (horn_enabled == 1) {
        horn_enabled = 0;
        sound_stop(&sound, HORN_ID);
    } else {
        horn_enabled = 1;
    }
    return 0;
}

// ARM and OFF silence the horn and enable it again for the next ON.
template <int32_t position>
static int32_t PANEL_CALL selector_away_from_on(PIXPOINT*, FLAGS32)
{
    selector = position;
    sound_stop(&sound, HORN_ID);
    horn_enabled = 1;
    return 0;
}

// The guard cannot be closed over ON.
static int32_t PANEL_CALL guard_click(PIXPOINT*, FLAGS32)
{
    if (guard == GUARD_OPEN && selector != SELECTOR_ON)
        guard = GUARD_CLOSED;
    else
        guard = GUARD_OPEN;
    return 0;
}

static int32_t PANEL_CALL selector_on(PIXPOINT*, FLAGS32)
{
    if (guard == GUARD_OPEN)
        selector = SELECTOR_ON;
    return 0;
}

static int32_t PANEL_CALL evac_light_click(PIXPOINT*, FLAGS32)
{
    evac_command = 1 - evac_command;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool evac_flash(void)
{
    return (evac_command == 1 || selector == SELECTOR_ON) && fmod(whole_tick, FLASH_PERIOD_TICKS) < FLASH_ON_TICKS;
}

static double PANEL_CALL evac_light_cb(ELEMENT_HEADER* e)
{
    const bool powered = token_value(&power_available) != 0.0;
    return light(e, annunciator(powered, evac_flash(), lamp_test(&test_lights_exp)));
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_PANEL = 0xB500,
    BMP_EVAC_LIGHT = 0xB510,
    BMP_SELECTOR = 0xB512,
    BMP_GUARD = 0xB516,
};

static ELEMENT_ICON guard_picture = icon_element(BMP_GUARD, {40, 10}, 2, switch_picture<&guard>);
static constinit auto selector_children = element_list({{&guard_picture.header, "guard"}});
static ELEMENT_ICON selector_picture =
    icon_element(BMP_SELECTOR, {40, 20}, 3, switch_picture<&selector>, selector_children.items);
static constinit auto evac_light_children = element_list({{&selector_picture.header, "selector"}});
static ELEMENT_ICON evac_light = icon_element(BMP_EVAC_LIGHT, {10, 20}, 2, evac_light_cb, evac_light_children.items);
static constinit auto panel_children = element_list({{&evac_light.header, "EVAC light"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 120, 60),
    mouse_area(80, 20, 20, 20, CURSOR_HAND, LEFT, horn_shut_off, "HORN SHUT OFF"),
    mouse_area(40, 40, 20, 10, CURSOR_DOWNARROW, LEFT, selector_away_from_on<SELECTOR_OFF>, "selector OFF"),
    mouse_area(40, 30, 20, 10, CURSOR_HAND, LEFT, selector_away_from_on<SELECTOR_ARM>, "selector ARM"),
    mouse_area(40, 5, 20, 10, CURSOR_HAND, LEFT, guard_click, "guard"),
    mouse_area(40, 20, 20, 10, CURSOR_UPARROW, LEFT, selector_on, "selector ON"),
    mouse_area(10, 20, 20, 20, CURSOR_HAND, LEFT, evac_light_click, "EVAC light"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(selector_children),
    label_table(evac_light_children),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def evac_signal = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(evac_signal, "evacuation_signal", elements_list, mouse_areas);
