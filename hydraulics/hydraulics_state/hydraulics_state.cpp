// hydraulics_state: a small module without controls that records, once, whether the blue, green
// and yellow hydraulic systems had engine-pump pressure when the panel was first drawn. Blue is
// fed by engine 1, yellow by engine 2, green by both.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t blue_exp = 0;
static int32_t green_exp = 0;
static int32_t yellow_exp = 0;

static const var_registration owned[] = {
    {"blue_exp", &blue_exp},
    {"green_exp", &green_exp},
    {"yellow_exp", &yellow_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR engine1_pressure = {TOKEN_ENGINE1_HYDRAULIC_PRESSURE};  // psi
static MODULE_VAR engine2_pressure = {TOKEN_ENGINE2_HYDRAULIC_PRESSURE};  // psi

static MODULE_VAR* const tokens[] = {&engine1_pressure, &engine2_pressure};

static gauge_state state;
static sound_binding sound;  // loaded and freed; nothing is played

// A system with one engine pump needs more than 500 psi; green, fed by both, more than 1000
// from the two together.
static const double ONE_PUMP_PRESSURE = 500.0;
static const double TWO_PUMP_PRESSURE = 1000.0;

// Once, at the first draw; later changes of the pressures leave the flags alone.
static void first_draw(void)
{
    const double engine1 = token_value(&engine1_pressure);
    const double engine2 = token_value(&engine2_pressure);
    green_exp = engine1 + engine2 > TWO_PUMP_PRESSURE;
    blue_exp = engine1 > ONE_PUMP_PRESSURE;
    yellow_exp = engine2 > ONE_PUMP_PRESSURE;
}

// ----- Element tree and mouse: a static background, an empty mouse list -----------------------

enum : ID { BMP_BACKGROUND = 0x8700 };

static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0});
static constinit auto elements_list = element_list({{&background.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 10, 10),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def hydraulics_state = {
    .state = &state,
    .owned = table(owned),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(hydraulics_state, "hydraulics_state", elements_list, mouse_areas);
