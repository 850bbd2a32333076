// low_speed_ailerons: the LO SPD AIL panel of the overhead. A three-position COMPUT TEST switch
// (SPD HI, NORM, SPD LO), the LO SPD AIL light, the LH and RH CONNECT flow bars and a guarded
// three-position switch AIL DISC / AUTO / CONNECT. The light works out the low-speed aileron
// condition from the switch and the flaps, and publishes it in the flight-control position
// indicator's config_ail_exp. The switch positions are the panel's own and start at NORM and
// AUTO under a closed guard at every load. It takes the sound module with TerminateSounds.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR config_ail_exp;   // the flight-control position indicator's
static MODULE_VAR test_lights_exp;  // the systems core's lamp test

static const var_binding bound[] = {
    {"config_ail_exp", &config_ail_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR flap_deflection = {TOKEN_FLAP_DEFLECTION};  // 0 with the flaps up
static MODULE_VAR connect_indication = {TOKEN_AILERON_CONNECT_INDICATION};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&flap_deflection, &connect_indication, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { COMPUT_SPD_LO = 0, COMPUT_NORM = 1, COMPUT_SPD_HI = 2 };
enum : int32_t { AIL_CONNECT = 0, AIL_AUTO = 1, AIL_DISC = 2 };
enum : int32_t { GUARD_OPEN = 0, GUARD_CLOSED = 1 };
enum : int32_t { BAR_AMBER = 0, BAR_RED_CROSSBAR = 1, BAR_GREEN = 2 };

static gauge_state state;
static sound_binding sound;  // taken with TerminateSounds; nothing is played
static int32_t comput_test = COMPUT_NORM;
static int32_t ail_disc = AIL_AUTO;
static int32_t guard = GUARD_CLOSED;
static int32_t lo_spd_ail = 0;  // the low-speed aileron condition

// The bars show their state from this indication up.
static const double CONNECT_BARS_FROM = 10.0;

static void first_draw(void)
{
    comput_test = COMPUT_NORM;
    ail_disc = AIL_AUTO;
    guard = GUARD_CLOSED;
    lo_spd_ail = 0;
    var_put(&config_ail_exp, 0);
    var_put(&test_lights_exp, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

// The guard closes only over AUTO; any other click opens it.
static int32_t PANEL_CALL guard_click(PIXPOINT*, FLAGS32)
{
    guard = guard == GUARD_OPEN && ail_disc == AIL_AUTO ? GUARD_CLOSED : GUARD_OPEN;
    return 0;
}

// AIL DISC and CONNECT only under the open guard; AUTO either way.
template <int32_t position>
static int32_t PANEL_CALL ail_disc_guarded(PIXPOINT*, FLAGS32)
{
    if (guard == GUARD_OPEN)
        ail_disc = position;
    return 0;
}

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 80),
    mouse_area(10, 30, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&comput_test, COMPUT_SPD_HI>, "COMPUT TEST upper"),
    mouse_area(10, 40, 20, 10, CURSOR_HAND, LEFT, switch_to<&comput_test, COMPUT_NORM>, "COMPUT TEST middle"),
    mouse_area(10, 50, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&comput_test, COMPUT_SPD_LO>, "COMPUT TEST lower"),
    mouse_area(110, 20, 30, 8, CURSOR_HAND, LEFT, guard_click, "AIL DISC guard"),
    mouse_area(115, 30, 20, 10, CURSOR_UPARROW, LEFT, ail_disc_guarded<AIL_DISC>, "AIL DISC upper"),
    mouse_area(115, 40, 20, 10, CURSOR_HAND, LEFT, switch_to<&ail_disc, AIL_AUTO>, "AIL DISC middle"),
    mouse_area(115, 50, 20, 10, CURSOR_DOWNARROW, LEFT, ail_disc_guarded<AIL_CONNECT>, "AIL DISC lower"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

// The ailerons disconnected with the flaps out, or connected with the flaps up: either is the
// low-speed aileron condition. AUTO keeps the last one.
static void low_speed_aileron_condition(void)
{
    const double flaps = token_value(&flap_deflection);
    if (ail_disc == AIL_DISC) {
        if (flaps > 0.0)
            lo_spd_ail = 1;
        else if (flaps == 0.0)
            lo_spd_ail = 0;
    } else if (ail_disc == AIL_CONNECT) {
        if (flaps == 0.0)
            lo_spd_ail = 1;
        else if (flaps > 0.0)
            lo_spd_ail = 0;
    }
}

// Lit by the computer test away from NORM, else by the condition or the lamp test; dark without
// the host's power.
static double PANEL_CALL lo_spd_ail_cb(ELEMENT_HEADER* e)
{
    low_speed_aileron_condition();
    const bool powered = token_value(&power_available) != 0.0;
    const bool on = comput_test != COMPUT_NORM || lo_spd_ail == 1;
    const double value = light(e, annunciator(powered, on, lamp_test(&test_lights_exp)));
    var_put(&config_ail_exp, lo_spd_ail);
    return value;
}

static double PANEL_CALL connect_bar_cb(ELEMENT_HEADER* e)
{
    int32_t bar = BAR_GREEN;
    if (token_value(&connect_indication) < CONNECT_BARS_FROM)
        bar = BAR_AMBER;
    else if (comput_test == COMPUT_SPD_LO || ail_disc == AIL_DISC)
        bar = BAR_RED_CROSSBAR;
    return icon_image(e, bar);
}

// ----- Element tree: a chain, each element the only child of the one before -----------------

enum : ID {
    BMP_BACKGROUND = 0x8D00,
    BMP_LIGHT = 0x8D10,
    BMP_BAR = 0x8D20,
    BMP_SWITCH = 0x8D30,
    BMP_GUARD = 0x8D40,  // open, closed
};

static ELEMENT_ICON guard_picture = icon_element(BMP_GUARD, {110, 20}, 2, switch_picture<&guard>);
static constinit auto ail_disc_children = element_list({{&guard_picture.header, "AIL DISC guard"}});
static ELEMENT_ICON ail_disc_picture =
    icon_element(BMP_SWITCH, {115, 30}, 3, switch_picture<&ail_disc>, ail_disc_children.items);
static constinit auto comput_test_children = element_list({{&ail_disc_picture.header, "AIL DISC switch"}});
static ELEMENT_ICON comput_test_picture =
    icon_element(BMP_SWITCH, {10, 30}, 3, switch_picture<&comput_test>, comput_test_children.items);
static constinit auto rh_connect_children = element_list({{&comput_test_picture.header, "COMPUT TEST switch"}});
static ELEMENT_ICON rh_connect = icon_element(BMP_BAR, {80, 60}, 3, connect_bar_cb, rh_connect_children.items);
static constinit auto lh_connect_children = element_list({{&rh_connect.header, "RH CONNECT"}});
static ELEMENT_ICON lh_connect = icon_element(BMP_BAR, {50, 60}, 3, connect_bar_cb, lh_connect_children.items);
static constinit auto light_children = element_list({{&lh_connect.header, "LH CONNECT"}});
static ELEMENT_ICON lo_spd_ail_light = icon_element(BMP_LIGHT, {50, 10}, 2, lo_spd_ail_cb, light_children.items);
static constinit auto background_children = element_list({{&lo_spd_ail_light.header, "LO SPD AIL"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(ail_disc_children),
    label_table(comput_test_children),
    label_table(rh_connect_children),
    label_table(lh_connect_children),
    label_table(light_children),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def low_speed_ailerons_gauge = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .first_draw = first_draw,
};

PANEL_MODULE(low_speed_ailerons_gauge, "low_speed_ailerons", elements_list, mouse_areas);
