// window_heat_panel: the WINDOW HEAT panel, a SIDE and a FRONT section, each with a power
// switch, a FAULT light and a push-to-test power light for the left and the right window, a
// TRANSF knob that hands a window's heat to its neighbour, and a SAFETY TEST knob. The whole
// window-heat logic lives here; the rest of the aircraft sees only `window_warn_exp`, the
// window-heat caution of the master warning panel.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR window_warn_exp;  // the master warning panel's window-heat caution: written here
static MODULE_VAR test_lights_exp;  // lamp test

static const var_binding bound[] = {
    {"window_warn_exp", &window_warn_exp},
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR tick = {TOKEN_TICK};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { SIDE_OFF = 0, SIDE_PWR_ON = 1 };
enum : int32_t { FRONT_OFF = 0, FRONT_LO = 1, FRONT_PWR_HI = 2 };
enum : int32_t { TRANSF_LH = -100, TRANSF_CENTRE = 0, TRANSF_RH = 100 };
enum : int32_t { SAFETY_TEMP_LO = 0, SAFETY_CENTRE = 1, SAFETY_TEMP_HI = 2 };

static const int32_t TRANSF_STEP = 5;           // a full turn of the knob takes 20 draws
static const int32_t TRANSF_HANDED_OVER = 99;   // beyond this a window's heat is with its neighbour
static const int64_t POWER_TEST_TICKS = 180;    // ten seconds at 18 ticks a second

static int32_t side_lh_switch = SIDE_PWR_ON, side_rh_switch = SIDE_PWR_ON;
static int32_t front_lh_switch = FRONT_PWR_HI, front_rh_switch = FRONT_PWR_HI;

struct transf_knob {
    int32_t target;    // where the crew turned it
    int32_t position;  // where it is drawn
};

static transf_knob side_transf = {TRANSF_CENTRE, TRANSF_CENTRE};
static transf_knob front_transf = {TRANSF_CENTRE, TRANSF_CENTRE};

static int32_t side_safety_test = SAFETY_CENTRE, front_safety_test = SAFETY_CENTRE;

// One window: its switch, the knob that can take its heat, the side of the knob that does,
// its power test and its FAULT flag (kept by the light's callback for the caution).
struct window_heat {
    int32_t* power_switch;
    bool front;           // FRONT switches are on at LO and at PWR HI, SIDE ones at PWR ON
    transf_knob* transf;
    bool left;            // the LH window's heat goes with the knob turned fully to LH
    int32_t test_started; // once pressed, never cleared: the ten seconds alone end the test
    int32_t test_tick;
    int32_t fault;
};

static window_heat side_lh = {&side_lh_switch, false, &side_transf, true, 0, 0, 0};
static window_heat side_rh = {&side_rh_switch, false, &side_transf, false, 0, 0, 0};
static window_heat front_lh = {&front_lh_switch, true, &front_transf, true, 0, 0, 0};
static window_heat front_rh = {&front_rh_switch, true, &front_transf, false, 0, 0, 0};
static window_heat* const windows[] = {&side_lh, &side_rh, &front_lh, &front_rh};

static gauge_state state;
static sound_binding sound;

// ----- Conditions -----------------------------------------------------------------------------

static bool powered(void) { return host_powered(token_value(&power_available)); }

static bool heat_on(const window_heat* w)
{
    return w->front ? *w->power_switch > FRONT_OFF : *w->power_switch == SIDE_PWR_ON;
}

// A window switched off is a fault unless its section's knob is turned fully to its side.
static bool fault_condition(const window_heat* w)
{
    if (*w->power_switch != 0)
        return false;
    return w->left ? w->transf->target >= -TRANSF_HANDED_OVER : w->transf->target <= TRANSF_HANDED_OVER;
}

static int32_t seen_tick(void) { return trunc_to_int32(token_value(&tick)); }

static bool power_test_running(const window_heat* w)
{
    return w->test_started && heat_on(w) && (int64_t)seen_tick() - w->test_tick < POWER_TEST_TICKS;
}

// ----- Update and first draw ------------------------------------------------------------------

// The caution follows the FAULT flags that the lights' callbacks kept at the last draw.
static void update(void)
{
    int32_t any_fault = 0;
    for (const window_heat* w : windows)
        any_fault |= w->fault == 1;
    var_put(&window_warn_exp, any_fault);
}

static void first_draw(void)
{
    side_lh_switch = side_rh_switch = SIDE_PWR_ON;
    front_lh_switch = front_rh_switch = FRONT_PWR_HI;
    side_transf = front_transf = {TRANSF_CENTRE, TRANSF_CENTRE};
    side_safety_test = front_safety_test = SAFETY_CENTRE;
    for (window_heat* w : windows)
        w->test_started = w->test_tick = w->fault = 0;
    var_put(&window_warn_exp, 0);
}

// ----- Element callbacks ----------------------------------------------------------------------

template <window_heat* w> double PANEL_CALL fault_light_cb(ELEMENT_HEADER* e)
{
    const bool condition = fault_condition(w);
    w->fault = condition ? 1 : 0;
    return light(e, annunciator(powered(), condition, lamp_test(&test_lights_exp)));
}

template <window_heat* w> double PANEL_CALL power_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), power_test_running(w), lamp_test(&test_lights_exp)));
}

// The knob turns 5 toward where the crew set it each time it is drawn.
template <transf_knob* knob> double PANEL_CALL transf_knob_cb(ELEMENT_HEADER*)
{
    if (knob->position > knob->target)
        knob->position -= TRANSF_STEP;
    else if (knob->position < knob->target)
        knob->position += TRANSF_STEP;
    return knob->position;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x9300,
    BMP_POWER_LIGHT = 0x9304,
    BMP_FAULT_LIGHT = 0x9308,
    BMP_SIDE_SWITCH = 0x930C,
    BMP_FRONT_SWITCH = 0x9310,
    BMP_SAFETY_TEST_KNOB = 0x9314,
    BMP_TRANSF_KNOB = 0x9318,
};

static NONLINEARITY transf_points[] = {{{0, 10}, -100.0, 0.0}, {{10, 0}, 0.0, 0.0}, {{20, 10}, 100.0, 0.0}};

static ELEMENT_ICON side_lh_power_light = icon_element(BMP_POWER_LIGHT, {10, 20}, 2, power_light_cb<&side_lh>);
static ELEMENT_ICON side_rh_power_light = icon_element(BMP_POWER_LIGHT, {110, 20}, 2, power_light_cb<&side_rh>);
static ELEMENT_ICON front_lh_power_light = icon_element(BMP_POWER_LIGHT, {160, 20}, 2, power_light_cb<&front_lh>);
static ELEMENT_ICON front_rh_power_light = icon_element(BMP_POWER_LIGHT, {260, 20}, 2, power_light_cb<&front_rh>);
static ELEMENT_ICON side_lh_fault = icon_element(BMP_FAULT_LIGHT, {10, 50}, 2, fault_light_cb<&side_lh>);
static ELEMENT_ICON side_rh_fault = icon_element(BMP_FAULT_LIGHT, {110, 50}, 2, fault_light_cb<&side_rh>);
static ELEMENT_ICON front_lh_fault = icon_element(BMP_FAULT_LIGHT, {160, 50}, 2, fault_light_cb<&front_lh>);
static ELEMENT_ICON front_rh_fault = icon_element(BMP_FAULT_LIGHT, {260, 50}, 2, fault_light_cb<&front_rh>);
static ELEMENT_ICON side_lh_picture = icon_element(BMP_SIDE_SWITCH, {10, 80}, 2, switch_picture<&side_lh_switch>);
static ELEMENT_ICON side_rh_picture = icon_element(BMP_SIDE_SWITCH, {110, 80}, 2, switch_picture<&side_rh_switch>);
static ELEMENT_ICON front_lh_picture = icon_element(BMP_FRONT_SWITCH, {160, 80}, 3, switch_picture<&front_lh_switch>);
static ELEMENT_ICON front_rh_picture = icon_element(BMP_FRONT_SWITCH, {260, 80}, 3, switch_picture<&front_rh_switch>);
static ELEMENT_ICON side_safety_picture = icon_element(BMP_SAFETY_TEST_KNOB, {60, 120}, 3, switch_picture<&side_safety_test>);
static ELEMENT_ICON front_safety_picture = icon_element(BMP_SAFETY_TEST_KNOB, {210, 120}, 3, switch_picture<&front_safety_test>);
static ELEMENT_NEEDLE side_transf_needle =
    calibrated(needle_element(BMP_TRANSF_KNOB, {60, 70}, transf_knob_cb<&side_transf>), transf_points);
static ELEMENT_NEEDLE front_transf_needle =
    calibrated(needle_element(BMP_TRANSF_KNOB, {210, 70}, transf_knob_cb<&front_transf>), transf_points);

static constinit auto background_children = element_list({
    {&side_lh_power_light.header, "SIDE LH power light"},
    {&side_rh_power_light.header, "SIDE RH power light"},
    {&front_lh_power_light.header, "FRONT LH power light"},
    {&front_rh_power_light.header, "FRONT RH power light"},
    {&side_lh_fault.header, "SIDE LH FAULT"},
    {&side_rh_fault.header, "SIDE RH FAULT"},
    {&front_lh_fault.header, "FRONT LH FAULT"},
    {&front_rh_fault.header, "FRONT RH FAULT"},
    {&side_lh_picture.header, "SIDE LH power switch"},
    {&side_rh_picture.header, "SIDE RH power switch"},
    {&front_lh_picture.header, "FRONT LH power switch"},
    {&front_rh_picture.header, "FRONT RH power switch"},
    {&side_safety_picture.header, "SIDE SAFETY TEST knob"},
    {&front_safety_picture.header, "FRONT SAFETY TEST knob"},
    {&side_transf_needle.header, "SIDE TRANSF knob"},
    {&front_transf_needle.header, "FRONT TRANSF knob"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// A press starts the window's ten-second power test, only while its heat is on; a press
// during the test starts it again.
template <window_heat* w> int32_t PANEL_CALL power_light_press(PIXPOINT*, FLAGS32)
{
    if (heat_on(w)) {
        w->test_tick = seen_tick();
        w->test_started = 1;
    }
    return 0;
}

template <transf_knob* knob, int32_t target> int32_t PANEL_CALL transf_to(PIXPOINT*, FLAGS32)
{
    knob->target = target;
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
static constexpr int32_t UP = CURSOR_UPARROW, HAND = CURSOR_HAND, DOWN = CURSOR_DOWNARROW;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 300, 160),
    mouse_area(10, 20, 20, 20, HAND, LEFT, power_light_press<&side_lh>, "SIDE LH power light"),
    mouse_area(110, 20, 20, 20, HAND, LEFT, power_light_press<&side_rh>, "SIDE RH power light"),
    mouse_area(160, 20, 20, 20, HAND, LEFT, power_light_press<&front_lh>, "FRONT LH power light"),
    mouse_area(260, 20, 20, 20, HAND, LEFT, power_light_press<&front_rh>, "FRONT RH power light"),
    mouse_area(10, 80, 20, 10, UP, LEFT, switch_to<&side_lh_switch, SIDE_PWR_ON>, "SIDE LH power switch upper"),
    mouse_area(10, 90, 20, 10, DOWN, LEFT, switch_to<&side_lh_switch, SIDE_OFF>, "SIDE LH power switch lower"),
    mouse_area(110, 80, 20, 10, UP, LEFT, switch_to<&side_rh_switch, SIDE_PWR_ON>, "SIDE RH power switch upper"),
    mouse_area(110, 90, 20, 10, DOWN, LEFT, switch_to<&side_rh_switch, SIDE_OFF>, "SIDE RH power switch lower"),
    mouse_area(160, 80, 20, 7, HAND, LEFT, switch_to<&front_lh_switch, FRONT_PWR_HI>, "FRONT LH power switch upper"),
    mouse_area(160, 87, 20, 6, HAND, LEFT, switch_to<&front_lh_switch, FRONT_LO>, "FRONT LH power switch middle"),
    mouse_area(160, 93, 20, 7, HAND, LEFT, switch_to<&front_lh_switch, FRONT_OFF>, "FRONT LH power switch lower"),
    mouse_area(260, 80, 20, 7, HAND, LEFT, switch_to<&front_rh_switch, FRONT_PWR_HI>, "FRONT RH power switch upper"),
    mouse_area(260, 87, 20, 6, HAND, LEFT, switch_to<&front_rh_switch, FRONT_LO>, "FRONT RH power switch middle"),
    mouse_area(260, 93, 20, 7, HAND, LEFT, switch_to<&front_rh_switch, FRONT_OFF>, "FRONT RH power switch lower"),
    mouse_area(60, 60, 20, 10, HAND, LEFT, transf_to<&side_transf, TRANSF_CENTRE>, "SIDE TRANSF knob centre"),
    mouse_area(50, 70, 10, 10, HAND, LEFT, transf_to<&side_transf, TRANSF_LH>, "SIDE TRANSF knob LH"),
    mouse_area(80, 70, 10, 10, HAND, LEFT, transf_to<&side_transf, TRANSF_RH>, "SIDE TRANSF knob RH"),
    mouse_area(210, 60, 20, 10, HAND, LEFT, transf_to<&front_transf, TRANSF_CENTRE>, "FRONT TRANSF knob centre"),
    mouse_area(200, 70, 10, 10, HAND, LEFT, transf_to<&front_transf, TRANSF_LH>, "FRONT TRANSF knob LH"),
    mouse_area(230, 70, 10, 10, HAND, LEFT, transf_to<&front_transf, TRANSF_RH>, "FRONT TRANSF knob RH"),
    mouse_area(50, 120, 10, 20, HAND, LEFT, switch_to<&side_safety_test, SAFETY_TEMP_LO>, "SIDE SAFETY TEST knob TEMP LO"),
    mouse_area(60, 120, 10, 20, HAND, LEFT, switch_to<&side_safety_test, SAFETY_CENTRE>, "SIDE SAFETY TEST knob centre"),
    mouse_area(70, 120, 10, 20, HAND, LEFT, switch_to<&side_safety_test, SAFETY_TEMP_HI>, "SIDE SAFETY TEST knob TEMP HI"),
    mouse_area(200, 120, 10, 20, HAND, LEFT, switch_to<&front_safety_test, SAFETY_TEMP_LO>, "FRONT SAFETY TEST knob TEMP LO"),
    mouse_area(210, 120, 10, 20, HAND, LEFT, switch_to<&front_safety_test, SAFETY_CENTRE>, "FRONT SAFETY TEST knob centre"),
    mouse_area(220, 120, 10, 20, HAND, LEFT, switch_to<&front_safety_test, SAFETY_TEMP_HI>, "FRONT SAFETY TEST knob TEMP HI"),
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

static const gauge_def window_heat_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(window_heat_panel, "window_heat_panel", elements_list, mouse_areas);
