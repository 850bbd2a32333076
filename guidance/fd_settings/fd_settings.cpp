// The flight-director switch and the navigation-source switch (radio course or long-range
// navigation). Moving the FD switch up also switches the host's flight director on; moving it
// down leaves the host's as it is.
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Owned named variables (registered in this order) ---------------------------------------

static int32_t ap_bright_exp = 0;  // kept at 0: nothing reads it
static int32_t fd_exp = 0;         // flight-director switch, 1 up (on)
static int32_t gps_exp = 0;        // navigation source: 1 long-range, 0 radio course

static const var_registration owned[] = {
    {"ap_bright_exp", &ap_bright_exp},
    {"fd_exp", &fd_exp},
    {"gps_exp", &gps_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR host_flight_director = {TOKEN_FLIGHT_DIRECTOR};  // on: 1.0

static MODULE_VAR* const tokens[] = {&host_flight_director};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;  // taken again before each use

static const char CLICK_WAV[] = "CLICK.wav";

static void first_draw(void)
{
    ap_bright_exp = 0;
    fd_exp = trunc_to_int32(token_value(&host_flight_director));
    gps_exp = 0;
}

// ----- Mouse ----------------------------------------------------------------------------------

// The switch clicks only when it moves.
static void fd_switch_to(int32_t position)
{
    const bool moved = fd_exp != position;
    fd_exp = position;
    if (moved) {
        sound_retake(&sound);
        sound_play(&sound, CLICK_WAV, "", 0);
    }
}

// The host's flight director is read afresh: its event is a toggle, and one sent from a stale
// reading would switch it off again.
static int32_t PANEL_CALL fd_switch_up(PIXPOINT*, FLAGS32)
{
    fd_switch_to(1);
    refresh_token(&host_flight_director);
    if (token_value(&host_flight_director) == 0.0)
        send_key_event(EVENT_FLIGHT_DIRECTOR_TOGGLE, 0);
    return 0;
}

static int32_t PANEL_CALL fd_switch_down(PIXPOINT*, FLAGS32)
{
    fd_switch_to(0);
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 120, 80),
    mouse_area(20, 10, 30, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, fd_switch_up, "FD switch upper half"),
    mouse_area(20, 40, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, fd_switch_down, "FD switch lower half"),
    mouse_area(70, 10, 30, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&gps_exp, 1>, "navigation-source switch upper half"),
    mouse_area(70, 40, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&gps_exp, 0>, "navigation-source switch lower half"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Elements: the background and the two levers --------------------------------------------

enum : ID {
    BMP_BACKGROUND = 0x4800,
    BMP_FD_LEVER = 0x4810,
    BMP_NAV_SOURCE_LEVER = 0x4811,
};

static double PANEL_CALL fd_lever_cb(ELEMENT_HEADER*) { return fd_exp; }
static double PANEL_CALL nav_source_lever_cb(ELEMENT_HEADER*) { return gps_exp; }

// Both levers: down at 0, up at 1.
static NONLINEARITY fd_lever_points[] = {
    {{35, 55}, 0.0, 0.0},
    {{35, 25}, 1.0, 0.0},
};
static NONLINEARITY nav_source_lever_points[] = {
    {{85, 55}, 0.0, 0.0},
    {{85, 25}, 1.0, 0.0},
};

static ELEMENT_NEEDLE fd_lever = calibrated(needle_element(BMP_FD_LEVER, {35, 40}, fd_lever_cb), fd_lever_points);
static ELEMENT_NEEDLE nav_source_lever =
    calibrated(needle_element(BMP_NAV_SOURCE_LEVER, {85, 40}, nav_source_lever_cb), nav_source_lever_points);
static constinit auto background_children = element_list({
    {&fd_lever.header, "FD switch"},
    {&nav_source_lever.header, "navigation-source switch"},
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

static const gauge_def fd_settings = {
    .state = &state,
    .owned = table(owned),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .first_draw = first_draw,
};

PANEL_MODULE(fd_settings, "fd_settings", elements_list, mouse_areas);
