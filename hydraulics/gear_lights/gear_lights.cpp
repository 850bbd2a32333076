// gear_lights: the second landing-gear light unit. Three columns (left, nose, right gear) of a
// DOOR light, a red light and a green down arrow, driven only by the host's three gear leg
// extensions through a latched sequence of bands. It looks neither at power nor at the lamp test.
//
// It is the one module in the older gauge form: a version-610 header with the seven routines and
// neither a gauge callback nor a mouse list, so the host sends it no service and walks its tree
// only through the element-list services the routines call. The lights are shown and hidden by
// their IMAGE_HIDDEN bit, never by an image index, so the element records are writable data.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/steps.h"
#include "common/gauge.h"

// ----- Host tokens: the gear leg extensions, 0 retracted to 16383 fully extended --------------

static MODULE_VAR left_extension = {TOKEN_LEFT_GEAR_EXTENSION};
static MODULE_VAR nose_extension = {TOKEN_NOSE_GEAR_EXTENSION};
static MODULE_VAR right_extension = {TOKEN_RIGHT_GEAR_EXTENSION};

static MODULE_VAR* const tokens[] = {&left_extension, &nose_extension, &right_extension};

// ----- Element tree: the background and its nine lights, all hidden at load ------------------

enum : ID {
    BMP_BACKGROUND = 0x8400,
    BMP_DOOR = 0x8410,   // + column: left 0, nose 1, right 2
    BMP_RED = 0x8420,
    BMP_GREEN = 0x8430,
};

// Each light is the lit bitmap alone: the background shows the dark ones beneath.
static const FLAGS32 LIGHT_FLAGS = IMAGE_HIDDEN | IMAGE_USE_BRIGHT | IMAGE_USE_ERASE | IMAGE_USE_TRANSPARENCY;

static FAILURE_RECORD light_failures[] = {{1, 3}, {0, 0}};

static constexpr ELEMENT_ICON gear_light(ID resource, PIXPOINT position, ID leg_token)
{
    ELEMENT_ICON icon = icon_element(resource, position, 1, nullptr, nullptr, leg_token, LIGHT_FLAGS);
    icon.header.failure_systems = light_failures;
    return icon;
}

static ELEMENT_ICON door_left = gear_light(BMP_DOOR + 0, {4, 4}, TOKEN_LEFT_GEAR_EXTENSION);
static ELEMENT_ICON door_nose = gear_light(BMP_DOOR + 1, {40, 4}, TOKEN_NOSE_GEAR_EXTENSION);
static ELEMENT_ICON door_right = gear_light(BMP_DOOR + 2, {76, 4}, TOKEN_RIGHT_GEAR_EXTENSION);
static ELEMENT_ICON red_left = gear_light(BMP_RED + 0, {4, 40}, TOKEN_LEFT_GEAR_EXTENSION);
static ELEMENT_ICON red_nose = gear_light(BMP_RED + 1, {40, 40}, TOKEN_NOSE_GEAR_EXTENSION);
static ELEMENT_ICON red_right = gear_light(BMP_RED + 2, {76, 40}, TOKEN_RIGHT_GEAR_EXTENSION);
static ELEMENT_ICON green_left = gear_light(BMP_GREEN + 0, {4, 76}, TOKEN_LEFT_GEAR_EXTENSION);
static ELEMENT_ICON green_nose = gear_light(BMP_GREEN + 1, {40, 76}, TOKEN_NOSE_GEAR_EXTENSION);
static ELEMENT_ICON green_right = gear_light(BMP_GREEN + 2, {76, 76}, TOKEN_RIGHT_GEAR_EXTENSION);

static constinit auto background_children = element_list({
    {&door_left.header, "DOOR left"},
    {&door_nose.header, "DOOR nose"},
    {&door_right.header, "DOOR right"},
    {&red_left.header, "red left"},
    {&red_nose.header, "red nose"},
    {&red_right.header, "red right"},
    {&green_left.header, "green left"},
    {&green_nose.header, "green nose"},
    {&green_right.header, "green right"},
});
static ELEMENT_STATIC_IMAGE background =
    static_image(BMP_BACKGROUND, {0, 0}, background_children.items, IMAGE_USE_TRANSPARENCY);
static constinit auto elements_list = element_list({{&background.header, "gear lights background"}});

MODULE_LABELS = {
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The light law --------------------------------------------------------------------------

// One column: its leg's extension, its three lights, and its latch: 1 since the leg was last
// seen fully extended (so it is retracting), 0 since it was last seen fully retracted.
struct gear_column {
    const MODULE_VAR* extension;
    ELEMENT_HEADER* door;
    ELEMENT_HEADER* red;
    ELEMENT_HEADER* green;
    int32_t latch;
};

static gear_column left_gear = {&left_extension, &door_left.header, &red_left.header, &green_left.header, 0};
static gear_column nose_gear = {&nose_extension, &door_nose.header, &red_nose.header, &green_nose.header, 0};
static gear_column right_gear = {&right_extension, &door_right.header, &red_right.header, &green_right.header, 0};

static const double FULLY_EXTENDED = 16383.0;
static const double FULLY_RETRACTED = 0.0;

static void show(ELEMENT_HEADER* light) { set_hidden(light, false); }
static void hide(ELEMENT_HEADER* light) { set_hidden(light, true); }

// Bands are strictly between their bounds: a leg standing exactly on a bound falls in no band. A
// NaN extension falls in none either, so the lights keep their state.

// The bands at the ends of travel, the same for every leg. Returns whether one applied.
static bool end_of_travel(gear_column* leg, double v)
{
    if (v == FULLY_EXTENDED) {
        hide(leg->door);
        hide(leg->red);
        show(leg->green);
        leg->latch = 1;
        return true;
    }
    if (v == FULLY_RETRACTED) {
        hide(leg->door);
        hide(leg->red);
        hide(leg->green);
        leg->latch = 0;
        return true;
    }
    return false;
}

// Extending through the last band before fully down: the door open with the leg locked down.
static void nearly_down(gear_column* leg)
{
    show(leg->door);
    hide(leg->red);
    show(leg->green);
}

// A main leg (left or right): its own column only.
static void main_leg(gear_column* leg)
{
    const double v = token_value(leg->extension);
    if (end_of_travel(leg, v))
        return;
    if (leg->latch == 0 && strictly_between(v, 1.0, 500.0)) {
        show(leg->red);
    } else if (leg->latch == 0 && strictly_between(v, 15100.0, 16380.0)) {
        nearly_down(leg);
    } else if (leg->latch == 1 && strictly_between(v, 15680.0, 16380.0)) {
        show(leg->red);
    } else if (leg->latch == 1 && strictly_between(v, 1.0, 1300.0)) {
        hide(leg->red);
    }
}

static void all_doors_show(void)
{
    show(left_gear.door);
    show(nose_gear.door);
    show(right_gear.door);
}

static void all_greens_hide(void)
{
    hide(left_gear.green);
    hide(nose_gear.green);
    hide(right_gear.green);
}

// The nose leg also drives the DOOR lights and the greens of the main gear columns, so its law
// runs between the left leg's and the right leg's.
static void nose_leg(gear_column* leg)
{
    const double v = token_value(leg->extension);
    if (end_of_travel(leg, v))
        return;
    if (leg->latch == 0 && strictly_between(v, 1.0, 500.0)) {
        hide(leg->door);
        show(leg->red);
        hide(leg->green);
    } else if (leg->latch == 0 && strictly_between(v, 500.0, 15100.0)) {
        show(leg->red);
        all_doors_show();
    } else if (leg->latch == 0 && strictly_between(v, 15100.0, 16380.0)) {
        nearly_down(leg);
    } else if (leg->latch == 1 && strictly_between(v, 15680.0, 16380.0)) {
        show(leg->red);
    } else if (leg->latch == 1 && strictly_between(v, 15180.0, 15680.0)) {
        all_doors_show();
    } else if (leg->latch == 1 && strictly_between(v, 1300.0, 15180.0)) {
        all_greens_hide();
    } else if (leg->latch == 1 && strictly_between(v, 1.0, 1300.0)) {
        hide(leg->red);
    }
}

// ----- The seven routines ---------------------------------------------------------------------

static ELEMENT_HEADER* const root = &background.header;

static void PANEL_CALL gear_lights_query(void) { host()->element_list_query(root); }

static void PANEL_CALL gear_lights_install(void* resources)
{
    host()->element_list_install(root, resources);
    for (MODULE_VAR* token : tokens)
        host()->initialize_var(token);
}

static void PANEL_CALL gear_lights_initialize(void) { host()->element_list_initialize(root); }

// The lights are the law's alone: the host's element update is never asked for.
static void PANEL_CALL gear_lights_update(void)
{
    for (MODULE_VAR* token : tokens)
        host()->lookup_var(token);
    main_leg(&left_gear);
    nose_leg(&nose_gear);
    main_leg(&right_gear);
}

static void PANEL_CALL gear_lights_generate(uint32_t phase) { host()->element_list_generate(root, phase); }
static void PANEL_CALL gear_lights_draw(void) { host()->element_list_plot(root); }
static void PANEL_CALL gear_lights_kill(void) { host()->element_list_kill(root); }

// ----- Gauge header and linkage: the older form, written out ----------------------------------

static const uint32_t GEAR_LIGHTS_WIDTH_MM = 57;

static GAUGEHDR gear_lights_gauge = {
    GAUGE_HEADER_VERSION_OLD,
    "VNR JX20 Gear Lights",
    element_items(elements_list),
    gear_lights_query,
    gear_lights_install,
    gear_lights_initialize,
    gear_lights_update,
    gear_lights_generate,
    gear_lights_draw,
    gear_lights_kill,
    nullptr,
    GEAR_LIGHTS_WIDTH_MM,
    0,
    0.0f,
    0.0f,
    nullptr,
    nullptr,
    {0, 0},
    0,
    0,
    nullptr,  // no mouse list
    nullptr,  // no gauge callback
    0,
    nullptr,
};

// The older form's linkage carries version 0.
MODULE_LINKAGE(0, &gear_lights_gauge);
