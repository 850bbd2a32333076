// The overhead yaw-damper panel: the levers YAW DAMPER 1 and 2 and PITCH TRIM 1 and 2, and the
// host's yaw damper kept in step with the two yaw-damper levers. The levers are the systems
// core's variables; the autopilot's interlock reads them there.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "host/host_ids.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR yaw_damper1_exp, yaw_damper2_exp;  // engaged: 1
static MODULE_VAR pitch_trim1_exp, pitch_trim2_exp;  // engaged: 1
static MODULE_VAR yaw_exp;                           // the master warning panel's yaw-damper flag

static const var_binding bound[] = {
    {"yaw_damper1_exp", &yaw_damper1_exp},
    {"yaw_damper2_exp", &yaw_damper2_exp},
    {"pitch_trim1_exp", &pitch_trim1_exp},
    {"pitch_trim2_exp", &pitch_trim2_exp},
    {"yaw_exp", &yaw_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR host_yaw_damper = {TOKEN_YAW_DAMPER};  // engaged: 1.0

static MODULE_VAR* const tokens[] = {&host_yaw_damper};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;

// ----- Pre-draw -------------------------------------------------------------------------------

static void first_draw(void) { var_put(&yaw_exp, 1); }

// Either yaw damper engaged engages the host's; the event goes out on every pre-draw until the
// host's token follows. A token between 0.0 and 1.0 is left alone either way.
static void host_yaw_damper_follows_levers(void)
{
    const double host = token_value(&host_yaw_damper);
    const bool engaged = (int64_t)var_get(&yaw_damper1_exp) + var_get(&yaw_damper2_exp) != 0;
    if (engaged)
        keep_host_in_step(host != 0.0, true, EVENT_YAW_DAMPER_ON, 0);
    else
        keep_host_in_step(host == 1.0, false, EVENT_YAW_DAMPER_OFF, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

// A yaw-damper lever engages only from 0; any other value it holds disengages it.
template <MODULE_VAR* lever>
static int32_t PANEL_CALL yaw_damper_lever(PIXPOINT*, FLAGS32)
{
    var_put(lever, var_get(lever) == 0 ? 1 : 0);
    return 0;
}

// A pitch-trim lever disengages only from 1; any other value it holds engages it.
template <MODULE_VAR* lever>
static int32_t PANEL_CALL pitch_trim_lever(PIXPOINT*, FLAGS32)
{
    var_put(lever, var_get(lever) == 1 ? 0 : 1);
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 120),
    mouse_area(20, 10, 40, 45, CURSOR_HAND, MOUSE_LEFT_CLICK, yaw_damper_lever<&yaw_damper1_exp>, "YAW DAMPER 1 lever"),
    mouse_area(100, 10, 40, 45, CURSOR_HAND, MOUSE_LEFT_CLICK, yaw_damper_lever<&yaw_damper2_exp>, "YAW DAMPER 2 lever"),
    mouse_area(20, 65, 40, 45, CURSOR_HAND, MOUSE_LEFT_CLICK, pitch_trim_lever<&pitch_trim1_exp>, "PITCH TRIM 1 lever"),
    mouse_area(100, 65, 40, 45, CURSOR_HAND, MOUSE_LEFT_CLICK, pitch_trim_lever<&pitch_trim2_exp>, "PITCH TRIM 2 lever"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Elements: the background and the four levers (0 off, 1 engaged) -----------------------

enum : ID {
    BMP_BACKGROUND = 0x4700,
    BMP_YAW_DAMPER1 = 0x4710,
    BMP_YAW_DAMPER2 = 0x4712,
    BMP_PITCH_TRIM1 = 0x4714,
    BMP_PITCH_TRIM2 = 0x4716,
};

static ELEMENT_ICON yaw_damper1_picture = icon_element(BMP_YAW_DAMPER1, {20, 10}, 2, switch_picture<&yaw_damper1_exp>);
static ELEMENT_ICON yaw_damper2_picture = icon_element(BMP_YAW_DAMPER2, {100, 10}, 2, switch_picture<&yaw_damper2_exp>);
static ELEMENT_ICON pitch_trim1_picture = icon_element(BMP_PITCH_TRIM1, {20, 65}, 2, switch_picture<&pitch_trim1_exp>);
static ELEMENT_ICON pitch_trim2_picture = icon_element(BMP_PITCH_TRIM2, {100, 65}, 2, switch_picture<&pitch_trim2_exp>);
static constinit auto background_children = element_list({
    {&yaw_damper1_picture.header, "YAW DAMPER 1 lever"},
    {&yaw_damper2_picture.header, "YAW DAMPER 2 lever"},
    {&pitch_trim1_picture.header, "PITCH TRIM 1 lever"},
    {&pitch_trim2_picture.header, "PITCH TRIM 2 lever"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "panel background"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def yaw_damper_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .first_draw = first_draw,
    .draw = host_yaw_damper_follows_levers,
};

PANEL_MODULE(yaw_damper_panel, "yaw_damper_panel", elements_list, mouse_areas);
