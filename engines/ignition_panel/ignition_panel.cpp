// ignition_panel: the IGNITION EXCITER POWER TRANSFER panel, one NORM / TRANS switch per
// engine. The switches only show their position: nothing else in the aircraft reads them.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { EXCITER_NORM = 0, EXCITER_TRANS = 1 };

// Each position is file-static because its address is a template argument of both the picture and
// the click callbacks. It is int32_t and holds only the two enum values, which match the two
// pictures of the switch icon.
static int32_t engine1_exciter = EXCITER_NORM;
static int32_t engine2_exciter = EXCITER_NORM;

static gauge_state state;
static sound_binding sound;

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6710,
    BMP_SWITCH = 0x6712,
};

// Both icons share one bitmap; only the variable named in the callback tells the engines apart.
static ELEMENT_ICON engine1_switch = icon_element(BMP_SWITCH, {20, 30}, 2, switch_picture<&engine1_exciter>);
static ELEMENT_ICON engine2_switch = icon_element(BMP_SWITCH, {80, 30}, 2, switch_picture<&engine2_exciter>);

static constinit auto background_children = element_list({
    {&engine1_switch.header, "ENG 1 switch"},
    {&engine2_switch.header, "ENG 2 switch"},
});
// The switches reach the panel as children of this image, so their list has to be defined before
// it.
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// Each switch is split into two 20 x 10 halves that set a position instead of toggling it, so a
// second click on the same half changes nothing. For engine 1, y 30 to 40 selects NORM and y 40 to
// 50 selects TRANS; moving an icon means moving both its halves.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 120, 80),
    mouse_area(20, 30, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&engine1_exciter, EXCITER_NORM>, "ENG 1 upper"),
    mouse_area(20, 40, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&engine1_exciter, EXCITER_TRANS>, "ENG 1 lower"),
    mouse_area(80, 30, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&engine2_exciter, EXCITER_NORM>, "ENG 2 upper"),
    mouse_area(80, 40, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&engine2_exciter, EXCITER_TRANS>, "ENG 2 lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void) { engine1_exciter = engine2_exciter = EXCITER_NORM; }

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def ignition = {
    .state = &state,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

// There is no update step: positions change on a click, and the first draw puts both back to NORM.
PANEL_MODULE(ignition, "ignition_panel", elements_list, mouse_areas);
