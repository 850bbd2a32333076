// speedbrake_lever: the speed-brake lever of the pedestal. Its positions, RET, ARM, twelve
// intermediate steps to FULL and GRND SPLR at the bottom, drive the host's spoiler handle and
// arming with key events; the knob is drawn from the host's spoiler handle and arming at each
// draw. It does not load the sound module.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR spoilers_armed = {TOKEN_SPOILERS_ARMED};  // 1.0 armed
static MODULE_VAR spoiler_handle = {TOKEN_SPOILER_HANDLE};  // 0 retracted .. 16383 full

static MODULE_VAR* const tokens[] = {&spoilers_armed, &spoiler_handle};

static gauge_state state;

// ----- Mouse: each position sets the handle, then disarms the spoilers -----------------------

// The first step stands at 5691; each further step 891 beyond the one before.
static const int32_t FIRST_STEP = 5691;
static const int32_t STEP = 891;
static const uint32_t GROUND_SPOILERS = 16383;

template <uint32_t handle>
static int32_t PANEL_CALL lever_position(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_SPOILERS_SET, handle);
    send_key_event(EVENT_SPOILERS_ARM_OFF, 0);
    return 0;
}

template <int32_t n> constexpr uint32_t step_handle() { return (uint32_t)(FIRST_STEP + (n - 1) * STEP); }

// ----- Element callbacks ----------------------------------------------------------------------

// The knob's steps: 0 at RET, 1 at ARM (whatever the handle), 2 to 13 at steps 1 to 12 and 14 at
// 16383. The handle is counted from 4800, one step before the first: a handle between 1 and 4799
// gives 0 or less (below 0 from 3018 down), as the lever's own positions never leave it.
static const double STEP_ORIGIN = 4800.0;

static double PANEL_CALL knob_y_cb(ELEMENT_HEADER*)
{
    if (token_value(&spoilers_armed) == 1.0)
        return 1.0;
    const double handle = token_value(&spoiler_handle);
    if (handle > 0.0)
        return trunc_to_int32((handle - STEP_ORIGIN) / STEP + 1.0);
    return 0.0;
}

static double PANEL_CALL knob_x_cb(ELEMENT_HEADER* e) { return own_source(e, AXIS_X); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8850,
    BMP_KNOB = 0x8860,
};

// 199 pixels over the 14 steps from RET to GRND SPLR.
static const double KNOB_PIXELS_PER_STEP = 199.0 / 14.0;

static ELEMENT_SLIDER knob =
    with_axes(slider_element(BMP_KNOB, {10, 10}, knob_x_cb, knob_y_cb), 0, 0.0, 0, KNOB_PIXELS_PER_STEP);
static constinit auto background_children = element_list({{&knob.header, "speed brake knob"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

// In list order; the areas run down the lever's slot, ARM just below RET.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 240),
    mouse_area(10, 0, 40, 12, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<0>, "speed brake RET"),
    mouse_area(10, 210, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<GROUND_SPOILERS>, "speed brake GRND SPLR"),
    mouse_area(10, 26, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<1>()>, "speed brake step 1"),
    mouse_area(10, 40, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<2>()>, "speed brake step 2"),
    mouse_area(10, 54, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<3>()>, "speed brake step 3"),
    mouse_area(10, 68, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<4>()>, "speed brake step 4"),
    mouse_area(10, 82, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<5>()>, "speed brake step 5"),
    mouse_area(10, 96, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<6>()>, "speed brake step 6"),
    mouse_area(10, 110, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<7>()>, "speed brake step 7"),
    mouse_area(10, 124, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<8>()>, "speed brake step 8"),
    mouse_area(10, 138, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<9>()>, "speed brake step 9"),
    mouse_area(10, 152, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<10>()>, "speed brake step 10"),
    mouse_area(10, 166, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<11>()>, "speed brake step 11"),
    mouse_area(10, 180, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_position<step_handle<12>()>, "speed brake step 12"),
    mouse_area(10, 12, 40, 14, CURSOR_HAND, MOUSE_LEFT_CLICK, send_on_click<EVENT_SPOILERS_ARM_ON>, "speed brake ARM"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

// The gauge callback refreshes the two tokens and guards the first draw; nothing else.
static const gauge_def speedbrake_lever_gauge = {
    .state = &state,
    .tokens = table(tokens),
};

PANEL_MODULE(speedbrake_lever_gauge, "speedbrake_lever", elements_list, mouse_areas);
