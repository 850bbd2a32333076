// nacelle_anti_ice: the NACELLE ANTI ICE panel, a VALVE OPEN / CLOSE switch for each engine
// with a VALVE DISAGREE light above it. The switches reach neither the host nor the systems
// core: each opening shows the valve in transit for three seconds.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;  // lamp test; written 0 at the first draw

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { VALVE_CLOSE = 0, VALVE_OPEN = 1 };

static const int32_t TRANSIT_UPDATES = 54;  // three seconds at 18 updates a second

struct nacelle_valve {
    int32_t valve_switch;
    int32_t seen;      // the switch at the last update
    int32_t transit;   // an opening is running
    int32_t counter;   // updates of the running transit
    int32_t disagree;  // the VALVE DISAGREE light's flag
};

static nacelle_valve engine1 = {};
static nacelle_valve engine2 = {};
static nacelle_valve* const engines[] = {&engine1, &engine2};

static gauge_state state;
static sound_binding sound;

// ----- Update, one step a function, in order --------------------------------------------------

// Only an opening starts a transit; one during a running transit does not lengthen it.
static void openings(void)
{
    for (nacelle_valve* valve : engines)
        if (valve->valve_switch == VALVE_OPEN && valve->seen == VALVE_CLOSE)
            valve->transit = 1;
}

static void run_transit(nacelle_valve* valve)
{
    if (valve->transit == 1 && valve->counter < TRANSIT_UPDATES) {
        valve->disagree = 1;
        valve->counter += 1;
    } else {
        valve->disagree = valve->counter = valve->transit = 0;
    }
}

static void remember_switches(void)
{
    for (nacelle_valve* valve : engines)
        valve->seen = valve->valve_switch;
}

static void update(void)
{
    openings();
    run_transit(&engine1);
    run_transit(&engine2);
    remember_switches();
}

static void first_draw(void)
{
    var_put(&test_lights_exp, 0);
    engine1 = engine2 = nacelle_valve{};
}

// ----- Element callbacks ----------------------------------------------------------------------

template <nacelle_valve* valve> double PANEL_CALL disagree_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(token_value(&power_available) != 0.0, valve->disagree == 1,
                                lamp_test(&test_lights_exp)));
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x9500,
    BMP_VALVE_SWITCH = 0x9504,
    BMP_VALVE_DISAGREE = 0x9508,
};

static ELEMENT_ICON engine1_picture = icon_element(BMP_VALVE_SWITCH, {10, 50}, 2, switch_picture<&engine1.valve_switch>);
static ELEMENT_ICON engine2_picture = icon_element(BMP_VALVE_SWITCH, {70, 50}, 2, switch_picture<&engine2.valve_switch>);
static ELEMENT_ICON engine1_disagree = icon_element(BMP_VALVE_DISAGREE, {10, 20}, 2, disagree_light_cb<&engine1>);
static ELEMENT_ICON engine2_disagree = icon_element(BMP_VALVE_DISAGREE, {70, 20}, 2, disagree_light_cb<&engine2>);

static constinit auto background_children = element_list({
    {&engine1_picture.header, "ENG 1 switch"},
    {&engine2_picture.header, "ENG 2 switch"},
    {&engine1_disagree.header, "ENG 1 VALVE DISAGREE"},
    {&engine2_disagree.header, "ENG 2 VALVE DISAGREE"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 80),
    mouse_area(10, 50, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&engine1.valve_switch, VALVE_OPEN>, "ENG 1 upper"),
    mouse_area(10, 60, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&engine1.valve_switch, VALVE_CLOSE>, "ENG 1 lower"),
    mouse_area(70, 50, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&engine2.valve_switch, VALVE_OPEN>, "ENG 2 upper"),
    mouse_area(70, 60, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&engine2.valve_switch, VALVE_CLOSE>, "ENG 2 lower"),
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

static const gauge_def nacelle = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(nacelle, "nacelle_anti_ice", elements_list, mouse_areas);
