// brake_fan: the BRAKE FAN switch of the flight engineer's station. Its position lives in the
// systems core's brake_fan_exp (1 on, 0 off), which cools the brakes; the switch is drawn from
// it. It loads and frees the sound module and plays nothing.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variable of the systems core -----------------------------------------------

static MODULE_VAR brake_fan_exp;

static const var_binding bound[] = {
    {"brake_fan_exp", &brake_fan_exp},
};

enum : int32_t { BRAKE_FAN_OFF = 0, BRAKE_FAN_ON = 1 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this switch plays nothing

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8650,
    BMP_SWITCH = 0x8660,  // down (off), up (on)
};

static ELEMENT_ICON fan_switch = icon_element(BMP_SWITCH, {10, 10}, 2, switch_picture<&brake_fan_exp>);
static constinit auto background_children = element_list({{&fan_switch.header, "BRAKE FAN switch"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 50),
    mouse_area(10, 10, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&brake_fan_exp, BRAKE_FAN_ON>,
               "BRAKE FAN upper"),
    mouse_area(10, 25, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&brake_fan_exp, BRAKE_FAN_OFF>,
               "BRAKE FAN lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def brake_fan = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
};

PANEL_MODULE(brake_fan, "brake_fan", elements_list, mouse_areas);
