// n2_gauge_eng1: engine 1's N2 indicator on the centre instrument panel (the aircraft has no
// engine 2 N2 indicator): a pointer and a four-drum readout in percent that ease toward the
// engine's N2, and the red OFF flag without power. It owns no named variable and sends nothing.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR instr_lights;  // instrument lighting

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR engine1_n2 = {TOKEN_ENGINE1_N2};  // percent
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&engine1_n2, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static const double POINTER_STEP = 0.6;  // percent an update

static gauge_state state;
static sound_binding sound;

static float displayed = 0.0f;  // percent
static float target = 0.0f;
static bool lit = false;

// ----- Update ---------------------------------------------------------------------------------

static void n2_target(void) { target = narrow_to_float(token_value(&engine1_n2)); }

// A value the host cannot give (NaN, an infinity) leaves the pointer where it stands.
static void pointer_step(void) { move_or_snap_f(&displayed, target, POINTER_STEP); }

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    n2_target();
    pointer_step();
    lighting();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL backlight_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double PANEL_CALL pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return displayed;
}

static double drum(ELEMENT_HEADER* e, double place, drum_wheel wheel)
{
    set_lit(e, lit);
    return counter_drum(displayed, place, wheel);
}

static double PANEL_CALL hundreds_cb(ELEMENT_HEADER* e) { return drum(e, 100.0, DRUM_HIGHEST); }
static double PANEL_CALL tens_cb(ELEMENT_HEADER* e) { return drum(e, 10.0, DRUM_MIDDLE); }
static double PANEL_CALL units_cb(ELEMENT_HEADER* e) { return drum(e, 1.0, DRUM_MIDDLE); }
// The tenths wheel rolls with the fraction.
static double PANEL_CALL tenths_cb(ELEMENT_HEADER* e) { return drum(e, 0.1, DRUM_LOWEST); }

// The red flag (frame 0) shows without power; any other token value is kept to the two frames.
static double PANEL_CALL off_flag_cb(ELEMENT_HEADER* e) { return icon_image(e, token_value(&power_available)); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6520,
    BMP_BACKLIGHT = 0x6522,
    BMP_POINTER = 0x6524,
    BMP_HUNDREDS = 0x6526,
    BMP_TENS = 0x6528,
    BMP_UNITS = 0x652A,
    BMP_TENTHS = 0x652C,
    BMP_OFF_FLAG = 0x652E,
};

static NONLINEARITY dial_points[] = {
    {{40, 150}, 0.0, 0.0},
    {{60, 35}, 50.0, 0.0},
    {{175, 60}, 100.0, 0.0},
    {{190, 120}, 120.0, 0.0},
};

static ELEMENT_ICON backlight = icon_element(BMP_BACKLIGHT, {0, 0}, 2, backlight_cb);
static ELEMENT_NEEDLE pointer = calibrated(needle_element(BMP_POINTER, {110, 110}, pointer_cb), dial_points);
static ELEMENT_MOVING_IMAGE hundreds = moving_image(BMP_HUNDREDS, {72, 140}, 0, 0, 0, hundreds_cb, 0, 1000);
static ELEMENT_MOVING_IMAGE tens = moving_image(BMP_TENS, {88, 140}, 0, 0, 0, tens_cb, 0, 100);
static ELEMENT_MOVING_IMAGE units = moving_image(BMP_UNITS, {104, 140}, 0, 0, 0, units_cb, 0, 10);
static ELEMENT_MOVING_IMAGE tenths = moving_image(BMP_TENTHS, {124, 140}, 0, 0, 0, tenths_cb, 0, 1);
static ELEMENT_ICON off_flag = icon_element(BMP_OFF_FLAG, {72, 140}, 2, off_flag_cb);

static constinit auto background_children = element_list({
    {&backlight.header, "dial face backlight"},
    {&pointer.header, "N2 pointer"},
    {&hundreds.header, "N2 hundreds drum"},
    {&tens.header, "N2 tens drum"},
    {&units.header, "N2 units drum"},
    {&tenths.header, "N2 tenths drum"},
    {&off_flag.header, "OFF flag"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

MODULE_LABELS = {
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The pointer starts where the engine is.
static void first_draw(void)
{
    target = (float)finite_or_zero(narrow_to_float(token_value(&engine1_n2)));
    displayed = target;
    var_put(&instr_lights, 0);
    lit = false;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def n2_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(n2_gauge, "n2_gauge_eng1", elements_list, 0);
