// gear_lever: the landing gear lever of the centre instrument panel. Its upper and lower areas
// send the host's gear up and gear down events; the middle position (neutral) can be selected
// only with the handle up. The picture follows the host's gear handle, also when the gear is
// moved by other means.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Host token -----------------------------------------------------------------------------

static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};  // 0.0 up, above 16000 down
static MODULE_VAR* const tokens[] = {&gear_handle};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { LEVER_UP = 0, LEVER_MIDDLE = 1, LEVER_DOWN = 2 };

static gauge_state state;
static sound_binding sound;  // taken with TerminateSounds, which it calls at pre-kill
static int32_t lever_position = LEVER_UP;

static const double HANDLE_DOWN_ABOVE = 16000.0;

static bool handle_up(void) { return token_value(&gear_handle) == 0.0; }

// The lever follows the host's handle: down once the handle is down, up again once it is up.
static void update(void)
{
    if (token_value(&gear_handle) > HANDLE_DOWN_ABOVE)
        lever_position = LEVER_DOWN;
    if (handle_up() && lever_position == LEVER_DOWN)
        lever_position = LEVER_UP;
}

static void first_draw(void) { lever_position = LEVER_UP; }

// ----- Mouse ----------------------------------------------------------------------------------

// The lever shows the crew's selection at once, whatever the host then does with the gear.
static int32_t PANEL_CALL lever_up(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_GEAR_UP, 0);
    lever_position = LEVER_UP;
    return 0;
}

static int32_t PANEL_CALL lever_middle(PIXPOINT*, FLAGS32)
{
    if (handle_up())
        lever_position = LEVER_MIDDLE;
    return 0;
}

static int32_t PANEL_CALL lever_down(PIXPOINT*, FLAGS32)
{
    send_key_event(EVENT_GEAR_DOWN, 0);
    lever_position = LEVER_DOWN;
    return 0;
}

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x8300,
    BMP_LEVER = 0x8310,  // up, middle, down
};

static ELEMENT_ICON lever = icon_element(BMP_LEVER, {10, 10}, 3, switch_picture<&lever_position>);
static constinit auto background_children = element_list({{&lever.header, "gear lever"}});
static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
static constinit auto elements_list = element_list({{&background.header}});

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 60, 120),
    mouse_area(10, 10, 40, 33, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_up, "gear lever upper"),
    mouse_area(10, 43, 40, 34, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_middle, "gear lever middle"),
    mouse_area(10, 77, 40, 33, CURSOR_HAND, MOUSE_LEFT_CLICK, lever_down, "gear lever lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(background_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def gear_lever_gauge = {
    .state = &state,
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(gear_lever_gauge, "gear_lever", elements_list, mouse_areas);
