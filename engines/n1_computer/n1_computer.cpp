// The N1 rating computer on the centre instrument panel. The crew picks one of six thrust
// ratings (TO, FLX TO, GA, MCT, CL, CR) and sets the flexible take-off temperature; every
// update the computer works out the N1 target of the selected rating from the outside air
// temperature and the altitude, shows it, and publishes it with the rating for the N1
// indicators, the autothrottle, the TO/GA button and the mode annunciator.
#include <math.h>
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/text.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Owned named variables ------------------------------------------------------------------

static int32_t n1_exp = 0;       // N1 target of the selected rating, tenths of a percent
static int32_t n1_mode_exp = 0;  // thrust rating in force

static const var_registration owned[] = {
    {"n1_exp", &n1_exp},
    {"n1_mode_exp", &n1_mode_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR rad3_exp;      // essential radio supply; 0 unpowered
static MODULE_VAR instr_lights;  // instrument lighting

static const var_binding bound[] = {
    {"rad3_exp", &rad3_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR outside_air = {TOKEN_OUTSIDE_AIR_TEMPERATURE};  // x 256 gives degrees Celsius
static MODULE_VAR altitude_feet = {TOKEN_ALTITUDE};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&outside_air, &altitude_feet, &power_available};

// ----- Module state ---------------------------------------------------------------------------

// The thrust rating, as every module that reads n1_mode_exp numbers it.
enum thrust_rating : int32_t {
    RATING_NONE = 0,
    RATING_TO = 1,
    RATING_FLX_TO = 2,
    RATING_GA = 3,
    RATING_MCT = 4,
    RATING_CL = 5,
    RATING_CR = 6,
};

static gauge_state state;
static int32_t selected_mode = RATING_NONE;
static float flex_temperature = 45.0f;  // degrees Celsius, 18..55
static float knee = 0.0f;               // temperature term beyond which the target falls
static float n1_target = 0.0f;          // percent
static float outside_air_temperature = 0.0f;  // degrees Celsius, as read
static float law_temperature = 0.0f;    // degrees Celsius, as the law used it
static float altitude = 0.0f;           // feet
static int32_t lit_flag = 0;

static const float FLEX_LOWEST = 18.0f;
static const float FLEX_HIGHEST = 55.0f;
static const float RATED_KNEE = 8.8f;

// ----- Per-update logic, one function a step --------------------------------------------------

// Without the essential radio supply no rating is selected. Without the systems core loaded
// there is no supply to follow, and the selection stands.
static void rating_needs_radio_power(void)
{
    if (var_live(&rad3_exp) && var_get(&rad3_exp) == 0)
        selected_mode = RATING_NONE;
}

static void air_data(void)
{
    outside_air_temperature = narrow_to_float(token_value(&outside_air) * 256.0);
    altitude = narrow_to_float(token_value(&altitude_feet));
}

// Every intermediate value is kept as a 32-bit float, as the computer stores it.
static void n1_rating_law(void)
{
    const int32_t m = selected_mode;
    float t = outside_air_temperature;
    const float a = altitude;

    const float altitude_term = a * 0.0005 + 0.0192;
    float temperature_term = 0.19 * t;
    if (m >= RATING_TO && m <= RATING_CL)
        knee = RATED_KNEE;
    if (temperature_term > knee)  // beyond the knee the target falls as the temperature rises
        temperature_term = knee - (temperature_term - knee) * 0.3;
    const float base = temperature_term + altitude_term + 108.6;

    if (m == RATING_FLX_TO && t < FLEX_LOWEST)
        t = FLEX_LOWEST;  // for the flex term and the cruise law only
    const float flex_term = t < flex_temperature ? (flex_temperature - t) * 0.46 : 0.0f;

    float target;
    switch (m) {
    case RATING_FLX_TO: target = base - flex_term; break;
    case RATING_GA: target = base - 1.3; break;
    case RATING_MCT: target = base - 4; break;
    case RATING_CL: target = base - 10; break;
    case RATING_CR: target = (t + 40) * 0.2 + 91 + (a - 15000) * 0.00068; break;
    case RATING_NONE:
    case RATING_TO:
    default: target = base; break;
    }
    n1_target = target;
    law_temperature = t;

    const float tenths = target * 10;
    n1_exp = trunc_to_int32(tenths);
    n1_mode_exp = m;
}

static void lit_state_of_panel(void)
{
    lit_flag = lit_state(token_value(&power_available), var_get(&instr_lights)) ? 1 : 0;
}

static void update(void)
{
    rating_needs_radio_power();
    air_data();
    n1_rating_law();
    lit_state_of_panel();
}

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    selected_mode = RATING_TO;
    flex_temperature = 45.0f;
    knee = 0.0f;
    n1_target = 0.0f;
    outside_air_temperature = 0.0f;
    law_temperature = 0.0f;
    altitude = 0.0f;
    n1_exp = 0;
    n1_mode_exp = 0;
    lit_flag = 0;
    var_put(&instr_lights, 0);
}

// ----- Element callbacks ----------------------------------------------------------------------

static double rating_light(ELEMENT_HEADER* e, int32_t rating)
{
    const bool selected = selected_mode == rating;
    set_lit(e, selected);
    return selected ? 1 : 0;
}

static double PANEL_CALL to_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_TO); }
static double PANEL_CALL flx_to_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_FLX_TO); }
static double PANEL_CALL ga_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_GA); }
static double PANEL_CALL mct_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_MCT); }
static double PANEL_CALL cl_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_CL); }
static double PANEL_CALL cr_light_cb(ELEMENT_HEADER* e) { return rating_light(e, RATING_CR); }

// The temperature and N1 readouts show while the host has power and the computer has its
// supply (or no systems core to say otherwise).
static bool readouts_shown(ELEMENT_HEADER* e)
{
    const bool shown =
        token_value(&power_available) != 0.0 && (!var_live(&rad3_exp) || var_get(&rad3_exp) != 0);
    set_hidden(e, !shown);
    set_lit(e, shown);
    return shown;
}

static double PANEL_CALL temperature_sign_cb(ELEMENT_HEADER* e)
{
    readouts_shown(e);
    return outside_air_temperature >= 0.0f ? 0 : 1;  // "+", "-"
}

// Readouts are written with the element's own bound; a value the field cannot hold stops at
// the field's widest number, and one that is not a number shows nothing.
static double write_readout(ELEMENT_HEADER* e, const char* format, double value, double widest)
{
    ELEMENT_STRING* readout = (ELEMENT_STRING*)e;
    readouts_shown(e);
    if (isfinite(value))
        write_bounded_number(readout->string, readout->max_string_length, format, clamp_to(value, -widest, widest));
    else
        clear_element_text(readout);
    return 0;
}

static double PANEL_CALL temperature_readout_cb(ELEMENT_HEADER* e)
{
    return write_readout(e, "%02.0f", fabs(outside_air_temperature), 999.0);
}

static double PANEL_CALL n1_readout_cb(ELEMENT_HEADER* e)
{
    return write_readout(e, "%.1f", n1_target, 999.9);
}

static double PANEL_CALL flex_tens_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit_flag == 1);
    return counter_drum(flex_temperature, 10.0, DRUM_HIGHEST);
}

static double PANEL_CALL flex_units_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit_flag == 1);
    return counter_drum(flex_temperature, 1.0, DRUM_LOWEST);
}

// The backlit face: image 1 and lit in the lit state.
static double PANEL_CALL backlight_cb(ELEMENT_HEADER* e) { return light(e, lit_flag == 1); }

// ----- Element tree (children of the background, in drawing order) ----------------------------

enum : ID {
    BMP_BACKGROUND = 0x6100,
    BMP_TO_LIGHT = 0x6110,
    BMP_FLX_TO_LIGHT = 0x6112,
    BMP_GA_LIGHT = 0x6114,
    BMP_MCT_LIGHT = 0x6116,
    BMP_CL_LIGHT = 0x6118,
    BMP_CR_LIGHT = 0x611A,
    BMP_TEMPERATURE_SIGN = 0x6120,
    BMP_FLEX_TENS = 0x6130,
    BMP_FLEX_UNITS = 0x6132,
    BMP_BACKLIGHT = 0x6140,
};

enum : uint32_t {
    COLOUR_ORANGE = 0x0080FF,  // as a Windows colour value
    COLOUR_BLACK = 0x000000,
    TEXT_CENTRED_ONE_LINE = 0x25,  // centred across and down, one line
};

constexpr ELEMENT_STRING quartz_readout(PIXPOINT position, int32_t max_length, ELEMENT_CALLBACK callback)
{
    return styled(string_element(position, max_length, callback),
                  {"Quartz", 100, COLOUR_ORANGE, COLOUR_BLACK, TEXT_CENTRED_ONE_LINE});
}

static ELEMENT_ICON to_light = icon_element(BMP_TO_LIGHT, {10, 10}, 2, to_light_cb);
static ELEMENT_ICON flx_to_light = icon_element(BMP_FLX_TO_LIGHT, {50, 10}, 2, flx_to_light_cb);
static ELEMENT_ICON ga_light = icon_element(BMP_GA_LIGHT, {90, 10}, 2, ga_light_cb);
static ELEMENT_ICON mct_light = icon_element(BMP_MCT_LIGHT, {130, 10}, 2, mct_light_cb);
static ELEMENT_ICON cl_light = icon_element(BMP_CL_LIGHT, {170, 10}, 2, cl_light_cb);
static ELEMENT_ICON cr_light = icon_element(BMP_CR_LIGHT, {210, 10}, 2, cr_light_cb);
static ELEMENT_ICON temperature_sign = icon_element(BMP_TEMPERATURE_SIGN, {10, 50}, 2, temperature_sign_cb);
static ELEMENT_STRING temperature_readout = quartz_readout({24, 50}, 3, temperature_readout_cb);
static ELEMENT_STRING n1_readout = quartz_readout({80, 50}, 5, n1_readout_cb);
static ELEMENT_MOVING_IMAGE flex_tens =
    moving_image(BMP_FLEX_TENS, {160, 50}, 0, 0, 0, flex_tens_cb, 0, 90);
static ELEMENT_MOVING_IMAGE flex_units =
    moving_image(BMP_FLEX_UNITS, {172, 50}, 0, 0, 0, flex_units_cb, 0, 9);
static ELEMENT_ICON backlight = icon_element(BMP_BACKLIGHT, {0, 0}, 2, backlight_cb);

static constinit auto background_children = element_list({
    {&to_light.header, "TO light"},
    {&flx_to_light.header, "FLX TO light"},
    {&ga_light.header, "GA light"},
    {&mct_light.header, "MCT light"},
    {&cl_light.header, "CL light"},
    {&cr_light.header, "CR light"},
    {&temperature_sign.header, "temperature sign"},
    {&temperature_readout.header, "temperature readout"},
    {&n1_readout.header, "N1 target readout"},
    {&flex_tens.header, "flex temperature tens"},
    {&flex_units.header, "flex temperature units"},
    {&backlight.header, "backlight"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// A rating is taken whether or not the computer is powered; without its supply the next
// update drops it again.
static int32_t PANEL_CALL to_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_TO; return 0; }
static int32_t PANEL_CALL flx_to_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_FLX_TO; return 0; }
static int32_t PANEL_CALL ga_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_GA; return 0; }
static int32_t PANEL_CALL mct_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_MCT; return 0; }
static int32_t PANEL_CALL cl_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_CL; return 0; }
static int32_t PANEL_CALL cr_button(PIXPOINT*, FLAGS32) { selected_mode = RATING_CR; return 0; }

static void flex_step(float step)
{
    flex_temperature = fmaxf(FLEX_LOWEST, fminf(FLEX_HIGHEST, flex_temperature + step));
}

static int32_t PANEL_CALL flex_plus_10(PIXPOINT*, FLAGS32) { flex_step(+10); return 0; }
static int32_t PANEL_CALL flex_plus_1(PIXPOINT*, FLAGS32) { flex_step(+1); return 0; }
static int32_t PANEL_CALL flex_minus_10(PIXPOINT*, FLAGS32) { flex_step(-10); return 0; }
static int32_t PANEL_CALL flex_minus_1(PIXPOINT*, FLAGS32) { flex_step(-1); return 0; }

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 250, 80),
    mouse_area(10, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, to_button, "TO"),
    mouse_area(50, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, flx_to_button, "FLX TO"),
    mouse_area(90, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, ga_button, "GA"),
    mouse_area(130, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, mct_button, "MCT"),
    mouse_area(170, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, cl_button, "CL"),
    mouse_area(210, 10, 36, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, cr_button, "CR"),
    mouse_area(190, 45, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, flex_plus_10, "flex +10"),
    mouse_area(210, 45, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, flex_plus_1, "flex +1"),
    mouse_area(190, 60, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, flex_minus_10, "flex -10"),
    mouse_area(210, 60, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, flex_minus_1, "flex -1"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def n1_computer = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(n1_computer, "n1_computer", elements_list, mouse_areas);
