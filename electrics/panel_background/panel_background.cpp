// The full-size panel background (one static image of 1280 x 650 pixels) with its night-lighting
// overlay, and the rule that briefly flips the STORM switch variable whenever the instrument
// lighting comes on or goes off, so that the host's panel lights are brought round again by the
// systems core's panel-light events. It owns no named variable and takes no clicks.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

// ----- Bindings and tokens --------------------------------------------------------------------

static MODULE_VAR instr_lights;
static MODULE_VAR panel_lights_sw;

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
    {"panel_lights_sw", &panel_lights_sw},
};

static MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS};  // the host's panel lights: 0.0 off
static MODULE_VAR* const tokens[] = {&panel_lights};

// ----- Module state ---------------------------------------------------------------------------

// The STORM variable is flipped back this many counts after the edge: five updates later.
constexpr int32_t FLIP_BACK_AFTER = 6;

static gauge_state state;
static sound_binding sound;  // loaded and freed; this module plays nothing
static int32_t instr_lights_seen = 0;
static int32_t flip_back_counter = 0;

// (panel_lights_sw + 1) mod 2, always 0 or 1: any value flips to a valid switch position, and
// the largest integer does not overflow.
static void flip_storm_switch(void)
{
    if (!var_live(&panel_lights_sw))
        return;
    const int64_t flipped = ((int64_t)var_get(&panel_lights_sw) + 1) % 2;
    var_put(&panel_lights_sw, (int32_t)(flipped < 0 ? -flipped : flipped));
}

// ----- Update, in order (the token is refreshed first by the skeleton) ------------------------

static void lighting_edge(void)
{
    const int32_t now = var_get(&instr_lights);
    if ((instr_lights_seen == 0 && now > 0) || (instr_lights_seen == 1 && now == 0)) {
        flip_back_counter = 1;
        flip_storm_switch();
    }
}

static void flip_back(void)
{
    if (flip_back_counter > 0) {
        ++flip_back_counter;
        if (flip_back_counter > FLIP_BACK_AFTER) {
            flip_back_counter = 0;
            flip_storm_switch();
        }
    }
}

static void remember_lighting(void) { instr_lights_seen = var_get(&instr_lights); }

static void update(void)
{
    lighting_edge();
    flip_back();
    remember_lighting();
}

// ----- Element callbacks ----------------------------------------------------------------------

// The night-lighting overlay: shown and lit while the instrument lights are on and the host's own
// panel lights are off; otherwise hidden, its lit bit left as it was.
static double PANEL_CALL overlay_cb(ELEMENT_HEADER* e)
{
    if (var_is(&instr_lights, 1) && token_value(&panel_lights) == 0.0) {
        set_hidden(e, false);
        set_lit(e, true);
    } else {
        set_hidden(e, true);
    }
    return icon_image(e, ((ELEMENT_ICON*)e)->source_var.var_value.n);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x3400,
    BMP_NIGHT_OVERLAY = 0x3410,
};

// Drawn without the panel's usual 0x80 bit: transparency and erase only.
constexpr FLAGS32 OVERLAY_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;

static ELEMENT_ICON night_overlay = icon_element(BMP_NIGHT_OVERLAY, {0, 0}, 1, overlay_cb, 0, 0, OVERLAY_FLAGS);
static constinit auto background_children = element_list({
    {&night_overlay.header, "night-lighting overlay"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

MODULE_LABELS = {
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def panel_background = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
};

// No mouse areas: the background takes no clicks.
PANEL_MODULE(panel_background, "panel_background", elements_list, 0);
