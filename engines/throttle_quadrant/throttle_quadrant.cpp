// throttle_quadrant: the pedestal's throttle quadrant, four gauges sharing one gauge callback:
// the engine 1 and engine 2 throttle levers, which show the host's throttle positions and move
// them with key events, and the two pitch-trim wheels beside them, which turn with the elevator
// trim the data bridge publishes. No per-update work; it owns no named variable.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/steps.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR trim_exp;  // the accepted elevator trim, 16383 neutral

static const var_binding bound[] = {
    {"trim_exp", &trim_exp},
};

// ----- Host tokens read after a decrease step ------------------------------------------------

static MODULE_VAR throttle1_lever = {TOKEN_THROTTLE1_LEVER};
static MODULE_VAR throttle2_lever = {TOKEN_THROTTLE2_LEVER};

// ----- Module state ---------------------------------------------------------------------------

// The four gauges share the first-draw flag and the kept element list (the last initialised).
static gauge_state state;

static const double LEVER_FULL = 16383.0;
static const uint32_t THROTTLE_FULL = 16383, THROTTLE_IDLE = 0;
static const double LEVER_PIXELS_PER_UNIT = 199.0 / 16383.0;  // 199 pixels from full to idle

// One lever's events and the token it reads back.
struct throttle {
    ID set_event;
    ID increase_event;
    ID decrease_event;
    MODULE_VAR* lever;
};

static const throttle engine1 = {EVENT_THROTTLE1_SET, EVENT_THROTTLE1_INCREASE, EVENT_THROTTLE1_DECREASE,
                                 &throttle1_lever};
static const throttle engine2 = {EVENT_THROTTLE2_SET, EVENT_THROTTLE2_INCREASE, EVENT_THROTTLE2_DECREASE,
                                 &throttle2_lever};

// ----- Mouse ----------------------------------------------------------------------------------

template <const throttle* t> int32_t PANEL_CALL lever_full(PIXPOINT*, FLAGS32)
{
    send_key_event(t->set_event, THROTTLE_FULL);
    return 0;
}

template <const throttle* t> int32_t PANEL_CALL lever_idle(PIXPOINT*, FLAGS32)
{
    send_key_event(t->set_event, THROTTLE_IDLE);
    return 0;
}

template <const throttle* t> int32_t PANEL_CALL lever_forward(PIXPOINT*, FLAGS32)
{
    send_key_event(t->increase_event, 0);
    return 0;
}

// The decrease area never leaves the lever in reverse: once the host's lever has gone below
// idle, the same step brings it back to idle.
template <const throttle* t> int32_t PANEL_CALL lever_back(PIXPOINT*, FLAGS32)
{
    send_key_event(t->decrease_event, 0);
    refresh_token(t->lever);
    if (token_value(t->lever) < 0.0)
        send_key_event(t->set_event, THROTTLE_IDLE);
    return 0;
}

static constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;
static constexpr FLAGS32 HELD = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto left_lever_areas = mouse_list({
    mouse_parent(0, 0, 60, 260),
    mouse_area(0, 0, 60, 40, CURSOR_HAND, LEFT, lever_full<&engine1>, "throttle 1 top"),
    mouse_area(0, 40, 60, 90, CURSOR_UPARROW, HELD, lever_forward<&engine1>, "throttle 1 upper middle"),
    mouse_area(0, 130, 60, 90, CURSOR_DOWNARROW, HELD, lever_back<&engine1>, "throttle 1 lower middle"),
    mouse_area(0, 220, 60, 40, CURSOR_HAND, LEFT, lever_idle<&engine1>, "throttle 1 bottom"),
    mouse_end_parent(),
    mouse_end(),
});

static constinit auto right_lever_areas = mouse_list({
    mouse_parent(0, 0, 60, 260),
    mouse_area(0, 0, 60, 40, CURSOR_HAND, LEFT, lever_full<&engine2>, "throttle 2 top"),
    mouse_area(0, 40, 60, 90, CURSOR_UPARROW, HELD, lever_forward<&engine2>, "throttle 2 upper middle"),
    mouse_area(0, 130, 60, 90, CURSOR_DOWNARROW, HELD, lever_back<&engine2>, "throttle 2 lower middle"),
    mouse_area(0, 220, 60, 40, CURSOR_HAND, LEFT, lever_idle<&engine2>, "throttle 2 bottom"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

// The lever's travel below full; a lever in reverse is drawn at idle.
static double PANEL_CALL lever_cb(ELEMENT_HEADER* e)
{
    return clamp_to(LEVER_FULL - finite_or_zero(own_source(e, AXIS_Y)), 0.0, LEVER_FULL);
}

static double PANEL_CALL trim_cb(ELEMENT_HEADER*) { return var_get(&trim_exp); }

// ----- Element trees --------------------------------------------------------------------------

enum : ID {
    BMP_LEVER_LEFT_BACKGROUND = 0x6600,
    BMP_LEVER_LEFT = 0x6601,
    BMP_LEVER_RIGHT_BACKGROUND = 0x6602,
    BMP_LEVER_RIGHT = 0x6603,
    BMP_TRIM_LEFT_BACKGROUND = 0x6604,
    BMP_TRIM_LEFT_WHEEL = 0x6606,
    BMP_TRIM_LEFT_MARKS = 0x6608,
    BMP_TRIM_RIGHT_BACKGROUND = 0x660A,
    BMP_TRIM_RIGHT_WHEEL = 0x660C,
    BMP_TRIM_RIGHT_MARKS = 0x660E,
};

static ELEMENT_SLIDER left_lever =
    with_axes(slider_element(BMP_LEVER_LEFT, {5, 20}, 0, lever_cb), 0, 1.0, TOKEN_THROTTLE1_LEVER, LEVER_PIXELS_PER_UNIT);
static constinit auto left_lever_children = element_list({{&left_lever.header, "throttle 1 lever"}});
static ELEMENT_STATIC_IMAGE left_lever_background =
    static_image(BMP_LEVER_LEFT_BACKGROUND, {0, 0}, left_lever_children.items);
static constinit auto left_lever_list = element_list({{&left_lever_background.header, "throttle 1 background"}});

static ELEMENT_SLIDER right_lever =
    with_axes(slider_element(BMP_LEVER_RIGHT, {5, 20}, 0, lever_cb), 0, 1.0, TOKEN_THROTTLE2_LEVER, LEVER_PIXELS_PER_UNIT);
static constinit auto right_lever_children = element_list({{&right_lever.header, "throttle 2 lever"}});
static ELEMENT_STATIC_IMAGE right_lever_background =
    static_image(BMP_LEVER_RIGHT_BACKGROUND, {0, 0}, right_lever_children.items);
static constinit auto right_lever_list = element_list({{&right_lever_background.header, "throttle 2 background"}});

// The wheels' first images run out of their range at 3000 and 6000; the second images turn
// through the whole trim range.
static ELEMENT_MOVING_IMAGE left_wheel = moving_image(BMP_TRIM_LEFT_WHEEL, {10, 20}, 0, 0, 0, trim_cb, 3000, 0);
static ELEMENT_MOVING_IMAGE left_marks = moving_image(BMP_TRIM_LEFT_MARKS, {10, 20}, 0, 0, 0, trim_cb, 32766, 0);
static constinit auto left_trim_children = element_list({
    {&left_wheel.header, "left trim wheel"},
    {&left_marks.header, "left trim wheel marks"},
});
static ELEMENT_STATIC_IMAGE left_trim_background =
    static_image(BMP_TRIM_LEFT_BACKGROUND, {0, 0}, left_trim_children.items);
static constinit auto left_trim_list = element_list({{&left_trim_background.header, "left trim background"}});

static ELEMENT_MOVING_IMAGE right_wheel = moving_image(BMP_TRIM_RIGHT_WHEEL, {10, 20}, 0, 0, 0, trim_cb, 6000, 0);
static ELEMENT_MOVING_IMAGE right_marks = moving_image(BMP_TRIM_RIGHT_MARKS, {10, 20}, 0, 0, 0, trim_cb, 32766, 0);
static constinit auto right_trim_children = element_list({
    {&right_wheel.header, "right trim wheel"},
    {&right_marks.header, "right trim wheel marks"},
});
static ELEMENT_STATIC_IMAGE right_trim_background =
    static_image(BMP_TRIM_RIGHT_BACKGROUND, {0, 0}, right_trim_children.items);
static constinit auto right_trim_list = element_list({{&right_trim_background.header, "right trim background"}});

// Labels are unique across the four gauges.
MODULE_LABELS = {
    label_table(left_lever_areas),
    label_table(right_lever_areas),
    label_table(left_lever_children),
    label_table(left_lever_list),
    label_table(right_lever_children),
    label_table(right_lever_list),
    label_table(left_trim_children),
    label_table(left_trim_list),
    label_table(right_trim_children),
    label_table(right_trim_list),
    {},
};

// ----- The gauges -----------------------------------------------------------------------------

// Each gauge binds the trim and keeps its element list at pre-initialize; the first draw is
// the flag alone.
static const gauge_def quadrant = {
    .state = &state,
    .bound = table(bound),
};

static void PANEL_CALL quadrant_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra)
{
    gauge_service(&quadrant, header, service_id, extra);
}

static GAUGEHDR throttle_lever_left =
    gauge_header("throttle_lever_left", element_items(left_lever_list), mouse_rects(left_lever_areas), quadrant_callback);
static GAUGEHDR throttle_lever_right = gauge_header("throttle_lever_right", element_items(right_lever_list),
                                                   mouse_rects(right_lever_areas), quadrant_callback);
static GAUGEHDR trim_wheel_left = gauge_header("trim_wheel_left", element_items(left_trim_list), nullptr, quadrant_callback);
static GAUGEHDR trim_wheel_right = gauge_header("trim_wheel_right", element_items(right_trim_list), nullptr, quadrant_callback);

MODULE_LINKAGE(LINKAGE_VERSION, &throttle_lever_left, &throttle_lever_right, &trim_wheel_left, &trim_wheel_right);
