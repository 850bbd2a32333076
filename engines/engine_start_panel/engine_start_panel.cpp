// engine_start_panel: the overhead ENG START panel. The rotary start selector, the ARM / START
// ABORT switch, the ENG 1 and ENG 2 start buttons and the two START VALVE OPEN lights. It works
// out whether start air reaches each engine, engages the host's starters while a start runs,
// and publishes the ARM switch as `starter_arm`, which stops the packs while a start is armed.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR acemerbus_exp, acbus1_exp, acbus2_exp, dcessbus_exp;  // buses powered, 0/1
static MODULE_VAR apu_exp;                     // APU running
static MODULE_VAR bleedapu;                    // APU bleed switch
static MODULE_VAR xbleedvalve;                 // crossbleed selector, 0 closed
static MODULE_VAR bleedpress_l, bleedpress_r;  // bleed pressures, psi
static MODULE_VAR ext_avail;                   // ground supply connected
static MODULE_VAR test_lights_exp;             // lamp test
static MODULE_VAR starter_arm;                 // written every update: the ARM switch

static const var_binding bound[] = {
    {"acemerbus_exp", &acemerbus_exp},
    {"acbus1_exp", &acbus1_exp},
    {"acbus2_exp", &acbus2_exp},
    {"dcessbus_exp", &dcessbus_exp},
    {"apu_exp", &apu_exp},
    {"bleedapu", &bleedapu},
    {"xbleedvalve", &xbleedvalve},
    {"bleedpress_l", &bleedpress_l},
    {"bleedpress_r", &bleedpress_r},
    {"ext_avail", &ext_avail},
    {"test_lights_exp", &test_lights_exp},
    {"starter_arm", &starter_arm},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR engine1_n2 = {TOKEN_ENGINE1_N2};  // percent
static MODULE_VAR engine2_n2 = {TOKEN_ENGINE2_N2};
static MODULE_VAR engine1_running = {TOKEN_ENGINE1_RUNNING};  // 0 not running
static MODULE_VAR engine2_running = {TOKEN_ENGINE2_RUNNING};
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&engine1_n2, &engine2_n2, &engine1_running, &engine2_running, &power_available};

// ----- Module state ---------------------------------------------------------------------------

// The start selector's positions, as its knob is calibrated.
enum start_selector : int32_t {
    START_B = -2,
    START_A = -1,
    CRANK = 0,
    CONT_RELIGHT_A = 1,
    CONT_RELIGHT_B = 2,
    CONT_RELIGHT_A_B = 3,
};

static const double START_AIR_BLEED_ABOVE = 35.0;  // psi from the other engine's bleed
static const double CRANK_BELOW_N2 = 19.0;         // a crank needs the engine nearly stopped
static const double STARTER_CUTOUT_N2 = 25.0;      // the starter holds until N2 25
// The buttons light for their check after ARM: 54 draws, about 3 seconds.
enum : int32_t { BUTTON_CHECK_DRAWS = 54 };
enum : int32_t { BUTTON_DARK_FRAME = 2, BUTTON_LIT_FRAME = 1 };

struct engine_start {
    int32_t latch;          // START VALVE OPEN
    int32_t start_air;      // recomputed every update
    int32_t button_check;   // 0 idle, else the draws since ARM, 1..54
    MODULE_VAR* n2;
    MODULE_VAR* running;
    MODULE_VAR* ac_bus;
    ID starter_event;
    ID ignition_event;
    ID engine_off_event;
};

static engine_start engine1 = {0, 0, 0, &engine1_n2, &engine1_running, &acbus1_exp,
                               EVENT_ENGINE1_STARTER, EVENT_ENGINE1_IGNITION, EVENT_ENGINE1_OFF};
static engine_start engine2 = {0, 0, 0, &engine2_n2, &engine2_running, &acbus2_exp,
                               EVENT_ENGINE2_STARTER, EVENT_ENGINE2_IGNITION, EVENT_ENGINE2_OFF};

static int32_t selector = CRANK;
static int32_t arm = 0;

static gauge_state state;

// ----- Update, one step a function, in order --------------------------------------------------

static bool apu_air(void) { return var_is(&apu_exp, 1) && var_get(&bleedapu) > 0; }
static bool ground_air(void) { return var_is(&ext_avail, 1); }
static bool crossbleed_open(void) { return var_get(&xbleedvalve) > 0; }

// Engine 1 takes the APU's or the ground cart's air directly, engine 2's bleed through the
// crossbleed; engine 2 takes every source through the crossbleed.
static void start_air(void)
{
    engine1.start_air = apu_air() || ground_air() || (var_get(&bleedpress_r) > START_AIR_BLEED_ABOVE && crossbleed_open());
    engine2.start_air =
        crossbleed_open() && (apu_air() || ground_air() || var_get(&bleedpress_l) > START_AIR_BLEED_ABOVE);
}

// Ignition is called for in every position but CRANK for an engine not running, whether or not
// the start is armed.
static void ignition(void)
{
    if (selector == CRANK)
        return;
    if (token_value(engine1.running) == 0.0)
        send_key_event(engine1.ignition_event, 1);
    if (token_value(engine2.running) == 0.0)
        send_key_event(engine2.ignition_event, 1);
}

static bool ac_power(const engine_start* e) { return (int64_t)var_get(e->ac_bus) + var_get(&acemerbus_exp) != 0; }

static bool starter_may_run(const engine_start* e, double below_n2)
{
    return token_value(e->n2) < below_n2 && arm == 1 && ac_power(e) && e->start_air == 1;
}

// CRANK gives a single starter pulse; a start holds the starter every update until N2 25,
// then the valve closes (the starter is not released by an event of its own).
static void engine_start_step(engine_start* e)
{
    if (e->latch != 1)
        return;
    if (selector == CRANK) {
        if (starter_may_run(e, CRANK_BELOW_N2))
            send_key_event(e->starter_event, 1);
        e->latch = 0;
        return;
    }
    if (starter_may_run(e, STARTER_CUTOUT_N2))
        send_key_event(e->starter_event, 1);
    else
        e->latch = 0;
}

// With the AC essential bus and an engine's AC bus dead the engine is shut down. Not before
// this panel's first draw: the first update runs before the systems core has powered any bus,
// and running engines would be stopped at load. A bus nobody owns stops nothing.
static void engine_off_without_ac(void)
{
    if (!state.first_draw_done || !var_is(&acemerbus_exp, 0))
        return;
    if (var_is(engine1.ac_bus, 0))
        send_key_event(engine1.engine_off_event, 0);
    if (var_is(engine2.ac_bus, 0))
        send_key_event(engine2.engine_off_event, 0);
}

static void publish_arm(void) { var_put(&starter_arm, arm); }

static void update(void)
{
    start_air();
    ignition();
    engine_start_step(&engine2);
    engine_start_step(&engine1);
    engine_off_without_ac();
    publish_arm();
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL arm_switch_cb(ELEMENT_HEADER* e) { return icon_image(e, arm); }

// No power at all wins over the lamp test.
static bool valve_light_powered(void) { return !(token_value(&power_available) == 0.0 && var_get(&dcessbus_exp) == 0); }

static double valve_light(ELEMENT_HEADER* e, const engine_start* s)
{
    return light(e, annunciator(valve_light_powered(), s->latch == 1, lamp_test(&test_lights_exp)));
}

static double PANEL_CALL valve_open1_cb(ELEMENT_HEADER* e) { return valve_light(e, &engine1); }
static double PANEL_CALL valve_open2_cb(ELEMENT_HEADER* e) { return valve_light(e, &engine2); }

static double PANEL_CALL selector_knob_cb(ELEMENT_HEADER*) { return selector; }

// The button check counts the button's draws from ARM and ends once it passes 54.
static double start_button(ELEMENT_HEADER* e, engine_start* s)
{
    const bool checking = s->button_check > 0;
    set_lit(e, checking);
    if (checking) {
        s->button_check += 1;
        if (s->button_check > BUTTON_CHECK_DRAWS)
            s->button_check = 0;
    }
    return checking ? BUTTON_LIT_FRAME : BUTTON_DARK_FRAME;
}

static double PANEL_CALL eng1_button_cb(ELEMENT_HEADER* e) { return start_button(e, &engine1); }
static double PANEL_CALL eng2_button_cb(ELEMENT_HEADER* e) { return start_button(e, &engine2); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x6300,
    BMP_ARM_SWITCH = 0x6302,
    BMP_VALVE_OPEN = 0x6304,
    BMP_SELECTOR_KNOB = 0x6306,
    BMP_START_BUTTON = 0x6308,
};

static NONLINEARITY selector_points[] = {
    {{40, 90}, -2.0, 0.0},
    {{35, 60}, -1.0, 0.0},
    {{50, 35}, 0.0, 0.0},
    {{80, 35}, 1.0, 0.0},
    {{95, 60}, 2.0, 0.0},
    {{90, 90}, 3.0, 0.0},
};

static ELEMENT_ICON arm_switch = icon_element(BMP_ARM_SWITCH, {140, 40}, 2, arm_switch_cb);
static ELEMENT_ICON valve_open1 = icon_element(BMP_VALVE_OPEN, {200, 20}, 2, valve_open1_cb);
static ELEMENT_ICON valve_open2 = icon_element(BMP_VALVE_OPEN, {260, 20}, 2, valve_open2_cb);
static ELEMENT_NEEDLE selector_knob =
    calibrated(needle_element(BMP_SELECTOR_KNOB, {65, 65}, selector_knob_cb), selector_points);
static ELEMENT_ICON eng1_button = icon_element(BMP_START_BUTTON, {200, 60}, 3, eng1_button_cb);
static ELEMENT_ICON eng2_button = icon_element(BMP_START_BUTTON, {260, 60}, 3, eng2_button_cb);

static constinit auto background_children = element_list({
    {&arm_switch.header, "ARM switch"},
    {&valve_open1.header, "START VALVE OPEN 1"},
    {&valve_open2.header, "START VALVE OPEN 2"},
    {&selector_knob.header, "start selector knob"},
    {&eng1_button.header, "ENG 1 button"},
    {&eng2_button.header, "ENG 2 button"},
});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "background"}});

// ----- Mouse ----------------------------------------------------------------------------------

// The selector's starting positions open both engines' fuel feed; CRANK and CONT RELIGHT B
// leave it alone.
template <int32_t position> int32_t PANEL_CALL select_position(PIXPOINT*, FLAGS32)
{
    selector = position;
    if (position == START_B || position == START_A || position == CONT_RELIGHT_A || position == CONT_RELIGHT_A_B) {
        send_key_event(EVENT_ENGINE1_FEED_ON, 0);
        send_key_event(EVENT_ENGINE2_FEED_ON, 0);
    }
    return 0;
}

// ARM starts the buttons' check where DC essential power is on.
static void start_button_check(engine_start* e)
{
    if (e->button_check == 0 && var_is(&dcessbus_exp, 1))
        e->button_check = 1;
}

static int32_t PANEL_CALL arm_upper(PIXPOINT*, FLAGS32)
{
    arm = 1;
    start_button_check(&engine1);
    start_button_check(&engine2);
    return 0;
}

static int32_t PANEL_CALL start_abort(PIXPOINT*, FLAGS32)
{
    arm = 0;
    send_key_event(EVENT_ENGINE1_STARTER, 0);
    send_key_event(EVENT_ENGINE2_STARTER, 0);
    return 0;
}

// Only one engine starts at a time, and not while the buttons are in their check.
static void press_start(engine_start* e, const engine_start* other)
{
    if (e->button_check == 0 && other->latch == 0)
        e->latch = 1;
}

static int32_t PANEL_CALL eng1_press(PIXPOINT*, FLAGS32)
{
    press_start(&engine1, &engine2);
    return 0;
}

static int32_t PANEL_CALL eng2_press(PIXPOINT*, FLAGS32)
{
    press_start(&engine2, &engine1);
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 320, 130),
    mouse_area(25, 85, 14, 14, CURSOR_HAND, LEFT, select_position<START_B>, "start selector START B"),
    mouse_area(20, 55, 14, 14, CURSOR_HAND, LEFT, select_position<START_A>, "start selector START A"),
    mouse_area(43, 25, 14, 14, CURSOR_HAND, LEFT, select_position<CRANK>, "start selector CRANK"),
    mouse_area(73, 25, 14, 14, CURSOR_HAND, LEFT, select_position<CONT_RELIGHT_A>, "start selector CONT RELIGHT A"),
    mouse_area(96, 55, 14, 14, CURSOR_HAND, LEFT, select_position<CONT_RELIGHT_B>, "start selector CONT RELIGHT B"),
    mouse_area(91, 85, 14, 14, CURSOR_HAND, LEFT, select_position<CONT_RELIGHT_A_B>, "start selector CONT RELIGHT A & B"),
    mouse_area(140, 30, 24, 20, CURSOR_UPARROW, LEFT, arm_upper, "ARM switch upper half"),
    mouse_area(140, 50, 24, 20, CURSOR_DOWNARROW, LEFT, start_abort, "ARM switch lower half"),
    mouse_area(200, 60, 40, 30, CURSOR_HAND, LEFT, eng1_press, "ENG 1 button"),
    mouse_area(260, 60, 40, 30, CURSOR_HAND, LEFT, eng2_press, "ENG 2 button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    arm = 0;
    selector = CRANK;
    engine1.latch = engine2.latch = 0;
    engine1.button_check = engine2.button_check = 0;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def start_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(start_panel, "engine_start_panel", elements_list, mouse_areas);
