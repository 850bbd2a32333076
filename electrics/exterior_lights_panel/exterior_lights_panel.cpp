// The EXT LT panel. Its switches drive the host's own exterior lights with key events, and every
// switch but NOSE is drawn from the host's light state, so the panel shows what the host shows.
// The lights need no aircraft power; the panel owns and binds no named variable.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

// ----- Host tokens ---------------------------------------------------------------------------

static MODULE_VAR taxi_light = {TOKEN_TAXI_LIGHTS};
static MODULE_VAR* const tokens[] = {&taxi_light};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { NOSE_OFF = 0, NOSE_TAXI = 1, NOSE_TAKE_OFF = 2 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t nose_position = NOSE_OFF;

static void first_draw(void) { nose_position = NOSE_OFF; }

// ----- Mouse ----------------------------------------------------------------------------------

// Each toggle switch sends the host's toggle with the value 0; the picture follows the host.
template <ID event>
static int32_t PANEL_CALL toggle_light(PIXPOINT*, FLAGS32)
{
    send_key_event(event, 0);
    return 0;
}

// TAKE OFF and TAXI both switch the one host taxi light on, OFF switches it off. The switch keeps
// its own position and compares it with the host's light as it is at the click: the token is
// looked up again here, so two clicks between updates cannot toggle the light twice.
template <int32_t position>
static int32_t PANEL_CALL nose_switch(PIXPOINT*, FLAGS32)
{
    nose_position = position;
    refresh_token(&taxi_light);
    const double host_light = token_value(&taxi_light);
    const bool toggle = position == NOSE_OFF ? host_light == 1.0 : host_light == 0.0;
    if (toggle)
        send_key_event(EVENT_TAXI_LIGHTS_TOGGLE, 0);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// The host's light state: 1.0 on, 0.0 off.
static double PANEL_CALL nav_switch_cb(ELEMENT_HEADER* e)
{
    return icon_image(e, ((ELEMENT_ICON*)e)->source_var.var_value.n);
}

// A lever stands in the on position while the host light is on.
static double PANEL_CALL light_lever_cb(ELEMENT_HEADER* e)
{
    return finite_or_zero(((ELEMENT_NEEDLE*)e)->source_var.var_value.n);
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x3500,
    BMP_NAV_SWITCH = 0x3510,
    BMP_LIGHT_LEVER = 0x3520,
    BMP_NOSE_SWITCH = 0x3530,
};

// The levers' two calibration points: on above, off below.
static NONLINEARITY lever_points[] = {
    {{10, 4}, 1.0, 0},
    {{10, 24}, 0.0, 0},
};

constexpr ELEMENT_NEEDLE lever(PIXPOINT position, ID token)
{
    return calibrated(needle_element(BMP_LIGHT_LEVER, position, light_lever_cb, 0, token), lever_points);
}

static ELEMENT_ICON nav_switch = icon_element(BMP_NAV_SWITCH, {10, 30}, 2, nav_switch_cb, 0, TOKEN_NAVIGATION_LIGHTS);
static ELEMENT_NEEDLE logo_switch = lever({40, 30}, TOKEN_LOGO_LIGHTS);
static ELEMENT_NEEDLE beacon_switch = lever({70, 30}, TOKEN_BEACON_LIGHTS);
static ELEMENT_NEEDLE strobe_switch = lever({100, 30}, TOKEN_STROBE_LIGHTS);
static ELEMENT_NEEDLE wing_switch = lever({130, 30}, TOKEN_WING_LIGHTS);
static ELEMENT_NEEDLE land_lh_switch = lever({160, 30}, TOKEN_LANDING_LIGHTS);
static ELEMENT_NEEDLE land_rh_switch = lever({190, 30}, TOKEN_LANDING_LIGHTS);
static ELEMENT_NEEDLE runway_turn_off_switch = lever({250, 30}, TOKEN_RUNWAY_TURN_OFF_LIGHTS);
static ELEMENT_ICON nose_switch_picture = icon_element(BMP_NOSE_SWITCH, {220, 30}, 3, switch_picture<&nose_position>);

static constinit auto panel_children = element_list({
    {&nav_switch.header, "NAV switch"},
    {&logo_switch.header, "LOGO switch"},
    {&beacon_switch.header, "BEACON switch"},
    {&strobe_switch.header, "STROBE switch"},
    {&wing_switch.header, "WING switch"},
    {&land_lh_switch.header, "LAND LH switch"},
    {&land_rh_switch.header, "LAND RH switch"},
    {&runway_turn_off_switch.header, "RUNWAY TURN OFF switch"},
    {&nose_switch_picture.header, "NOSE switch"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 280, 70),
    mouse_tooltip("Take-off lights off"),
    mouse_area(10, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_NAVIGATION_LIGHTS_TOGGLE>, "NAV"),
    mouse_area(40, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_LOGO_LIGHTS_TOGGLE>, "LOGO"),
    mouse_area(70, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_BEACON_LIGHTS_TOGGLE>, "BEACON"),
    mouse_area(100, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_STROBES_TOGGLE>, "STROBE"),
    mouse_area(130, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_WING_LIGHTS_TOGGLE>, "WING"),
    mouse_area(160, 30, 50, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_LANDING_LIGHTS_TOGGLE>, "LAND"),  // LH and RH
    mouse_area(250, 30, 20, 24, CURSOR_HAND, LEFT, toggle_light<EVENT_RUNWAY_TURN_OFF_LIGHTS_TOGGLE>, "RUNWAY TURN OFF"),
    mouse_area(220, 30, 20, 8, CURSOR_UPARROW, LEFT, nose_switch<NOSE_TAKE_OFF>, "NOSE upper"),
    mouse_area(220, 38, 20, 8, CURSOR_HAND, LEFT, nose_switch<NOSE_TAXI>, "NOSE middle"),
    mouse_area(220, 46, 20, 8, CURSOR_DOWNARROW, LEFT, nose_switch<NOSE_OFF>, "NOSE lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// The update only refreshes the taxi light token.
static const gauge_def exterior_lights = {
    .state = &state,
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(exterior_lights, "exterior_lights_panel", elements_list, mouse_areas);
