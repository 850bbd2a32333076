// The pedestal's dual ADF control panel, ADF-1 on the left and ADF-2 on the right: each with a
// frequency window, a BFO/OFF lever, an ADF/OFF/ANT selector and a tuning knob. The windows show
// the host's receivers and the knobs tune them with key events; levers and selectors only choose
// what is drawn. An older host (fs_version below 7) has no second receiver the panel can read:
// the right window carries the red INOP placard, stays dark and its knobs send nothing.
#include <float.h>
#include <math.h>
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/switches.h"
#include "common/text.h"
#include "common/truncate.h"
#include "host/host_ids.h"

// ----- Bound named variables (bound in this order) --------------------------------------------

static MODULE_VAR fs_version;  // the host's version number
static MODULE_VAR rad1_exp;    // radio system 1 supplied: powers ADF 1
static MODULE_VAR rad2_exp;    // radio system 2 supplied: powers ADF 2

static const var_binding bound[] = {
    {"fs_version", &fs_version},
    {"rad1_exp", &rad1_exp},
    {"rad2_exp", &rad2_exp},
};

// ----- Host tokens ----------------------------------------------------------------------------

static MODULE_VAR adf1_extended = {TOKEN_ADF1_FREQUENCY_EXTENDED};  // thousands and tenths

static MODULE_VAR* const tokens[] = {&adf1_extended};

static const char ADF2_FREQUENCY[] = "(A:ADF ACTIVE FREQUENCY:2,KHZ)";

// ----- Module state ---------------------------------------------------------------------------

// The two selectors number their positions in opposite directions, so after the first draw
// ADF 1 stands at ANT and ADF 2 at ADF.
enum : int32_t {
    ADF1_ANT = 0,
    ADF1_OFF = 1,
    ADF1_ADF = 2,
    ADF2_ADF = 0,
    ADF2_OFF = 1,
    ADF2_ANT = 2,
    FIRST_SECOND_RECEIVER_HOST = 7,  // the first fs_version with a readable ADF 2
};

static gauge_state state;
static int32_t adf1_bfo = 0;   // 0 OFF, 1 BFO
static int32_t adf1_mode = ADF1_ANT;
static int32_t adf2_bfo = 0;
static int32_t adf2_mode = ADF2_ADF;
static int32_t old_host = 0;   // 1 while fs_version is below 7
static double adf2_khz = 0.0;  // from the host's calculator

static bool second_receiver_readable(void) { return var_get(&fs_version) >= FIRST_SECOND_RECEIVER_HOST; }

// ----- Per-update logic -----------------------------------------------------------------------

static void update(void) { old_host = second_receiver_readable() ? 0 : 1; }

// ----- Mouse functions ------------------------------------------------------------------------

template <ID event>
static int32_t PANEL_CALL adf2_knob(PIXPOINT*, FLAGS32)
{
    if (second_receiver_readable())
        send_key_event(event, 0);
    return 0;
}

template <int32_t* lever>
static int32_t PANEL_CALL bfo_lever(PIXPOINT*, FLAGS32)
{
    *lever = *lever == 0 ? 1 : 0;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

// Thousands and tenths from the extended token, hundreds, tens and units from the window's own.
static double adf1_khz(uint32_t hundreds_tens_units)
{
    const uint32_t extended = token_bcd(&adf1_extended);
    const uint32_t digits = ((extended >> 8) & 0xF) << 16 | (hundreds_tens_units & 0xFFF) << 4 | (extended & 0xF);
    return digits_figure("%d%d%d%d.%d", digits, 5);
}

static double PANEL_CALL adf1_window_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* text = (ELEMENT_STRING*)e;
    write_bounded_number(text->string, text->max_string_length, "%05.1f", adf1_khz(text->source_var[0].var_value.d));
    set_hidden(e, adf1_mode == ADF1_OFF || var_get(&rad1_exp) == 0);
    set_lit(e, true);
    return 0;
}

// A frequency that is no number or beyond a float's range leaves the window blank.
static void write_adf2_khz(ELEMENT_STRING* text)
{
    if (isfinite(adf2_khz) && fabs(adf2_khz) <= FLT_MAX)
        write_bounded_number(text->string, text->max_string_length, "%.1f", (double)narrow_to_float(adf2_khz));
    else
        clear_element_text(text);
}

static double PANEL_CALL adf2_window_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* text = (ELEMENT_STRING*)e;
    set_lit(e, true);
    if (!second_receiver_readable() || adf2_mode == ADF2_OFF) {
        set_hidden(e, true);
        return 0;
    }
    set_hidden(e, false);
    host()->execute_calculator_code(ADF2_FREQUENCY, &adf2_khz);
    write_adf2_khz(text);
    if (var_get(&rad2_exp) == 0)
        set_hidden(e, true);
    return 0;
}

static double PANEL_CALL inop_cb(ELEMENT_HEADER* e) { return icon_image(e, old_host); }
static double PANEL_CALL adf1_bfo_cb(ELEMENT_HEADER*) { return adf1_bfo; }
static double PANEL_CALL adf1_mode_cb(ELEMENT_HEADER*) { return adf1_mode; }
static double PANEL_CALL adf2_bfo_cb(ELEMENT_HEADER*) { return adf2_bfo; }
static double PANEL_CALL adf2_mode_cb(ELEMENT_HEADER*) { return adf2_mode; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x6700,
    BMP_INOP = 0x6710,
    BMP_BFO_LEVER = 0x6720,
    BMP_SELECTOR = 0x6730,
};

enum : int32_t { WINDOW_LENGTH = 6 };  // 1345.5

// Quartz figures, light grey on black.
constexpr text_style WINDOW_FIGURES = {"Quartz", 100, 0x00EFEFEF, 0x00000000, 0x25};

constexpr ELEMENT_STRING adf_window(PIXPOINT position, ELEMENT_CALLBACK callback, ID source = 0)
{
    ELEMENT_STRING s = styled(string_element(position, WINDOW_LENGTH, callback), WINDOW_FIGURES);
    s.source_var[0] = token_source(source);
    return s;
}

// Levers: 1 up, 0 down. ADF 1's selector: 2 up, 1 right, 0 down; ADF 2's: 0 up, 1 right, 2 down.
static NONLINEARITY adf1_bfo_points[] = {{{20, 80}, 0.0, 0.0}, {{20, 60}, 1.0, 0.0}};
static NONLINEARITY adf1_mode_points[] = {{{70, 80}, 0.0, 0.0}, {{80, 70}, 1.0, 0.0}, {{70, 60}, 2.0, 0.0}};
static NONLINEARITY adf2_bfo_points[] = {{{170, 80}, 0.0, 0.0}, {{170, 60}, 1.0, 0.0}};
static NONLINEARITY adf2_mode_points[] = {{{220, 60}, 0.0, 0.0}, {{230, 70}, 1.0, 0.0}, {{220, 80}, 2.0, 0.0}};

static ELEMENT_ICON inop = icon_element(BMP_INOP, {160, 10}, 2, inop_cb);
static ELEMENT_NEEDLE adf1_bfo_pointer = calibrated(needle_element(BMP_BFO_LEVER, {20, 70}, adf1_bfo_cb), adf1_bfo_points);
static ELEMENT_NEEDLE adf1_mode_pointer = calibrated(needle_element(BMP_SELECTOR, {70, 70}, adf1_mode_cb), adf1_mode_points);
static ELEMENT_STRING adf1_window = adf_window({20, 15}, adf1_window_cb, TOKEN_ADF1_FREQUENCY);
static ELEMENT_STRING adf2_window = adf_window({170, 15}, adf2_window_cb);
static ELEMENT_NEEDLE adf2_bfo_pointer = calibrated(needle_element(BMP_BFO_LEVER, {170, 70}, adf2_bfo_cb), adf2_bfo_points);
static ELEMENT_NEEDLE adf2_mode_pointer = calibrated(needle_element(BMP_SELECTOR, {220, 70}, adf2_mode_cb), adf2_mode_points);

static constinit auto face_children = element_list({
    {&inop.header, "INOP placard"},
    {&adf1_bfo_pointer.header, "ADF 1 BFO lever"},
    {&adf1_mode_pointer.header, "ADF 1 selector"},
    {&adf1_window.header, "ADF 1 window"},
    {&adf2_window.header, "ADF 2 window"},
    {&adf2_bfo_pointer.header, "ADF 2 BFO lever"},
    {&adf2_mode_pointer.header, "ADF 2 selector"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

// The knob's four digit columns side by side, hundreds on the left; the upper area of a column
// steps up, the lower one down. Held, they repeat.
constexpr FLAGS32 KNOB_EVENTS = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 300, 110),
    mouse_area(100, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_HUNDREDS_UP>, "ADF 1 hundreds up"),
    mouse_area(100, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_HUNDREDS_DOWN>, "ADF 1 hundreds down"),
    mouse_area(110, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_TENS_UP>, "ADF 1 tens up"),
    mouse_area(110, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_TENS_DOWN>, "ADF 1 tens down"),
    mouse_area(120, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_UNITS_UP>, "ADF 1 units up"),
    mouse_area(120, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_UNITS_DOWN>, "ADF 1 units down"),
    mouse_area(130, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_TENTHS_UP>, "ADF 1 tenths up"),
    mouse_area(130, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, send_on_click<EVENT_ADF1_TENTHS_DOWN>, "ADF 1 tenths down"),
    mouse_area(250, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_HUNDREDS_UP>, "ADF 2 hundreds up"),
    mouse_area(250, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_HUNDREDS_DOWN>, "ADF 2 hundreds down"),
    mouse_area(260, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_TENS_UP>, "ADF 2 tens up"),
    mouse_area(260, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_TENS_DOWN>, "ADF 2 tens down"),
    mouse_area(270, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_UNITS_UP>, "ADF 2 units up"),
    mouse_area(270, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_UNITS_DOWN>, "ADF 2 units down"),
    mouse_area(280, 60, 10, 15, CURSOR_UPARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_TENTHS_UP>, "ADF 2 tenths up"),
    mouse_area(280, 75, 10, 15, CURSOR_DOWNARROW, KNOB_EVENTS, adf2_knob<EVENT_ADF2_TENTHS_DOWN>, "ADF 2 tenths down"),
    mouse_area(10, 55, 20, 35, CURSOR_HAND, MOUSE_LEFT_CLICK, bfo_lever<&adf1_bfo>, "ADF 1 BFO lever"),
    mouse_area(60, 55, 20, 12, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&adf1_mode, ADF1_ADF>, "ADF 1 selector upper"),
    mouse_area(80, 65, 10, 12, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&adf1_mode, ADF1_OFF>, "ADF 1 selector right"),
    mouse_area(60, 77, 20, 12, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&adf1_mode, ADF1_ANT>, "ADF 1 selector lower"),
    mouse_area(160, 55, 20, 35, CURSOR_HAND, MOUSE_LEFT_CLICK, bfo_lever<&adf2_bfo>, "ADF 2 BFO lever"),
    mouse_area(210, 55, 20, 12, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&adf2_mode, ADF2_ADF>, "ADF 2 selector upper"),
    mouse_area(230, 65, 10, 12, CURSOR_HAND, MOUSE_LEFT_CLICK, switch_to<&adf2_mode, ADF2_OFF>, "ADF 2 selector right"),
    mouse_area(210, 77, 20, 12, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, switch_to<&adf2_mode, ADF2_ANT>, "ADF 2 selector lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

static void first_draw(void)
{
    adf1_bfo = 0;
    adf1_mode = ADF1_ANT;
    adf2_bfo = 0;
    adf2_mode = ADF2_ADF;
    old_host = 0;
    adf2_khz = 0.0;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def adf_radio = {
    .state = &state,
    .bound = table(bound),
    .tokens = table(tokens),
    .update = update,
    .first_draw = first_draw,
};

PANEL_MODULE_WITH_ROUTINES(adf_radio, "adf_radio", elements_list, mouse_areas);
