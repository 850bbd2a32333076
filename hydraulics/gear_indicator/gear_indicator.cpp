// gear_indicator: the landing gear indicator of the centre instrument panel. Three columns, left,
// nose and right gear, each with an amber DOOR light, a red light (gear unlocked) and a green
// down arrow (down and locked). The lights follow the host's gear leg extensions through a fixed
// sequence of bands, one sequence for the handle down and one for the handle up, and need DC
// power (lamp test included). It does not load the sound module.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables of the systems core ----------------------------------------------

static MODULE_VAR dcessbus_exp, dcnormbus_exp, test_lights_exp;

static const var_binding bound[] = {
    {"dcessbus_exp", &dcessbus_exp},
    {"dcnormbus_exp", &dcnormbus_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};  // 0.0 up
static MODULE_VAR left_extension = {TOKEN_LEFT_GEAR_EXTENSION};
static MODULE_VAR right_extension = {TOKEN_RIGHT_GEAR_EXTENSION};
static MODULE_VAR nose_extension = {TOKEN_NOSE_GEAR_EXTENSION};

static MODULE_VAR* const tokens[] = {&gear_handle, &left_extension, &right_extension, &nose_extension};

// ----- Module state ---------------------------------------------------------------------------

// One leg's three lights as the bands last set them.
struct leg_flags {
    const MODULE_VAR* extension;
    int32_t door;
    int32_t unlocked;
    int32_t down;
};

static gauge_state state;
static leg_flags left_leg = {&left_extension, 0, 0, 0};
static leg_flags nose_leg = {&nose_extension, 0, 0, 0};
static leg_flags right_leg = {&right_extension, 0, 0, 0};
static bool dc_powered = false;

// ----- The bands ------------------------------------------------------------------------------

static void set_lights(leg_flags* leg, int32_t door, int32_t unlocked, int32_t down)
{
    leg->door = door;
    leg->unlocked = unlocked;
    leg->down = down;
}

// Handle down, an extension: red, red and amber, amber and green, green. A leg still fully up
// (0 or below) keeps what the last retraction left.
static void extending(leg_flags* leg, double g)
{
    if (g >= 16100.0)
        set_lights(leg, 0, 0, 1);
    else if (g >= 11000.0)
        set_lights(leg, 1, 0, 1);
    else if (g >= 2000.0)
        set_lights(leg, 1, 1, 0);
    else if (g > 0.0)
        set_lights(leg, 0, 1, 0);
}

// Handle up, a retraction: green, green and red, all three, red and amber, amber, dark. A NaN
// extension falls in no band and keeps the lights.
static void retracting(leg_flags* leg, double g)
{
    if (g > 16100.0)
        set_lights(leg, 0, 0, 1);
    else if (g > 15000.0)
        set_lights(leg, 0, 1, 1);
    else if (g > 13500.0)
        set_lights(leg, 1, 1, 1);
    else if (g > 4000.0)
        set_lights(leg, 1, 1, 0);
    else if (g > 100.0)
        set_lights(leg, 1, 0, 0);
    else if (g <= 100.0)
        set_lights(leg, 0, 0, 0);
}

static void leg_bands(leg_flags* leg)
{
    const double g = token_value(leg->extension);
    if (token_value(&gear_handle) > 0.0)
        extending(leg, g);
    else
        retracting(leg, g);
}

static void update(void)
{
    dc_powered = dc_power_bus_sum(var_get(&dcessbus_exp), var_get(&dcnormbus_exp));
    leg_bands(&left_leg);
    leg_bands(&nose_leg);
    leg_bands(&right_leg);
}

static void first_draw(void)
{
    set_lights(&left_leg, 0, 0, 0);
    set_lights(&nose_leg, 0, 0, 0);
    set_lights(&right_leg, 0, 0, 0);
}

// ----- Element callbacks ----------------------------------------------------------------------

// Every gear light: its flag or the lamp test, dark without DC power.
static double gear_light(ELEMENT_HEADER* e, int32_t flag)
{
    return light(e, annunciator(dc_powered, flag == 1, lamp_test(&test_lights_exp)));
}

template <leg_flags* leg> static double PANEL_CALL door_cb(ELEMENT_HEADER* e) { return gear_light(e, leg->door); }
template <leg_flags* leg> static double PANEL_CALL unlocked_cb(ELEMENT_HEADER* e) { return gear_light(e, leg->unlocked); }
template <leg_flags* leg> static double PANEL_CALL down_cb(ELEMENT_HEADER* e) { return gear_light(e, leg->down); }

// ----- Element tree: the background, then the nine lights, each the only child of the one before

enum : ID {
    BMP_BACKGROUND = 0x8320,
    BMP_LIGHT = 0x8330,  // each light's pair of frames: BMP_LIGHT + its place in the chain, times two (each light has two images)
};

static ELEMENT_ICON down_right = icon_element(BMP_LIGHT + 2 * 9, {76, 76}, 2, down_cb<&right_leg>);
static constinit auto down_nose_children = element_list({{&down_right.header, "green right"}});
static ELEMENT_ICON down_nose = icon_element(BMP_LIGHT + 2 * 8, {40, 76}, 2, down_cb<&nose_leg>, down_nose_children.items);
static constinit auto down_left_children = element_list({{&down_nose.header, "green nose"}});
static ELEMENT_ICON down_left = icon_element(BMP_LIGHT + 2 * 7, {4, 76}, 2, down_cb<&left_leg>, down_left_children.items);
static constinit auto red_right_children = element_list({{&down_left.header, "green left"}});
static ELEMENT_ICON red_right =
    icon_element(BMP_LIGHT + 2 * 6, {76, 40}, 2, unlocked_cb<&right_leg>, red_right_children.items);
static constinit auto red_nose_children = element_list({{&red_right.header, "red right"}});
static ELEMENT_ICON red_nose = icon_element(BMP_LIGHT + 2 * 5, {40, 40}, 2, unlocked_cb<&nose_leg>, red_nose_children.items);
static constinit auto red_left_children = element_list({{&red_nose.header, "red nose"}});
static ELEMENT_ICON red_left = icon_element(BMP_LIGHT + 2 * 4, {4, 40}, 2, unlocked_cb<&left_leg>, red_left_children.items);
static constinit auto door_right_children = element_list({{&red_left.header, "red left"}});
static ELEMENT_ICON door_right = icon_element(BMP_LIGHT + 2 * 3, {76, 4}, 2, door_cb<&right_leg>, door_right_children.items);
static constinit auto door_nose_children = element_list({{&door_right.header, "DOOR right"}});
static ELEMENT_ICON door_nose = icon_element(BMP_LIGHT + 2 * 2, {40, 4}, 2, door_cb<&nose_leg>, door_nose_children.items);
static constinit auto door_left_children = element_list({{&door_nose.header, "DOOR nose"}});
static ELEMENT_ICON door_left = icon_element(BMP_LIGHT + 2 * 1, {4, 4}, 2, door_cb<&left_leg>, door_left_children.items);
static constinit auto background_children = element_list({{&door_left.header, "DOOR left"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(down_nose_children),
    label_table(down_left_children),
    label_table(red_right_children),
    label_table(red_nose_children),
    label_table(red_left_children),
    label_table(door_right_children),
    label_table(door_nose_children),
    label_table(door_left_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def gear_indicator_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

static constinit auto mouse_areas = mouse_list({mouse_end()});

PANEL_MODULE(gear_indicator_gauge, "gear_indicator", elements_list, mouse_areas);
