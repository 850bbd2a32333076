// airspeed_indicator: the captain's airspeed indicator. A 60..450 knot dial with the airspeed
// pointer, a Mach counter, the barber pole (the maximum speed from the selected Mmo), the
// selected-speed bug and four speed bugs (white, green, red, yellow). The crew steps the bugs
// by hand or sets them from the gross weight; on the ground that button also sets the selected
// speed to V2. It loads the sound module and plays nothing.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR mmo_exp;       // selected maximum operating Mach, hundredths
static MODULE_VAR spd_num_exp;   // selected speed, knots, unsigned
static MODULE_VAR tow_exp;       // gross weight, hundreds of pounds, unsigned
static MODULE_VAR instr_lights;  // instrument lighting

static const var_binding bound[] = {
    {"mmo_exp", &mmo_exp},
    {"spd_num_exp", &spd_num_exp},
    {"tow_exp", &tow_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The indicated airspeed and the counter's Mach number are element sources as well.

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR indicated_airspeed = {TOKEN_INDICATED_AIRSPEED};  // knots
static MODULE_VAR airspeed_x128 = {TOKEN_AIRSPEED_X128};            // knots x 128
static MODULE_VAR mach_shown = {TOKEN_MACH_SHOWN};                  // Mach x 20480
static MODULE_VAR mach = {TOKEN_MACH};                              // Mach x 20480
static MODULE_VAR flap_deflection = {TOKEN_FLAP_DEFLECTION};        // 0..16383
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {
    &on_ground, &indicated_airspeed, &airspeed_x128, &mach_shown, &mach, &flap_deflection, &power_available,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

// The four speed bugs, knots, in the order they stand on the dial.
enum speed_bug { WHITE, GREEN, RED, YELLOW, BUG_COUNT };

static int32_t bugs[BUG_COUNT] = {0, 0, 0, 0};
static int32_t bugs_raised = 0;      // 1 after the last step up, 0 after a step down
static float barber_pole = 0.0f;     // knots
static int32_t selected_speed = 0;   // spd_num_exp as taken at the update
static bool lit = false;

static const int32_t BUGS_AT_FIRST_DRAW[BUG_COUNT] = {138, 145, 174, 202};

// Each bug has its own stops for the hand steps: the bugs keep 4 knots apart within them.
struct bug_stops {
    int32_t lowest;
    int32_t highest;
};
static const bug_stops stops[BUG_COUNT] = {
    {60, 320},  // white
    {64, 324},  // green
    {68, 328},  // red
    {72, 332},  // yellow
};
enum { BUG_SPACING = 4 };

static const double DIAL_LOWEST = 60.0, DIAL_HIGHEST = 450.0;  // knots
static const float BARBER_LOWEST = 60.0f, BARBER_HIGHEST = 345.0f;  // knots: 345 is Vmo
static const float MACH_SCALE = 20480.0f;
static const float AIRSPEED_X128_TO_KNOTS = 0.0078125f;  // 1 / 128
static const double MACH_COUNTER_LOWEST = 0.152;

// ----- Update, one step a function, in order --------------------------------------------------

// The indicated airspeed at which the present Mach number would reach the selected Mmo, worked
// in 32-bit floats as the instrument does. Without a Mach number (0 at every cold start, or a
// value the host cannot give) the quotient has no finite value: the Mmo then sets no limit below
// Vmo, and the pole shows 345.
static void barber_pole_speed(void)
{
    const float mmo = (float)var_get(&mmo_exp) * 0.01f;
    const float present_mach = narrow_to_float(token_value(&mach)) / MACH_SCALE;
    const float ratio = mmo / present_mach;
    const float speed = narrow_to_float(token_value(&airspeed_x128)) * AIRSPEED_X128_TO_KNOTS * ratio;
    barber_pole = isfinite(speed) ? clamp_to(speed, BARBER_LOWEST, BARBER_HIGHEST) : BARBER_HIGHEST;
}

static void selected_speed_copy(void) { selected_speed = var_get(&spd_num_exp); }

// Worked wide, so a bug set from an absurd weight never wraps.
static int32_t spaced(int32_t bug, int32_t offset) { return saturate_int32((int64_t)bug + offset); }

// The bugs keep at least 4 knots apart, pushed along in the direction of the last step.
static void bug_spacing(void)
{
    if (bugs_raised == 1) {
        for (int b = GREEN; b <= YELLOW; ++b)
            if ((int64_t)bugs[b - 1] > (int64_t)bugs[b] - BUG_SPACING)
                bugs[b] = spaced(bugs[b - 1], BUG_SPACING);
    } else {
        for (int b = RED; b >= WHITE; --b)
            if ((int64_t)bugs[b + 1] < (int64_t)bugs[b] + BUG_SPACING)
                bugs[b] = spaced(bugs[b + 1], -BUG_SPACING);
    }
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    barber_pole_speed();
    selected_speed_copy();
    bug_spacing();
    lighting();
}

// ----- Set bugs from weight -------------------------------------------------------------------

// thousand pounds above a reference weight, times a slope, truncated toward zero.
static int32_t above(double weight, double reference, double slope) { return trunc_to_int32(slope * (weight - reference)); }
static int32_t plus(int32_t speed, int32_t increment) { return saturate_int32((int64_t)speed + increment); }

// The green, yellow and red bugs follow one law on the ground and in flight; red is 25/29 of
// yellow.
static void upper_bugs_from_weight(double weight)
{
    bugs[GREEN] = plus(141, above(weight, 240.0, 0.2385));
    bugs[YELLOW] = plus(202, above(weight, 240.0, 0.3817));
    bugs[RED] = trunc_to_int32(bugs[YELLOW] * 0.8620689655172414);
}

static int32_t PANEL_CALL set_bugs_from_weight(PIXPOINT*, FLAGS32)
{
    double weight = (uint32_t)var_get(&tow_exp) * 0.1;  // thousands of pounds
    const int32_t flaps = trunc_to_int32(token_value(&flap_deflection));
    if (token_value(&on_ground) == 1.0) {
        weight = weight > 240.0 ? weight : 240.0;
        int32_t v2;
        if (flaps < 2000) {
            bugs[WHITE] = plus(140, above(weight, 240.0, 0.202));
            v2 = plus(144, above(weight, 240.0, 0.2277));
        } else {
            const double flaps_weight = weight > 260.0 ? weight : 260.0;
            bugs[WHITE] = plus(134, above(flaps_weight, 260.0, 0.2145));
            v2 = plus(142, above(flaps_weight, 260.0, 0.2145));
        }
        upper_bugs_from_weight(weight);
        var_put(&spd_num_exp, v2);
    } else {
        weight = weight > 200.0 ? weight : 200.0;
        bugs[WHITE] = plus(113, above(weight, 200.0, 0.2473));
        upper_bugs_from_weight(weight > 240.0 ? weight : 240.0);
    }
    return 0;
}

// ----- Hand steps -----------------------------------------------------------------------------

template <speed_bug bug>
int32_t PANEL_CALL bug_down(PIXPOINT*, FLAGS32)
{
    const int64_t lowered = (int64_t)bugs[bug] - 1;
    bugs[bug] = lowered < stops[bug].lowest ? stops[bug].lowest : saturate_int32(lowered);
    bugs_raised = 0;
    return 0;
}

template <speed_bug bug>
int32_t PANEL_CALL bug_up(PIXPOINT*, FLAGS32)
{
    const int64_t raised = (int64_t)bugs[bug] + 1;
    bugs[bug] = raised > stops[bug].highest ? stops[bug].highest : saturate_int32(raised);
    bugs_raised = 1;
    return 0;
}

static const FLAGS32 STEP_EVENTS = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 300, 300),
    mouse_area(10, 260, 20, 20, CURSOR_DOWNARROW, STEP_EVENTS, bug_down<WHITE>, "white bug down"),
    mouse_area(30, 260, 20, 20, CURSOR_UPARROW, STEP_EVENTS, bug_up<WHITE>, "white bug up"),
    mouse_area(60, 260, 20, 20, CURSOR_DOWNARROW, STEP_EVENTS, bug_down<GREEN>, "green bug down"),
    mouse_area(80, 260, 20, 20, CURSOR_UPARROW, STEP_EVENTS, bug_up<GREEN>, "green bug up"),
    mouse_area(200, 260, 20, 20, CURSOR_DOWNARROW, STEP_EVENTS, bug_down<RED>, "red bug down"),
    mouse_area(220, 260, 20, 20, CURSOR_UPARROW, STEP_EVENTS, bug_up<RED>, "red bug up"),
    mouse_area(250, 260, 20, 20, CURSOR_DOWNARROW, STEP_EVENTS, bug_down<YELLOW>, "yellow bug down"),
    mouse_area(270, 260, 20, 20, CURSOR_UPARROW, STEP_EVENTS, bug_up<YELLOW>, "yellow bug up"),
    mouse_area(135, 265, 30, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, set_bugs_from_weight, "set bugs from weight"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------
// Every element but the dial is bright while the lit state holds.

static double PANEL_CALL bezel_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double mach_drum(ELEMENT_HEADER* e, double place, drum_wheel wheel)
{
    set_lit(e, lit);
    const double m = own_source(e, AXIS_Y) / MACH_SCALE;
    // The counter never shows less than .152 (a NaN too shows .152).
    return counter_drum(m > MACH_COUNTER_LOWEST ? m : MACH_COUNTER_LOWEST, place, wheel);
}

static double PANEL_CALL mach_tenths_cb(ELEMENT_HEADER* e) { return mach_drum(e, 0.1, DRUM_HIGHEST); }
static double PANEL_CALL mach_hundredths_cb(ELEMENT_HEADER* e) { return mach_drum(e, 0.01, DRUM_MIDDLE); }
static double PANEL_CALL mach_thousandths_cb(ELEMENT_HEADER* e) { return mach_drum(e, 0.001, DRUM_LOWEST); }

static double dial_needle(ELEMENT_HEADER* e, double knots)
{
    set_lit(e, lit);
    return knots;
}

static double PANEL_CALL barber_pole_cb(ELEMENT_HEADER* e) { return dial_needle(e, barber_pole); }

static double PANEL_CALL airspeed_pointer_cb(ELEMENT_HEADER* e)
{
    const double airspeed = ((ELEMENT_NEEDLE*)e)->source_var.var_value.n;
    return dial_needle(e, clamp_to(finite_or_zero(airspeed), DIAL_LOWEST, DIAL_HIGHEST));
}

static double PANEL_CALL selected_speed_bug_cb(ELEMENT_HEADER* e)
{
    return dial_needle(e, clamp_to((double)(uint32_t)selected_speed, DIAL_LOWEST, DIAL_HIGHEST));
}

template <speed_bug bug>
double PANEL_CALL bug_cb(ELEMENT_HEADER* e)
{
    return dial_needle(e, bugs[bug]);
}

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_DIAL = 0x5410,
    BMP_BEZEL = 0x5411,
    BMP_MACH_TENTHS = 0x5413,
    BMP_MACH_HUNDREDTHS = 0x5415,
    BMP_MACH_THOUSANDTHS = 0x5417,
    BMP_BARBER_POLE = 0x5419,
    BMP_AIRSPEED_POINTER = 0x541A,
    BMP_SELECTED_SPEED_BUG = 0x541B,
    BMP_WHITE_BUG = 0x541C,
    BMP_GREEN_BUG = 0x541D,
    BMP_RED_BUG = 0x541E,
    BMP_YELLOW_BUG = 0x541F,
};

// One calibration for every needle of the dial: 60 at the bottom, 450 just short of a turn.
static NONLINEARITY dial_points[] = {
    {{150, 270}, 60.0, 0.0},    {{60, 230}, 100.0, 0.0},  {{30, 180}, 120.0, 0.0},
    {{25, 130}, 140.0, 0.0},    {{40, 80}, 160.0, 0.0},   {{75, 40}, 180.0, 0.0},
    {{120, 25}, 200.0, 0.0},    {{200, 35}, 250.0, 0.0},  {{255, 90}, 300.0, 0.0},
    {{275, 150}, 350.0, 0.0},   {{255, 215}, 400.0, 0.0}, {{200, 265}, 450.0, 0.0},
};

constexpr ELEMENT_NEEDLE on_dial(ID bitmap, ELEMENT_CALLBACK callback, ELEMENT_HEADER** children = nullptr,
                                 ID source = 0)
{
    return calibrated(needle_element(bitmap, {150, 150}, callback, children, source), dial_points);
}

// Mach drums: tenths -0.1..1, hundredths -0.01..0.1, thousandths -0.001..0.01.
constexpr ELEMENT_MOVING_IMAGE mach_wheel(ID bitmap, int16_t x, ELEMENT_CALLBACK callback, double place,
                                          ELEMENT_HEADER** children)
{
    return with_sources(moving_image(bitmap, {x, 180}, 0, 0, 0, callback, -place, 10.0 * place, children), 0,
                        TOKEN_MACH_SHOWN);
}

static ELEMENT_NEEDLE yellow_bug = on_dial(BMP_YELLOW_BUG, bug_cb<YELLOW>);
static constinit auto red_bug_children = element_list({{&yellow_bug.header, "yellow bug"}});
static ELEMENT_NEEDLE red_bug = on_dial(BMP_RED_BUG, bug_cb<RED>, red_bug_children.items);
static constinit auto green_bug_children = element_list({{&red_bug.header, "red bug"}});
static ELEMENT_NEEDLE green_bug = on_dial(BMP_GREEN_BUG, bug_cb<GREEN>, green_bug_children.items);
static constinit auto white_bug_children = element_list({{&green_bug.header, "green bug"}});
static ELEMENT_NEEDLE white_bug = on_dial(BMP_WHITE_BUG, bug_cb<WHITE>, white_bug_children.items);
static constinit auto selected_speed_bug_children = element_list({{&white_bug.header, "white bug"}});
static ELEMENT_NEEDLE selected_speed_bug =
    on_dial(BMP_SELECTED_SPEED_BUG, selected_speed_bug_cb, selected_speed_bug_children.items);
static constinit auto airspeed_pointer_children = element_list({{&selected_speed_bug.header, "selected-speed bug"}});
static ELEMENT_NEEDLE airspeed_pointer = on_dial(BMP_AIRSPEED_POINTER, airspeed_pointer_cb,
                                                 airspeed_pointer_children.items, TOKEN_INDICATED_AIRSPEED);
static constinit auto barber_pole_children = element_list({{&airspeed_pointer.header, "airspeed pointer"}});
static ELEMENT_NEEDLE barber_pole_needle = on_dial(BMP_BARBER_POLE, barber_pole_cb, barber_pole_children.items);
static constinit auto mach_thousandths_children = element_list({{&barber_pole_needle.header, "barber pole"}});
static ELEMENT_MOVING_IMAGE mach_thousandths =
    mach_wheel(BMP_MACH_THOUSANDTHS, 160, mach_thousandths_cb, 0.001, mach_thousandths_children.items);
static constinit auto mach_hundredths_children =
    element_list({{&mach_thousandths.header, "Mach counter thousandths"}});
static ELEMENT_MOVING_IMAGE mach_hundredths =
    mach_wheel(BMP_MACH_HUNDREDTHS, 148, mach_hundredths_cb, 0.01, mach_hundredths_children.items);
static constinit auto mach_tenths_children = element_list({{&mach_hundredths.header, "Mach counter hundredths"}});
static ELEMENT_MOVING_IMAGE mach_tenths =
    mach_wheel(BMP_MACH_TENTHS, 136, mach_tenths_cb, 0.1, mach_tenths_children.items);
static constinit auto bezel_children = element_list({{&mach_tenths.header, "Mach counter tenths"}});
static ELEMENT_ICON bezel = icon_element(BMP_BEZEL, {0, 0}, 2, bezel_cb, bezel_children.items);
static constinit auto dial_children = element_list({{&bezel.header, "bezel overlay"}});
static ELEMENT_STATIC_IMAGE dial = static_image(BMP_DIAL, {0, 0}, dial_children.items);
static constinit auto elements_list = element_list({{&dial.header, "dial"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(red_bug_children),
    label_table(green_bug_children),
    label_table(white_bug_children),
    label_table(selected_speed_bug_children),
    label_table(airspeed_pointer_children),
    label_table(barber_pole_children),
    label_table(mach_thousandths_children),
    label_table(mach_hundredths_children),
    label_table(mach_tenths_children),
    label_table(bezel_children),
    label_table(dial_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The Mmo is 0 until the switch settles it, and the instrument lighting off until its owner
// works it out.
static void first_draw(void)
{
    for (int b = WHITE; b < BUG_COUNT; ++b)
        bugs[b] = BUGS_AT_FIRST_DRAW[b];
    bugs_raised = 0;
    barber_pole = 0.0f;
    lit = false;
    static MODULE_VAR* const cleared[] = {&mmo_exp, &instr_lights};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def airspeed_indicator = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(airspeed_indicator, "airspeed_indicator", elements_list, mouse_areas);
