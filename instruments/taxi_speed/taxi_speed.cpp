// taxi_speed: the taxi-speed indicator, a pointer over a 0 to 20 kt dial. On the ground it shows
// the ground speed; after lift-off it runs down from the lift-off speed one knot a tick, so it
// stays at the stop until the run-down falls below 20 kt and then reaches 0.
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

static MODULE_VAR instr_lights;

static const var_binding bound[] = {
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR ground_speed = {TOKEN_GROUND_SPEED};  // feet per second
static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&on_ground, &ground_speed, &tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // taken each update and stopped at kill; nothing is played

static float shown_speed = 0.0f;      // knots, the pointer's value: 0..20
static int32_t lift_off_speed = 0;    // knots: the last speed on the ground, not limited
static int32_t on_ground_mark = 0;    // 1 after an update on the ground
static int32_t lift_off_tick = 0;
static bool lit = false;

static const float DIAL_STOP_KT = 20.0f;

// ----- Update, one step a function, in order --------------------------------------------------

static void ground_roll(void)
{
    if (token_value(&on_ground) != 1.0)
        return;
    const double knots = feet_per_second_to_knots(finite_or_zero(token_value(&ground_speed)));
    shown_speed = narrow_to_float(knots);
    lift_off_speed = trunc_to_int32(knots);
    on_ground_mark = 1;
}

static void lift_off(void)
{
    if (token_value(&on_ground) == 0.0 && on_ground_mark == 1) {
        lift_off_tick = trunc_to_int32(token_value(&tick));
        on_ground_mark = 0;
    }
}

// One knot a tick since lift-off, worked wide so no tick count can wrap it.
static void run_down(void)
{
    if (on_ground_mark == 0 && shown_speed > 0.0f) {
        const int64_t ticks_since = (int64_t)trunc_to_int32(token_value(&tick)) - lift_off_tick;
        shown_speed = (float)((int64_t)lift_off_speed - ticks_since);
    }
}

static void dial_stops(void) { shown_speed = clamp_to(shown_speed, 0.0f, DIAL_STOP_KT); }

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    ground_roll();
    lift_off();
    run_down();
    dial_stops();
    lighting();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL overlay_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double PANEL_CALL pointer_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    return shown_speed;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_DIAL = 0x5A90,
    BMP_OVERLAY = 0x5A91,
    BMP_POINTER = 0x5A93,
};

static NONLINEARITY pointer_points[] = {
    {{20, 60}, 0.0, 0},
    {{50, 10}, 10.0, 0},
    {{80, 60}, 20.0, 0},
};

static ELEMENT_NEEDLE pointer = calibrated(needle_element(BMP_POINTER, {50, 50}, pointer_cb), pointer_points);
static constinit auto overlay_children = element_list({{&pointer.header, "pointer"}});
static ELEMENT_ICON overlay = icon_element(BMP_OVERLAY, {0, 0}, 2, overlay_cb, overlay_children.items);
static constinit auto dial_children = element_list({{&overlay.header, "lighting overlay"}});
static ELEMENT_STATIC_IMAGE dial = static_image(BMP_DIAL, {0, 0}, dial_children.items);
static constinit auto elements_list = element_list({{&dial.header}});

MODULE_LABELS = {
    label_table(overlay_children),
    label_table(dial_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The pointer rests at 0 until the first update on the ground.
static void first_draw(void)
{
    shown_speed = 0.0f;
    lift_off_speed = 0;
    on_ground_mark = 0;
    lift_off_tick = 0;
    lit = false;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def taxi_indicator = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(taxi_indicator, "taxi_speed", elements_list, 0);
