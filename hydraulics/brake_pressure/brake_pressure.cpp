// brake_pressure: the dual-needle brake pressure indicator, left needle on the left arc, right
// needle on the right arc, both at zero at the bottom. A set parking brake shows its pressure on
// both needles; with both engines below 15 percent N1 and yellow pressure available (the
// alternate brakes) the needles show the pedal applications; otherwise both rest at the bottom.
// It takes the sound module with TerminateSounds and plays nothing.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables of the systems core ----------------------------------------------

static MODULE_VAR yellow_accu_exp;  // yellow system pressure, psi
static MODULE_VAR instr_lights;

static const var_binding bound[] = {
    {"yellow_accu_exp", &yellow_accu_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR left_brake = {TOKEN_LEFT_BRAKE};        // 0..32767
static MODULE_VAR right_brake = {TOKEN_RIGHT_BRAKE};      // 0..32767
static MODULE_VAR parking_brake = {TOKEN_PARKING_BRAKE};  // above 1 while set, same scale
static MODULE_VAR engine1_n1 = {TOKEN_ENGINE1_N1};
static MODULE_VAR engine2_n1 = {TOKEN_ENGINE2_N1};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&left_brake, &right_brake, &parking_brake,
                                     &engine1_n1, &engine2_n1, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // taken with TerminateSounds; nothing is played
static bool lit = false;     // the display's lit state

static void update(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

// The core rewrites the lighting at its next update.
static void first_draw(void)
{
    var_put(&instr_lights, 0);
    lit = false;
}

// ----- Needles --------------------------------------------------------------------------------

static const double PARKING_BRAKE_SET_ABOVE = 1.0;
static const double ALTERNATE_BRAKES_N1_BELOW = 15.0;
static const int32_t ALTERNATE_BRAKES_PSI_ABOVE = 5;
// The right needle's scale runs the other way: 32768 at the bottom.
static const double RIGHT_SCALE_BOTTOM = 32768.0;

static bool alternate_brakes(void)
{
    return token_value(&engine1_n1) < ALTERNATE_BRAKES_N1_BELOW && token_value(&engine2_n1) < ALTERNATE_BRAKES_N1_BELOW &&
           var_get(&yellow_accu_exp) > ALTERNATE_BRAKES_PSI_ABOVE;
}

// The pressure one side shows: the parking brake's when set, else that pedal's on the alternate
// brakes, else none. A pedal or brake that is no number shows none.
static double brake_shown(const MODULE_VAR* pedal)
{
    const double parking = token_value(&parking_brake);
    if (parking > PARKING_BRAKE_SET_ABOVE)
        return finite_or_zero(parking);
    if (alternate_brakes())
        return finite_or_zero(token_value(pedal));
    return 0.0;
}

static double PANEL_CALL left_needle_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return brake_shown(&left_brake);
}

static double PANEL_CALL right_needle_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return RIGHT_SCALE_BOTTOM - brake_shown(&right_brake);
}

static double PANEL_CALL face_cb(ELEMENT_HEADER* e) { return light(e, lit); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8B00,
    BMP_FACE = 0x8B10,
    BMP_NEEDLE = 0x8B20,
};

static NONLINEARITY right_points[] = {
    {{50, 10}, 0.0, 0},      // top
    {{90, 50}, 16384.0, 0},  // right
    {{50, 90}, 32768.0, 0},  // bottom
};

static NONLINEARITY left_points[] = {
    {{50, 90}, 0.0, 0},      // bottom
    {{10, 50}, 16384.0, 0},  // left
    {{50, 10}, 32768.0, 0},  // top
};

static ELEMENT_NEEDLE left_needle = calibrated(needle_element(BMP_NEEDLE, {50, 50}, left_needle_cb), left_points);
static constinit auto right_needle_children = element_list({{&left_needle.header, "left needle"}});
static ELEMENT_NEEDLE right_needle =
    calibrated(needle_element(BMP_NEEDLE, {50, 50}, right_needle_cb, right_needle_children.items), right_points);
static constinit auto face_children = element_list({{&right_needle.header, "right needle"}});
static ELEMENT_ICON face = icon_element(BMP_FACE, {0, 0}, 2, face_cb, face_children.items);
static constinit auto background_children = element_list({{&face.header, "brake pressure dial"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(right_needle_children),
    label_table(face_children),
    label_table(background_children),
    {},
};

static constinit auto mouse_areas = mouse_list({mouse_end()});

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def brake_pressure_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(brake_pressure_gauge, "brake_pressure", elements_list, mouse_areas);
