// radio_altimeter: the radio altimeter of the pilots' panel. A vertical moving scale read
// against a fixed yellow index, a decision-height index riding along the scale, the three-digit
// DH readout set with the DH knob, the amber DH light and the red failure flag. It owns the
// decision height `dh_exp` that the attitude director and the height callouts use. It plays
// nothing, but takes the sound module again at every update and stops every sound when the
// panel closes.
#include <math.h>
#include <stdint.h>

#include "host/host_ids.h"
#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/text.h"
#include "common/truncate.h"

// ----- Owned named variable -------------------------------------------------------------------

static int32_t dh_exp = 0;  // decision height, feet: 0..990 from the knob, 200 at the first draw

static const var_registration owned[] = {
    {"dh_exp", &dh_exp},
};

// ----- Bound named variables ------------------------------------------------------------------

static MODULE_VAR rad1_exp;      // radio system 1 supplied: powers the scale and the readout
static MODULE_VAR instr_lights;  // instrument lighting

static const var_binding bound[] = {
    {"rad1_exp", &rad1_exp},
    {"instr_lights", &instr_lights},
};

// ----- Host tokens (refreshed in this order) --------------------------------------------------
// The radio height is the scale's source as well.

static MODULE_VAR radio_height = {TOKEN_RADIO_HEIGHT};  // metres
static MODULE_VAR flaps_handle = {TOKEN_FLAPS_HANDLE};  // 0..16383
static MODULE_VAR gear_handle = {TOKEN_GEAR_HANDLE};    // above 16000 down
static MODULE_VAR tick = {TOKEN_TICK};                  // 18 a second
static MODULE_VAR power_available = {TOKEN_POWER_AVAILABLE};

static MODULE_VAR* const tokens[] = {&radio_height, &flaps_handle, &gear_handle, &tick, &power_available};

// ----- Module state ---------------------------------------------------------------------------

static gauge_state state;
static sound_binding sound;

static int32_t dh_start_tick = 0;  // the tick of the last update inside the decision-height window
static int32_t dh_light = 0;
static bool lit = false;

enum { DH_AT_FIRST_DRAW = 200, DH_LOWEST = 0, DH_HIGHEST = 990, DH_FINE_STEP = 10, DH_COARSE_STEP = 100 };
static const double DH_WINDOW_FT = 3.0;
enum { DH_HOLD_TICKS = 18 };  // the light holds for one second
static const double FLAPS_DOWN_ABOVE = 8192.0;
static const double GEAR_DOWN_ABOVE = 16000.0;
static const double SCALE_HIGHEST_FT = 2620.0;
static const double DH_INDEX_RANGE_FT = 130.0;  // the index leaves the scale's window beyond this
static const double METRES_PER_FOOT = 0.305;

// The radio height in feet. The attitude director works its own from the same token with the
// factor the other way up (x 1 / 0.305); the two agree to the last bits only.
static double radio_height_ft(void) { return token_value(&radio_height) / METRES_PER_FOOT; }

// The scale and the readout need the host's power and radio system 1.
static bool powered(void) { return token_value(&power_available) != 0.0 && var_get(&rad1_exp) != 0; }

// ----- Update, one step a function, in order --------------------------------------------------

// Within 3 ft of the decision height, flap handle past half and gear handle down.
static bool in_decision_height_window(void)
{
    const double height_ft = radio_height_ft();
    return height_ft > (double)dh_exp - DH_WINDOW_FT && height_ft < (double)dh_exp + DH_WINDOW_FT &&
           token_value(&flaps_handle) > FLAPS_DOWN_ABOVE && token_value(&gear_handle) > GEAR_DOWN_ABOVE;
}

static void decision_height_window(void)
{
    if (in_decision_height_window())
        dh_start_tick = trunc_to_int32(token_value(&tick));  // NaN gives 0
}

// The light stays on 18 ticks after the last update inside the window; the start plus the hold
// is worked wide, so a start near the top of the range never wraps.
static void decision_height_light(void)
{
    dh_light = token_value(&tick) < saturate_int32((int64_t)dh_start_tick + DH_HOLD_TICKS) ? 1 : 0;
}

static void lighting(void) { lit = lit_state(token_value(&power_available), var_get(&instr_lights)); }

static void update(void)
{
    decision_height_window();
    decision_height_light();
    lighting();
}

// ----- Mouse ----------------------------------------------------------------------------------

// A left click moves the decision height 10 ft, any other event (right click, held) 100 ft; it
// stops at 990 going up and at 0 going down.
static int32_t dh_step(FLAGS32 event) { return event == MOUSE_LEFT_CLICK ? DH_FINE_STEP : DH_COARSE_STEP; }

static int32_t PANEL_CALL dh_knob_up(PIXPOINT*, FLAGS32 event)
{
    dh_exp = saturate_int32(at_most((int64_t)dh_exp + dh_step(event), DH_HIGHEST));
    return 0;
}

static int32_t PANEL_CALL dh_knob_down(PIXPOINT*, FLAGS32 event)
{
    const int64_t lowered = (int64_t)dh_exp - dh_step(event);
    dh_exp = lowered < DH_LOWEST ? DH_LOWEST : saturate_int32(lowered);
    return 0;
}

static const FLAGS32 KNOB_EVENTS = MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 120, 200),
    mouse_area(60, 160, 20, 30, CURSOR_DOWNARROW, KNOB_EVENTS, dh_knob_down, "DH knob left half"),
    mouse_area(80, 160, 20, 30, CURSOR_UPARROW, KNOB_EVENTS, dh_knob_up, "DH knob right half"),
    mouse_end_parent(),
    mouse_end(),
});

// ----- Element callbacks ----------------------------------------------------------------------

static double PANEL_CALL lighting_overlay_cb(ELEMENT_HEADER* e) { return light(e, lit); }

// The scale stops at 2620 ft; without power it drops to 0.
static double PANEL_CALL scale_cb(ELEMENT_HEADER* e)
{
    set_lit(e, lit);
    if (!powered())
        return 0.0;
    return at_most(finite_or_zero(radio_height_ft()), SCALE_HIGHEST_FT);
}

static double PANEL_CALL fixed_index_cb(ELEMENT_HEADER*) { return 0.0; }

// The decision height against the radio height: shown only within 130 ft of it, and working
// without power.
static double dh_index(ELEMENT_HEADER* e)
{
    const double difference = (double)dh_exp - radio_height_ft();
    set_hidden(e, !(difference > -DH_INDEX_RANGE_FT && difference < DH_INDEX_RANGE_FT));
    return finite_or_zero(difference);
}

static double PANEL_CALL dh_index_x_cb(ELEMENT_HEADER* e)
{
    dh_index(e);
    return 0.0;
}

static double PANEL_CALL dh_index_y_cb(ELEMENT_HEADER* e) { return dh_index(e); }

// Always bright; out of view without power. The bounded writer keeps any decision height
// (another module may write one of eleven characters) inside the readout's three.
static double PANEL_CALL dh_readout_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* readout = (ELEMENT_STRING*)e;
    set_lit(e, true);
    set_hidden(e, !powered());
    write_bounded_number(readout->string, readout->max_string_length, "%03.0f", (double)dh_exp);
    return 0.0;
}

static double PANEL_CALL dh_knob_pointer_cb(ELEMENT_HEADER*) { return dh_exp; }

static double PANEL_CALL dh_light_cb(ELEMENT_HEADER* e) { return icon_image(e, dh_light); }

// Frame 0 the red flag, frame 1 none.
static double PANEL_CALL failure_flag_cb(ELEMENT_HEADER*) { return powered() ? 1.0 : 0.0; }

// ----- Element tree, in drawing order: each element the only child of the one before --------

enum : ID {
    BMP_FACE = 0x5460,
    BMP_LIGHTING_OVERLAY = 0x5461,
    BMP_SCALE = 0x5463,
    BMP_FIXED_INDEX = 0x5465,
    BMP_DH_INDEX = 0x5466,
    BMP_DH_KNOB_POINTER = 0x5467,
    BMP_DH_LIGHT = 0x5468,
    BMP_FAILURE_FLAG = 0x546A,
};

enum : uint32_t {
    COLOUR_ORANGE = 0x004080FF,  // red 255, green 128, blue 64, as a Windows colour value
    COLOUR_BLACK = 0x000000,
    TEXT_CENTRED_ONE_LINE = 0x25,
    DH_READOUT_DIGITS = 3,
};

constexpr ELEMENT_STRING dh_readout_element(ELEMENT_HEADER** children)
{
    return styled(string_element({40, 120}, DH_READOUT_DIGITS, dh_readout_cb, children),
                  {"Quartz", 100, COLOUR_ORANGE, COLOUR_BLACK, TEXT_CENTRED_ONE_LINE});
}

static NONLINEARITY dh_knob_points[] = {
    {{90, 150}, 0.0, 0.0},
    {{100, 160}, 50.0, 0.0},
};

static ELEMENT_ICON failure_flag = icon_element(BMP_FAILURE_FLAG, {10, 60}, 2, failure_flag_cb);
static constinit auto dh_light_children = element_list({{&failure_flag.header, "failure flag"}});
static ELEMENT_ICON dh_light_element = icon_element(BMP_DH_LIGHT, {80, 10}, 2, dh_light_cb, dh_light_children.items);
static constinit auto dh_knob_pointer_children = element_list({{&dh_light_element.header, "DH light"}});
static ELEMENT_NEEDLE dh_knob_pointer = calibrated(
    needle_element(BMP_DH_KNOB_POINTER, {80, 175}, dh_knob_pointer_cb, dh_knob_pointer_children.items), dh_knob_points);
static constinit auto dh_readout_children = element_list({{&dh_knob_pointer.header, "DH knob pointer"}});
static ELEMENT_STRING dh_readout = dh_readout_element(dh_readout_children.items);
static constinit auto dh_index_children = element_list({{&dh_readout.header, "DH readout"}});
// 0.81 pixels a foot, toward decreasing values; no travel across.
static ELEMENT_SLIDER dh_index_slider = with_axes(
    slider_element(BMP_DH_INDEX, {30, 80}, dh_index_x_cb, dh_index_y_cb, dh_index_children.items), 0, 0.0, 0, -0.81);
static constinit auto fixed_index_children = element_list({{&dh_index_slider.header, "DH index"}});
static ELEMENT_ICON fixed_index = icon_element(BMP_FIXED_INDEX, {20, 80}, 1, fixed_index_cb, fixed_index_children.items);
static constinit auto scale_children = element_list({{&fixed_index.header, "fixed index"}});
static ELEMENT_MOVING_IMAGE scale = with_sources(
    moving_image(BMP_SCALE, {30, 20}, 0, 0, 0, scale_cb, 2630, 0, scale_children.items), 0, TOKEN_RADIO_HEIGHT);
static constinit auto lighting_overlay_children = element_list({{&scale.header, "radio height scale"}});
static ELEMENT_ICON lighting_overlay =
    icon_element(BMP_LIGHTING_OVERLAY, {0, 0}, 2, lighting_overlay_cb, lighting_overlay_children.items);
static constinit auto face_children = element_list({{&lighting_overlay.header, "lighting overlay"}});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header, "face"}});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(dh_light_children),
    label_table(dh_knob_pointer_children),
    label_table(dh_readout_children),
    label_table(dh_index_children),
    label_table(fixed_index_children),
    label_table(scale_children),
    label_table(lighting_overlay_children),
    label_table(face_children),
    label_table(elements_list),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    dh_exp = DH_AT_FIRST_DRAW;
    dh_light = 0;
    dh_start_tick = 0;
    lit = false;
    var_put(&instr_lights, 0);
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def radio_altimeter = {
    .state = &state,
    .owned = table(owned),
    .bound = table(bound),
    .tokens = table(tokens),
    .sound = &sound,
    .sound_form = SOUND_RETAKE,
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE(radio_altimeter, "radio_altimeter", elements_list, mouse_areas);
