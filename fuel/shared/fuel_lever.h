// An engine fuel lever on the pedestal (legend ENG 1 / ENG 2). The lever shows the host's fuel
// valve of its engine and toggles it on a click; it keeps nothing of its own, so the picture
// moves only when the host's valve has moved. Each lever's source defines, before including:
//   LEVER_VALVE_TOKEN   the host token of the engine's fuel valve (0 closed, 1 open)
//   LEVER_TOGGLE_EVENT  the host event that toggles that valve
//   LEVER_SOUND_FORM    whether the lever's module loads the sound module
//   LEVER_GAUGE_NAME    the gauge's name
#pragma once

#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

static gauge_state state;
static sound_binding sound;  // loaded and freed by the ENG 2 lever; it plays nothing

// The host toggles the valve on the value 0; the lever's picture follows the host's token.
static int32_t PANEL_CALL lever_click(PIXPOINT*, FLAGS32)
{
    send_key_event(LEVER_TOGGLE_EVENT, 0);
    return 0;
}

// Frame 0 lever down (closed), frame 1 lever up (open). The token may hold anything the host
// writes: the picture stays on one of its two frames.
static double PANEL_CALL lever_picture_cb(ELEMENT_HEADER* e)
{
    return icon_image(e, ((ELEMENT_ICON*)e)->source_var.var_value.n);
}

enum : ID { BMP_LEVER = 0x7600 };

static ELEMENT_ICON lever_picture = icon_element(BMP_LEVER, {0, 0}, 2, lever_picture_cb, 0, LEVER_VALVE_TOKEN);
static constinit auto elements_list = element_list({{&lever_picture.header, "fuel lever"}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 40, 90),
    mouse_area(0, 0, 40, 90, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_click, "fuel lever"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elements_list),
    {},
};

static const gauge_def fuel_lever = {
    .state = &state,
    .sound = &sound,
    .sound_form = LEVER_SOUND_FORM,
};

PANEL_MODULE(fuel_lever, LEVER_GAUGE_NAME, elements_list, mouse_areas);
