// aileron_trim: the aileron trim of the pedestal: two trim boxes that step the host's aileron
// trim while held, and a sliding scale (marked 7 to 0 to 7) drawn from the host's trim. It keeps
// no state and does not load the sound module.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

static gauge_state state;

// ----- Element callbacks ----------------------------------------------------------------------

// The scale slides with the host's trim, its own horizontal source; a trim that is no number
// rests the scale at the centre.
static double PANEL_CALL scale_x_cb(ELEMENT_HEADER* e) { return finite_or_zero(own_source(e, AXIS_X)); }
static double PANEL_CALL scale_y_cb(ELEMENT_HEADER* e) { return own_source(e, AXIS_Y); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8900,
    BMP_SCALE = 0x8910,
};

// The scale's travel: the host's trim from -0.18 to 0.18 radians.
static const double TRIM_RANGE_RAD = 0.18;

static ELEMENT_MOVING_IMAGE scale = with_sources(
    moving_image(BMP_SCALE, {20, 10}, scale_x_cb, -TRIM_RANGE_RAD, TRIM_RANGE_RAD, scale_y_cb, 0.0, 0.0),
    TOKEN_AILERON_TRIM, 0);
static constinit auto background_children = element_list({{&scale.header, "aileron trim scale"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

// ----- Mouse areas: one event per click and per repeat while held -----------------------------

constexpr FLAGS32 HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 40),
    mouse_area(120, 10, 30, 20, CURSOR_UPARROW, HELD, send_on_click<EVENT_AILERON_TRIM_RIGHT>, "AIL TRIM right"),
    mouse_area(10, 10, 30, 20, CURSOR_DOWNARROW, HELD, send_on_click<EVENT_AILERON_TRIM_LEFT>, "AIL TRIM left"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// Nothing but the first-draw guard.
static const gauge_def aileron_trim_gauge = {
    .state = &state,
};

PANEL_MODULE(aileron_trim_gauge, "aileron_trim", elements_list, mouse_areas);
