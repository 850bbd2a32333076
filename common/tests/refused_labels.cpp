// A gauge whose label table is wrong, test code only: the host must refuse it at load, naming
// the module and the label, rather than run a panel whose controls nobody can click by name or
// whose checks would read the wrong part. Built three ways:
//   duplicate_label_probe  (LABEL_DUPLICATE) the knob carries the switch's label, so a click
//                          on "TEST switch" could mean either area.
//   dangling_label_probe   (LABEL_DANGLING) a lamp's element list is labelled but was never
//                          given to its parent, so its label names no element of the gauge.
//   unlabelled_area_probe  (LABEL_MISSING) the knob takes wheel events and carries no label.
// Nothing here is for a real panel to copy.
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"

static int32_t test_switch = 0;
static int32_t test_knob = 0;

static const var_registration owned[] = {
    {"refused_test_switch", &test_switch},
    {"refused_test_knob", &test_knob},
};

static gauge_state state;

static double PANEL_CALL switch_cb(ELEMENT_HEADER*) { return test_switch; }

static ELEMENT_ICON switch_picture = icon_element(0x2100, {10, 10}, 2, switch_cb);
static constinit auto background_children = element_list({{&switch_picture.header, "TEST switch"}});
static ELEMENT_STATIC_IMAGE background = static_image(0x2000, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header, "TEST background"}});

#if defined(LABEL_DANGLING)
static ELEMENT_ICON spare_lamp = icon_element(0x2200, {60, 10}, 2, switch_cb);
static constinit auto spare_children = element_list({{&spare_lamp.header, "SPARE lamp"}});
#endif

static int32_t PANEL_CALL switch_click(PIXPOINT*, FLAGS32)
{
    test_switch = !test_switch;
    return 0;
}

static int32_t PANEL_CALL knob_turn(PIXPOINT*, FLAGS32 flags)
{
    test_knob += flags == MOUSE_WHEEL_UP ? 1 : -1;
    return 0;
}

#if defined(LABEL_DUPLICATE)
#define KNOB_LABEL "TEST switch"
#elif defined(LABEL_MISSING)
#define KNOB_LABEL nullptr
#else
#define KNOB_LABEL "TEST knob"
#endif

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 100, 40),
    mouse_area(0, 0, 40, 40, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_click, "TEST switch"),
    mouse_area(50, 0, 40, 40, CURSOR_HAND, MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, knob_turn, KNOB_LABEL),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    label_table(elements_list),
#if defined(LABEL_DANGLING)
    label_table(spare_children),
#endif
    {},
};

static const gauge_def refused = {
    .state = &state,
    .owned = table(owned),
};

PANEL_MODULE(refused, "refused_labels", elements_list, mouse_areas);
