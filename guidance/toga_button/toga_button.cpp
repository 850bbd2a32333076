// The TO/GA button on the throttles: on the ground it engages the SRS take-off mode, in the air
// the go-around mode. A climb or go-around thrust rating ends SRS.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR srs_pos, at_pos, ga_exp, thr_off_exp;  // the autothrottle's modes
static MODULE_VAR n1_mode_exp;                           // the thrust rating selected

static const var_binding bound[] = {
    {"srs_pos", &srs_pos},
    {"at_pos", &at_pos},
    {"ga_exp", &ga_exp},
    {"thr_off_exp", &thr_off_exp},
    {"n1_mode_exp", &n1_mode_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};       // 1.0 on the ground
static MODULE_VAR flaps_handle = {TOKEN_FLAPS_HANDLE};  // 0..16383

static MODULE_VAR* const tokens[] = {&on_ground, &flaps_handle};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; the button plays nothing

// Thrust ratings (the rating computer's modes) and flap handle positions.
static const int32_t FLEX_TAKEOFF_RATING = 2;  // TO and FLX TO are 1 and 2
static const int32_t GO_AROUND_RATING = 3;
static const double TAKEOFF_FLAPS = 1000.0;     // flaps out for take-off beyond it
static const double GO_AROUND_FLAPS = 8000.0;   // approach flaps beyond it

static void update(void)
{
    if (var_get(&n1_mode_exp) > FLEX_TAKEOFF_RATING)
        var_put(&srs_pos, 0);
}

static void first_draw(void)
{
    var_put(&srs_pos, 0);
    var_put(&ga_exp, 0);
    var_put(&thr_off_exp, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

// A second press on the ground, or any press that does not qualify, ends SRS.
static int32_t PANEL_CALL toga_button_press(PIXPOINT*, FLAGS32)
{
    const bool athr = var_get(&at_pos) == 1;
    const int32_t rating = var_get(&n1_mode_exp);
    const double flaps = token_value(&flaps_handle);
    if (athr && token_value(&on_ground) == 1.0 && var_get(&srs_pos) == 0 &&
        rating <= FLEX_TAKEOFF_RATING && flaps > TAKEOFF_FLAPS) {
        var_put(&srs_pos, 1);
        var_put(&thr_off_exp, 0);
    } else {
        var_put(&srs_pos, 0);
    }
    if (athr && token_value(&on_ground) == 0.0 && rating == GO_AROUND_RATING && flaps > GO_AROUND_FLAPS)
        var_put(&ga_exp, 1);
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 30),
    mouse_tooltip("Switch on TO/GA"),
    mouse_area(0, 0, 40, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, toga_button_press, "TO/GA button"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Elements: the background only ----------------------------------------------------------

enum : ID { BMP_BACKGROUND = 0x4900 };

static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0});
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def toga_button = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(toga_button, "toga_button", elements_list, mouse_areas);
