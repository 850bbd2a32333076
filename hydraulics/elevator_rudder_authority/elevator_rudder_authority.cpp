// elevator_rudder_authority: the ELEV/RUDD AUTHORITY panel of the overhead. PITCH FEEL and RUDDER
// TRAVEL switches for system 1 and system 2 (ON, OFF/RESET); the PITCH FEEL 1 and 2 and RUDDER
// TRAVEL 1 and 2 lights, which are also push buttons that set their fault; the PITCH DISAGREE and
// RUDD DISAGREE lights, which show only the lamp test. A fault is reset by its switch OFF, then
// ON; the first ON after a load also clears it. The master warning panel learns from
// pitch_feel_exp and rud_travel_exp while a switch is OFF.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR pitch_feel_exp, rud_travel_exp;  // the master warning panel's
static MODULE_VAR test_lights_exp;                 // the systems core's lamp test

static const var_binding bound[] = {
    {"pitch_feel_exp", &pitch_feel_exp},
    {"rud_travel_exp", &rud_travel_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host token -----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR* const tokens[] = {&power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SWITCH_OFF = 0, SWITCH_ON = 1 };

// One authority channel: its switch, whether it was armed by a click on ON since the last OFF,
// and the fault of its light.
struct authority_channel {
    int32_t position;
    int32_t armed;
    int32_t fault;
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; nothing is played
static authority_channel pitch_feel_1 = {SWITCH_ON, 0, 0};
static authority_channel pitch_feel_2 = {SWITCH_ON, 0, 0};
static authority_channel rudder_travel_1 = {SWITCH_ON, 0, 0};
static authority_channel rudder_travel_2 = {SWITCH_ON, 0, 0};

static void channel_reset(authority_channel* channel)
{
    channel->position = SWITCH_ON;
    channel->armed = 0;
    channel->fault = 0;
}

static bool either_off(const authority_channel* a, const authority_channel* b)
{
    return (int64_t)a->position + b->position < SWITCH_ON + SWITCH_ON;
}

static void update(void)
{
    var_put(&pitch_feel_exp, either_off(&pitch_feel_1, &pitch_feel_2));
    var_put(&rud_travel_exp, either_off(&rudder_travel_1, &rudder_travel_2));
}

static void first_draw(void)
{
    channel_reset(&pitch_feel_1);
    channel_reset(&pitch_feel_2);
    channel_reset(&rudder_travel_1);
    channel_reset(&rudder_travel_2);
    var_put(&pitch_feel_exp, 0);
    var_put(&rud_travel_exp, 0);
    var_put(&test_lights_exp, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

template <authority_channel* channel>
static int32_t PANEL_CALL light_pressed(PIXPOINT*, FLAGS32)
{
    channel->fault = 1;
    return 0;
}

// ON after OFF (or the first ON after a load) resets the fault.
template <authority_channel* channel>
static int32_t PANEL_CALL switch_on(PIXPOINT*, FLAGS32)
{
    channel->position = SWITCH_ON;
    if (channel->armed == 0)
        channel->fault = 0;
    channel->armed = 1;
    return 0;
}

template <authority_channel* channel>
static int32_t PANEL_CALL switch_off(PIXPOINT*, FLAGS32)
{
    channel->position = SWITCH_OFF;
    channel->armed = 0;
    return 0;
}

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 200, 100),
    mouse_area(10, 10, 30, 15, CURSOR_HAND, LEFT, light_pressed<&pitch_feel_1>, "PITCH FEEL 1"),
    mouse_area(50, 10, 30, 15, CURSOR_HAND, LEFT, light_pressed<&pitch_feel_2>, "PITCH FEEL 2"),
    mouse_area(10, 50, 20, 12, CURSOR_UPARROW, LEFT, switch_on<&pitch_feel_1>, "PITCH FEEL system 1 upper"),
    mouse_area(10, 62, 20, 12, CURSOR_DOWNARROW, LEFT, switch_off<&pitch_feel_1>, "PITCH FEEL system 1 lower"),
    mouse_area(50, 50, 20, 12, CURSOR_UPARROW, LEFT, switch_on<&pitch_feel_2>, "PITCH FEEL system 2 upper"),
    mouse_area(50, 62, 20, 12, CURSOR_DOWNARROW, LEFT, switch_off<&pitch_feel_2>, "PITCH FEEL system 2 lower"),
    mouse_area(110, 50, 20, 12, CURSOR_UPARROW, LEFT, switch_on<&rudder_travel_1>, "RUDDER TRAVEL system 1 upper"),
    mouse_area(110, 62, 20, 12, CURSOR_DOWNARROW, LEFT, switch_off<&rudder_travel_1>, "RUDDER TRAVEL system 1 lower"),
    mouse_area(150, 50, 20, 12, CURSOR_UPARROW, LEFT, switch_on<&rudder_travel_2>, "RUDDER TRAVEL system 2 upper"),
    mouse_area(150, 62, 20, 12, CURSOR_DOWNARROW, LEFT, switch_off<&rudder_travel_2>, "RUDDER TRAVEL system 2 lower"),
    mouse_area(110, 10, 30, 15, CURSOR_HAND, LEFT, light_pressed<&rudder_travel_1>, "RUDDER TRAVEL 1"),
    mouse_area(150, 10, 30, 15, CURSOR_HAND, LEFT, light_pressed<&rudder_travel_2>, "RUDDER TRAVEL 2"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static bool lamps_tested(void) { return lamp_test(&test_lights_exp); }

static double PANEL_CALL disagree_cb(ELEMENT_HEADER* e) { return light(e, annunciator(false, lamps_tested())); }

// PITCH FEEL needs the host's power, lamp test included.
template <authority_channel* channel>
static double PANEL_CALL pitch_feel_cb(ELEMENT_HEADER* e)
{
    const bool powered = token_value(&power_available) != 0.0;
    return light(e, annunciator(powered, channel->fault == 1, lamps_tested()));
}

// RUDDER TRAVEL does not look at the power.
template <authority_channel* channel>
static double PANEL_CALL rudder_travel_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(channel->fault == 1, lamps_tested()));
}

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_BACKGROUND = 0x8F00,
    BMP_LIGHT = 0x8F10,   // + its place in the chain, times two (each light has two images)
    BMP_SWITCH = 0x8F20,  // OFF, ON
};

static ELEMENT_ICON rt2_switch = icon_element(BMP_SWITCH, {150, 50}, 2, switch_picture<&rudder_travel_2.position>);
static constinit auto rt1_switch_children = element_list({{&rt2_switch.header, "RUDDER TRAVEL 2 switch"}});
static ELEMENT_ICON rt1_switch = icon_element(BMP_SWITCH, {110, 50}, 2, switch_picture<&rudder_travel_1.position>, rt1_switch_children.items);
static constinit auto pf2_switch_children = element_list({{&rt1_switch.header, "RUDDER TRAVEL 1 switch"}});
static ELEMENT_ICON pf2_switch = icon_element(BMP_SWITCH, {50, 50}, 2, switch_picture<&pitch_feel_2.position>, pf2_switch_children.items);
static constinit auto pf1_switch_children = element_list({{&pf2_switch.header, "PITCH FEEL 2 switch"}});
static ELEMENT_ICON pf1_switch = icon_element(BMP_SWITCH, {10, 50}, 2, switch_picture<&pitch_feel_1.position>, pf1_switch_children.items);
static constinit auto rt2_light_children = element_list({{&pf1_switch.header, "PITCH FEEL 1 switch"}});
static ELEMENT_ICON rt2_light =
    icon_element(BMP_LIGHT + 2 * 6, {150, 10}, 2, rudder_travel_cb<&rudder_travel_2>, rt2_light_children.items);
static constinit auto rt1_light_children = element_list({{&rt2_light.header, "RUDDER TRAVEL 2 light"}});
static ELEMENT_ICON rt1_light =
    icon_element(BMP_LIGHT + 2 * 5, {110, 10}, 2, rudder_travel_cb<&rudder_travel_1>, rt1_light_children.items);
static constinit auto pf2_light_children = element_list({{&rt1_light.header, "RUDDER TRAVEL 1 light"}});
static ELEMENT_ICON pf2_light = icon_element(BMP_LIGHT + 2 * 4, {50, 10}, 2, pitch_feel_cb<&pitch_feel_2>, pf2_light_children.items);
static constinit auto pf1_light_children = element_list({{&pf2_light.header, "PITCH FEEL 2 light"}});
static ELEMENT_ICON pf1_light = icon_element(BMP_LIGHT + 2 * 3, {10, 10}, 2, pitch_feel_cb<&pitch_feel_1>, pf1_light_children.items);
static constinit auto rudd_disagree_children = element_list({{&pf1_light.header, "PITCH FEEL 1 light"}});
static ELEMENT_ICON rudd_disagree = icon_element(BMP_LIGHT + 2 * 2, {150, 80}, 2, disagree_cb, rudd_disagree_children.items);
static constinit auto pitch_disagree_children = element_list({{&rudd_disagree.header, "RUDD DISAGREE"}});
static ELEMENT_ICON pitch_disagree = icon_element(BMP_LIGHT + 2 * 1, {10, 80}, 2, disagree_cb, pitch_disagree_children.items);
static constinit auto background_children = element_list({{&pitch_disagree.header, "PITCH DISAGREE"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(rt1_switch_children),
    label_table(pf2_switch_children),
    label_table(pf1_switch_children),
    label_table(rt2_light_children),
    label_table(rt1_light_children),
    label_table(pf2_light_children),
    label_table(pf1_light_children),
    label_table(rudd_disagree_children),
    label_table(pitch_disagree_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def authority_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(authority_panel, "elevator_rudder_authority", elements_list, mouse_areas);
