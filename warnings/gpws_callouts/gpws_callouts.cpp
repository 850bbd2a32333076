// gpws_callouts: the voice callouts of the radio height on the way down (500, 100, 50, 40, 30, 20
// and 10 ft), the minimums callout at the decision height, the looped bank-angle alert close to
// the ground, and the amber BELOW G/S light with its looped glide-slope alert. Each callout is
// heard once per descent; a climb re-arms them.
//
// The bank-angle and glide-slope loops are not stopped when the module is unloaded: they keep
// sounding until a module that ends every sound (the GPWS mode switch) is unloaded with the panel.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/conversions.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp, dh_exp, gpws_exp, rad1_exp, gs_active;

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
    {"dh_exp", &dh_exp},        // decision height, feet
    {"gpws_exp", &gpws_exp},    // 0 OFF silences the glide-slope alert and its light
    {"rad1_exp", &rad1_exp},    // radio system 1 supplied
    {"gs_active", &gs_active},  // glide slope captured
};

static MODULE_VAR* const cleared_at_first_draw[] = {&test_lights_exp, &dh_exp, &gpws_exp, &rad1_exp, &gs_active};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};
static MODULE_VAR bank_angle = {TOKEN_BANK_ANGLE};
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};
static MODULE_VAR glide_slope = {TOKEN_GLIDE_SLOPE_DEVIATION};

static MODULE_VAR* const tokens[] = {&radio_height, &bank_angle, &vertical_speed, &glide_slope};

// ----- Callouts and alerts --------------------------------------------------------------------

struct height_callout {
    double feet;
    const char* wav;
};

static const height_callout callouts[] = {
    {500, "QZ_JX20_500.wav"}, {100, "QZ_JX20_100.wav"}, {50, "QZ_JX20_50.wav"}, {40, "QZ_JX20_40.wav"},
    {30, "QZ_JX20_30.wav"},   {20, "QZ_JX20_20.wav"},   {10, "QZ_JX20_10.wav"},
};
enum { CALLOUT_COUNT = TABLE_COUNT(callouts) };

static const double CALLOUT_WINDOW = 1.0;     // heard within 1 ft either side, tested once a draw
static const double BANK_ALERT_BELOW = 101.0;  // feet
static const double BANK_LIMIT = 30.0;         // degrees either way
static const double BELOW_GLIDE_SLOPE = -45.0;
static const double GLIDE_SLOPE_ALERT_ABOVE = 70.0;  // metres of radio height

static const char CALLOUT_ID[] = "";
static const char MINIMUMS_WAV[] = "QZ_JX20_MIN.wav";
static const char BANK_WAV[] = "QZ_JX20_BNKANG.wav";
static const char BANK_ID[] = "2";
static const char GLIDE_SLOPE_WAV[] = "QZ_JX20_GS.wav";
static const char GLIDE_SLOPE_ID[] = "13";
enum : int32_t { PLAY_ONCE = 0, PLAY_LOOPED = 1 };
enum : int32_t { GPWS_OFF = 0 };

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static float height;  // radio height, feet
static int32_t callout_said[CALLOUT_COUNT];
static int32_t minimums_said;
static int32_t below_glide_slope;

static void rearm_callouts(void)
{
    for (int32_t& said : callout_said)
        said = 0;
    minimums_said = 0;
}

static void first_draw(void)
{
    height = 0.0f;
    rearm_callouts();
    below_glide_slope = 0;
    var_put_all(cleared_at_first_draw, 0);
}

// ----- Update ---------------------------------------------------------------------------------

static bool descending(void) { return token_value(&vertical_speed) < 0.0; }
static bool radio_supplied(void) { return var_is(&rad1_exp, 1); }

static void update(void)
{
    height = narrow_to_float(feet_from_metres(token_value(&radio_height)));
    if (token_value(&vertical_speed) > 0.0)
        rearm_callouts();
}

// ----- Carriers: each runs one alert and shows nothing ----------------------------------------

// Said once while descending through its window.
static void call_out(const char* wav, double low, double high, int32_t* said)
{
    if (low < height && height < high && descending() && *said == 0 && radio_supplied()) {
        sound_play(&sound, wav, CALLOUT_ID, PLAY_ONCE);
        *said = 1;
    }
}

static double PANEL_CALL height_callouts(ELEMENT_HEADER*)
{
    for (int i = 0; i < CALLOUT_COUNT; ++i)
        call_out(callouts[i].wav, callouts[i].feet - CALLOUT_WINDOW, callouts[i].feet + CALLOUT_WINDOW,
                 &callout_said[i]);
    return 0.0;
}

static double PANEL_CALL bank_angle_alert(ELEMENT_HEADER*)
{
    const double bank = token_value(&bank_angle);
    if (height < BANK_ALERT_BELOW && (bank > BANK_LIMIT || bank < -BANK_LIMIT) && radio_supplied())
        sound_play(&sound, BANK_WAV, BANK_ID, PLAY_LOOPED);
    else
        sound_stop(&sound, BANK_ID);
    return 0.0;
}

// The window's bounds are 32-bit integers taken as unsigned: with no decision height set (0) the
// lower bound is 4294967295 and minimums is never called.
static double PANEL_CALL minimums_callout(ELEMENT_HEADER*)
{
    const int64_t decision_height = var_get(&dh_exp);
    const uint32_t low = (uint32_t)(decision_height - 1);
    const uint32_t high = (uint32_t)(decision_height + 1);
    call_out(MINIMUMS_WAV, low, high, &minimums_said);
    return 0.0;
}

static double PANEL_CALL glide_slope_test(ELEMENT_HEADER*)
{
    below_glide_slope = radio_supplied() && token_value(&glide_slope) < BELOW_GLIDE_SLOPE && var_is(&gs_active, 1) &&
                        token_value(&radio_height) > GLIDE_SLOPE_ALERT_ABOVE;
    return 0.0;
}

// Drawn before the carriers, so with the flag of the previous draw. The lamp test lights it
// whatever the switch and the supply, but the alert sounds only for a real deviation on a
// supplied, switched-on computer.
static double PANEL_CALL below_glide_slope_light(ELEMENT_HEADER* e)
{
    const bool test = lamp_test(&test_lights_exp);
    const bool alerting = below_glide_slope == 1 && var_get(&rad1_exp) != 0 && var_get(&gpws_exp) != GPWS_OFF;
    if (alerting)
        sound_play(&sound, GLIDE_SLOPE_WAV, GLIDE_SLOPE_ID, PLAY_LOOPED);
    else
        sound_stop(&sound, GLIDE_SLOPE_ID);
    return light(e, alerting || test);
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID { BMP_PANEL = 0xB710, BMP_BELOW_GS = 0xB712, BMP_CARRIER = 0xB714 };

static ELEMENT_ICON glide_slope_carrier = icon_element(BMP_CARRIER, {0, 0}, 2, glide_slope_test);
static constinit auto minimums_children = element_list({{&glide_slope_carrier.header, "below-glide-slope test"}});
static ELEMENT_ICON minimums_carrier = icon_element(BMP_CARRIER, {0, 0}, 2, minimums_callout, minimums_children.items);
static constinit auto bank_children = element_list({{&minimums_carrier.header, "minimums callout"}});
static ELEMENT_ICON bank_carrier = icon_element(BMP_CARRIER, {0, 0}, 2, bank_angle_alert, bank_children.items);
static constinit auto callouts_children = element_list({{&bank_carrier.header, "bank-angle alert"}});
static ELEMENT_ICON callouts_carrier = icon_element(BMP_CARRIER, {0, 0}, 2, height_callouts, callouts_children.items);
static constinit auto light_children = element_list({{&callouts_carrier.header, "height callouts"}});
static ELEMENT_ICON below_gs_light =
    icon_element(BMP_BELOW_GS, {10, 10}, 2, below_glide_slope_light, light_children.items);
static constinit auto panel_children = element_list({{&below_gs_light.header, "BELOW G/S"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 40),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(panel_children),
    label_table(light_children),
    label_table(callouts_children),
    label_table(bank_children),
    label_table(minimums_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def callouts_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(callouts_gauge, "gpws_callouts", elements_list, mouse_areas);
