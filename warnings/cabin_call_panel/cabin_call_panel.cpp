// cabin_call_panel: the overhead cabin call panel. Four call push-button lights (AFT ATTND, PURS,
// FWD ATTND, MECH), four CALL lights that light only under the lamp test, a RESET button, the
// painted EMRG AUDIO CANCEL guard, and two ground-crew message lights. After a MECH call on the
// ground the messages offer to reconnect the CSDs or top up the hydraulic reservoirs, and to
// connect or disconnect ground power and air; a click on a message carries it out.
//
// The timers count draws, not ticks: a call stays lit for 79 draws, the messages for 239. The
// message areas act whether or not the messages are in view, so a click where a hidden message
// sits fills the reservoirs in flight too.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables (the systems core's) ---------------------------------------------

static MODULE_VAR test_lights_exp;                   // lamp test
static MODULE_VAR ext_avail;                         // ground power connected
static MODULE_VAR ext_minima;                        // ground power may be connected: on ground, standing
static MODULE_VAR csd1_avail, csd2_avail;            // a CSD may be reconnected
static MODULE_VAR csd1temp_exp, csd2temp_exp;        // written 1: CSD reconnected
static MODULE_VAR green_level_exp, yellow_level_exp, blue_level_exp;  // reservoirs

static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
    {"ext_avail", &ext_avail},
    {"ext_minima", &ext_minima},
    {"csd1_avail", &csd1_avail},
    {"csd2_avail", &csd2_avail},
    {"csd1temp_exp", &csd1temp_exp},
    {"csd2temp_exp", &csd2temp_exp},
    {"green_level_exp", &green_level_exp},
    {"yellow_level_exp", &yellow_level_exp},
    {"blue_level_exp", &blue_level_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR* const tokens[] = {&power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { CALL_LIMIT_DRAWS = 80, GROUND_SERVICE_LIMIT_DRAWS = 3 * CALL_LIMIT_DRAWS };
enum : int32_t { RESERVOIR_FULL = 1000, CSD_RECONNECTED = 1 };
enum : int32_t { MESSAGE_RECONNECT_CSDS = 0, MESSAGE_TOP_OF_HYDRAULICS = 1 };

// One cabin call: its flag and the draws since the crew pressed it (0: not timing).
struct cabin_call {
    int32_t flag;
    int32_t timer;
};

static gauge_state state;
static sound_binding sound;  // loaded and freed; the panel plays nothing

static cabin_call aft_attendant, purser, fwd_attendant, mechanic;
static int32_t ground_service_timer = 0;  // started with the MECH call
static int32_t message_state = MESSAGE_RECONNECT_CSDS;

static void first_draw(void)
{
    aft_attendant.flag = purser.flag = fwd_attendant.flag = mechanic.flag = 0;
}

// ----- Timers, on every draw ------------------------------------------------------------------

static void advance(int32_t* timer, int32_t limit)
{
    if (*timer > 0)
        *timer += 1;
    if (*timer > limit)
        *timer = 0;
}

static void timers(void)
{
    advance(&aft_attendant.timer, CALL_LIMIT_DRAWS);
    advance(&purser.timer, CALL_LIMIT_DRAWS);
    advance(&fwd_attendant.timer, CALL_LIMIT_DRAWS);
    advance(&mechanic.timer, CALL_LIMIT_DRAWS);
    advance(&ground_service_timer, GROUND_SERVICE_LIMIT_DRAWS);
}

// ----- Mouse ----------------------------------------------------------------------------------

// RESET changes nothing that the panel shows or another module reads.
static int32_t PANEL_CALL reset_click(PIXPOINT*, FLAGS32) { return 0; }

// A new press restarts the call's timer.
template <cabin_call* call>
static int32_t PANEL_CALL call_click(PIXPOINT*, FLAGS32)
{
    call->flag = 1;
    call->timer = 1;
    return 0;
}

static int32_t PANEL_CALL mech_click(PIXPOINT* point, FLAGS32 flags)
{
    call_click<&mechanic>(point, flags);
    ground_service_timer = 1;
    return 0;
}

static bool a_csd_may_reconnect(void) { return var_is(&csd1_avail, 1) || var_is(&csd2_avail, 1); }

static int32_t PANEL_CALL first_message_click(PIXPOINT*, FLAGS32)
{
    if (message_state == MESSAGE_TOP_OF_HYDRAULICS) {
        static MODULE_VAR* const reservoirs[] = {&blue_level_exp, &yellow_level_exp, &green_level_exp};
        var_put_all(reservoirs, RESERVOIR_FULL);
    } else if (a_csd_may_reconnect()) {
        static MODULE_VAR* const csds[] = {&csd2temp_exp, &csd1temp_exp};
        var_put_all(csds, CSD_RECONNECTED);
    }
    return 0;
}

// Ground power connects only where it may; any other click disconnects it.
static int32_t PANEL_CALL second_message_click(PIXPOINT*, FLAGS32)
{
    var_put(&ext_avail, var_get(&ext_avail) == 0 && var_is(&ext_minima, 1) ? 1 : 0);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool powered(void) { return host_powered(token_value(&power_available)); }

// A call stays lit while its timer runs; a call whose timer has run out is cleared here.
static bool call_on(cabin_call* call)
{
    if (call->flag == 1 && call->timer > 0)
        return true;
    call->flag = 0;
    return false;
}

template <cabin_call* call>
static double PANEL_CALL call_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), call_on(call), lamp_test(&test_lights_exp)));
}

// FWD ATTND takes the lamp test even without power.
static double PANEL_CALL fwd_attendant_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), call_on(&fwd_attendant), false) || lamp_test(&test_lights_exp));
}

// The CALL lights show the lamp-test variable itself while there is power.
static double PANEL_CALL call_lamp_cb(ELEMENT_HEADER* e)
{
    const int32_t value = powered() ? var_get(&test_lights_exp) : 0;
    set_lit(e, value == 1);
    return icon_image(e, value);
}

static void message_shown(ELEMENT_HEADER* e)
{
    set_hidden(e, !(ground_service_timer != 0 && var_get(&ext_minima) != 0));
}

static double PANEL_CALL first_message_cb(ELEMENT_HEADER* e)
{
    message_state = a_csd_may_reconnect() ? MESSAGE_RECONNECT_CSDS : MESSAGE_TOP_OF_HYDRAULICS;
    message_shown(e);
    return message_state;
}

static double PANEL_CALL second_message_cb(ELEMENT_HEADER* e)
{
    message_shown(e);
    return var_get(&ext_avail) != 0 ? 1.0 : 0.0;  // DISC PWR &AIR, CONN PWR &AIR
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    BMP_PANEL = 0xB400,
    BMP_AFT_ATTND = 0xB410,
    BMP_CALL = 0xB412,
    BMP_PURS = 0xB414,
    BMP_FWD_ATTND = 0xB416,
    BMP_MECH = 0xB418,
    BMP_GUARD = 0xB41A,
    BMP_FIRST_MESSAGE = 0xB41C,
    BMP_SECOND_MESSAGE = 0xB41E,
};

static ELEMENT_ICON second_message = icon_element(BMP_SECOND_MESSAGE, {10, 80}, 2, second_message_cb);
static constinit auto first_message_children = element_list({{&second_message.header, "second message"}});
static ELEMENT_ICON first_message =
    icon_element(BMP_FIRST_MESSAGE, {10, 65}, 2, first_message_cb, first_message_children.items);
static constinit auto guard_children = element_list({{&first_message.header, "first message"}});
// The painted guard has one picture and no value of its own.
static ELEMENT_ICON guard = icon_element(BMP_GUARD, {200, 10}, 1, source_picture, guard_children.items);
static constinit auto mech_children = element_list({{&guard.header, "EMRG AUDIO CANCEL guard"}});
static ELEMENT_ICON mech_light = icon_element(BMP_MECH, {160, 10}, 2, call_light_cb<&mechanic>, mech_children.items);
static constinit auto fwd_children = element_list({{&mech_light.header, "MECH light"}});
static ELEMENT_ICON fwd_light = icon_element(BMP_FWD_ATTND, {120, 10}, 2, fwd_attendant_light_cb, fwd_children.items);
static constinit auto purs_children = element_list({{&fwd_light.header, "FWD ATTND light"}});
static ELEMENT_ICON purs_light = icon_element(BMP_PURS, {80, 10}, 2, call_light_cb<&purser>, purs_children.items);
static constinit auto call4_children = element_list({{&purs_light.header, "PURS light"}});
static ELEMENT_ICON call4 = icon_element(BMP_CALL, {160, 40}, 2, call_lamp_cb, call4_children.items);
static constinit auto call3_children = element_list({{&call4.header, "CALL light 4"}});
static ELEMENT_ICON call3 = icon_element(BMP_CALL, {120, 40}, 2, call_lamp_cb, call3_children.items);
static constinit auto call2_children = element_list({{&call3.header, "CALL light 3"}});
static ELEMENT_ICON call2 = icon_element(BMP_CALL, {80, 40}, 2, call_lamp_cb, call2_children.items);
static constinit auto call1_children = element_list({{&call2.header, "CALL light 2"}});
static ELEMENT_ICON call1 = icon_element(BMP_CALL, {40, 40}, 2, call_lamp_cb, call1_children.items);
static constinit auto aft_children = element_list({{&call1.header, "CALL light 1"}});
static ELEMENT_ICON aft_light = icon_element(BMP_AFT_ATTND, {40, 10}, 2, call_light_cb<&aft_attendant>, aft_children.items);
static constinit auto panel_children = element_list({{&aft_light.header, "AFT ATTND light"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 240, 100),
    mouse_area(10, 10, 20, 20, CURSOR_HAND, LEFT, reset_click, "RESET"),
    mouse_area(40, 10, 30, 20, CURSOR_HAND, LEFT, call_click<&aft_attendant>, "AFT ATTND"),
    mouse_area(80, 10, 30, 20, CURSOR_HAND, LEFT, call_click<&purser>, "PURS"),
    mouse_area(120, 10, 30, 20, CURSOR_UPARROW, LEFT, call_click<&fwd_attendant>, "FWD ATTND"),
    mouse_area(160, 10, 30, 20, CURSOR_UPARROW, LEFT, mech_click, "MECH"),
    mouse_area(10, 65, 100, 14, CURSOR_HAND, LEFT, first_message_click, "first message"),
    mouse_area(10, 80, 100, 14, CURSOR_HAND, LEFT, second_message_click, "second message"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(first_message_children),
    label_table(guard_children),
    label_table(mech_children),
    label_table(fwd_children),
    label_table(purs_children),
    label_table(call4_children),
    label_table(call3_children),
    label_table(call2_children),
    label_table(call1_children),
    label_table(aft_children),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def cabin_calls = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
    .draw = timers,
};

PANEL_MODULE(cabin_calls, "cabin_call_panel", elements_list, mouse_areas);
