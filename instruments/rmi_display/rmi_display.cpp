// rmi_display: the radio magnetic indicator of the captain's panel, gauge `rmi_display2`. A
// compass card, two bearing pointers each switched between VOR and ADF by its own selector knob,
// two DME distance windows, the pointer flags, the DME window flags and the heading flag. The
// second ADF's bearing comes from the host's calculator on hosts new enough to give it. It owns
// no named variable, sends no key event and loads no sound module. Its gauge header carries the
// seven routines that forward to the host's element-list services.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR rad1_exp, rad2_exp, rad3_exp;  // radio systems 1, 2 and essential supplied
static MODULE_VAR hdg_cor_exp;                   // heading correction knob step
static MODULE_VAR instr_lights;
static MODULE_VAR fs_version;                    // the host's version, unsigned

static const var_binding bound[] = {
    {"rad1_exp", &rad1_exp},
    {"rad2_exp", &rad2_exp},
    {"rad3_exp", &rad3_exp},
    {"hdg_cor_exp", &hdg_cor_exp},
    {"instr_lights", &instr_lights},
    {"fs_version", &fs_version},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// Both DME distances and the heading are element sources as well.

static MODULE_VAR panel_lights = {TOKEN_PANEL_LIGHTS};
static MODULE_VAR adf1_signal = {TOKEN_ADF1_SIGNAL};
static MODULE_VAR vor1_radial = {TOKEN_VOR1_RADIAL};                // 65536 a turn
static MODULE_VAR vor2_radial = {TOKEN_VOR2_RADIAL};                // 65536 a turn
static MODULE_VAR dme1_distance = {TOKEN_DME1_DISTANCE};            // nautical miles, -1.0 none
static MODULE_VAR dme2_distance = {TOKEN_DME2_DISTANCE};
static MODULE_VAR adf1_bearing = {TOKEN_ADF1_RELATIVE_BEARING};     // degrees
static MODULE_VAR nav1_to_from = {TOKEN_NAV1_TO_FROM};
static MODULE_VAR nav2_to_from = {TOKEN_NAV2_TO_FROM};
static MODULE_VAR heading = {TOKEN_HEADING};                        // degrees
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {
    &panel_lights,  &adf1_signal,   &vor1_radial,  &vor2_radial, &dme1_distance, &dme2_distance,
    &adf1_bearing,  &nav1_to_from,  &nav2_to_from, &heading,     &power_available,
};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;

enum pointer_mode : int32_t { MODE_VOR = 0, MODE_ADF = 1 };

struct bearing_pointer {
    int32_t mode;
    float shown;   // degrees, 0..360
    float target;  // degrees: where the next update moves it
};

static bearing_pointer pointer1 = {MODE_VOR, 0.0f, 0.0f};
static bearing_pointer pointer2 = {MODE_VOR, 0.0f, 0.0f};
static bool lit = false;
static double adf2_radial = 0.0;  // the calculator's result, degrees

static const char ADF2_RADIAL[] = "(A:ADF Radial:2,degrees)";
// Hosts before version 7 have no second-ADF expression: pointer 2 parks there instead.
static const uint32_t FIRST_VERSION_WITH_ADF2 = 7;
static const float PARKED = 90.0f;                   // a pointer without its supply
static const float RADIAL_UNITS_PER_DEGREE = 182.0f;  // 65536 / 360, as the instrument rounds it
static const float RECIPROCAL = 180.0f;
static const double DME_NONE = -1.0;

// ----- Update, one step a function, in order --------------------------------------------------

// Toward the target of the previous update. A target the host cannot give is no bearing to
// follow: the pointer holds.
static void step_toward_target(bearing_pointer* pointer)
{
    if (isfinite(pointer->target))
        smoothed_pointer(&pointer->shown, pointer->target);
}

// A bearing set straight from a receiver, taken into [0, 360); without a finite value the
// pointer stays where it is.
static void set_directly(bearing_pointer* pointer, double bearing)
{
    if (!isfinite(bearing))
        return;
    double wrapped = fmod(bearing, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    pointer->shown = (float)wrapped;
    if (pointer->shown >= 360.0f)
        pointer->shown = 0.0f;
}

// The bearing to a VOR station relative to the heading: the radial's reciprocal less the heading.
static float vor_bearing(const MODULE_VAR* radial)
{
    float bearing = (float)token_value(radial) / RADIAL_UNITS_PER_DEGREE + RECIPROCAL - (float)token_value(&heading);
    if (bearing < 0.0f)
        bearing += 360.0f;
    return bearing;
}

static void pointer2_target(void)
{
    if (pointer2.mode == MODE_VOR) {
        pointer2.target = vor_bearing(&vor2_radial);
    } else if ((uint32_t)var_get(&fs_version) < FIRST_VERSION_WITH_ADF2) {
        pointer2.target = PARKED;
    } else {
        // Once an update; the result is left untouched by a host that does not know it.
        host()->execute_calculator_code(ADF2_RADIAL, &adf2_radial);
        set_directly(&pointer2, adf2_radial);
    }
    if (pointer2.target < 0.0f)
        pointer2.target += 360.0f;
    if (var_get(&rad2_exp) == 0)
        pointer2.target = PARKED;
}

static void pointer1_target(void)
{
    if (pointer1.mode == MODE_VOR) {
        pointer1.target = var_get(&rad3_exp) == 0 ? PARKED : vor_bearing(&vor1_radial);
    } else {
        set_directly(&pointer1, token_value(&adf1_bearing));
    }
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    step_toward_target(&pointer1);
    step_toward_target(&pointer2);
    pointer2_target();
    pointer1_target();
    lighting();
}

// ----- Mouse ----------------------------------------------------------------------------------

template <bearing_pointer* pointer>
int32_t PANEL_CALL toggle_mode(PIXPOINT*, FLAGS32)
{
    pointer->mode = pointer->mode == MODE_VOR ? MODE_ADF : MODE_VOR;
    return 0;
}

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 260, 260),
    mouse_area(10, 220, 20, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, toggle_mode<&pointer1>, "left selector knob area 1"),
    mouse_area(30, 220, 20, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, toggle_mode<&pointer1>, "left selector knob area 2"),
    mouse_area(210, 220, 20, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, toggle_mode<&pointer2>, "right selector knob area 1"),
    mouse_area(230, 220, 20, 30, CURSOR_HAND, MOUSE_LEFT_CLICK, toggle_mode<&pointer2>, "right selector knob area 2"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL bezel_cb(ELEMENT_HEADER* e) { return light(e, lit); }

static double lit_value(ELEMENT_HEADER* e, double value) { return lit_value(e, lit, value); }

static double PANEL_CALL compass_card_cb(ELEMENT_HEADER* e)
{
    return lit_value(e, finite_or_zero(360.0 - ((ELEMENT_NEEDLE*)e)->source_var.var_value.n));
}

static double PANEL_CALL pointer2_cb(ELEMENT_HEADER* e) { return lit_value(e, pointer2.shown); }
static double PANEL_CALL pointer1_cb(ELEMENT_HEADER* e) { return lit_value(e, pointer1.shown); }

static double PANEL_CALL left_selector_cb(ELEMENT_HEADER* e) { return icon_image(e, pointer1.mode); }
static double PANEL_CALL right_selector_cb(ELEMENT_HEADER* e) { return icon_image(e, pointer2.mode); }

// DME windows: each drum shows its own blank while there is no distance (-1.0) or the window
// is blanked as a whole (no supply; DME 1 also while pointer 1 reads the ADF).
static bool dme1_blanked(void) { return pointer1.mode == MODE_ADF || var_get(&rad1_exp) == 0; }
static bool dme2_blanked(void) { return var_get(&rad2_exp) == 0; }

// The units drum has no blank of its own for "no distance": -1.0 shows it at -1 all the same.
static double dme_drum(ELEMENT_HEADER* e, bool blanked, double place, drum_wheel wheel, bool blank_without_distance)
{
    set_lit(e, lit);
    const double distance = own_source(e, AXIS_Y);
    if (blanked || (blank_without_distance && distance == DME_NONE))
        return counter_drum_blank(place);
    return counter_drum(distance, place, wheel);
}

static double PANEL_CALL dme1_hundreds_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme1_blanked(), 100.0, DRUM_HIGHEST, true); }
static double PANEL_CALL dme1_tens_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme1_blanked(), 10.0, DRUM_MIDDLE, true); }
static double PANEL_CALL dme1_units_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme1_blanked(), 1.0, DRUM_MIDDLE, false); }
static double PANEL_CALL dme1_tenths_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme1_blanked(), 0.1, DRUM_LOWEST, true); }
static double PANEL_CALL dme2_hundreds_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme2_blanked(), 100.0, DRUM_HIGHEST, true); }
static double PANEL_CALL dme2_tens_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme2_blanked(), 10.0, DRUM_MIDDLE, true); }
static double PANEL_CALL dme2_units_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme2_blanked(), 1.0, DRUM_MIDDLE, false); }
static double PANEL_CALL dme2_tenths_cb(ELEMENT_HEADER* e) { return dme_drum(e, dme2_blanked(), 0.1, DRUM_LOWEST, true); }

// Frame 1 no flag, frame 0 the red flag.
static double flag(ELEMENT_HEADER* e, bool clear)
{
    set_lit(e, lit);
    return clear ? 1.0 : 0.0;
}

// Out of view with a signal for the selected receiver and its supply: the essential radio for
// the VOR, radio system 1 for the ADF.
static double PANEL_CALL pointer1_flag_cb(ELEMENT_HEADER* e)
{
    if (pointer1.mode == MODE_VOR)
        return flag(e, var_get(&rad3_exp) != 0 && token_value(&nav1_to_from) > 0.0);
    return flag(e, var_get(&rad1_exp) != 0 && token_value(&adf1_signal) > 0.0);
}

// Pointer 2's ADF has no signal the instrument can see: in ADF mode the flag stays in view.
static double PANEL_CALL pointer2_flag_cb(ELEMENT_HEADER* e)
{
    return flag(e, pointer2.mode == MODE_VOR && token_value(&nav2_to_from) > 0.0 && var_get(&rad2_exp) != 0);
}

// The flags beside the windows and the heading flag are lit with the panel lights.
static bool panel_lit(void) { return token_value(&panel_lights) == 1.0 && token_value(&power_available) == 1.0; }

static double PANEL_CALL heading_flag_cb(ELEMENT_HEADER* e)
{
    set_lit(e, panel_lit());
    return var_get(&hdg_cor_exp) != 1 && var_get(&rad3_exp) != 0 ? 1.0 : 0.0;
}

// Frame 0 a red bar over the window, frame 1 none: the supply flag kept to the two frames.
static double dme_window_flag(ELEMENT_HEADER* e, const MODULE_VAR* supply)
{
    set_lit(e, panel_lit());
    return icon_image(e, var_get(supply));
}

static double PANEL_CALL dme1_window_flag_cb(ELEMENT_HEADER* e) { return dme_window_flag(e, &rad1_exp); }
static double PANEL_CALL dme2_window_flag_cb(ELEMENT_HEADER* e) { return dme_window_flag(e, &rad2_exp); }

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_FACE = 0x5440,
    BMP_BEZEL = 0x5441,
    BMP_COMPASS_CARD = 0x5443,
    BMP_POINTER2 = 0x5444,
    BMP_POINTER1 = 0x5445,
    BMP_LEFT_SELECTOR = 0x5446,
    BMP_DME1_HUNDREDS = 0x5448,
    BMP_DME1_TENS = 0x544A,
    BMP_DME1_UNITS = 0x544C,
    BMP_DME1_TENTHS = 0x544E,
    BMP_DME2_HUNDREDS = 0x5450,
    BMP_DME2_TENS = 0x5452,
    BMP_DME2_UNITS = 0x5454,
    BMP_DME2_TENTHS = 0x5456,
    BMP_POINTER1_FLAG = 0x5458,
    BMP_POINTER2_FLAG = 0x545A,
    BMP_HEADING_FLAG = 0x545C,
    BMP_DME1_WINDOW_FLAG = 0x545E,
    BMP_DME2_WINDOW_FLAG = 0x5460,
    BMP_RIGHT_SELECTOR = 0x5462,
};

// The card and both pointers: 0 at the top, a quarter turn each 90 degrees.
static NONLINEARITY compass_points[] = {
    {{130, 20}, 0.0, 0.0},
    {{240, 130}, 90.0, 0.0},
    {{130, 240}, 180.0, 0.0},
    {{20, 130}, 270.0, 0.0},
};

constexpr ELEMENT_NEEDLE on_card(ID bitmap, ELEMENT_CALLBACK callback, ELEMENT_HEADER** children, ID source = 0)
{
    return calibrated(needle_element(bitmap, {130, 130}, callback, children, source), compass_points);
}

// A DME drum of place P spans -P .. 9P: its blank slot below 0.
constexpr ELEMENT_MOVING_IMAGE dme_wheel(ID bitmap, PIXPOINT at, ELEMENT_CALLBACK callback, double place,
                                         ELEMENT_HEADER** children, ID source)
{
    return with_sources(moving_image(bitmap, at, 0, 0, 0, callback, -place, 9.0 * place, children), 0, source);
}

static ELEMENT_ICON right_selector = icon_element(BMP_RIGHT_SELECTOR, {210, 220}, 2, right_selector_cb);
static constinit auto dme2_window_flag_children = element_list({{&right_selector.header, "right selector knob"}});
static ELEMENT_ICON dme2_window_flag =
    icon_element(BMP_DME2_WINDOW_FLAG, {170, 60}, 2, dme2_window_flag_cb, dme2_window_flag_children.items);
static constinit auto dme1_window_flag_children = element_list({{&dme2_window_flag.header, "DME 2 window flag"}});
static ELEMENT_ICON dme1_window_flag =
    icon_element(BMP_DME1_WINDOW_FLAG, {50, 60}, 2, dme1_window_flag_cb, dme1_window_flag_children.items);
static constinit auto heading_flag_children = element_list({{&dme1_window_flag.header, "DME 1 window flag"}});
static ELEMENT_ICON heading_flag =
    icon_element(BMP_HEADING_FLAG, {120, 60}, 2, heading_flag_cb, heading_flag_children.items);
static constinit auto pointer2_flag_children = element_list({{&heading_flag.header, "heading flag"}});
static ELEMENT_ICON pointer2_flag =
    icon_element(BMP_POINTER2_FLAG, {180, 180}, 2, pointer2_flag_cb, pointer2_flag_children.items);
static constinit auto pointer1_flag_children = element_list({{&pointer2_flag.header, "pointer 2 flag"}});
static ELEMENT_ICON pointer1_flag =
    icon_element(BMP_POINTER1_FLAG, {60, 180}, 2, pointer1_flag_cb, pointer1_flag_children.items);
static constinit auto dme2_tenths_children = element_list({{&pointer1_flag.header, "pointer 1 flag"}});
static ELEMENT_MOVING_IMAGE dme2_tenths =
    dme_wheel(BMP_DME2_TENTHS, {200, 40}, dme2_tenths_cb, 0.1, dme2_tenths_children.items, TOKEN_DME2_DISTANCE);
static constinit auto dme2_units_children = element_list({{&dme2_tenths.header, "DME 2 tenths drum"}});
static ELEMENT_MOVING_IMAGE dme2_units =
    dme_wheel(BMP_DME2_UNITS, {190, 40}, dme2_units_cb, 1.0, dme2_units_children.items, TOKEN_DME2_DISTANCE);
static constinit auto dme2_tens_children = element_list({{&dme2_units.header, "DME 2 units drum"}});
static ELEMENT_MOVING_IMAGE dme2_tens =
    dme_wheel(BMP_DME2_TENS, {180, 40}, dme2_tens_cb, 10.0, dme2_tens_children.items, TOKEN_DME2_DISTANCE);
static constinit auto dme2_hundreds_children = element_list({{&dme2_tens.header, "DME 2 tens drum"}});
static ELEMENT_MOVING_IMAGE dme2_hundreds = dme_wheel(BMP_DME2_HUNDREDS, {170, 40}, dme2_hundreds_cb, 100.0,
                                                      dme2_hundreds_children.items, TOKEN_DME2_DISTANCE);
static constinit auto dme1_tenths_children = element_list({{&dme2_hundreds.header, "DME 2 hundreds drum"}});
static ELEMENT_MOVING_IMAGE dme1_tenths =
    dme_wheel(BMP_DME1_TENTHS, {80, 40}, dme1_tenths_cb, 0.1, dme1_tenths_children.items, TOKEN_DME1_DISTANCE);
static constinit auto dme1_units_children = element_list({{&dme1_tenths.header, "DME 1 tenths drum"}});
static ELEMENT_MOVING_IMAGE dme1_units =
    dme_wheel(BMP_DME1_UNITS, {70, 40}, dme1_units_cb, 1.0, dme1_units_children.items, TOKEN_DME1_DISTANCE);
static constinit auto dme1_tens_children = element_list({{&dme1_units.header, "DME 1 units drum"}});
static ELEMENT_MOVING_IMAGE dme1_tens =
    dme_wheel(BMP_DME1_TENS, {60, 40}, dme1_tens_cb, 10.0, dme1_tens_children.items, TOKEN_DME1_DISTANCE);
static constinit auto dme1_hundreds_children = element_list({{&dme1_tens.header, "DME 1 tens drum"}});
static ELEMENT_MOVING_IMAGE dme1_hundreds = dme_wheel(BMP_DME1_HUNDREDS, {50, 40}, dme1_hundreds_cb, 100.0,
                                                      dme1_hundreds_children.items, TOKEN_DME1_DISTANCE);
static constinit auto left_selector_children = element_list({{&dme1_hundreds.header, "DME 1 hundreds drum"}});
static ELEMENT_ICON left_selector =
    icon_element(BMP_LEFT_SELECTOR, {10, 220}, 2, left_selector_cb, left_selector_children.items);
static constinit auto pointer1_children = element_list({{&left_selector.header, "left selector knob"}});
static ELEMENT_NEEDLE pointer1_needle = on_card(BMP_POINTER1, pointer1_cb, pointer1_children.items);
static constinit auto pointer2_children = element_list({{&pointer1_needle.header, "pointer 1"}});
static ELEMENT_NEEDLE pointer2_needle = on_card(BMP_POINTER2, pointer2_cb, pointer2_children.items);
static constinit auto compass_card_children = element_list({{&pointer2_needle.header, "pointer 2"}});
static ELEMENT_NEEDLE compass_card = on_card(BMP_COMPASS_CARD, compass_card_cb, compass_card_children.items, TOKEN_HEADING);
static constinit auto bezel_children = element_list({{&compass_card.header, "compass card"}});
static ELEMENT_ICON bezel = icon_element(BMP_BEZEL, {0, 0}, 2, bezel_cb, bezel_children.items);
static constinit auto face_children = element_list({{&bezel.header, "bezel overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "face"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(dme2_window_flag_children),
    label_table(dme1_window_flag_children),
    label_table(heading_flag_children),
    label_table(pointer2_flag_children),
    label_table(pointer1_flag_children),
    label_table(dme2_tenths_children),
    label_table(dme2_units_children),
    label_table(dme2_tens_children),
    label_table(dme2_hundreds_children),
    label_table(dme1_tenths_children),
    label_table(dme1_units_children),
    label_table(dme1_tens_children),
    label_table(dme1_hundreds_children),
    label_table(left_selector_children),
    label_table(pointer1_children),
    label_table(pointer2_children),
    label_table(compass_card_children),
    label_table(bezel_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// Pointer 2's selector keeps its position: only pointer 1 comes back to VOR.
static void first_draw(void)
{
    pointer1 = bearing_pointer{MODE_VOR, 0.0f, 0.0f};
    pointer2.shown = pointer2.target = 0.0f;
    lit = false;
    static MODULE_VAR* const cleared[] = {&hdg_cor_exp, &rad3_exp, &instr_lights};
    var_put_all(cleared, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def rmi = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE_WITH_ROUTINES(rmi, "rmi_display2", elements_list, mouse_areas);
