// A deliberately broken gauge, test code only: it shows that the soak catches what it exists
// for. Built four ways:
//   broken_probe       reads a binding whose owner is never loaded without asking whether the
//                      host filled it: once the crew has turned the knob down twice in a row,
//                      the next update dereferences the inert (null) pointer.
//   broken_icon_probe  (BROKEN_ICON) a right click on the knob makes the lamp's image index run
//                      past its images, which the host reports as its own fault.
//   broken_hang_probe  (BROKEN_HANG) where broken_probe dereferences, it never returns.
//   broken_cache_probe (BROKEN_CACHE) keeps its own copy of the pointer to the probe gauge's
//                      probe_count and reads through it every update: once the owner is
//                      unloaded, the host clears the binding, but the copy points into a library
//                      that is gone. Only the load orders find this one.
// Nothing here is for a real panel to copy.
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"

static int32_t broken_turns_down = 0;
static int32_t broken_reading = 0;
static int32_t broken_lamp = 0;

static const var_registration owned[] = {
    {"broken_turns_down", &broken_turns_down},
    {"broken_reading", &broken_reading},
};

// Nobody registers this name, so the binding stays inert.
static MODULE_VAR missing_owner;
static MODULE_VAR probe_count;
static const var_binding bound[] = {
    {"broken_missing_owner", &missing_owner},
    {"probe_count", &probe_count},
};

static gauge_state state;
static int32_t* probe_count_copy = 0;

static void keep_a_copy(void) { probe_count_copy = (int32_t*)probe_count.var_ptr; }

static void update(void)
{
#if defined(BROKEN_CACHE)
    if (probe_count_copy)
        broken_reading = *probe_count_copy;  // the fault: the host's binding is the one to read
    return;
#endif
    if (broken_turns_down < 2)
        return;
#if defined(BROKEN_HANG)
    volatile int32_t forever = 1;
    while (forever) {  // the fault: a wait for what never comes
    }
#elif !defined(BROKEN_ICON)
    broken_reading = *(int32_t*)missing_owner.var_ptr;  // the fault: no var_live() first
#endif
}

static double PANEL_CALL lamp_cb(ELEMENT_HEADER*) { return broken_lamp; }

static ELEMENT_ICON lamp = icon_element(0x2100, {40, 10}, 2, lamp_cb);
static constinit auto background_children = element_list({{&lamp.header, "BROKEN lamp"}});
static ELEMENT_STATIC_IMAGE background = static_image(0x2000, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

static int32_t PANEL_CALL knob(PIXPOINT*, FLAGS32 flags)
{
    if (flags == MOUSE_WHEEL_DOWN)
        ++broken_turns_down;
    else if (flags == MOUSE_WHEEL_UP)
        broken_turns_down = 0;
#if defined(BROKEN_ICON)
    if (flags == MOUSE_RIGHT_CLICK)
        broken_lamp = 5;  // the fault: the lamp has two images
#endif
    return 0;
}

static int32_t PANEL_CALL reset_button(PIXPOINT*, FLAGS32)
{
    broken_turns_down = 0;
    broken_lamp = 0;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 100),
    mouse_area(0, 0, 20, 20, CURSOR_HAND,
               MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, knob, "BROKEN knob"),
    mouse_area(30, 0, 20, 20, CURSOR_HAND, MOUSE_LEFT_CLICK, reset_button, "RESET button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

static const gauge_def broken = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .pre_initialize = keep_a_copy,
    .update = update,
};

static void PANEL_CALL broken_callback(GAUGEHDR* header, int32_t service_id, uint32_t extra)
{
    gauge_service(&broken, header, service_id, extra);
}

static GAUGEHDR gauge = gauge_header("broken_probe", elements_list.items, mouse_areas.rects, broken_callback);
MODULE_LINKAGE(LINKAGE_VERSION, &gauge);
