// The fuel loader window (the host's panel window 121): the crew sets a target quantity in
// pounds, chooses Norm or Fast, switches the loader ON and presses START; the data bridge then
// moves the host's fuel toward the target. The window keeps the request and the handshake only;
// it moves no fuel itself.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "fuel/shared/readouts.h"
#include "host/host_ids.h"

// ----- Bound named variables (the bridge's fuel-loading handshake) ----------------------------

static MODULE_VAR load_fuel_set;  // the requested fuel on board, pounds
static MODULE_VAR load_fuel_exp;  // 0 idle, 1 loading at the Norm rate, 2 at the Fast rate

static const var_binding bound[] = {
    {"load_fuel_set", &load_fuel_set},
    {"load_fuel_exp", &load_fuel_exp},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------

static MODULE_VAR fuel_weight = {TOKEN_FUEL_WEIGHT};  // pounds on board
static MODULE_VAR on_ground = {TOKEN_ON_GROUND};
static MODULE_VAR engine1_flow = {TOKEN_ENGINE1_FUEL_FLOW};  // pounds per hour
static MODULE_VAR engine2_flow = {TOKEN_ENGINE2_FUEL_FLOW};

static MODULE_VAR* const tokens[] = {&fuel_weight, &on_ground, &engine1_flow, &engine2_flow};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { RATE_NORM = 0, RATE_FAST = 1 };
enum : int32_t { LOADER_OFF = 0, LOADER_ON = 1 };
enum : int32_t { LOAD_IDLE = 0 };

enum : int32_t {
    REQUEST_LOWEST = 0,
    REQUEST_HIGHEST = 999999,  // pounds: the most the six-figure readout shows
    FUEL_LOADER_WINDOW = 121,
};

// An engine burning more than this is running: no fuel is loaded then.
static const double ENGINE_RUNNING_FLOW = 0.1;

static gauge_state state;
static int32_t requested = 0;  // pounds
static int32_t current = 0;    // pounds on board, as read
static int32_t rate_switch = RATE_NORM;
static int32_t loader_switch = LOADER_OFF;
static int32_t loading = 0;

// ----- Per-update logic -----------------------------------------------------------------------

static void set_request(int64_t pounds) { requested = (int32_t)clamp_to(pounds, REQUEST_LOWEST, REQUEST_HIGHEST); }

static void stop_loading(void)
{
    var_put(&load_fuel_exp, LOAD_IDLE);
    loading = 0;
}

static void fuel_on_board(void) { current = trunc_to_int32(token_value(&fuel_weight)); }

static void request_to_bridge(void) { var_put(&load_fuel_set, requested); }

// In flight or with an engine running the loader switches itself off and loading stops at
// once; on the ground with the loader OFF nothing loads. While it is ON the START button and
// the bridge keep the handshake.
static void loading_permission(void)
{
    const bool airborne = token_value(&on_ground) == 0.0;
    const bool engine_running =
        token_value(&engine1_flow) > ENGINE_RUNNING_FLOW || token_value(&engine2_flow) > ENGINE_RUNNING_FLOW;
    if (airborne || engine_running) {
        loader_switch = LOADER_OFF;
        stop_loading();
    } else if (loader_switch == LOADER_OFF) {
        stop_loading();
    }
}

static void update(void)
{
    fuel_on_board();
    request_to_bridge();
    loading_permission();
}

static void first_draw(void)
{
    loading = 0;
    rate_switch = RATE_NORM;
    loader_switch = LOADER_OFF;
    set_request(trunc_to_int32(token_value(&fuel_weight)));
}

// ----- Mouse ----------------------------------------------------------------------------------

// OFF also ends a load in progress.
static int32_t PANEL_CALL loader_off(PIXPOINT*, FLAGS32)
{
    loader_switch = LOADER_OFF;
    loading = 0;
    return 0;
}

// A load starts only with the loader ON and none running. Otherwise START stops: a second press
// ends the load, and the press after a load the bridge has finished only clears the flag.
static int32_t PANEL_CALL start_button(PIXPOINT*, FLAGS32)
{
    if (loader_switch == LOADER_ON && loading == 0) {
        loading = 1;
        var_put(&load_fuel_exp, 1 + rate_switch);
    } else {
        stop_loading();
    }
    return 0;
}

// Left click takes the step off the request, right click adds it; held, it repeats.
template <int32_t step>
static int32_t PANEL_CALL request_step(PIXPOINT*, FLAGS32 flags)
{
    set_request((int64_t)requested + ((flags & MOUSE_RIGHT_CLICK) ? step : -step));
    return 0;
}

static int32_t PANEL_CALL close_box(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_PANEL_WINDOW_TOGGLE, FUEL_LOADER_WINDOW);
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL start_light_cb(ELEMENT_HEADER* e) { return light(e, var_get(&load_fuel_exp) != LOAD_IDLE); }

// The readouts show only while the loader is ON.
static double quantity_readout(ELEMENT_HEADER* e, int32_t pounds)
{
    const bool shown = loader_switch == LOADER_ON;
    set_hidden(e, !shown);
    set_lit(e, shown);
    return write_figure(e, "%.0f", (double)pounds);
}

static double PANEL_CALL requested_readout_cb(ELEMENT_HEADER* e) { return quantity_readout(e, requested); }
static double PANEL_CALL current_readout_cb(ELEMENT_HEADER* e) { return quantity_readout(e, current); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_WINDOW = 0x7700,
    BMP_RATE_SWITCH = 0x7710,
    BMP_LOADER_SWITCH = 0x7712,
    BMP_START_LIGHT = 0x7720,
};

constexpr readout_face REQUEST_FACE = {"Quartz", 400, 0x0000FF, 0x000000};  // red
constexpr readout_face CURRENT_FACE = {"Quartz", 400, 0x00FFFF, 0x000000};  // yellow

static ELEMENT_ICON rate_picture = icon_element(BMP_RATE_SWITCH, {20, 80}, 2, switch_picture<&rate_switch>);
static ELEMENT_ICON loader_picture = icon_element(BMP_LOADER_SWITCH, {70, 80}, 2, switch_picture<&loader_switch>);
static ELEMENT_ICON start_light = icon_element(BMP_START_LIGHT, {120, 80}, 2, start_light_cb);
static ELEMENT_STRING requested_readout = readout({20, 30}, 6, requested_readout_cb, REQUEST_FACE);
static ELEMENT_STRING current_readout = readout({100, 30}, 6, current_readout_cb, CURRENT_FACE);

static constinit auto window_children = element_list({
    {&rate_picture.header, "rate switch"},
    {&loader_picture.header, "loader switch"},
    {&start_light.header, "START light"},
    {&requested_readout.header, "requested quantity"},
    {&current_readout.header, "current quantity"},
});
static ELEMENT_STATIC_IMAGE window = static_image(BMP_WINDOW, {0, 0}, window_children.items);
static constinit auto elements_list = element_list({{&window.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
constexpr FLAGS32 BOTH_HELD = MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 180, 120),
    mouse_area(20, 80, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&rate_switch, RATE_FAST>, "rate switch upper"),
    mouse_area(20, 90, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&rate_switch, RATE_NORM>, "rate switch lower"),
    mouse_area(70, 80, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&loader_switch, LOADER_ON>, "loader switch upper"),
    mouse_area(70, 90, 20, 10, CURSOR_DOWNARROW, LEFT, loader_off, "loader switch lower"),
    mouse_area(120, 80, 30, 20, CURSOR_HAND, LEFT, start_button, "START"),
    mouse_area(20, 30, 30, 20, CURSOR_HAND, BOTH_HELD, request_step<10>, "request step 10"),
    mouse_area(50, 30, 30, 20, CURSOR_HAND, BOTH_HELD, request_step<1000>, "request step 1000"),
    mouse_area(160, 2, 16, 16, CURSOR_HAND, LEFT, close_box, "close box"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(window_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def fuel_loader = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(fuel_loader, "fuel_loader", elements_list, mouse_areas);
