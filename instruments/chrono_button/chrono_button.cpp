// chrono_button: the remote chronograph push-button elsewhere on the panel. A click puts 1 into
// `sw_exp` until the button's own next update, which the clock counts like a press of its own
// button. The pulse lasts one update: the clock sees it only when its update runs first.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Owned named variable -------------------------------------------------------------------

static int32_t sw_exp = 0;  // 1 from a click until the next update

static const var_registration owned[] = {
    {"sw_exp", &sw_exp},
};

static gauge_state state;

static void end_of_press(void)
{
    if (sw_exp == 1)
        sw_exp = 0;
}

static void first_draw(void) { sw_exp = 0; }

// ----- Element tree and mouse area ------------------------------------------------------------

enum : ID { BMP_BUTTON = 0x5980 };

static ELEMENT_STATIC_IMAGE background = static_image(BMP_BUTTON, {0, 0});
static constinit auto elements_list = element_list({{&background.header, "background"}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 30, 30),
    mouse_area(0, 0, 30, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&sw_exp, 1>, "button"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(elements_list),
    {},
};

static const gauge_def remote_button = {
    .state = &state,
    .owned = table(owned),
    .update = end_of_press,
    .first_draw = first_draw,
};

PANEL_MODULE(remote_button, "chrono_button", elements_list, mouse_areas);
