// The FLT DECK LT panel: BRT/DIM (instrument lighting), ANNUN LT (lamp test) and STORM (the
// host's panel lights) feed the systems core's cockpit lighting loop, which turns them into the
// lit and lamp-test flags with DC power. The DOME switch and the ROOF PNL dimmer are pictures
// only. It owns no named variable.
#include <stdint.h>

#include "common/core_encodings.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound variables of the systems core ----------------------------------------------------

static MODULE_VAR lights_sw;        // BRT/DIM: LIGHTING_ON is on
static MODULE_VAR testlights_sw;    // ANNUN LT: LIGHTING_ON is TEST
static MODULE_VAR panel_lights_sw;  // STORM: any value but LIGHTING_OFF is on
static MODULE_VAR instr_lights;     // written 0 at the first draw only
static MODULE_VAR test_lights;      // written 0 at the first draw only

static const var_binding bound[] = {
    {"lights_sw", &lights_sw},
    {"testlights_sw", &testlights_sw},
    {"panel_lights_sw", &panel_lights_sw},
    {"instr_lights", &instr_lights},
    {"test_lights_exp", &test_lights},
};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { ROOF_PANEL_OFF = 0, ROOF_PANEL_BRT = 20 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
static int32_t dome = 0;
static int32_t roof_panel_target = ROOF_PANEL_OFF;
static int32_t roof_panel_position = ROOF_PANEL_OFF;

static void first_draw(void)
{
    roof_panel_target = ROOF_PANEL_OFF;
    roof_panel_position = ROOF_PANEL_OFF;
    dome = 0;
    var_put(&test_lights, 0);
    var_put(&instr_lights, 0);
    var_put(&lights_sw, LIGHTING_OFF);
    var_put(&testlights_sw, LIGHTING_OFF);
}

// ----- Mouse ----------------------------------------------------------------------------------

// ANNUN LT and BRT/DIM count only ON as on: any other value is off and becomes ON on a click.
static int32_t PANEL_CALL annun_lt_click(PIXPOINT*, FLAGS32)
{
    var_put(&testlights_sw, var_is(&testlights_sw, LIGHTING_ON) ? LIGHTING_OFF : LIGHTING_ON);
    return 0;
}

static int32_t PANEL_CALL brt_dim_click(PIXPOINT*, FLAGS32)
{
    var_put(&lights_sw, var_is(&lights_sw, LIGHTING_ON) ? LIGHTING_OFF : LIGHTING_ON);
    return 0;
}

static int32_t PANEL_CALL dome_click(PIXPOINT*, FLAGS32)
{
    dome = dome == 1 ? 0 : 1;
    return 0;
}

// STORM counts any non-zero value as on.
static int32_t PANEL_CALL storm_click(PIXPOINT*, FLAGS32)
{
    if (var_live(&panel_lights_sw))
        var_put(&panel_lights_sw,
                var_get(&panel_lights_sw) == LIGHTING_OFF ? LIGHTING_ON : LIGHTING_OFF);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// The dimmer turns one step an update toward where it was set: OFF to BRT in 20 updates.
static double PANEL_CALL roof_panel_knob_cb(ELEMENT_HEADER*)
{
    if (roof_panel_position < roof_panel_target)
        ++roof_panel_position;
    else if (roof_panel_position > roof_panel_target)
        --roof_panel_position;
    return roof_panel_position;
}

// Each picture shows the position as its switch reads it, so a value the switch takes for off
// (2 in ANNUN LT) is drawn off, and one STORM takes for on is drawn on.
static double PANEL_CALL brt_dim_picture_cb(ELEMENT_HEADER* e)
{
    return icon_image(e, var_is(&lights_sw, LIGHTING_ON));
}

static double PANEL_CALL storm_picture_cb(ELEMENT_HEADER* e)
{
    return icon_image(e, var_get(&panel_lights_sw) != LIGHTING_OFF);
}

// Two pictures though the plate reads TEST, BRT and DIM: 1 is TEST, 0 the other position.
static double PANEL_CALL annun_lt_picture_cb(ELEMENT_HEADER* e)
{
    return icon_image(e, var_is(&testlights_sw, LIGHTING_ON));
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_PANEL = 0x3300,
    BMP_ROOF_PANEL_KNOB = 0x3310,
    BMP_TOGGLE_SWITCH = 0x3320,
};

static NONLINEARITY roof_panel_points[] = {
    {{20, 60}, ROOF_PANEL_OFF, 0},
    {{60, 60}, ROOF_PANEL_BRT, 0},
};

static ELEMENT_NEEDLE roof_panel_knob =
    calibrated(needle_element(BMP_ROOF_PANEL_KNOB, {40, 50}, roof_panel_knob_cb), roof_panel_points);
static ELEMENT_ICON brt_dim_switch = icon_element(BMP_TOGGLE_SWITCH, {90, 30}, 2, brt_dim_picture_cb);
static ELEMENT_ICON storm_switch = icon_element(BMP_TOGGLE_SWITCH, {120, 30}, 2, storm_picture_cb);
static ELEMENT_ICON annun_lt_switch = icon_element(BMP_TOGGLE_SWITCH, {150, 30}, 2, annun_lt_picture_cb);
static ELEMENT_ICON dome_switch = icon_element(BMP_TOGGLE_SWITCH, {180, 30}, 2, switch_picture<&dome>);

static constinit auto panel_children = element_list({
    {&roof_panel_knob.header, "ROOF PNL knob"},
    {&brt_dim_switch.header, "BRT/DIM switch"},
    {&storm_switch.header, "STORM switch"},
    {&annun_lt_switch.header, "ANNUN LT switch"},
    {&dome_switch.header, "DOME switch"},
});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 210, 90),
    mouse_area(150, 30, 20, 24, CURSOR_HAND, MOUSE_LEFT_CLICK, annun_lt_click, "ANNUN LT switch"),
    mouse_area(90, 30, 20, 24, CURSOR_HAND, MOUSE_LEFT_CLICK, brt_dim_click, "BRT/DIM switch"),
    mouse_area(180, 30, 20, 24, CURSOR_HAND, MOUSE_LEFT_CLICK, dome_click, "DOME switch"),
    mouse_area(120, 30, 20, 24, CURSOR_HAND, MOUSE_LEFT_CLICK, storm_click, "STORM switch"),
    mouse_area(20, 60, 40, 20, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&roof_panel_target, ROOF_PANEL_OFF>, "ROOF PNL knob lower"),
    mouse_area(20, 40, 40, 20, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&roof_panel_target, ROOF_PANEL_BRT>, "ROOF PNL knob upper"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// No per-update logic: the dimmer moves with its picture.
static const gauge_def light_switches = {
    .state = &state,
    .bound = table(bound),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

PANEL_MODULE(light_switches, "panel_light_switches", elements_list, mouse_areas);
