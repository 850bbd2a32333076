// The RADIO MASTER SUPPLY panel on the overhead: SYS 1, ESS SYS and SYS 2, three ON/OFF
// switches that the systems core turns into the radio supply flags. The panel keeps no state:
// each switch is drawn from the systems core's variable, so a value another module writes shows
// at once. Every first draw sets the three switches ON.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR rad1_int;  // SYS 1: 1 ON, 0 OFF
static MODULE_VAR rad2_int;  // SYS 2
static MODULE_VAR rad3_int;  // ESS SYS

static const var_binding bound[] = {
    {"rad1_int", &rad1_int},
    {"rad2_int", &rad2_int},
    {"rad3_int", &rad3_int},
};

static MODULE_VAR* const switches[] = {&rad1_int, &rad2_int, &rad3_int};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing

enum : int32_t { SWITCH_OFF = 0, SWITCH_ON = 1 };

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x6300,
    BMP_SYS1 = 0x6310,
    BMP_ESS_SYS = 0x6320,
    BMP_SYS2 = 0x6330,
};

// Image 0 OFF (down), image 1 ON (up).
static ELEMENT_ICON sys1_switch = icon_element(BMP_SYS1, {20, 30}, 2, switch_picture<&rad1_int>);
static ELEMENT_ICON ess_sys_switch = icon_element(BMP_ESS_SYS, {70, 30}, 2, switch_picture<&rad3_int>);
static ELEMENT_ICON sys2_switch = icon_element(BMP_SYS2, {120, 30}, 2, switch_picture<&rad2_int>);

static constinit auto panel_children = element_list({
    {&sys1_switch.header, "SYS 1 switch"},
    {&ess_sys_switch.header, "ESS SYS switch"},
    {&sys2_switch.header, "SYS 2 switch"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 90),
    mouse_area(20, 30, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&rad1_int, SWITCH_ON>, "SYS 1 upper"),
    mouse_area(20, 45, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&rad1_int, SWITCH_OFF>, "SYS 1 lower"),
    mouse_area(70, 30, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&rad3_int, SWITCH_ON>, "ESS SYS upper"),
    mouse_area(70, 45, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&rad3_int, SWITCH_OFF>, "ESS SYS lower"),
    mouse_area(120, 30, 20, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&rad2_int, SWITCH_ON>, "SYS 2 upper"),
    mouse_area(120, 45, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&rad2_int, SWITCH_OFF>, "SYS 2 lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void) { var_put_all(switches, SWITCH_ON); }

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def rms_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(rms_panel, "rms_panel", elements_list, mouse_areas);
