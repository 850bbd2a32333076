// The FUEL JETTISON panel on the flight engineer's station: the PRIMARY switch, the guarded
// secondary selector and the LH and RH VALVE flow bars. It writes the jettison request into the
// systems core's dump variables; the data bridge removes the fuel.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR dump_l;  // left jettison active, 0/1
static MODULE_VAR dump_c;  // centre jettison active, 0/1
static MODULE_VAR dump_r;  // right jettison active, 0/1

static const var_binding bound[] = {
    {"dump_l", &dump_l},
    {"dump_c", &dump_c},
    {"dump_r", &dump_r},
};

static MODULE_VAR* const dump_valves[] = {&dump_l, &dump_c, &dump_r};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { PRIMARY_CLOSE = 0, PRIMARY_OPEN = 1 };
enum : int32_t { SECONDARY_CLOSE = 0, SECONDARY_NORM = 1, SECONDARY_OPEN = 2 };
enum : int32_t { GUARD_DOWN = 0, GUARD_LIFTED = 1 };
enum : int32_t { FLOW_BAR_CROSSLINE = 0, FLOW_BAR_IN_LINE = 2 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t primary = PRIMARY_CLOSE;
static int32_t secondary = SECONDARY_NORM;
static int32_t guard = GUARD_DOWN;
static int32_t lh_valve_frame = FLOW_BAR_CROSSLINE;
static int32_t rh_valve_frame = FLOW_BAR_CROSSLINE;

// ----- Per-update logic -----------------------------------------------------------------------

static int32_t jettison_request(void) { return primary == PRIMARY_OPEN || secondary == SECONDARY_OPEN ? 1 : 0; }

// The flow bars read the request back from the variables the bridge acts on: without their
// owner the valves are not commanded, and the bars show the crossline.
static int32_t flow_bar(const MODULE_VAR* dump) { return var_is(dump, 1) ? FLOW_BAR_IN_LINE : FLOW_BAR_CROSSLINE; }

static void update(void)
{
    const int32_t jettison = jettison_request();
    var_put_all(dump_valves, jettison);
    lh_valve_frame = flow_bar(&dump_l);
    rh_valve_frame = flow_bar(&dump_r);
}

static void first_draw(void)
{
    primary = PRIMARY_CLOSE;
    secondary = SECONDARY_NORM;
    guard = GUARD_DOWN;
    lh_valve_frame = FLOW_BAR_CROSSLINE;
    rh_valve_frame = FLOW_BAR_CROSSLINE;
}

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL guard_click(PIXPOINT*, FLAGS32)
{
    guard = GUARD_LIFTED - guard;
    return 0;
}

// OPEN and CLOSE of the secondary selector lie under the guard; NORM can always be reached.
template <int32_t position>
static int32_t PANEL_CALL guarded_secondary(PIXPOINT*, FLAGS32)
{
    if (guard == GUARD_LIFTED)
        secondary = position;
    return 0;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x7500,
    BMP_PRIMARY = 0x7510,
    BMP_GUARD = 0x7512,
    BMP_SECONDARY = 0x7514,
    BMP_VALVE_FLOW_BAR = 0x7520,
};

static ELEMENT_ICON primary_switch = icon_element(BMP_PRIMARY, {20, 30}, 2, switch_picture<&primary>);
static ELEMENT_ICON guard_picture = icon_element(BMP_GUARD, {80, 25}, 2, switch_picture<&guard>);
static ELEMENT_ICON secondary_selector = icon_element(BMP_SECONDARY, {80, 30}, 3, switch_picture<&secondary>);
static ELEMENT_ICON lh_valve = icon_element(BMP_VALVE_FLOW_BAR, {20, 90}, 3, switch_picture<&lh_valve_frame>);
static ELEMENT_ICON rh_valve = icon_element(BMP_VALVE_FLOW_BAR, {80, 90}, 3, switch_picture<&rh_valve_frame>);

static constinit auto panel_children = element_list({
    {&primary_switch.header, "PRIMARY switch"},
    {&guard_picture.header, "guard"},
    {&secondary_selector.header, "secondary selector"},
    {&lh_valve.header, "LH VALVE"},
    {&rh_valve.header, "RH VALVE"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 130, 120),
    mouse_area(20, 30, 24, 15, CURSOR_UPARROW, LEFT, switch_to<&primary, PRIMARY_OPEN>, "PRIMARY upper"),
    mouse_area(20, 45, 24, 15, CURSOR_DOWNARROW, LEFT, switch_to<&primary, PRIMARY_CLOSE>, "PRIMARY lower"),
    mouse_area(70, 10, 44, 14, CURSOR_HAND, LEFT, guard_click, "guard"),
    mouse_area(80, 30, 24, 10, CURSOR_UPARROW, LEFT, guarded_secondary<SECONDARY_OPEN>, "secondary selector upper"),
    mouse_area(80, 40, 24, 10, CURSOR_HAND, LEFT, switch_to<&secondary, SECONDARY_NORM>, "secondary selector middle"),
    mouse_area(80, 50, 24, 10, CURSOR_DOWNARROW, LEFT, guarded_secondary<SECONDARY_CLOSE>, "secondary selector lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def jettison_panel = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(jettison_panel, "fuel_jettison_panel", elements_list, mouse_areas);
