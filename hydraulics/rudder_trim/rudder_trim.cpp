// rudder_trim: the rudder trim of the pedestal: the trim boxes NOSE L and NOSE R that step the
// host's rudder trim while held, and the trim dial whose needle shows the host's trim. It loads
// and frees the sound module and plays nothing.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

static gauge_state state;
static sound_binding sound;  // loaded and freed; nothing is played

// ----- Element callback -----------------------------------------------------------------------

// The needle reads the host's trim, its own source; a trim that is no number shows the centre.
static double PANEL_CALL needle_cb(ELEMENT_HEADER* e)
{
    return finite_or_zero(((ELEMENT_NEEDLE*)e)->source_var.var_value.n);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_DIAL = 0x8950,
    BMP_NEEDLE = 0x8960,
};

// Ten degrees of trim either side, in radians: 10 x pi / 180.
static NONLINEARITY trim_points[] = {
    {{10, 40}, -0.174533, 0},  // left
    {{40, 10}, 0.0, 0},        // top
    {{70, 40}, 0.174533, 0},   // right
};

static ELEMENT_NEEDLE trim_needle =
    calibrated(needle_element(BMP_NEEDLE, {40, 40}, needle_cb, nullptr, TOKEN_RUDDER_TRIM), trim_points);
static constinit auto dial_children = element_list({{&trim_needle.header, "rudder trim needle"}});
static ELEMENT_STATIC_IMAGE dial = static_image(BMP_DIAL, {0, 0}, dial_children.items);
static constinit auto elements_list = element_list({{&dial.header}});

// ----- Mouse areas: one event per click and per repeat while held -----------------------------

constexpr FLAGS32 HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 80, 90),
    mouse_area(45, 60, 30, 20, CURSOR_UPARROW, HELD, send_on_click<EVENT_RUDDER_TRIM_RIGHT>, "RUDDER TRIM NOSE R"),
    mouse_area(5, 60, 30, 20, CURSOR_DOWNARROW, HELD, send_on_click<EVENT_RUDDER_TRIM_LEFT>, "RUDDER TRIM NOSE L"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(dial_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def rudder_trim_gauge = {
    .state = &state,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
};

PANEL_MODULE(rudder_trim_gauge, "rudder_trim", elements_list, mouse_areas);
