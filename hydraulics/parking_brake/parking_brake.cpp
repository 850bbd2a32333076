// parking_brake: the parking brake handle of the pedestal. A click sends the host's parking brake
// toggle; the handle is drawn from the host's parking brake, so it also shows the brake released
// by the systems core when the yellow brake accumulator runs down. It binds nothing and does not
// load the sound module.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

static gauge_state state;

// ----- Element callbacks ----------------------------------------------------------------------

// The handle's own source is the host's parking brake, above 0 while set.
static double PANEL_CALL handle_cb(ELEMENT_HEADER* e)
{
    const double parking_brake = ((ELEMENT_ICON*)e)->source_var.var_value.n;
    return parking_brake > 0.0 ? 1.0 : 0.0;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8600,
    BMP_HANDLE = 0x8610,  // released, set
};

static ELEMENT_ICON handle = icon_element(BMP_HANDLE, {4, 4}, 2, handle_cb, nullptr, TOKEN_PARKING_BRAKE);
static constinit auto background_children = element_list({{&handle.header, "parking brake handle"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 40),
    // Once per click: the host sets or releases the brake.
    mouse_area(4, 4, 52, 32, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_PARKING_BRAKE_TOGGLE>, "PARKING BRAKE"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// Nothing but the first-draw guard: the brake's state is the host's.
static const gauge_def parking_brake = {
    .state = &state,
};

PANEL_MODULE(parking_brake, "parking_brake", elements_list, mouse_areas);
