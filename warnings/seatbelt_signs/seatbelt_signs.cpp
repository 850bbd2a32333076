// seatbelt_signs: the SIGNS panel. FASTEN BELTS (ON/OFF) and NO SMOKING (ON/AUTO/OFF) switch the
// cabin signs, and the cabin hears the sign chime whenever one of them comes ON. The EMRG EXIT LT
// selector (ON/ARM/OFF) has its DISARM and ON lights; the CL LT 28V LAMP TEST toggle only moves
// its lever. The positions live here and act only on this panel's lights and chime.
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR test_lights_exp;

// Binds the variable that both light callbacks hand to lamp_test(); the lamp test toggle on this
// panel has no part in it.
static const var_binding bound[] = {
    {"test_lights_exp", &test_lights_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};
static MODULE_VAR* const tokens[] = {&power_available};

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t { BELTS_OFF = 0, BELTS_ON = 1 };
// The three values 0 to 2 go with the 3 pictures declared for the lever icon, whose callback is
// built on no_smoking itself. Renumbering them means checking the bitmaps too.
enum : int32_t { NO_SMOKING_OFF = 0, NO_SMOKING_AUTO = 1, NO_SMOKING_ON = 2 };
// OFF is the DISARM light's condition and ON the ON light's. ARM satisfies neither, so it is the
// position that asks for no light.
enum : int32_t { EXIT_LIGHTS_OFF = 0, EXIT_LIGHTS_ARM = 1, EXIT_LIGHTS_ON = 2 };
// These two values, like the belts' pair, must stay on the scale of lever_points, which has
// entries for 0 and 1.
enum : int32_t { LAMP_TEST_OFF = 0, LAMP_TEST_TEST = 1 };

// The file name keeps its lower case: the sound module finds its files by exact name.
static const char CHIME_WAV[] = "qz_jx20_sign.wav";
static const char CHIME_ID[] = "";
enum : int32_t { CHIME_ONCE = 0 };

static gauge_state state;
// Shared by sign_chime(), which plays through it, and the gauge definition, which hands the same
// object to the framework with SOUND_LOAD.
static sound_binding sound;

static int32_t fasten_belts = BELTS_ON;
static int32_t no_smoking = NO_SMOKING_AUTO;
static int32_t exit_lights = EXIT_LIGHTS_ARM;
static int32_t lamp_test_toggle = LAMP_TEST_OFF;

// Puts the positions back to their starting values by plain assignment, so belts going to ON here
// sound no chime. It also writes 0 to test_lights_exp, the variable the lights read for their lamp
// test.
static void first_draw(void)
{
    fasten_belts = BELTS_ON;
    no_smoking = NO_SMOKING_AUTO;
    exit_lights = EXIT_LIGHTS_ARM;
    lamp_test_toggle = LAMP_TEST_OFF;
    var_put(&test_lights_exp, 0);
}

// ----- Mouse ----------------------------------------------------------------------------------

static void sign_chime(void) { sound_play(&sound, CHIME_WAV, CHIME_ID, CHIME_ONCE); }

// Flips the switch and chimes on the way to ON. From the starting ON, the first click gives OFF in
// silence and the second gives ON with the chime.
static int32_t PANEL_CALL fasten_belts_click(PIXPOINT*, FLAGS32)
{
    if (fasten_belts == BELTS_ON) {
        fasten_belts = BELTS_OFF;
    } else {
        fasten_belts = BELTS_ON;
        sign_chime();
    }
    return 0;
}

// Only a change to ON chimes: ON again does nothing.
static int32_t PANEL_CALL no_smoking_on(PIXPOINT*, FLAGS32)
{
    // The guard keeps repeated clicks silent: from OFF (0) or AUTO (1) the position becomes 2 and
    // chimes, while at 2 nothing is played.
    if (no_smoking != NO_SMOKING_ON) {
        no_smoking = NO_SMOKING_ON;
        sign_chime();
    }
    return 0;
}

// Moves the lever between 0 and 1. The lights don't read lamp_test_toggle, so a click here leaves
// them as they were.
static int32_t PANEL_CALL lamp_test_click(PIXPOINT*, FLAGS32)
{
    lamp_test_toggle = lamp_test_toggle == LAMP_TEST_TEST ? LAMP_TEST_OFF : LAMP_TEST_TEST;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL fasten_belts_lever_cb(ELEMENT_HEADER*) { return fasten_belts; }
// The 0 or 1 returned is placed by lever_points: 1 goes to the point {10, 4} and 0 to {10, 24}.
static double PANEL_CALL lamp_test_lever_cb(ELEMENT_HEADER*) { return lamp_test_toggle; }

// Reads the token on every call, so both lights follow a change of power without any state kept
// here.
static bool powered(void) { return host_powered(token_value(&power_available)); }

// Its condition is the selector at OFF, not a lit exit light: exit_lights 0 makes it true, 1 and 2
// make it false.
static double PANEL_CALL disarm_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), exit_lights == EXIT_LIGHTS_OFF, lamp_test(&test_lights_exp)));
}

// Shares power and lamp test with the DISARM light but has the opposite end of the selector as its
// condition, so the two conditions are never true together.
static double PANEL_CALL on_light_cb(ELEMENT_HEADER* e)
{
    return light(e, annunciator(powered(), exit_lights == EXIT_LIGHTS_ON, lamp_test(&test_lights_exp)));
}

// ----- Element tree: each element the only child of the one before ----------------------------

enum : ID {
    // The ids from the DISARM light on are spaced by picture count: that light has 2 pictures and
    // the next id is 2 higher, and the same holds for the ON light.
    BMP_PANEL = 0xB580,
    BMP_LEVER = 0xB581,
    BMP_DISARM_LIGHT = 0xB582,
    BMP_ON_LIGHT = 0xB584,
    BMP_THREE_WAY_LEVER = 0xB586,
};

// Both two-way levers use the same bitmap: 1 up, 0 down.
static NONLINEARITY lever_points[] = {
    {{10, 4}, 1.0, 0},
    {{10, 24}, 0.0, 0},
};

// The innermost element comes first because each child list takes the address of an element
// already defined. The chain therefore reads backwards, from this lever up to the panel image.
static ELEMENT_ICON no_smoking_lever = icon_element(BMP_THREE_WAY_LEVER, {130, 20}, 3, switch_picture<&no_smoking>);
static constinit auto exit_lever_children = element_list({{&no_smoking_lever.header, "NO SMOKING lever"}});
static ELEMENT_ICON exit_lever =
    icon_element(BMP_THREE_WAY_LEVER, {100, 20}, 3, switch_picture<&exit_lights>, exit_lever_children.items);
static constinit auto on_light_children = element_list({{&exit_lever.header, "EMRG EXIT LT lever"}});
static ELEMENT_ICON on_light = icon_element(BMP_ON_LIGHT, {100, 50}, 2, on_light_cb, on_light_children.items);
static constinit auto disarm_light_children = element_list({{&on_light.header, "ON light"}});
static ELEMENT_ICON disarm_light =
    icon_element(BMP_DISARM_LIGHT, {100, 5}, 2, disarm_light_cb, disarm_light_children.items);
static constinit auto lamp_test_lever_children = element_list({{&disarm_light.header, "DISARM light"}});
// Uses the same bitmap and lever_points as the belts lever; a change to either moves both levers.
static ELEMENT_NEEDLE lamp_test_lever = calibrated(
    needle_element(BMP_LEVER, {70, 30}, lamp_test_lever_cb, lamp_test_lever_children.items), lever_points);
static constinit auto belts_lever_children = element_list({{&lamp_test_lever.header, "CL LT 28V LAMP TEST lever"}});
static ELEMENT_NEEDLE belts_lever =
    calibrated(needle_element(BMP_LEVER, {10, 30}, fasten_belts_lever_cb, belts_lever_children.items), lever_points);
static constinit auto panel_children = element_list({{&belts_lever.header, "FASTEN BELTS lever"}});
static ELEMENT_STATIC_IMAGE panel = static_image(BMP_PANEL, {0, 0}, panel_children.items);
static constinit auto elements_list = element_list({{&panel.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr FLAGS32 LEFT = MOUSE_LEFT_CLICK;

// Each three-way lever is split into three bands 10 high: a click at y 25 falls in ON, 35 in the
// middle position and 45 in OFF. NO SMOKING ON has its own handler because it must chime, whereas
// the other bands use switch_to. The closing entries end first the parent, then the list.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 160, 70),
    mouse_tooltip("Turn emergency lights off"),
    mouse_area(10, 20, 20, 30, CURSOR_HAND, LEFT, fasten_belts_click, "FASTEN BELTS"),
    mouse_area(130, 20, 20, 10, CURSOR_UPARROW, LEFT, no_smoking_on, "NO SMOKING ON"),
    mouse_area(130, 30, 20, 10, CURSOR_HAND, LEFT, switch_to<&no_smoking, NO_SMOKING_AUTO>, "NO SMOKING AUTO"),
    mouse_area(130, 40, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&no_smoking, NO_SMOKING_OFF>, "NO SMOKING OFF"),
    mouse_area(70, 20, 20, 30, CURSOR_HAND, LEFT, lamp_test_click, "CL LT 28V LAMP TEST toggle"),
    mouse_area(40, 20, 20, 20, CURSOR_HAND, LEFT, switch_to<&lamp_test_toggle, LAMP_TEST_OFF>, "TEST RESET"),
    mouse_area(100, 20, 20, 10, CURSOR_UPARROW, LEFT, switch_to<&exit_lights, EXIT_LIGHTS_ON>, "EMRG EXIT LT ON"),
    mouse_area(100, 30, 20, 10, CURSOR_HAND, LEFT, switch_to<&exit_lights, EXIT_LIGHTS_ARM>, "EMRG EXIT LT ARM"),
    mouse_area(100, 40, 20, 10, CURSOR_DOWNARROW, LEFT, switch_to<&exit_lights, EXIT_LIGHTS_OFF>, "EMRG EXIT LT OFF"),
    mouse_end_parent(),
    mouse_end(),
});

// Lists the tables that carry label text, so a new labelled child list needs an entry here.
// elements_list has no label and is left out; the empty entry comes last.
MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(exit_lever_children),
    label_table(on_light_children),
    label_table(disarm_light_children),
    label_table(lamp_test_lever_children),
    label_table(belts_lever_children),
    label_table(panel_children),
    {},
};

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def signs_panel = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

// Joins the gauge definition, the root of the element tree and the mouse list under the module's
// name.
PANEL_MODULE(signs_panel, "seatbelt_signs", elements_list, mouse_areas);
