// flap_lever: the flap and slat lever of the pedestal with its five gates, RET, SLATS 16, 8, 15
// and 25 (FLAPS). Each gate sends the host's flap event; the lever is drawn from the host's flap
// handle, so it also follows flaps moved by other means.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Host token -----------------------------------------------------------------------------

static MODULE_VAR flaps_handle = {TOKEN_FLAPS_HANDLE};  // 0 up .. 16383 full
static MODULE_VAR* const tokens[] = {&flaps_handle};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; the lever plays nothing
static int32_t handle_copy = 0;  // the host's handle, a whole number

// The handle's value is the host's; whatever it holds, the copy is defined (NaN gives 0).
static void update(void) { handle_copy = trunc_to_int32(token_value(&flaps_handle)); }

static void first_draw(void) { handle_copy = 0; }

// ----- Element callback -----------------------------------------------------------------------

enum : int32_t { PICTURE_RET = 0, PICTURE_SLATS_16 = 1, PICTURE_8 = 2, PICTURE_15 = 3, PICTURE_25 = 4 };

// The picture of the gate the handle stands in. A handle exactly on a band's edge (6000, 10000,
// 14000) or below 0 is in no band and shows the icon's own source value, 0, the RET picture;
// the lever's own gates never put the handle there.
static double PANEL_CALL lever_cb(ELEMENT_HEADER* e)
{
    const int32_t h = handle_copy;
    double picture = ((ELEMENT_ICON*)e)->source_var.var_value.n;
    if (h == 0)
        picture = PICTURE_RET;
    else if (h > 0 && h < 6000)
        picture = PICTURE_SLATS_16;
    else if (h > 6000 && h < 10000)
        picture = PICTURE_8;
    else if (h > 10000 && h < 14000)
        picture = PICTURE_15;
    else if (h > 14000)
        picture = PICTURE_25;
    return icon_image(e, picture);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8800,
    BMP_LEVER = 0x8810,  // RET, SLATS 16, 8, 15, 25
};

static ELEMENT_ICON lever = icon_element(BMP_LEVER, {10, 10}, 5, lever_cb);
static constinit auto background_children = element_list({{&lever.header, "flap lever"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

// ----- Mouse areas: the gates, top to bottom, one event per click -----------------------------

// RET sends the host's flaps-up event rather than a handle of 0; the last gate sends 16384, one
// beyond the handle's travel.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 150),
    mouse_area(10, 10, 40, 26, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_FLAPS_UP>, "flap lever RET"),
    mouse_area(10, 36, 40, 26, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_FLAPS_SET, 4096>,
               "flap lever SLATS 16"),
    mouse_area(10, 62, 40, 26, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_FLAPS_SET, 8192>, "flap lever 8"),
    mouse_area(10, 88, 40, 26, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_FLAPS_SET, 12288>, "flap lever 15"),
    mouse_area(10, 114, 40, 26, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_FLAPS_SET, 16384>, "flap lever 25"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def flap_lever_gauge = {
    .state = &state,
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(flap_lever_gauge, "flap_lever", elements_list, mouse_areas);
