// has_panel: the HAS panel, three ON/OFF toggle switches captioned "1", "3" and "2" from left to
// right (OFF down). Each writes its systems-core variable and is drawn from what the variable
// holds, so a value another module writes shows at once. No module reads the three; the panel
// has no lit state and plays no sound.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR has1_exp, has2_exp, has3_exp;  // 1 ON, 0 OFF

static const var_binding bound[] = {
    {"has1_exp", &has1_exp},
    {"has2_exp", &has2_exp},
    {"has3_exp", &has3_exp},
};

enum : int32_t { HAS_OFF = 0, HAS_ON = 1 };

static gauge_state state;
static sound_binding sound;  // taken again each update and stopped at kill; nothing is played

// Every first draw puts the three switches ON.
static void first_draw(void)
{
    static MODULE_VAR* const switches[] = {&has1_exp, &has3_exp, &has2_exp};
    var_put_all(switches, HAS_ON);
}

// ----- Element tree: the switches, left to right ----------------------------------------------

enum : ID {
    BMP_PANEL = 0x5B80,
    BMP_SWITCH = 0x5B81,
};

// A raw value other than 0 or 1 in a variable still shows one of the two pictures.
static ELEMENT_ICON has1_switch = icon_element(BMP_SWITCH, {10, 20}, 2, switch_picture<&has1_exp>);
static ELEMENT_ICON has3_switch = icon_element(BMP_SWITCH, {40, 20}, 2, switch_picture<&has3_exp>);
static ELEMENT_ICON has2_switch = icon_element(BMP_SWITCH, {70, 20}, 2, switch_picture<&has2_exp>);

static constinit auto panel_children = element_list({
    {&has1_switch.header, "HAS 1 switch"},
    {&has3_switch.header, "HAS 3 switch"},
    {&has2_switch.header, "HAS 2 switch"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 60),
    mouse_area(10, 20, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&has1_exp, HAS_ON>, "HAS 1 upper"),
    mouse_area(10, 30, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&has1_exp, HAS_OFF>, "HAS 1 lower"),
    mouse_area(40, 20, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&has3_exp, HAS_ON>, "HAS 3 upper"),
    mouse_area(40, 30, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&has3_exp, HAS_OFF>, "HAS 3 lower"),
    mouse_area(70, 20, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&has2_exp, HAS_ON>, "HAS 2 upper"),
    mouse_area(70, 30, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&has2_exp, HAS_OFF>, "HAS 2 lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def has_switches = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .first_draw = first_draw,
};

PANEL_MODULE(has_switches, "has_panel", elements_list, mouse_areas);
