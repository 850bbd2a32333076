// The autopilot-disconnect warning light: the single engaged autopilot dropping out lights it
// and plays the cavalry charge; pressing the light or engaging an autopilot puts it out.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR ap1_exp, ap2_exp;  // autopilots engaged

static const var_binding bound[] = {
    {"ap1_exp", &ap1_exp},
    {"ap2_exp", &ap2_exp},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static int64_t engaged = 0;           // autopilots engaged at this draw
static int64_t engaged_before = 0;    // at the draw before
static int32_t warning = 0;

static const char CAVALRY_WAV[] = "QZ_JX20_CAVALRY.wav";

static void first_draw(void)
{
    var_put(&ap1_exp, 0);
    var_put(&ap2_exp, 0);
    engaged = 0;
    engaged_before = 0;
    warning = 0;
}

// ----- The light ------------------------------------------------------------------------------

// Both autopilots dropping together (the end of a dual-autopilot approach) is no warning.
static double PANEL_CALL ap_off_light_cb(ELEMENT_HEADER* e)
{
    engaged = (int64_t)var_get(&ap1_exp) + var_get(&ap2_exp);
    if (engaged_before == 1 && engaged == 0) {
        warning = 1;
        sound_play(&sound, CAVALRY_WAV, "", 0);
    }
    if (engaged == 1)
        warning = 0;
    engaged_before = engaged;
    return light(e, warning == 1);
}

static int32_t PANEL_CALL ap_off_light_press(PIXPOINT*, FLAGS32)
{
    warning = 0;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 30),
    mouse_area(0, 0, 40, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, ap_off_light_press, "autopilot-off light"),
    mouse_end_parent(),
    mouse_end(),
});

enum : ID { BMP_AP_OFF_LIGHT = 0x4E00 };

static ELEMENT_ICON ap_off_light_picture = icon_element(BMP_AP_OFF_LIGHT, {0, 0}, 2, ap_off_light_cb);
static constinit auto elements_list = element_list({{&ap_off_light_picture.header, "autopilot-off light"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def ap_off_light = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(ap_off_light, "ap_off_light", elements_list, mouse_areas);
