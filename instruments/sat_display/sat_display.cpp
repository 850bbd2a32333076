// sat_display: the static air temperature readout, tens and units drums of whole degrees Celsius
// with a "Min" window for temperatures below zero, under a red OFF flag. The drums show the
// magnitude; the window gives the sign.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR instr_lights;

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR static_air_temperature = {TOKEN_STATIC_AIR_TEMPERATURE};  // degrees Celsius

static MODULE_VAR* const tokens[] = {&power_available, &static_air_temperature};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // taken each update and stopped at kill; nothing is played
static bool lit = false;

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

// ----- Element callbacks ----------------------------------------------------------------------

static double source_of(ELEMENT_HEADER* e) { return ((ELEMENT_MOVING_IMAGE*)e)->source_y.var_value.n; }

static double PANEL_CALL overlay_cb(ELEMENT_HEADER* e) { return light(e, lit); }

// The window is lit by the instrument lighting alone, whether or not the host has power.
static double PANEL_CALL sign_window_cb(ELEMENT_HEADER* e)
{
    set_lit(e, var_is(&instr_lights, 1));
    return ((ELEMENT_ICON*)e)->source_var.var_value.n < 0.0 ? 1.0 : 0.0;  // "Min"
}

// The magnitude on the drums: -23.5 shows 2 and 3 beside "Min".
static double PANEL_CALL tens_drum_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return counter_drum(fabs(source_of(e)), 10.0, DRUM_HIGHEST);
}

static double PANEL_CALL units_drum_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return counter_drum(fabs(source_of(e)), 1.0, DRUM_MIDDLE);
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_FACE = 0x5A80,
    BMP_OVERLAY = 0x5A81,
    BMP_SIGN_WINDOW = 0x5A83,
    BMP_DRUM = 0x5A85,
    BMP_OFF_FLAG = 0x5A87,
};

static ELEMENT_ICON off_flag = icon_element(BMP_OFF_FLAG, {10, 10}, 2, source_picture, 0, TOKEN_POWER_AVAILABLE);
static constinit auto units_children = element_list({{&off_flag.header, "OFF flag"}});
static ELEMENT_MOVING_IMAGE units_drum = with_sources(
    moving_image(BMP_DRUM, {50, 10}, 0, 0, 0, units_drum_cb, 0, 10, units_children.items), 0,
    TOKEN_STATIC_AIR_TEMPERATURE);
static constinit auto tens_children = element_list({{&units_drum.header, "units drum"}});
static ELEMENT_MOVING_IMAGE tens_drum = with_sources(
    moving_image(BMP_DRUM, {30, 10}, 0, 0, 0, tens_drum_cb, 0, 100, tens_children.items), 0,
    TOKEN_STATIC_AIR_TEMPERATURE);
static constinit auto sign_children = element_list({{&tens_drum.header, "tens drum"}});
static ELEMENT_ICON sign_window =
    icon_element(BMP_SIGN_WINDOW, {10, 10}, 2, sign_window_cb, sign_children.items, TOKEN_STATIC_AIR_TEMPERATURE);
static constinit auto overlay_children = element_list({{&sign_window.header, "sign window"}});
static ELEMENT_ICON overlay = icon_element(BMP_OVERLAY, {0, 0}, 2, overlay_cb, overlay_children.items);
static constinit auto face_children = element_list({{&overlay.header, "lighting overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

MODULE_LABELS = {
    label_table(units_children),
    label_table(tens_children),
    label_table(sign_children),
    label_table(overlay_children),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    lit = false;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def sat_readout = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = lighting,
    .first_draw = first_draw,
};

PANEL_MODULE(sat_readout, "sat_display", elements_list, 0);
