// The beam deviation warning of the LAND mode: lit while the localizer or the glide slope is
// more than 60 units off centre, and while the approach light forces it on.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t beam_exp = 0;  // forced on by the approach light

static const var_registration owned[] = {
    {"beam_exp", &beam_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR land_exp;         // the warning belongs to LAND
static MODULE_VAR test_lights_exp;  // lamp test

static const var_binding bound[] = {
    {"land_exp", &land_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR localizer_deviation = {TOKEN_LOCALIZER_DEVIATION};      // -127..127
static MODULE_VAR glide_slope_deviation = {TOKEN_GLIDE_SLOPE_DEVIATION};  // -127..127

static MODULE_VAR* const tokens[] = {&localizer_deviation, &glide_slope_deviation};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; the light plays nothing

static const double DEVIATION_LIMIT = 60.0;  // units of the -127..127 full scale

static void first_draw(void)
{
    var_put(&land_exp, 0);
    var_put(&test_lights_exp, 0);
    beam_exp = 0;
}

// ----- The light ------------------------------------------------------------------------------

static bool off_beam(const MODULE_VAR* deviation)
{
    const double units = token_value(deviation);
    return units > DEVIATION_LIMIT || units < -DEVIATION_LIMIT;
}

static double PANEL_CALL beam_light_cb(ELEMENT_HEADER* e)
{
    const bool warning =
        var_get(&land_exp) == 1 && (off_beam(&localizer_deviation) || off_beam(&glide_slope_deviation));
    return light(e, warning || lamp_test(&test_lights_exp) || beam_exp == 1);
}

enum : ID { BMP_BEAM_LIGHT = 0x4D00 };

static ELEMENT_ICON beam_light = icon_element(BMP_BEAM_LIGHT, {0, 0}, 2, beam_light_cb);
static constinit auto elements_list = element_list({{&beam_light.header, "beam deviation light"}});

MODULE_LABELS = {
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def beam_deviation_light = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(beam_deviation_light, "beam_deviation_light", elements_list, nullptr);
