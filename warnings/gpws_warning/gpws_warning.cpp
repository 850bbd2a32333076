// gpws_warning: the ground proximity warning computer with its red PULL UP light. Every draw it
// works out four envelopes from the radio height, the vertical speed, the terrain closure rate,
// the flaps and the gear: sink rate, terrain closure, height loss after take-off or go-around,
// and too low with gear or flaps up. While any holds, PULL UP lights and its voice loops. The
// GPWS mode switch inhibits the last envelope (FLAP OVRD) or silences the computer (OFF); radio
// system 1 supplies it.
//
// The PULL UP loop is not stopped when the computer is unloaded: it keeps sounding until a module
// that ends every sound (TerminateSounds, the GPWS mode switch) is unloaded with the panel.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/conversions.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR gpws_exp;  // 2 NORM, 1 FLAP OVRD (mode 4 inhibited), 0 OFF
static MODULE_VAR rad1_exp;  // radio system 1 supplied

static const var_binding bound[] = {
    {"gpws_exp", &gpws_exp},
    {"rad1_exp", &rad1_exp},
};

enum : int32_t { GPWS_OFF = 0, GPWS_FLAP_OVRD = 1 };

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};
static MODULE_VAR vertical_speed = {TOKEN_VERTICAL_SPEED};
static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR flaps = {TOKEN_FLAP_DEFLECTION};
static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};
static MODULE_VAR left_gear = {TOKEN_LEFT_GEAR_EXTENSION};
static MODULE_VAR nose_gear = {TOKEN_NOSE_GEAR_EXTENSION};

static MODULE_VAR* const tokens[] = {&radio_height, &vertical_speed, &tick, &flaps,
                                     &gear_handle,  &left_gear,      &nose_gear};

// ----- Envelope figures -----------------------------------------------------------------------

// The closure rate is sampled every 9 ticks (half a second): feet per half second x 2 x 60.
static const double SAMPLE_TICKS = 9.0;
static const double SAMPLES_PER_MINUTE = 2.0 * 60.0;
static const double SECONDS_PER_MINUTE = 60.0;
static const double FLAPS_HALF = 8192.0;      // flaps at less than half: token below 8193
static const double GEAR_EXTENDED = 16000.0;  // a leg above it is down

static const char PULL_UP_WAV[] = "QZ_JX20_pull_up.wav";
static const char PULL_UP_ID[] = "11";
enum : int32_t { PLAY_LOOPED = 1 };

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static float height;          // radio height, feet
static int32_t whole_tick;
static float closure_rate;    // change of radio height, feet per minute (negative closing)
static float sampled_height;  // the radio height at the last sample
static float sink_ratio;      // mode 1: the excess descent rate, then its ratio to the span
static float sink_span;       // mode 1: the height above the envelope's floor
static float previous_height;  // mode 3
static float height_loss;
static float climb_reference;
static int32_t climb_latch;
enum mode_id { MODE_SINK_RATE, MODE_TERRAIN_CLOSURE, MODE_HEIGHT_LOSS, MODE_TOO_LOW, MODE_COUNT };
static int32_t mode_flags[MODE_COUNT];

static void first_draw(void)
{
    height = closure_rate = sampled_height = 0.0f;
    whole_tick = 0;
    sink_ratio = sink_span = 0.0f;
    previous_height = height_loss = climb_reference = 0.0f;
    climb_latch = 0;
    for (int32_t& flag : mode_flags)
        flag = 0;
    var_put(&gpws_exp, 0);
    var_put(&rad1_exp, 0);
}

// ----- Update ---------------------------------------------------------------------------------

static void closure_sample(void)
{
    whole_tick = trunc_to_int32(token_value(&tick));
    if (fmod(whole_tick, SAMPLE_TICKS) != 0.0)
        return;
    closure_rate = narrow_to_float((height - sampled_height) * SAMPLES_PER_MINUTE);
    sampled_height = height;
}

static void update(void)
{
    height = narrow_to_float(feet_from_metres(token_value(&radio_height)));
    closure_sample();
}

// ----- The envelopes --------------------------------------------------------------------------

// A ratio rule: a zero divisor never makes it hold.
static bool ratio_above(double numerator, double divisor, double limit)
{
    return divisor != 0.0 && numerator / divisor > limit;
}

// Feet per minute, positive descending.
static double descent_rate(void) { return -SECONDS_PER_MINUTE * token_value(&vertical_speed); }
static bool descending(void) { return token_value(&vertical_speed) < 0.0; }
static bool flaps_less_than_half(void) { return token_value(&flaps) < FLAPS_HALF + 1.0; }
static bool radio_supplied(void) { return var_get(&rad1_exp) != 0; }

static int32_t sink_rate(void)
{
    const double h = height, d = descent_rate();
    if (strictly_between(h, 50, 1180))
        sink_ratio = narrow_to_float(d - 1345);
    if (strictly_between(h, 1180, 2451))
        sink_ratio = narrow_to_float(d - 2360);
    if (strictly_between(h, 50, 1181))
        sink_span = narrow_to_float(h - 50);
    if (strictly_between(h, 1180, 2451))
        sink_span = narrow_to_float(h - 1180);
    // Before the radio height has first been above 50 ft the span is 0: the ratio stays.
    if (sink_span != 0.0f)
        sink_ratio = narrow_to_float((double)sink_ratio / sink_span);
    return (strictly_between(h, 50, 1181) && sink_ratio > 0.9 && descending()) || (strictly_between(h, 1180, 2451) && sink_ratio > 2.0);
}

static int32_t terrain_closure(void)
{
    const double h = height, closing = -(double)closure_rate;
    const double flaps_token = token_value(&flaps);
    return (strictly_between(h, 50, 801) && closing - 2063 > 1.267 && flaps_token > FLAPS_HALF) ||
           (strictly_between(h, 800, 1501) && ratio_above(closing - 2063, h - 50, 1.267) && flaps_less_than_half()) ||
           (strictly_between(h, 1500, 1801) && ratio_above(closing - 3900, h - 1500, 7.0) && flaps_less_than_half());
}

// The climb after take-off or go-around sets the reference; a loss of more than a tenth of the
// height above 100 ft (less 15 ft) with flaps and gear up is a warning.
static int32_t height_loss_after_climb(void)
{
    const double h = height;
    height_loss = narrow_to_float((double)previous_height - h);
    if (height_loss > 0.0f)
        climb_latch = 0;
    if (climb_latch == 0 && height_loss < 0.0f) {
        climb_reference = height;
        climb_latch = 1;
    }
    const int32_t holds = flaps_less_than_half() && token_value(&gear_handle) == 0.0 && strictly_between(h, 100, 701) &&
                          ratio_above(-(h - climb_reference + 15), h - 100, 0.1);
    previous_height = height;
    return holds;
}

static int32_t too_low(void)
{
    const double h = height;
    const bool holds = (strictly_between(h, 50, 501) && token_value(&left_gear) == 0.0 && descending()) ||
                       (flaps_less_than_half() && token_value(&left_gear) > GEAR_EXTENDED && descending() &&
                        strictly_between(h, 50, 201)) ||
                       (flaps_less_than_half() && token_value(&nose_gear) > GEAR_EXTENDED && strictly_between(h, 200, 501) &&
                        ratio_above(h - 200, descent_rate() - 600, 0.352));
    return holds && !var_is(&gpws_exp, GPWS_FLAP_OVRD);
}

// ----- Element callbacks ----------------------------------------------------------------------

// Each carrier computes its envelope and shows nothing.
template <mode_id mode, int32_t (*envelope)(void)>
static double PANEL_CALL mode_carrier(ELEMENT_HEADER*)
{
    mode_flags[mode] = 0;
    mode_flags[mode] = envelope();
    if (!radio_supplied())
        mode_flags[mode] = 0;
    return 0.0;
}

// Drawn before the carriers: it shows the envelopes of the previous draw.
static double PANEL_CALL pull_up_light(ELEMENT_HEADER* e)
{
    int32_t holding = 0;
    for (int32_t flag : mode_flags)
        holding += flag;
    const bool on = holding >= 1 && radio_supplied() && var_get(&gpws_exp) != GPWS_OFF;
    if (on)
        sound_play(&sound, PULL_UP_WAV, PULL_UP_ID, PLAY_LOOPED);
    else
        sound_stop(&sound, PULL_UP_ID);
    return light(e, on);
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID { BMP_PANEL = 0xB700, BMP_PULL_UP = 0xB702, BMP_CARRIER = 0xB704 };

static ELEMENT_ICON too_low_carrier =
    icon_element(BMP_CARRIER, {0, 0}, 2, mode_carrier<MODE_TOO_LOW, too_low>);
static constinit auto height_loss_children = element_list({{&too_low_carrier.header, "gpws mode 4"}});
static ELEMENT_ICON height_loss_carrier = icon_element(
    BMP_CARRIER, {0, 0}, 2, mode_carrier<MODE_HEIGHT_LOSS, height_loss_after_climb>, height_loss_children.items);
static constinit auto terrain_closure_children = element_list({{&height_loss_carrier.header, "gpws mode 3"}});
static ELEMENT_ICON terrain_closure_carrier = icon_element(
    BMP_CARRIER, {0, 0}, 2, mode_carrier<MODE_TERRAIN_CLOSURE, terrain_closure>, terrain_closure_children.items);
static constinit auto sink_rate_children = element_list({{&terrain_closure_carrier.header, "gpws mode 2"}});
static ELEMENT_ICON sink_rate_carrier =
    icon_element(BMP_CARRIER, {0, 0}, 2, mode_carrier<MODE_SINK_RATE, sink_rate>, sink_rate_children.items);
static constinit auto pull_up_children = element_list({{&sink_rate_carrier.header, "gpws mode 1"}});
static ELEMENT_ICON pull_up = icon_element(BMP_PULL_UP, {10, 10}, 2, pull_up_light, pull_up_children.items);
static constinit auto panel_children = element_list({{&pull_up.header, "PULL UP"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 40),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(panel_children),
    label_table(pull_up_children),
    label_table(sink_rate_children),
    label_table(terrain_closure_children),
    label_table(height_loss_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def gpws = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(gpws, "gpws_warning", elements_list, mouse_areas);
