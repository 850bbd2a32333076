// flap_slat_indicator: the flap and slat position indicator of the centre instrument panel. A
// vertical flap tape (marks 0, 8, 15, 25), a slat tape (0, 16, 25), a limit-speed pointer beside
// the flap tape, and four lights: CONFIG, KRUG (the leading-edge Krueger flaps), SPEED BRAKE and
// ASYM. It sounds the overspeed clacker above the limit of the extended slats or flaps, and owns
// config_flaps_exp, which tells the master warning panel that the aircraft is set for take-off
// thrust in a wrong configuration. Without power it goes on moving and showing, only dark.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Owned named variable -------------------------------------------------------------------

static int32_t config_flaps_exp = 0;

static const var_registration owned[] = {
    {"config_flaps_exp", &config_flaps_exp},
};

// ----- Bound named variables of the systems core ----------------------------------------------

static MODULE_VAR test_lights_exp, instr_lights;

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR airspeed = {TOKEN_INDICATED_AIRSPEED};  // knots
static MODULE_VAR spoilers_armed = {TOKEN_SPOILERS_ARMED};
static MODULE_VAR left_spoiler = {TOKEN_LEFT_SPOILER};
static MODULE_VAR right_spoiler = {TOKEN_RIGHT_SPOILER};
static MODULE_VAR flaps_handle = {TOKEN_FLAPS_HANDLE};        // 0..16383
static MODULE_VAR flap_deflection = {TOKEN_FLAP_DEFLECTION};  // 0..16383
static MODULE_VAR engine1_n1 = {TOKEN_ENGINE1_N1};
static MODULE_VAR engine2_n1 = {TOKEN_ENGINE2_N1};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR flap_angle = {TOKEN_FLAP_ANGLE};  // degrees

static MODULE_VAR* const tokens[] = {&on_ground,    &airspeed,        &spoilers_armed, &left_spoiler,
                                     &right_spoiler, &flaps_handle,   &flap_deflection, &engine1_n1,
                                     &engine2_n1,   &power_available, &flap_angle};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;
static int32_t smoothed_handle = 0;  // follows the flap handle 76 an update
static int32_t flap_value = 0;       // the flap angle, whole degrees, 0..22
static int32_t slat_value = 0;       // 0..8191
static int32_t krug_value = 0;
static int32_t speed_brake_value = 0;
static int32_t flap_config = 0;         // take-off thrust with the flaps wrong
static int32_t speed_brake_config = 0;  // take-off thrust with the spoilers out
static const int32_t asym_value = 0;    // the ASYM light shows only the lamp test
static float engine1_n1_scaled = 0.0f;  // N1 x 1.1
static float engine2_n1_scaled = 0.0f;
static int32_t overspeed = 0;
static bool lit = false;

static const double HANDLE_BAND = 75.0;
static const int32_t HANDLE_STEP = 76;
static const int32_t FLAP_VALUE_TOP = 22;
// Take-off thrust: N1 x 1.1 above 97, about 88.2 percent.
static const double N1_SCALE = 1.1;
static const double TAKE_OFF_N1_SCALED = 97.0;
static const double FLAPS_BEYOND_TAKE_OFF = 9000.0;
// The handle's first lever step, over which the slats run out; the last, where they run to full.
static const int32_t SLATS_OUT_HANDLE = 4096;
static const int32_t SLATS_FULL_FROM_HANDLE = 12289;
static const int32_t SLATS_FULL_OFFSET = 8192;
// The limit-speed pointer moves one division per lever step beyond the first.
static const double LIMIT_POINTER_ORIGIN = 4096.0;
// Below this the Krueger flaps count as stowed.
static const int32_t KRUG_RETRACTED_BELOW = 75;

static const char CLACKER_WAV[] = "QZ_JX20_CLACKER.wav";
static const char CLACKER_ID[] = "1";

static bool take_off_thrust(void)
{
    return engine2_n1_scaled > TAKE_OFF_N1_SCALED || engine1_n1_scaled > TAKE_OFF_N1_SCALED;
}

// ----- Update, one step a function, in order --------------------------------------------------

// The conditions as the lights worked them out at the last draw.
static void configuration_flag(void) { config_flaps_exp = speed_brake_config + flap_config > 0; }

// Inside the band of 75 on either side of the handle it holds.
static void smooth_handle(void)
{
    const double handle = token_value(&flaps_handle);
    if (handle - HANDLE_BAND > smoothed_handle)
        smoothed_handle += HANDLE_STEP;
    if (handle + HANDLE_BAND < smoothed_handle)
        smoothed_handle -= HANDLE_STEP;
}

static void scaled_n1(void)
{
    engine1_n1_scaled = narrow_to_float(token_value(&engine1_n1) * N1_SCALE);
    engine2_n1_scaled = narrow_to_float(token_value(&engine2_n1) * N1_SCALE);
}

// The limits of the extended slats (250 kt) and flaps (215, 200, 180 kt).
static void overspeed_clacker(void)
{
    const double ias = token_value(&airspeed);
    overspeed = 0;
    if ((slat_value > 0 && ias > 250.0) || (flap_value > 0 && ias > 215.0) || (flap_value > 10 && ias > 200.0) ||
        (flap_value > 20 && ias > 180.0))
        overspeed = 1;
    if (overspeed == 1)
        sound_play(&sound, CLACKER_WAV, CLACKER_ID, 1);
    else
        sound_stop(&sound, CLACKER_ID);
}

static void update(void)
{
    configuration_flag();
    smooth_handle();
    scaled_n1();
    overspeed_clacker();
    lit = lit_state(token_value(&power_available), var_get(&instr_lights));
}

// The core rewrites the lamp test and the lighting at its next update.
static void first_draw(void)
{
    smoothed_handle = flap_value = slat_value = krug_value = speed_brake_value = 0;
    flap_config = speed_brake_config = overspeed = 0;
    engine1_n1_scaled = engine2_n1_scaled = 0.0f;
    lit = false;
    config_flaps_exp = 0;
    var_put(&test_lights_exp, 0);
    var_put(&instr_lights, 0);
}

// ----- Element callbacks, in the order of the chain -------------------------------------------

static double PANEL_CALL face_cb(ELEMENT_HEADER* e) { return light(e, lit); }

// Whole degrees toward zero, NaN as 0, within the tape.
static void flap_value_from_angle(void)
{
    flap_value = clamp_to(trunc_to_int32(token_value(&flap_angle)), 0, FLAP_VALUE_TOP);
}

static double PANEL_CALL flap_tape_x_cb(ELEMENT_HEADER* e)
{
    flap_value_from_angle();
    return own_source(e, AXIS_X);
}

static double PANEL_CALL flap_tape_y_cb(ELEMENT_HEADER* e)
{
    flap_value_from_angle();
    set_lit(e, lit);
    return flap_value;
}

// The slats run out over the first lever step, hold through the middle positions, and run to
// full over the last step (the smoothed handle, a multiple of 76, never stands at 12289).
static void slat_value_from_handle(void)
{
    const int32_t h = smoothed_handle;
    if (h <= SLATS_OUT_HANDLE)
        slat_value = h;
    else if (h < SLATS_FULL_FROM_HANDLE)
        slat_value = SLATS_OUT_HANDLE;
    else if (h > SLATS_FULL_FROM_HANDLE)
        slat_value = h - SLATS_FULL_OFFSET;
}

static double PANEL_CALL slat_tape_x_cb(ELEMENT_HEADER* e)
{
    slat_value_from_handle();
    return own_source(e, AXIS_X);
}

static double PANEL_CALL slat_tape_y_cb(ELEMENT_HEADER* e)
{
    slat_value_from_handle();
    set_lit(e, lit);
    return slat_value;
}

static double PANEL_CALL limit_pointer_x_cb(ELEMENT_HEADER* e) { return own_source(e, AXIS_X); }

static double PANEL_CALL limit_pointer_y_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    const double beyond = token_value(&flaps_handle) - LIMIT_POINTER_ORIGIN;
    return beyond > 0.0 ? beyond : 0.0;
}

// A light's frame is its value, or 1 in the lamp test, with or without power; only its
// brightness follows the lit state.
static double indicator_light(ELEMENT_HEADER* e, int32_t value)
{
    set_lit(e, lit);
    return annunciator(value == 1, lamp_test(&test_lights_exp)) ? 1.0 : 0.0;
}

// Take-off thrust on the ground with the flap handle up or the flaps beyond 9000.
static double PANEL_CALL config_cb(ELEMENT_HEADER* e)
{
    const bool flaps_wrong = token_value(&flaps_handle) == 0.0 || token_value(&flap_deflection) > FLAPS_BEYOND_TAKE_OFF;
    flap_config = take_off_thrust() && flaps_wrong && token_value(&on_ground) == 1.0;
    return indicator_light(e, flap_config);
}

// KRUG blinks every 500 units while the leading edge travels through the first 3000 of the
// handle's range and burns steadily beyond; on a bound it keeps its state.
static void krueger_flaps(void)
{
    const int32_t h = smoothed_handle;
    if (h > 0 && h < 500)
        krug_value = 1;
    if (h > 500 && h < 1000)
        krug_value = 0;
    if (h > 1000 && h < 1500)
        krug_value = 1;
    if (h > 1500 && h < 2000)
        krug_value = 0;
    if (h > 2000 && h < 2500)
        krug_value = 1;
    if (h > 2500 && h < 3000)
        krug_value = 0;
    if (h > 3000)
        krug_value = 1;
    if (h < KRUG_RETRACTED_BELOW)
        krug_value = 0;
}

static double PANEL_CALL krug_cb(ELEMENT_HEADER* e)
{
    krueger_flaps();
    return indicator_light(e, krug_value);
}

// Both spoilers out; at take-off thrust on the ground, not armed, a wrong configuration too.
static double PANEL_CALL speed_brake_cb(ELEMENT_HEADER* e)
{
    const bool both_out = token_value(&left_spoiler) > 0.0 && token_value(&right_spoiler) > 0.0;
    speed_brake_value = both_out;
    speed_brake_config =
        take_off_thrust() && token_value(&spoilers_armed) == 0.0 && both_out && token_value(&on_ground) == 1.0;
    return indicator_light(e, speed_brake_value);
}

static double PANEL_CALL asym_cb(ELEMENT_HEADER* e) { return indicator_light(e, asym_value); }

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_FACE = 0x8100,
    BMP_FLAP_TAPE = 0x8110,
    BMP_SLAT_TAPE = 0x8120,
    BMP_LIMIT_POINTER = 0x8130,
    BMP_LIGHT = 0x8140,  // + its place among the four lights
};

// The pointer moves this many pixels per handle unit beyond the first lever step.
static const double LIMIT_POINTER_PIXELS_PER_UNIT = 0.00953125;

static ELEMENT_ICON asym = icon_element(BMP_LIGHT + 2 * 3, {120, 150}, 2, asym_cb);
static constinit auto speed_brake_children = element_list({{&asym.header, "ASYM"}});
static ELEMENT_ICON speed_brake = icon_element(BMP_LIGHT + 2 * 2, {80, 150}, 2, speed_brake_cb, speed_brake_children.items);
static constinit auto krug_children = element_list({{&speed_brake.header, "SPEED BRAKE"}});
static ELEMENT_ICON krug = icon_element(BMP_LIGHT + 2 * 1, {40, 150}, 2, krug_cb, krug_children.items);
static constinit auto config_children = element_list({{&krug.header, "KRUG"}});
static ELEMENT_ICON config = icon_element(BMP_LIGHT + 2 * 0, {0, 150}, 2, config_cb, config_children.items);
static constinit auto limit_pointer_children = element_list({{&config.header, "CONFIG"}});
static ELEMENT_SLIDER limit_pointer =
    with_axes(slider_element(BMP_LIMIT_POINTER, {30, 10}, limit_pointer_x_cb, limit_pointer_y_cb,
                             limit_pointer_children.items),
              0, 0.0, 0, LIMIT_POINTER_PIXELS_PER_UNIT);
static constinit auto slat_tape_children = element_list({{&limit_pointer.header, "limit-speed pointer"}});
static ELEMENT_MOVING_IMAGE slat_tape = moving_image(BMP_SLAT_TAPE, {90, 10}, slat_tape_x_cb, 0.0, 0.0,
                                                     slat_tape_y_cb, 8192.0, 0.0, slat_tape_children.items);
static constinit auto flap_tape_children = element_list({{&slat_tape.header, "slat tape"}});
static ELEMENT_MOVING_IMAGE flap_tape = moving_image(BMP_FLAP_TAPE, {50, 10}, flap_tape_x_cb, 0.0, 0.0,
                                                     flap_tape_y_cb, 23.0, 0.0, flap_tape_children.items);
static constinit auto face_children = element_list({{&flap_tape.header, "flap tape"}});
static ELEMENT_ICON face = icon_element(BMP_FACE, {0, 0}, 2, face_cb, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "indicator face"}});

MODULE_LABELS = {
    label_table(speed_brake_children),
    label_table(krug_children),
    label_table(config_children),
    label_table(limit_pointer_children),
    label_table(slat_tape_children),
    label_table(flap_tape_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

static constinit auto mouse_areas = mouse_list({mouse_end()});

// ----- The gauge ------------------------------------------------------------------------------

// The clacker is not stopped at pre-kill: a whole panel's unload stops it through the modules
// that call TerminateSounds.
static const gauge_def flap_slat = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(flap_slat, "flap_slat_indicator", elements_list, mouse_areas);
