// servo_panel: the SERVO CONTROL panel of the overhead: three servo channels, blue (left), green
// (middle) and yellow (right), each with a three-position slide switch TEST / ON / OFF, a PRESS LO
// flow bar and a JAM light. At most two channels may be at TEST and at most two OFF at a time.
// It tells the master warning panel (servos_exp) while a channel is at TEST. The positions are
// the panel's own and start at ON at every load.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR servos_exp;       // the master warning panel's
static MODULE_VAR test_lights_exp;  // the systems core's lamp test

static const var_binding bound[] = {
    {"servos_exp", &servos_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR engine1_pressure = {TOKEN_ENGINE1_HYDRAULIC_PRESSURE};  // psi
static MODULE_VAR engine2_pressure = {TOKEN_ENGINE2_HYDRAULIC_PRESSURE};  // psi

static MODULE_VAR* const tokens[] = {&power_available, &engine1_pressure, &engine2_pressure};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SERVO_TEST = 0, SERVO_ON = 1, SERVO_OFF = 2 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; nothing is played
static int32_t blue_servo = SERVO_ON, green_servo = SERVO_ON, yellow_servo = SERVO_ON;

// A servo channel is pressurised above this.
static const double SERVO_PRESSURE_ABOVE = 1000.0;

static void update(void)
{
    var_put(&servos_exp, blue_servo == SERVO_TEST || green_servo == SERVO_TEST || yellow_servo == SERVO_TEST);
}

static void first_draw(void)
{
    blue_servo = green_servo = yellow_servo = SERVO_ON;
    var_put(&servos_exp, 0);
    var_put(&test_lights_exp, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

// The interlocks: a third channel neither to TEST nor OFF.
template <int32_t* servo, int32_t* other_a, int32_t* other_b>
static int32_t PANEL_CALL servo_test(PIXPOINT*, FLAGS32)
{
    if (*other_a + *other_b > SERVO_TEST + SERVO_TEST)
        *servo = SERVO_TEST;
    return 0;
}

template <int32_t* servo, int32_t* other_a, int32_t* other_b>
static int32_t PANEL_CALL servo_off(PIXPOINT*, FLAGS32)
{
    if (*other_a + *other_b <= SERVO_ON + SERVO_OFF)
        *servo = SERVO_OFF;
    return 0;
}

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 180, 100),
    mouse_area(10, 40, 20, 10, CURSOR_HAND, LEFT, servo_test<&blue_servo, &green_servo, &yellow_servo>, "blue servo TEST"),
    mouse_area(70, 40, 20, 10, CURSOR_HAND, LEFT, servo_test<&green_servo, &blue_servo, &yellow_servo>, "green servo TEST"),
    mouse_area(130, 40, 20, 10, CURSOR_HAND, LEFT, servo_test<&yellow_servo, &blue_servo, &green_servo>, "yellow servo TEST"),
    mouse_area(10, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&blue_servo, SERVO_ON>, "blue servo ON"),
    mouse_area(10, 60, 20, 10, CURSOR_HAND, LEFT, servo_off<&blue_servo, &green_servo, &yellow_servo>, "blue servo OFF"),
    mouse_area(70, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&green_servo, SERVO_ON>, "green servo ON"),
    mouse_area(70, 60, 20, 10, CURSOR_HAND, LEFT, servo_off<&green_servo, &blue_servo, &yellow_servo>, "green servo OFF"),
    mouse_area(130, 50, 20, 10, CURSOR_HAND, LEFT, switch_to<&yellow_servo, SERVO_ON>, "yellow servo ON"),
    mouse_area(130, 60, 20, 10, CURSOR_HAND, LEFT, servo_off<&yellow_servo, &blue_servo, &green_servo>, "yellow servo OFF"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static bool servo_in_use(int32_t servo) { return servo == SERVO_TEST || servo == SERVO_ON; }

// The PRESS LO bars: green (1) while the channel is in use and pressurised, the red crossbar (0)
// otherwise. Green is fed by both engines together.
static double PANEL_CALL blue_bar_cb(ELEMENT_HEADER*)
{
    return token_value(&engine1_pressure) > SERVO_PRESSURE_ABOVE && servo_in_use(blue_servo) ? 1.0 : 0.0;
}

static double PANEL_CALL green_bar_cb(ELEMENT_HEADER*)
{
    const double both = token_value(&engine1_pressure) + token_value(&engine2_pressure);
    return both > SERVO_PRESSURE_ABOVE && servo_in_use(green_servo) ? 1.0 : 0.0;
}

static double PANEL_CALL yellow_bar_cb(ELEMENT_HEADER*)
{
    return token_value(&engine2_pressure) > SERVO_PRESSURE_ABOVE && servo_in_use(yellow_servo) ? 1.0 : 0.0;
}

// JAM: the channel at TEST, or the lamp test, with the host's power.
template <int32_t* servo>
static double PANEL_CALL jam_cb(ELEMENT_HEADER* e)
{
    const bool powered = token_value(&power_available) != 0.0;
    return light(e, annunciator(powered, *servo == SERVO_TEST, lamp_test(&test_lights_exp)));
}

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_BACKGROUND = 0x8E00,
    BMP_BAR = 0x8E10,     // red crossbar, green bar
    BMP_SWITCH = 0x8E20,  // knob at TEST, ON, OFF
    BMP_JAM = 0x8E30,
};

static ELEMENT_ICON yellow_jam = icon_element(BMP_JAM, {130, 80}, 2, jam_cb<&yellow_servo>);
static constinit auto green_jam_children = element_list({{&yellow_jam.header, "yellow JAM"}});
static ELEMENT_ICON green_jam = icon_element(BMP_JAM, {70, 80}, 2, jam_cb<&green_servo>, green_jam_children.items);
static constinit auto blue_jam_children = element_list({{&green_jam.header, "green JAM"}});
static ELEMENT_ICON blue_jam = icon_element(BMP_JAM, {10, 80}, 2, jam_cb<&blue_servo>, blue_jam_children.items);
static constinit auto yellow_switch_children = element_list({{&blue_jam.header, "blue JAM"}});
static ELEMENT_ICON yellow_switch =
    icon_element(BMP_SWITCH, {130, 40}, 3, switch_picture<&yellow_servo>, yellow_switch_children.items);
static constinit auto green_switch_children = element_list({{&yellow_switch.header, "yellow servo switch"}});
static ELEMENT_ICON green_switch =
    icon_element(BMP_SWITCH, {70, 40}, 3, switch_picture<&green_servo>, green_switch_children.items);
static constinit auto blue_switch_children = element_list({{&green_switch.header, "green servo switch"}});
static ELEMENT_ICON blue_switch =
    icon_element(BMP_SWITCH, {10, 40}, 3, switch_picture<&blue_servo>, blue_switch_children.items);
static constinit auto yellow_bar_children = element_list({{&blue_switch.header, "blue servo switch"}});
static ELEMENT_ICON yellow_bar = icon_element(BMP_BAR, {130, 10}, 2, yellow_bar_cb, yellow_bar_children.items);
static constinit auto green_bar_children = element_list({{&yellow_bar.header, "yellow PRESS LO"}});
static ELEMENT_ICON green_bar = icon_element(BMP_BAR, {70, 10}, 2, green_bar_cb, green_bar_children.items);
static constinit auto blue_bar_children = element_list({{&green_bar.header, "green PRESS LO"}});
static ELEMENT_ICON blue_bar = icon_element(BMP_BAR, {10, 10}, 2, blue_bar_cb, blue_bar_children.items);
static constinit auto background_children = element_list({{&blue_bar.header, "blue PRESS LO"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(green_jam_children),
    label_table(blue_jam_children),
    label_table(yellow_switch_children),
    label_table(green_switch_children),
    label_table(blue_switch_children),
    label_table(yellow_bar_children),
    label_table(green_bar_children),
    label_table(blue_bar_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def servo_control = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(servo_control, "servo_panel", elements_list, mouse_areas);
