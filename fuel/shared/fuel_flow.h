// An engine fuel-flow indicator on the centre instrument panel (legend FF, PPH x 1000): its
// engine's flow on a pointer and a four-drum counter with an OFF flag. Both indicators also run
// the fuel-used totaliser of both engines, each in its own storage, so the totals exist while
// either is loaded. Each indicator's source defines, before including:
//   FLOW_TOKEN             the host token of its engine's fuel flow, pounds per hour
//   FLOW_SOUND_FORM        whether its module loads the sound module
//   FLOW_CLEARS_SIM_PAUSE  1 where the first draw also clears the bridge's pause flag
//   FLOW_GAUGE_NAME        the gauge's name
#pragma once

#include <math.h>
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t fuel_used_left_exp = 0;   // engine 1 fuel used since the first draw, pounds
static int32_t fuel_used_right_exp = 0;  // engine 2, pounds

static const var_registration owned[] = {
    {"fuel_used_left_exp", &fuel_used_left_exp},
    {"fuel_used_right_exp", &fuel_used_right_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR instr_lights;  // instrument lighting
static MODULE_VAR sim_pause;     // the simulation is paused: totalising stops

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
    {"sim_pause", &sim_pause},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR engine1_flow = {TOKEN_ENGINE1_FUEL_FLOW};  // pounds per hour
static MODULE_VAR engine2_flow = {TOKEN_ENGINE2_FUEL_FLOW};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS};

static MODULE_VAR* const tokens[] = {&engine1_flow, &engine2_flow, &power_available, &panel_lights};

// ----- Module state ---------------------------------------------------------------------------

static const double SECONDS_PER_HOUR = 3600.0;
static const double POUNDS_PER_SCALE_UNIT = 1000.0;  // the dial reads thousands of pounds an hour
static const double POINTER_STOP = 27.0;             // the dial's last mark

enum : int32_t { UPDATES_PER_SECOND = 18 };

static gauge_state state;
static sound_binding sound;  // loaded and freed by the ENG 2 indicator; it plays nothing
static update_cycle second = {UPDATES_PER_SECOND, 0};
static float left_sum = 0.0f;  // pounds
static float right_sum = 0.0f;
static float left_rate = 0.0f;  // pounds per second
static float right_rate = 0.0f;
static int32_t lit_flag = 0;

// ----- Per-update logic -----------------------------------------------------------------------

// A flow the host reports as no number adds nothing, so the total is never lost.
static float pounds_per_second(const MODULE_VAR* flow)
{
    return narrow_to_float(finite_or_zero(token_value(flow)) / SECONDS_PER_HOUR);
}

// Once a second both engines' flow is added, unless the simulation stands paused.
static void totalise_fuel_used(void)
{
    count_update(&second);
    if (!cycle_complete(&second))
        return;
    const bool running = var_get(&sim_pause) == 0;
    left_rate = pounds_per_second(&engine1_flow);
    if (running)
        left_sum += left_rate;
    right_rate = pounds_per_second(&engine2_flow);
    if (running)
        right_sum += right_rate;
}

static void publish_fuel_used(void)
{
    fuel_used_left_exp = trunc_to_int32(left_sum);
    fuel_used_right_exp = trunc_to_int32(right_sum);
}

static void lit_state_of_dial(void)
{
    lit_flag = lit_state(token_value(&power_available), var_get(&instr_lights)) ? 1 : 0;
}

static void update(void)
{
    totalise_fuel_used();
    publish_fuel_used();
    lit_state_of_dial();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    send_key_event(EVENT_FUEL_SELECTOR_SET, 1);
    left_sum = right_sum = 0.0f;
    left_rate = right_rate = 0.0f;
    restart_cycle(&second);
    fuel_used_left_exp = fuel_used_right_exp = 0;
    lit_flag = 0;
    var_put(&instr_lights, 0);
    if (FLOW_CLEARS_SIM_PAUSE)
        var_put(&sim_pause, 0);
}

// ----- Element callbacks ----------------------------------------------------------------------

static MODULE_VAR* own_flow(void) { return FLOW_TOKEN == TOKEN_ENGINE1_FUEL_FLOW ? &engine1_flow : &engine2_flow; }

// The flow in thousands of pounds an hour, as the dial and the drums read it.
static double flow_scale_units(void) { return token_value(own_flow()) / POUNDS_PER_SCALE_UNIT; }

static double PANEL_CALL dial_face_cb(ELEMENT_HEADER* e) { return light(e, lit_flag == 1); }

static double PANEL_CALL pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit_flag == 1);
    return at_most(finite_or_zero(flow_scale_units()), POINTER_STOP);
}

template <int place_thousandths, drum_wheel wheel>
static double PANEL_CALL drum_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit_flag == 1);
    return counter_drum(flow_scale_units(), place_thousandths / 1000.0, wheel);
}

// The red flag covers the drums without power.
static double PANEL_CALL off_flag_cb(ELEMENT_HEADER* e)
{
    const double power = token_value(&power_available);
    set_lit(e, token_value(&panel_lights) == 1.0 && power == 1.0);
    return icon_image(e, power);
}

// ----- Element tree (children of the background, in drawing order) ----------------------------

enum : ID {
    BMP_BACKGROUND = 0x7300,
    BMP_DIAL_FACE = 0x7310,
    BMP_POINTER = 0x7320,
    BMP_DRUM_TENS = 0x7330,
    BMP_DRUM_UNITS = 0x7332,
    BMP_DRUM_TENTHS = 0x7334,
    BMP_DRUM_LAST = 0x7336,
    BMP_OFF_FLAG = 0x7340,
};

static NONLINEARITY pointer_points[] = {
    {{20, 80}, 0, 0},
    {{12, 40}, 5, 0},
    {{40, 10}, 10, 0},
    {{80, 30}, 20, 0},
    {{84, 60}, 25, 0},
    {{80, 76}, 27, 0},
};

static ELEMENT_ICON dial_face = icon_element(BMP_DIAL_FACE, {0, 0}, 2, dial_face_cb);
static ELEMENT_NEEDLE pointer = calibrated(needle_element(BMP_POINTER, {50, 50}, pointer_cb), pointer_points);
// thousands of pounds an hour: tens, units, tenths and the rolling hundredths drum
static ELEMENT_MOVING_IMAGE drum_tens = moving_image(BMP_DRUM_TENS, {30, 60}, 0, 0, 0, drum_cb<10000, DRUM_HIGHEST>, 0, 100);
static ELEMENT_MOVING_IMAGE drum_units = moving_image(BMP_DRUM_UNITS, {40, 60}, 0, 0, 0, drum_cb<1000, DRUM_MIDDLE>, 0, 10);
static ELEMENT_MOVING_IMAGE drum_tenths = moving_image(BMP_DRUM_TENTHS, {50, 60}, 0, 0, 0, drum_cb<100, DRUM_MIDDLE>, 0, 1);
static ELEMENT_MOVING_IMAGE drum_last = moving_image(BMP_DRUM_LAST, {60, 60}, 0, 0, 0, drum_cb<10, DRUM_LOWEST>, 0, 0.1);
static ELEMENT_ICON off_flag = icon_element(BMP_OFF_FLAG, {30, 60}, 2, off_flag_cb);

static constinit auto background_children = element_list({
    {&dial_face.header, "dial face"},
    {&pointer.header, "pointer"},
    {&drum_tens.header, "drum ten thousands"},
    {&drum_units.header, "drum thousands"},
    {&drum_tenths.header, "drum hundreds"},
    {&drum_last.header, "drum tens"},
    {&off_flag.header, "OFF flag"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def fuel_flow = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = FLOW_SOUND_FORM,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(fuel_flow, FLOW_GAUGE_NAME, elements_list, nullptr);
