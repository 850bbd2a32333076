// pitot_heat_panel: the PROBE HEAT panel, the CAPT, STBY and F/O switches with a column of probe
// lights (PITOT, STAT LH, STAT RH, A/ATTACK, TAT) under each. The three switches share the
// host's one pitot heat: the last one on puts it on, any one off puts it off, and the switches
// follow the host when its heat is switched from elsewhere.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;  // lamp test

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR pitot_heat = {TOKEN_PITOT_HEAT};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&pitot_heat, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { PROBE_OFF = 0, PROBE_ON = 1 };

static int32_t capt_switch = PROBE_OFF, stby_switch = PROBE_OFF, fo_switch = PROBE_OFF;
static int32_t* const probe_switches[] = {&capt_switch, &stby_switch, &fo_switch};

static gauge_state state;
static sound_binding sound;

// ----- Update and first draw ------------------------------------------------------------------

static bool host_heat_on(void) { return token_value(&pitot_heat) == 1.0; }
static bool host_heat_off(void) { return token_value(&pitot_heat) == 0.0; }

static int switches_on(void)
{
    int on = 0;
    for (const int32_t* probe : probe_switches)
        on += *probe == PROBE_ON;
    return on;
}

static void all_switches(int32_t position)
{
    for (int32_t* probe : probe_switches)
        *probe = position;
}

// The host's heat switched on elsewhere puts all three on; switched off elsewhere with all
// three on, all three off. A mixed state lasts only while the host's heat is off.
static void follow_host(void)
{
    if (switches_on() < 3 && host_heat_on())
        all_switches(PROBE_ON);
    if (switches_on() == 3 && host_heat_off())
        all_switches(PROBE_OFF);
}

static void first_draw(void) { all_switches(trunc_to_int32(token_value(&pitot_heat))); }

// ----- Element callbacks ----------------------------------------------------------------------

// A column lights while its probes are unheated, and in the lamp test.
template <int32_t* probe> double PANEL_CALL light_column_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(token_value(&power_available) == 1.0, *probe == PROBE_OFF,
                                lamp_test(&test_lights_exp)));
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x9600,
    BMP_PROBE_SWITCH = 0x9604,
    BMP_LIGHT_COLUMN = 0x9608,
};

static ELEMENT_ICON capt_picture = icon_element(BMP_PROBE_SWITCH, {10, 20}, 2, switch_picture<&capt_switch>);
static ELEMENT_ICON stby_picture = icon_element(BMP_PROBE_SWITCH, {60, 20}, 2, switch_picture<&stby_switch>);
static ELEMENT_ICON fo_picture = icon_element(BMP_PROBE_SWITCH, {110, 20}, 2, switch_picture<&fo_switch>);
static ELEMENT_ICON capt_column = icon_element(BMP_LIGHT_COLUMN, {10, 60}, 2, light_column_cb<&capt_switch>);
static ELEMENT_ICON stby_column = icon_element(BMP_LIGHT_COLUMN, {60, 60}, 2, light_column_cb<&stby_switch>);
static ELEMENT_ICON fo_column = icon_element(BMP_LIGHT_COLUMN, {110, 60}, 2, light_column_cb<&fo_switch>);

static constinit auto background_children = element_list({
    {&capt_picture.header, "CAPT switch"},
    {&stby_picture.header, "STBY switch"},
    {&fo_picture.header, "F/O switch"},
    {&capt_column.header, "CAPT lights"},
    {&stby_column.header, "STBY lights"},
    {&fo_column.header, "F/O lights"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// The switch that completes the three (the other two on already) puts the host's heat on, if
// it is not on already.
template <int32_t* probe> int32_t PANEL_CALL probe_on(PIXPOINT*, FLAGS32)
{
    *probe = PROBE_ON;
    if (switches_on() == 3 && host_heat_off())
        send_key_event(EVENT_PITOT_HEAT_ON, 0);
    return 0;
}

template <int32_t* probe> int32_t PANEL_CALL probe_off(PIXPOINT*, FLAGS32)
{
    *probe = PROBE_OFF;
    send_key_event(EVENT_PITOT_HEAT_OFF, 0);
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 140, 120),
    mouse_area(10, 20, 20, 10, CURSOR_UPARROW, LEFT, probe_on<&capt_switch>, "CAPT ON"),
    mouse_area(10, 30, 20, 10, CURSOR_DOWNARROW, LEFT, probe_off<&capt_switch>, "CAPT OFF"),
    mouse_area(60, 20, 20, 10, CURSOR_UPARROW, LEFT, probe_on<&stby_switch>, "STBY ON"),
    mouse_area(60, 30, 20, 10, CURSOR_DOWNARROW, LEFT, probe_off<&stby_switch>, "STBY OFF"),
    mouse_area(110, 20, 20, 10, CURSOR_UPARROW, LEFT, probe_on<&fo_switch>, "F/O ON"),
    mouse_area(110, 30, 20, 10, CURSOR_DOWNARROW, LEFT, probe_off<&fo_switch>, "F/O OFF"),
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

static const gauge_def probe_heat = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = follow_host,
    .first_draw = first_draw,
};

PANEL_MODULE(probe_heat, "pitot_heat_panel", elements_list, mouse_areas);
