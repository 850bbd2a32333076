// ab_selector: the autobrake selector of the centre instrument panel. Five push buttons, the
// first captioned AUTO BRAKE (the rest position), each with its light, and a green light under
// each of the last four while the autobrake brakes on the ground. The module keeps the host's
// autobrake level in step with the selected position, one level an update, by counting the
// levels it has sent (the host is not read back). Manual braking at speed, the gear handle up
// after a selection made on the ground, and loss of power return the selector to rest.
//
// Its gauge header carries the seven routines, so the host walks its lights only through them.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Owned named variable: always 0, read by nobody -----------------------------------------

static int32_t ab_exp = 0;

static const var_registration owned[] = {
    {"ab_exp", &ab_exp},
};

// ----- Bound named variable of the systems core -----------------------------------------------

static MODULE_VAR test_lights_exp;

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR autobrake_braking = {TOKEN_AUTOBRAKE_BRAKING};  // above 0 while braking
static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};              // 0.0 up
static MODULE_VAR ground_speed = {TOKEN_GROUND_SPEED};            // feet per second
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&on_ground, &autobrake_braking, &gear_handle, &ground_speed, &power_available};

// ----- Module state ---------------------------------------------------------------------------

// The selector positions map one to one onto the host's autobrake levels: 0 the lowest (button
// 5 on the ground), 1 the rest position AUTO BRAKE, 2 to 4 buttons 2 to 4, 5 button 5 in flight.
enum : int32_t { POSITION_LOWEST = 0, POSITION_REST = 1, POSITION_HIGHEST = 5 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; the selector plays nothing
static int32_t selector = 0;         // the selected position
static int32_t host_level = 0;       // the level the module has stepped the host to
static int32_t ground_selection = 0; // 1 after a position other than rest was selected on the ground
static int32_t speed_latch = 0;      // 1 once the ground speed exceeded 80 ft/s; not reset at the first draw

// A manual brake application disarms only after the aircraft once exceeded this speed.
static const double DISARM_SPEED_FPS = 80.0;
// Five levels down bring the host from any level to its lowest; one up stands it at rest.
static const int HOST_LEVELS_DOWN_TO_LOWEST = 5;

static bool on_the_ground(void) { return token_value(&on_ground) == 1.0; }
static bool autobrake_brakes(void) { return token_value(&autobrake_braking) > 0.0; }

// ----- Update, one step a function, in order --------------------------------------------------

static void speed_latching(void)
{
    if (token_value(&ground_speed) > DISARM_SPEED_FPS)
        speed_latch = 1;
}

// At most one key event an update, toward the selected position.
static void host_level_in_step(void)
{
    if (selector < host_level) {
        send_key_event(EVENT_AUTOBRAKE_DECREASE, 0);
        --host_level;
    } else if (selector > host_level) {
        send_key_event(EVENT_AUTOBRAKE_INCREASE, 0);
        ++host_level;
    }
}

static void power_loss_returns_to_rest(void)
{
    if (token_value(&power_available) == 0.0)
        selector = POSITION_REST;
}

// A selection made on the ground is for the take-off: the gear coming up ends it.
static void gear_up_returns_to_rest(void)
{
    if (token_value(&gear_handle) == 0.0 && ground_selection == 1) {
        selector = POSITION_REST;
        ground_selection = 0;
    }
}

static void update(void)
{
    speed_latching();
    host_level_in_step();
    power_loss_returns_to_rest();
    gear_up_returns_to_rest();
}

// The host's level is unknown at the start: brought down to its lowest, then one up to rest.
static void first_draw(void)
{
    selector = POSITION_REST;
    host_level = POSITION_REST;
    ab_exp = 0;
    var_put(&test_lights_exp, 0);
    for (int i = 0; i < HOST_LEVELS_DOWN_TO_LOWEST; ++i)
        send_key_event(EVENT_AUTOBRAKE_DECREASE, 0);
    send_key_event(EVENT_AUTOBRAKE_INCREASE, 0);
}

// ----- Key-event handler: manual braking disarms -----------------------------------------------

// The tokens are those of the last update.
static void PANEL_CALL wheel_brakes_applied(ID event, uint32_t, void*)
{
    if (event != EVENT_BRAKES)
        return;
    if (selector != POSITION_REST && autobrake_brakes() && on_the_ground() && speed_latch == 1) {
        selector = POSITION_REST;
        speed_latch = 0;
    }
}

// ----- Mouse ----------------------------------------------------------------------------------

template <int32_t position>
static int32_t PANEL_CALL select_button(PIXPOINT*, FLAGS32)
{
    selector = position;
    if (position != POSITION_REST && on_the_ground())
        ground_selection = 1;
    return 0;
}

// Button 5: the highest level in flight, the lowest on the ground (for the rejected take-off).
static int32_t PANEL_CALL button_5(PIXPOINT*, FLAGS32)
{
    if (token_value(&on_ground) == 0.0) {
        selector = POSITION_HIGHEST;
    } else {
        selector = POSITION_LOWEST;
        ground_selection = 1;
    }
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool lamps_tested(void) { return lamp_test(&test_lights_exp); }
static bool button_5_selected(void) { return selector == POSITION_LOWEST || selector == POSITION_HIGHEST; }
static bool selected(int32_t position) { return position == 5 ? button_5_selected() : selector == position; }

// Only AUTO BRAKE looks at power: dark without it, lamp test included.
static double PANEL_CALL auto_brake_cb(ELEMENT_HEADER* e)
{
    const bool powered = token_value(&power_available) != 0.0;
    return light(e, annunciator(powered, selector == POSITION_REST, lamps_tested()));
}

template <int32_t position>
static double PANEL_CALL button_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(selected(position), lamps_tested()));
}

template <int32_t position>
static double PANEL_CALL green_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(selected(position) && autobrake_brakes() && on_the_ground(), lamps_tested()));
}

// ----- Element tree: the background, then the nine lights, each the only child of the one before

enum : ID {
    BMP_BACKGROUND = 0x8200,
    BMP_LIGHT = 0x8210,  // each light's pair of frames: BMP_LIGHT + its place in the chain, times two (each light has two images)
};

static ELEMENT_ICON green_5 = icon_element(BMP_LIGHT + 2 * 9, {200, 40}, 2, green_light_cb<5>);
static constinit auto green_4_children = element_list({{&green_5.header, "green light 5"}});
static ELEMENT_ICON green_4 = icon_element(BMP_LIGHT + 2 * 8, {150, 40}, 2, green_light_cb<4>, green_4_children.items);
static constinit auto green_3_children = element_list({{&green_4.header, "green light 4"}});
static ELEMENT_ICON green_3 = icon_element(BMP_LIGHT + 2 * 7, {100, 40}, 2, green_light_cb<3>, green_3_children.items);
static constinit auto green_2_children = element_list({{&green_3.header, "green light 3"}});
static ELEMENT_ICON green_2 = icon_element(BMP_LIGHT + 2 * 6, {50, 40}, 2, green_light_cb<2>, green_2_children.items);
static constinit auto button_5_children = element_list({{&green_2.header, "green light 2"}});
static ELEMENT_ICON button_5_light =
    icon_element(BMP_LIGHT + 2 * 5, {200, 0}, 2, button_light_cb<5>, button_5_children.items);
static constinit auto button_4_children = element_list({{&button_5_light.header, "button 5 light"}});
static ELEMENT_ICON button_4_light =
    icon_element(BMP_LIGHT + 2 * 4, {150, 0}, 2, button_light_cb<4>, button_4_children.items);
static constinit auto button_3_children = element_list({{&button_4_light.header, "button 4 light"}});
static ELEMENT_ICON button_3_light =
    icon_element(BMP_LIGHT + 2 * 3, {100, 0}, 2, button_light_cb<3>, button_3_children.items);
static constinit auto button_2_children = element_list({{&button_3_light.header, "button 3 light"}});
static ELEMENT_ICON button_2_light =
    icon_element(BMP_LIGHT + 2 * 2, {50, 0}, 2, button_light_cb<2>, button_2_children.items);
static constinit auto auto_brake_children = element_list({{&button_2_light.header, "button 2 light"}});
static ELEMENT_ICON auto_brake_light = icon_element(BMP_LIGHT + 2 * 1, {0, 0}, 2, auto_brake_cb, auto_brake_children.items);
static constinit auto background_children = element_list({{&auto_brake_light.header, "AUTO BRAKE light"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "autobrake panel"}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 250, 60),
    mouse_area(0, 0, 40, 36, CURSOR_HAND, MOUSE_LEFT_CLICK, select_button<POSITION_REST>, "AUTO BRAKE"),
    mouse_area(50, 0, 40, 36, CURSOR_HAND, MOUSE_LEFT_CLICK, select_button<2>, "button 2"),
    mouse_area(100, 0, 40, 36, CURSOR_HAND, MOUSE_LEFT_CLICK, select_button<3>, "button 3"),
    mouse_area(150, 0, 40, 36, CURSOR_HAND, MOUSE_LEFT_CLICK, select_button<4>, "button 4"),
    mouse_area(200, 0, 40, 36, CURSOR_HAND, MOUSE_LEFT_CLICK, button_5, "button 5"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(green_4_children),
    label_table(green_3_children),
    label_table(green_2_children),
    label_table(button_5_children),
    label_table(button_4_children),
    label_table(button_3_children),
    label_table(button_2_children),
    label_table(auto_brake_children),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def autobrake_selector = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .key_handler = wheel_brakes_applied,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE_WITH_ROUTINES(autobrake_selector, "ab_selector", elements_list, mouse_areas);
