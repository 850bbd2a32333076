// n1_gauge_eng2: engine 2's N1 indicator on the centre instrument panel (the aircraft has no
// engine 1 N1 indicator). A pointer and four drums show the engine's N1, a chevron the rating
// computer's N1 target, and a second pointer the N1 index the crew winds with its knob. While
// the N1, SRS or go-around mode of the speed selector is active the indicator shows the N1
// command instead, easing toward the rating target.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR n1_exp;      // the rating computer's N1 target, tenths of a percent
static MODULE_VAR n1_on_exp;   // N1 autothrottle mode
static MODULE_VAR srs_pos;     // SRS mode
static MODULE_VAR ga_exp;      // go-around mode
static MODULE_VAR instr_lights;

static const var_binding bound[] = {
    {"n1_exp", &n1_exp},
    {"n1_on_exp", &n1_on_exp},
    {"srs_pos", &srs_pos},
    {"ga_exp", &ga_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR engine2_n1 = {TOKEN_ENGINE2_N1};  // percent
static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&engine2_n1, &on_ground, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static const double TARGET_TENTHS = 0.1;
static const double GROUND_SCALE = 1.09;            // on the ground the dial reads N1 x 1.09
static const double FLIGHT_REFERENCE = 110.0;       // in flight N1 + (110 - N1) x 0.14 ...
static const double FLIGHT_GAIN = 0.14;             // ... never below N1
static const float COMMAND_EASING = 1.0f / 60.0f;   // the command closes 1/60 of its gap an update
static const double UNSCALED_BELOW = 20.0;          // a starting engine reads its own N1
static const double RATE_LIMIT = 0.8;               // percent an update, either way
static const double INDEX_STEP = 0.3;
static const double INDEX_HIGHEST = 125.0;
static const float INDEX_AT_LOAD = 119.6f;

static gauge_state state;
static sound_binding sound;

static float target = 0.0f;          // percent
static float shown = 0.0f;           // what the pointer and drums show
static float previous_shown = 0.0f;  // the shown value of the last update
static float command = 0.0f;         // the N1 command, percent
static float step = 0.0f;            // the command's easing step
static int64_t previous_mode_sum = 0;  // the last n1_on_exp + srs_pos
static float index_setting = INDEX_AT_LOAD;
static bool lit = false;

// ----- Update, one step a function, in order --------------------------------------------------

static double engine_n1(void) { return token_value(&engine2_n1); }
static bool airborne(void) { return token_value(&on_ground) == 0.0; }

// Summed wide, so that no pair of stray values overflows.
static int64_t mode_sum(void) { return (int64_t)var_get(&n1_on_exp) + var_get(&srs_pos); }
static bool command_active(void) { return mode_sum() + var_get(&ga_exp) != 0; }

static void n1_target(void) { target = narrow_to_float(var_get(&n1_exp) * TARGET_TENTHS); }

static void engine_reading(void)
{
    const double n1 = engine_n1();
    shown = narrow_to_float(n1 * GROUND_SCALE);
    if (airborne()) {
        const double lift = (FLIGHT_REFERENCE - n1) * FLIGHT_GAIN;
        shown = narrow_to_float(n1 + (lift > 0.0 ? lift : 0.0));
    }
}

// The step is taken from the command as it stood before this update, so the first step after
// a mode comes on is worked from the old command: the instrument has always eased this way.
static void command_step(void) { step = (target - command) * COMMAND_EASING; }

// The command starts from the displayed value when N1 or SRS mode comes on from none.
static void command_start(void)
{
    if (mode_sum() != previous_mode_sum && previous_mode_sum == 0)
        command = shown;
}

static void command_easing(void)
{
    if (command_active())
        command = command + step;
    previous_mode_sum = mode_sum();
    if (command_active())
        shown = command;
}

// The index is pushed up by the reading before the starting-engine override and the rate limit.
static void index_push(void)
{
    if (index_setting < shown)
        index_setting = shown;
}

static void starting_engine(void)
{
    if (engine_n1() < UNSCALED_BELOW)
        shown = narrow_to_float(engine_n1());
}

static void rate_limit(void)
{
    if (shown < previous_shown - RATE_LIMIT)
        shown = narrow_to_float(previous_shown - RATE_LIMIT);
    else if (shown > previous_shown + RATE_LIMIT)
        shown = narrow_to_float(previous_shown + RATE_LIMIT);
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    n1_target();
    engine_reading();
    command_step();
    command_start();
    command_easing();
    index_push();
    starting_engine();
    rate_limit();
    lighting();
    previous_shown = shown;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL backlight_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double lit_value(ELEMENT_HEADER* e, double value) { return lit_value(e, lit, finite_or_zero(value)); }

static double PANEL_CALL hundreds_cb(ELEMENT_HEADER* e) { return lit_value(e, counter_drum(shown, 100.0, DRUM_HIGHEST)); }
static double PANEL_CALL tens_cb(ELEMENT_HEADER* e) { return lit_value(e, counter_drum(shown, 10.0, DRUM_MIDDLE)); }
static double PANEL_CALL units_cb(ELEMENT_HEADER* e) { return lit_value(e, counter_drum(shown, 1.0, DRUM_MIDDLE)); }
static double PANEL_CALL tenths_cb(ELEMENT_HEADER* e) { return lit_value(e, counter_drum(shown, 0.1, DRUM_LOWEST)); }

static double PANEL_CALL n1_pointer_cb(ELEMENT_HEADER* e) { return lit_value(e, shown); }
static double PANEL_CALL index_pointer_cb(ELEMENT_HEADER* e) { return lit_value(e, index_setting); }
static double PANEL_CALL target_chevron_cb(ELEMENT_HEADER* e) { return lit_value(e, target); }

// The red flag (frame 0) shows without power; any other token value is kept to the two frames.
static double PANEL_CALL off_flag_cb(ELEMENT_HEADER* e) { return icon_image(e, token_value(&power_available)); }

static double PANEL_CALL index_knob_cb(ELEMENT_HEADER*) { return index_setting; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6200,
    BMP_BACKLIGHT = 0x6202,
    BMP_HUNDREDS = 0x6204,
    BMP_TENS = 0x6206,
    BMP_UNITS = 0x6208,
    BMP_TENTHS = 0x620A,
    BMP_N1_POINTER = 0x620C,
    BMP_INDEX_POINTER = 0x620D,
    BMP_TARGET_CHEVRON = 0x620E,
    BMP_OFF_FLAG = 0x6210,
    BMP_INDEX_KNOB = 0x6212,
};

static NONLINEARITY dial_points[] = {
    {{40, 150}, 0.0, 0.0},
    {{25, 95}, 20.0, 0.0},
    {{50, 45}, 40.0, 0.0},
    {{100, 22}, 60.0, 0.0},
    {{150, 30}, 80.0, 0.0},
    {{185, 70}, 100.0, 0.0},
    {{192, 125}, 120.0, 0.0},
};

static NONLINEARITY knob_points[] = {
    {{200, 180}, 0.0, 0.0},
    {{220, 180}, 10.0, 0.0},
};

static ELEMENT_ICON backlight = icon_element(BMP_BACKLIGHT, {0, 0}, 2, backlight_cb);
static ELEMENT_MOVING_IMAGE hundreds = moving_image(BMP_HUNDREDS, {72, 140}, 0, 0, 0, hundreds_cb, 0, 1000);
static ELEMENT_MOVING_IMAGE tens = moving_image(BMP_TENS, {88, 140}, 0, 0, 0, tens_cb, 0, 100);
static ELEMENT_MOVING_IMAGE units = moving_image(BMP_UNITS, {104, 140}, 0, 0, 0, units_cb, 0, 10);
static ELEMENT_MOVING_IMAGE tenths = moving_image(BMP_TENTHS, {124, 140}, 0, 0, 0, tenths_cb, 0, 1);
static ELEMENT_NEEDLE n1_pointer = calibrated(needle_element(BMP_N1_POINTER, {110, 110}, n1_pointer_cb), dial_points);
static ELEMENT_NEEDLE index_pointer =
    calibrated(needle_element(BMP_INDEX_POINTER, {110, 110}, index_pointer_cb), dial_points);
static ELEMENT_NEEDLE target_chevron =
    calibrated(needle_element(BMP_TARGET_CHEVRON, {110, 110}, target_chevron_cb), dial_points);
static ELEMENT_ICON off_flag = icon_element(BMP_OFF_FLAG, {72, 140}, 2, off_flag_cb);
static ELEMENT_NEEDLE index_knob = calibrated(needle_element(BMP_INDEX_KNOB, {210, 190}, index_knob_cb), knob_points);

static constinit auto background_children = element_list({
    {&backlight.header, "backlight"},
    {&hundreds.header, "N1 hundreds drum"},
    {&tens.header, "N1 tens drum"},
    {&units.header, "N1 units drum"},
    {&tenths.header, "N1 tenths drum"},
    {&n1_pointer.header, "N1 pointer"},
    {&index_pointer.header, "N1 index pointer"},
    {&target_chevron.header, "N1 target chevron"},
    {&off_flag.header, "OFF flag"},
    {&index_knob.header, "index knob"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// Wound up the index stops at 125; wound down it stops at the value shown.
static int32_t PANEL_CALL index_up(PIXPOINT*, FLAGS32)
{
    index_setting = narrow_to_float(index_setting + INDEX_STEP);
    if (index_setting > INDEX_HIGHEST)
        index_setting = (float)INDEX_HIGHEST;
    return 0;
}

static int32_t PANEL_CALL index_down(PIXPOINT*, FLAGS32)
{
    index_setting = narrow_to_float(index_setting - INDEX_STEP);
    if (index_setting < shown)
        index_setting = shown;
    return 0;
}

static constexpr FLAGS32 HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 220),
    mouse_area(200, 160, 20, 20, CURSOR_UPARROW, HELD, index_up, "index up"),
    mouse_area(200, 190, 20, 20, CURSOR_DOWNARROW, HELD, index_down, "index down"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The rating target, go-around and the instrument lights start off whatever their owners hold;
// the pointer then climbs to the engine's N1 at the rate limit.
static void first_draw(void)
{
    static MODULE_VAR* const cleared[] = {&n1_exp, &ga_exp, &instr_lights};
    var_put_all(cleared, 0);
    target = shown = command = step = 0.0f;
    index_setting = INDEX_AT_LOAD;
    lit = false;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def n1_indicator = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(n1_indicator, "n1_gauge_eng2", elements_list, mouse_areas);
