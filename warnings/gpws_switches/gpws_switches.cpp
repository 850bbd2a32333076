// gpws_switches: the three-position GPWS mode switch. NORM gives every alert, FLAP OVRD inhibits
// the too-low-gear-or-flaps envelope of the warning computer, OFF silences PULL UP and the
// glide-slope alert (the height, minimums and bank-angle callouts go on). The switch plays
// nothing, but it is the module of the panel that ends every sound when the panel is unloaded.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Owned named variables ------------------------------------------------------------------

enum : int32_t { GPWS_OFF = 0, GPWS_FLAP_OVRD = 1, GPWS_NORM = 2 };

static int32_t gpws_exp;  // 0 before the first draw, NORM from it

static const var_registration owned[] = {
    {"gpws_exp", &gpws_exp},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static void first_draw(void) { gpws_exp = GPWS_NORM; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID { BMP_PANEL = 0xB720, BMP_LEVER = 0xB721 };

// The lever: 0 lower, 1 middle, 2 upper; a value another module wrote outside them shows the
// nearest end.
static ELEMENT_ICON lever = icon_element(BMP_LEVER, {20, 20}, 3, switch_picture<&gpws_exp>);
static constinit auto panel_children = element_list({{&lever.header, "GPWS mode switch"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 80),
    mouse_area(20, 10, 20, 15, CURSOR_UPARROW, LEFT, switch_to<&gpws_exp, GPWS_NORM>, "GPWS mode switch NORM"),
    mouse_area(20, 30, 20, 15, CURSOR_HAND, LEFT, switch_to<&gpws_exp, GPWS_FLAP_OVRD>, "GPWS mode switch FLAP OVRD"),
    mouse_area(20, 50, 20, 15, CURSOR_DOWNARROW, LEFT, switch_to<&gpws_exp, GPWS_OFF>, "GPWS mode switch OFF"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def gpws_switch = {
    .state = &state,
    .owned = table(owned),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .first_draw = first_draw,
};

PANEL_MODULE(gpws_switch, "gpws_switches", elements_list, mouse_areas);
