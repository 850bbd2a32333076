// fcpi_display: the flight-control position indicator. A lit face with pointers for the
// elevator (EL), the stabiliser trim (STAB), both spoilers (SP), the rudder and both ailerons
// (L.AIL, R.AIL), the red configuration light and the blue push-button that centres the aileron
// pointers while the flaps are up. It works out the take-off configuration warning `config_exp`
// for the master warning panel, and owns `config_ail_exp`, through which the low-speed aileron
// panel adds its own. It plays nothing, but takes the sound module again at every update and
// stops every sound when the panel closes.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"

// ----- Owned named variables (registered in this order) ---------------------------------------

static int32_t config_exp = 0;      // take-off configuration warning: 1 warn
static int32_t config_ail_exp = 0;  // the low-speed aileron panel's configuration warning: 1 warn

static const var_registration owned[] = {
    {"config_exp", &config_exp},
    {"config_ail_exp", &config_ail_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR instr_lights;  // instrument lighting
static MODULE_VAR trim_exp;      // accepted elevator trim on the link scale, 16383 neutral

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
    {"trim_exp", &trim_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The elevator, spoiler, rudder and aileron positions are element sources.

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR engine2_n1 = {TOKEN_ENGINE2_N1};                    // percent
static MODULE_VAR pitch_trim = {TOKEN_PITCH_TRIM};                    // radians
static MODULE_VAR left_flaps = {TOKEN_FLAP_DEFLECTION};               // 0 up
static MODULE_VAR right_flaps = {TOKEN_RIGHT_FLAP_DEFLECTION};        // 0 up
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&on_ground, &engine2_n1, &pitch_trim, &left_flaps, &right_flaps, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static int32_t lit = 0;
static int32_t trim_out = 0;             // the stabiliser outside the take-off band
static int32_t configuration_light = 0;  // 1 lit
static int32_t blue_button = 0;          // 1 on

// The instrument's own value of pi, kept for the same degrees as the aircraft shows.
static const double PI_APPROX = 3.1415926;
static const double TAKEOFF_TRIM_LOWEST = -1.5, TAKEOFF_TRIM_HIGHEST = 4.0;  // degrees, both excluded
static const double TAKEOFF_N1_ABOVE = 96.9999;                                // percent
static const double TRIM_NEUTRAL = 16383.0;
// The rudder pointer reads the deflection in degrees times 29, so that it stands at its stop
// from about 1 degree of rudder.
static const double RUDDER_POINTER_GAIN = 29.0;
static const double AILERON_POINTER_GAIN = 800.0;

static double degrees(double radians) { return radians * 180.0 / PI_APPROX; }

// ----- Update, one step a function, in order --------------------------------------------------

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)) ? 1 : 0; }

// Outside -1.5 .. 4.0 degrees (and for a trim the host cannot give) the stabiliser is out.
static void stabiliser_trim(void)
{
    const double trim = token_value(&pitch_trim) / PI_APPROX * 180.0;
    trim_out = trim > TAKEOFF_TRIM_LOWEST && trim < TAKEOFF_TRIM_HIGHEST ? 0 : 1;
}

// Take-off thrust on the ground with the stabiliser out of the band.
static void configuration(void)
{
    configuration_light =
        token_value(&on_ground) == 1.0 && token_value(&engine2_n1) > TAKEOFF_N1_ABOVE && trim_out == 1 ? 1 : 0;
}

static void configuration_warning(void) { config_exp = configuration_light == 1 || config_ail_exp == 1 ? 1 : 0; }

static void update(void)
{
    lighting();
    stabiliser_trim();
    configuration();
    configuration_warning();
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL blue_button_click(PIXPOINT*, FLAGS32)
{
    blue_button = blue_button == 0 ? 1 : 0;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 200),
    mouse_area(200, 160, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, blue_button_click, "blue push-button"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL face_cb(ELEMENT_HEADER* e) { return light(e, lit == 1); }

// Both axes of a slider are bright with the lit face; the axis without travel shows 0.
static double pointer(ELEMENT_HEADER* e, double value)
{
    set_lit(e, lit == 1);
    return value;
}

static double PANEL_CALL no_travel_cb(ELEMENT_HEADER* e) { return pointer(e, 0.0); }

// A position limited to the pointer's scale (low bound first); a NaN shows the centre.
static double limited(double value, double low, double high) { return clamp_to(finite_or_zero(value), low, high); }

static double PANEL_CALL elevator_cb(ELEMENT_HEADER* e)
{
    return pointer(e, limited(degrees(own_source(e, AXIS_Y)), -10.0, 30.0));
}

// Without the data link's trim the pointer rests at neutral rather than at a stop.
static double PANEL_CALL stabiliser_cb(ELEMENT_HEADER* e)
{
    if (!var_live(&trim_exp))
        return pointer(e, 0.0);
    return pointer(e, limited(var_get(&trim_exp) - TRIM_NEUTRAL, -6000.0, 14000.0));
}

// The spoiler positions as the host gives them.
static double PANEL_CALL spoiler_cb(ELEMENT_HEADER* e) { return pointer(e, finite_or_zero(own_source(e, AXIS_Y))); }

static double PANEL_CALL rudder_cb(ELEMENT_HEADER* e)
{
    return pointer(e, limited(degrees(own_source(e, AXIS_X)) * RUDDER_POINTER_GAIN, -28.0, 28.0));
}

// The blue button centres an aileron pointer while its own side's flaps are up.
static double aileron(ELEMENT_HEADER* e, const MODULE_VAR* flaps)
{
    if (blue_button == 1 && token_value(flaps) == 0.0)
        return pointer(e, 0.0);
    return pointer(e, limited(own_source(e, AXIS_Y) * AILERON_POINTER_GAIN, -30.0, 30.0));
}

static double PANEL_CALL left_aileron_cb(ELEMENT_HEADER* e) { return aileron(e, &left_flaps); }
static double PANEL_CALL right_aileron_cb(ELEMENT_HEADER* e) { return aileron(e, &right_flaps); }

static double PANEL_CALL configuration_light_cb(ELEMENT_HEADER* e) { return icon_image(e, configuration_light); }

static double PANEL_CALL blue_button_cb(ELEMENT_HEADER* e) { return light(e, blue_button == 1); }

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_BACKGROUND = 0x5480,
    BMP_FACE = 0x5481,
    BMP_EL_POINTER = 0x5483,
    BMP_STAB_POINTER = 0x5484,
    BMP_LEFT_SP_POINTER = 0x5485,
    BMP_RIGHT_SP_POINTER = 0x5486,
    BMP_RUDDER_POINTER = 0x5487,
    BMP_LEFT_AIL_POINTER = 0x5488,
    BMP_RIGHT_AIL_POINTER = 0x5489,
    BMP_CONFIGURATION_LIGHT = 0x548A,
    BMP_BLUE_BUTTON = 0x548C,
};

// A vertical pointer moving so many pixels a unit; its other axis has no travel.
constexpr ELEMENT_SLIDER vertical(ID bitmap, PIXPOINT at, ELEMENT_CALLBACK callback, ID source, double scale,
                                  ELEMENT_HEADER** children)
{
    return with_axes(slider_element(bitmap, at, no_travel_cb, callback, children), 0, 1.0, source, scale);
}

static ELEMENT_ICON blue_button_element = icon_element(BMP_BLUE_BUTTON, {200, 160}, 2, blue_button_cb);
static constinit auto configuration_light_children =
    element_list({{&blue_button_element.header, "blue push-button"}});
static ELEMENT_ICON configuration_light_element = icon_element(BMP_CONFIGURATION_LIGHT, {200, 20}, 2,
                                                               configuration_light_cb,
                                                               configuration_light_children.items);
static constinit auto right_aileron_children =
    element_list({{&configuration_light_element.header, "configuration light"}});
static ELEMENT_SLIDER right_aileron = vertical(BMP_RIGHT_AIL_POINTER, {170, 100}, right_aileron_cb,
                                               TOKEN_AILERON_POSITION, -1.58333, right_aileron_children.items);
static constinit auto left_aileron_children = element_list({{&right_aileron.header, "R.AIL pointer"}});
static ELEMENT_SLIDER left_aileron = vertical(BMP_LEFT_AIL_POINTER, {150, 100}, left_aileron_cb,
                                              TOKEN_AILERON_POSITION, 1.58333, left_aileron_children.items);
static constinit auto rudder_children = element_list({{&left_aileron.header, "L.AIL pointer"}});
static ELEMENT_SLIDER rudder =
    with_axes(slider_element(BMP_RUDDER_POINTER, {100, 170}, rudder_cb, no_travel_cb, rudder_children.items),
              TOKEN_RUDDER_POSITION, 1.83333, 0, 1.0);
static constinit auto right_spoiler_children = element_list({{&rudder.header, "RUDDER pointer"}});
static ELEMENT_SLIDER right_spoiler = vertical(BMP_RIGHT_SP_POINTER, {120, 60}, spoiler_cb, TOKEN_RIGHT_SPOILER,
                                               -0.00402881, right_spoiler_children.items);
static constinit auto left_spoiler_children = element_list({{&right_spoiler.header, "right SP pointer"}});
static ELEMENT_SLIDER left_spoiler = vertical(BMP_LEFT_SP_POINTER, {100, 60}, spoiler_cb, TOKEN_LEFT_SPOILER,
                                              -0.00402881, left_spoiler_children.items);
static constinit auto stabiliser_children = element_list({{&left_spoiler.header, "left SP pointer"}});
static ELEMENT_SLIDER stabiliser =
    vertical(BMP_STAB_POINTER, {60, 60}, stabiliser_cb, 0, -0.00294931, stabiliser_children.items);
static constinit auto elevator_children = element_list({{&stabiliser.header, "STAB pointer"}});
static ELEMENT_SLIDER elevator =
    vertical(BMP_EL_POINTER, {30, 60}, elevator_cb, TOKEN_ELEVATOR_POSITION, -1.675, elevator_children.items);
static constinit auto face_children = element_list({{&elevator.header, "EL pointer"}});
static ELEMENT_ICON face = icon_element(BMP_FACE, {0, 0}, 2, face_cb, face_children.items);
static constinit auto background_children = element_list({{&face.header, "face"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(configuration_light_children),
    label_table(right_aileron_children),
    label_table(left_aileron_children),
    label_table(rudder_children),
    label_table(right_spoiler_children),
    label_table(left_spoiler_children),
    label_table(stabiliser_children),
    label_table(elevator_children),
    label_table(face_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The blue button starts off at every load: it is not kept.
static void first_draw(void)
{
    lit = 0;
    trim_out = 0;
    configuration_light = 0;
    blue_button = 0;
    config_exp = 0;
    config_ail_exp = 0;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def fcpi = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(fcpi, "fcpi_display", elements_list, mouse_areas);
