// wing_deice_panel: the WING DE ICE panel. The VALVES selector (OPEN, CLOSE RESET, TEST)
// drives the host's wing anti-ice with key events and is published to the systems core as
// `wingice_exp`; TEST springs back to CLOSE RESET after about eight seconds. The LH and RH
// SUPPLY switches are pictures only.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables (the systems core's) ---------------------------------------------

static MODULE_VAR wingice_exp;      // the selector, written every update
static MODULE_VAR apu_ice_exp;      // the anti-ice indication
static MODULE_VAR test_lights_exp;  // lamp test; written 0 at the first draw

static const var_binding bound[] = {
    {"wingice_exp", &wingice_exp},
    {"apu_ice_exp", &apu_ice_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { VALVES_OPEN = 0, VALVES_CLOSE_RESET = 1, VALVES_TEST = 2 };
enum : int32_t { SUPPLY_UP = 0, SUPPLY_DOWN = 1 };

static const int64_t TEST_TICKS = 150;  // about eight seconds at 18 ticks a second

static int32_t valves_selector = VALVES_CLOSE_RESET;
static int32_t test_tick = 0;     // the tick at which TEST was selected
static int32_t current_tick = 0;  // the tick seen at the last update
static int32_t lh_supply = SUPPLY_UP, rh_supply = SUPPLY_UP;

static gauge_state state;
static sound_binding sound;

// ----- Update and first draw ------------------------------------------------------------------

// TEST springs back without a key event: the host's anti-ice is already off since TEST.
static void update(void)
{
    current_tick = trunc_to_int32(token_value(&tick));
    if (valves_selector == VALVES_TEST && (int64_t)current_tick - test_tick > TEST_TICKS)
        valves_selector = VALVES_CLOSE_RESET;
    var_put(&wingice_exp, valves_selector);
}

// The panel opens at CLOSE RESET and puts the host's anti-ice off to match it.
static void first_draw(void)
{
    var_put(&test_lights_exp, 0);
    lh_supply = rh_supply = SUPPLY_UP;
    send_key_event(EVENT_WING_ANTI_ICE_OFF, 0);
    valves_selector = VALVES_CLOSE_RESET;
    test_tick = current_tick = 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool powered(void) { return host_powered(token_value(&power_available)); }

// The duct arrows light in the lamp test alone.
static double PANEL_CALL duct_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), false, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL anti_ice_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), var_is(&apu_ice_exp, 1), lamp_test(&test_lights_exp)));
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x9400,
    BMP_VALVES_SELECTOR = 0x9404,
    BMP_SUPPLY_SWITCH = 0x9408,
    BMP_DUCT_LIGHT = 0x940C,
    BMP_ANTI_ICE_LIGHT = 0x9410,
};

static ELEMENT_ICON valves_picture = icon_element(BMP_VALVES_SELECTOR, {50, 20}, 3, switch_picture<&valves_selector>);
static ELEMENT_ICON lh_supply_picture = icon_element(BMP_SUPPLY_SWITCH, {10, 70}, 2, switch_picture<&lh_supply>);
static ELEMENT_ICON rh_supply_picture = icon_element(BMP_SUPPLY_SWITCH, {90, 70}, 2, switch_picture<&rh_supply>);
static ELEMENT_ICON lh_duct_light = icon_element(BMP_DUCT_LIGHT, {10, 110}, 2, duct_light_cb);
static ELEMENT_ICON rh_duct_light = icon_element(BMP_DUCT_LIGHT, {90, 110}, 2, duct_light_cb);
static ELEMENT_ICON anti_ice_light = icon_element(BMP_ANTI_ICE_LIGHT, {50, 110}, 2, anti_ice_light_cb);

static constinit auto background_children = element_list({
    {&valves_picture.header, "VALVES selector"},
    {&lh_supply_picture.header, "LH SUPPLY switch"},
    {&rh_supply_picture.header, "RH SUPPLY switch"},
    {&lh_duct_light.header, "LH duct light"},
    {&rh_duct_light.header, "RH duct light"},
    {&anti_ice_light.header, "anti-ice light"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

static int32_t PANEL_CALL valves_open(PIXPOINT*, FLAGS32)
{
    valves_selector = VALVES_OPEN;
    send_key_event(EVENT_WING_ANTI_ICE_ON, 0);
    return 0;
}

static int32_t PANEL_CALL valves_close_reset(PIXPOINT*, FLAGS32)
{
    valves_selector = VALVES_CLOSE_RESET;
    send_key_event(EVENT_WING_ANTI_ICE_OFF, 0);
    return 0;
}

// TEST is timed from the tick the panel saw at its last update.
static int32_t PANEL_CALL valves_test(PIXPOINT*, FLAGS32)
{
    valves_selector = VALVES_TEST;
    send_key_event(EVENT_WING_ANTI_ICE_OFF, 0);
    test_tick = current_tick;
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
static constexpr int32_t UP = CURSOR_UPARROW, HAND = CURSOR_HAND, DOWN = CURSOR_DOWNARROW;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 130, 140),
    mouse_area(50, 10, 30, 10, UP, LEFT, valves_open, "VALVES OPEN"),
    mouse_area(50, 20, 30, 10, HAND, LEFT, valves_close_reset, "VALVES CLOSE RESET"),
    mouse_area(50, 30, 30, 10, DOWN, LEFT, valves_test, "VALVES TEST"),
    mouse_area(10, 70, 20, 10, UP, LEFT, switch_to<&lh_supply, SUPPLY_UP>, "LH SUPPLY upper"),
    mouse_area(10, 80, 20, 10, DOWN, LEFT, switch_to<&lh_supply, SUPPLY_DOWN>, "LH SUPPLY lower"),
    mouse_area(90, 70, 20, 10, UP, LEFT, switch_to<&rh_supply, SUPPLY_UP>, "RH SUPPLY upper"),
    mouse_area(90, 80, 20, 10, DOWN, LEFT, switch_to<&rh_supply, SUPPLY_DOWN>, "RH SUPPLY lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def wing_deice = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(wing_deice, "wing_deice_panel", elements_list, mouse_areas);
