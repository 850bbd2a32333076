// tas_display: the true airspeed readout, four counter drums (thousands, hundreds, tens and units
// of knots) under a red OFF flag. The airspeed is worked out from the ground speed and the wind
// component along the heading, and the readout never shows less than 122 kt, the bottom of its
// scale.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/conversions.h"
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

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR heading = {TOKEN_HEADING_DEGREES};
static MODULE_VAR wind_direction = {TOKEN_WIND_DIRECTION};
static MODULE_VAR ground_speed = {TOKEN_GROUND_SPEED};  // feet per second
static MODULE_VAR wind_speed = {TOKEN_WIND_SPEED};      // knots
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&heading, &wind_direction, &ground_speed, &wind_speed, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // taken each update and stopped at kill; nothing is played

static float true_airspeed = 0.0f;  // knots, as the readout's computer keeps it
static bool lit = false;

static const float LOWEST_SHOWN_KT = 122.0f;
static const double PI_AS_WIRED = 3.1415926;

// ----- Update ---------------------------------------------------------------------------------

static float radians(double degrees) { return (float)(degrees / 180.0 * PI_AS_WIRED); }

// The wind component along the heading added to the ground speed: a head wind (blowing from
// where the nose points) adds to it, a tail wind takes away.
static void airspeed(void)
{
    const float heading_rad = radians(token_value(&heading));
    const float wind_rad = radians(token_value(&wind_direction));
    const float ground_kt = (float)feet_per_second_to_knots(token_value(&ground_speed));
    float tas = (float)(ground_kt + token_value(&wind_speed) * cos(heading_rad - wind_rad));
    // Below the scale, and for a value the host cannot give (NaN), the readout rests at its bottom.
    if (!(tas >= LOWEST_SHOWN_KT))
        tas = LOWEST_SHOWN_KT;
    true_airspeed = tas;
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    airspeed();
    lighting();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL overlay_cb(ELEMENT_HEADER* e) { return light(e, lit); }

template <int place, drum_wheel wheel>
static double PANEL_CALL drum_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return counter_drum(true_airspeed, place, wheel);
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_FACE = 0x5A00,
    BMP_OVERLAY = 0x5A01,
    BMP_DRUM = 0x5A03,
    BMP_OFF_FLAG = 0x5A05,
};

// The OFF flag is drawn last, over the drums: in view (image 0) while the host has no power.
static ELEMENT_ICON off_flag = icon_element(BMP_OFF_FLAG, {10, 10}, 2, source_picture, 0, TOKEN_POWER_AVAILABLE);
static constinit auto units_children = element_list({{&off_flag.header, "OFF flag"}});
static ELEMENT_MOVING_IMAGE units_drum =
    moving_image(BMP_DRUM, {70, 10}, 0, 0, 0, drum_cb<1, DRUM_LOWEST>, 0, 10, units_children.items);
static constinit auto tens_children = element_list({{&units_drum.header, "units drum"}});
static ELEMENT_MOVING_IMAGE tens_drum =
    moving_image(BMP_DRUM, {50, 10}, 0, 0, 0, drum_cb<10, DRUM_MIDDLE>, 0, 100, tens_children.items);
static constinit auto hundreds_children = element_list({{&tens_drum.header, "tens drum"}});
static ELEMENT_MOVING_IMAGE hundreds_drum =
    moving_image(BMP_DRUM, {30, 10}, 0, 0, 0, drum_cb<100, DRUM_MIDDLE>, 0, 1000, hundreds_children.items);
static constinit auto thousands_children = element_list({{&hundreds_drum.header, "hundreds drum"}});
static ELEMENT_MOVING_IMAGE thousands_drum =
    moving_image(BMP_DRUM, {10, 10}, 0, 0, 0, drum_cb<1000, DRUM_HIGHEST>, 0, 10000, thousands_children.items);
static constinit auto overlay_children = element_list({{&thousands_drum.header, "thousands drum"}});
static ELEMENT_ICON overlay = icon_element(BMP_OVERLAY, {0, 0}, 2, overlay_cb, overlay_children.items);
static constinit auto face_children = element_list({{&overlay.header, "lighting overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

MODULE_LABELS = {
    label_table(units_children),
    label_table(tens_children),
    label_table(hundreds_children),
    label_table(thousands_children),
    label_table(overlay_children),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The instrument lighting is off until its owner works it out on the next update.
static void first_draw(void)
{
    true_airspeed = 0.0f;
    lit = false;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def tas_readout = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(tas_readout, "tas_display", elements_list, 0);
