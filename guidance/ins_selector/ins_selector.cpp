// The INS master selector: INS1, centre or INS2, written into the heading section's
// `ins_sel_exp`, from which the autopilot and the situation indicator pick their INS unit.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR ins_sel_exp;  // 0 INS1, 1 centre, 2 INS2

static const var_binding bound[] = {
    {"ins_sel_exp", &ins_sel_exp},
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; the selector plays nothing

static const int32_t INS1 = 0;
static const int32_t CENTRE = 1;
static const int32_t INS2 = 2;

static void first_draw(void) { var_put(&ins_sel_exp, INS1); }

// ----- Mouse ----------------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 90, 60),
    mouse_area(0, 10, 30, 40, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&ins_sel_exp, INS1>, "INS master selector left"),
    mouse_area(30, 10, 30, 40, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&ins_sel_exp, CENTRE>, "INS master selector middle"),
    mouse_area(60, 10, 30, 40, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&ins_sel_exp, INS2>, "INS master selector right"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Elements: the background and the selector knob -----------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x4A00,
    BMP_SELECTOR = 0x4A10,
};

static ELEMENT_ICON selector = icon_element(BMP_SELECTOR, {25, 10}, 3, switch_picture<&ins_sel_exp>);
static constinit auto background_children = element_list({{&selector.header, "INS master selector"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def ins_selector = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(ins_selector, "ins_selector", elements_list, mouse_areas);
