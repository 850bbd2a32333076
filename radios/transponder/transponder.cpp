// The ATC transponder and collision-avoidance control panel of the pedestal: the code window
// with its four digit knobs, the mode selector (TEST, STBY, ALT ON, TA, TA/RA), the TCAS RANGE
// selector, the ABOVE/NORM/BELOW switch and the ATC 1/ATC 2 lever. The mode is the data
// bridge's `xpdr_ivap`; mode, range and above/below go to the outside collision-avoidance
// display through that gauge's own named variables, used only while they are bound.
#include <stdint.h>

#include "common/display.h"
#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "common/text.h"
#include "host/host_ids.h"
#include "radios/shared/frequency.h"

// ----- Bound named variables (bound in this order) --------------------------------------------

static MODULE_VAR rad3_exp;     // essential radio supply: the windows are dark without it
static MODULE_VAR xpdr_ivap;    // the transponder mode, shared with the data bridge
static MODULE_VAR tcas_mode;    // the collision-avoidance display's mode, 0..4
static MODULE_VAR tcas_range;   // its range index, 0..4
static MODULE_VAR tcas_above_below;  // 0 ABOVE, 1 NORM, 2 BELOW

static const var_binding bound[] = {
    {"rad3_exp", &rad3_exp},
    {"xpdr_ivap", &xpdr_ivap},
    {"RVQ_TCAS!IVSI.mode_index", &tcas_mode},
    {"RVQ_TCAS!IVSI.range_index", &tcas_range},
    {"RVQ_TCAS!IVSI.above_below", &tcas_above_below},
};

// ----- Module state ---------------------------------------------------------------------------

enum transponder_mode : int32_t {
    MODE_TEST = 0,
    MODE_STBY = 1,
    MODE_ALT_ON = 2,
    MODE_TA = 3,
    MODE_TA_RA = 4,
};

enum : int32_t {
    RANGE_LAST = 4,  // 6, 12, 18, 24, 40 NM
    SWITCH_BELOW = 0,
    SWITCH_NORM = 1,
    SWITCH_ABOVE = 2,
    DISPLAY_ABOVE = 0,  // the display's own values
    DISPLAY_NORM = 1,
    DISPLAY_BELOW = 2,
};

static gauge_state state;
static int32_t mode = MODE_STBY;
static int32_t range = 0;
static int32_t atc_selection = 1;
static int32_t switch_image = SWITCH_NORM;

// ----- Per-update logic -----------------------------------------------------------------------

// The display's range wins while it is bound; the bridge's mode always does. Without the
// bridge (xpdr_ivap inert) the panel keeps the mode its own selector set.
static void update(void)
{
    if (var_live(&tcas_range))
        range = var_get(&tcas_range);
    if (var_live(&xpdr_ivap))
        mode = var_get(&xpdr_ivap);
    var_put(&tcas_mode, mode);
}

// The outside display's names are handed back at disconnect. The host keeps a name for its
// owner alone, so this removes nothing and the bound pointers stay; the panel writes on.
static void disconnect(void)
{
    host()->unregister_var_by_name("RVQ_TCAS!IVSI.mode_index");
    host()->unregister_var_by_name("RVQ_TCAS!IVSI.range_index");
    host()->unregister_var_by_name("RVQ_TCAS!IVSI.above_below");
}

// ----- Mouse functions ------------------------------------------------------------------------

template <int32_t step>
static int32_t PANEL_CALL mode_selector(PIXPOINT*, FLAGS32)
{
    mode = (int32_t)clamp_to((int64_t)mode + step, MODE_TEST, MODE_TA_RA);
    var_put(&xpdr_ivap, mode);
    var_put(&tcas_mode, mode);
    return 0;
}

template <int32_t step>
static int32_t PANEL_CALL range_selector(PIXPOINT*, FLAGS32)
{
    range = (int32_t)clamp_to((int64_t)range + step, 0, RANGE_LAST);
    var_put(&tcas_range, range);
    return 0;
}

static int32_t PANEL_CALL atc_lever(PIXPOINT*, FLAGS32)
{
    atc_selection = atc_selection == 1 ? 2 : 1;
    return 0;
}

template <int32_t display_value, int32_t image>
static int32_t PANEL_CALL above_below_switch(PIXPOINT*, FLAGS32)
{
    var_put(&tcas_above_below, display_value);
    switch_image = image;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

static bool windows_dark(void) { return mode == MODE_STBY || var_get(&rad3_exp) == 0; }

enum : int32_t { TEST_PATTERN = 8888 };

static double PANEL_CALL code_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* text = (ELEMENT_STRING*)e;
    // A digit above 9 makes a longer figure, which the window's four characters cut.
    double code = bcd_figure(text->source_var[0].var_value.d, "%d%d%d%d");
    set_hidden(e, windows_dark());
    set_lit(e, true);
    if (mode == MODE_TEST)
        code = TEST_PATTERN;
    write_bounded_number(text->string, text->max_string_length, "%04.0f", code);
    return 0;
}

static double PANEL_CALL atc_legend_cb(ELEMENT_HEADER* e)
{
    ELEMENT_STRING* text = (ELEMENT_STRING*)e;
    write_bounded_number(text->string, text->max_string_length, "ATC%4.0f", (double)atc_selection);
    set_hidden(e, windows_dark());
    set_lit(e, true);
    return 0;
}

static double PANEL_CALL mode_pointer_cb(ELEMENT_HEADER*) { return mode; }
static double PANEL_CALL range_pointer_cb(ELEMENT_HEADER*) { return range; }
static double PANEL_CALL atc_lever_cb(ELEMENT_HEADER*) { return atc_selection; }
static double PANEL_CALL above_below_cb(ELEMENT_HEADER* e) { return icon_image(e, switch_image); }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x6600,
    BMP_MODE_POINTER = 0x6610,
    BMP_RANGE_POINTER = 0x6620,
    BMP_ATC_LEVER = 0x6630,
    BMP_ABOVE_BELOW = 0x6640,
};

enum : int32_t {
    CODE_LENGTH = 4,        // 0700
    ATC_LEGEND_LENGTH = 7,  // ATC   1
};

// Quartz figures, orange on black; the legend in Arial.
constexpr text_style CODE_FIGURES = {"Quartz", 100, 0x000080FF, 0x00000000, 0x25};
constexpr text_style LEGEND_TEXT = {"Arial", 400, 0x000080FF, 0x00000000, 0x25};

constexpr ELEMENT_STRING code_window(PIXPOINT position)
{
    ELEMENT_STRING s = styled(string_element(position, CODE_LENGTH, code_cb), CODE_FIGURES);
    s.source_var[0] = token_source(TOKEN_TRANSPONDER_CODE);
    return s;
}

// The mode selector turns clockwise from TEST to TA/RA; the range selector from 6 to 40.
static NONLINEARITY mode_points[] = {
    {{150, 60}, 0.0, 0.0}, {{160, 50}, 1.0, 0.0}, {{170, 45}, 2.0, 0.0}, {{180, 50}, 3.0, 0.0}, {{190, 60}, 4.0, 0.0},
};
static NONLINEARITY range_points[] = {
    {{220, 60}, 0.0, 0.0}, {{230, 50}, 1.0, 0.0}, {{240, 45}, 2.0, 0.0}, {{250, 50}, 3.0, 0.0}, {{260, 60}, 4.0, 0.0},
};
static NONLINEARITY atc_points[] = {
    {{30, 70}, 1.0, 0.0},
    {{50, 70}, 2.0, 0.0},
};

static ELEMENT_STRING code = code_window({40, 15});
static ELEMENT_NEEDLE mode_pointer = calibrated(needle_element(BMP_MODE_POINTER, {170, 60}, mode_pointer_cb), mode_points);
static ELEMENT_NEEDLE range_pointer = calibrated(needle_element(BMP_RANGE_POINTER, {240, 60}, range_pointer_cb), range_points);
static ELEMENT_NEEDLE atc_lever_pointer = calibrated(needle_element(BMP_ATC_LEVER, {40, 80}, atc_lever_cb), atc_points);
static ELEMENT_STRING atc_legend = styled(string_element({40, 40}, ATC_LEGEND_LENGTH, atc_legend_cb), LEGEND_TEXT);
static ELEMENT_ICON above_below = icon_element(BMP_ABOVE_BELOW, {290, 40}, 3, above_below_cb);

static constinit auto face_children = element_list({
    {&code.header, "code window"},
    {&mode_pointer.header, "mode selector"},
    {&range_pointer.header, "range selector"},
    {&atc_lever_pointer.header, "ATC lever"},
    {&atc_legend.header, "ATC legend"},
    {&above_below.header, "ABOVE/NORM/BELOW switch"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

// The digit knobs: the left knob's halves the thousands and hundreds, the right knob's the tens
// and units; the upper part of a half steps up, the lower part down.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 330, 110),
    mouse_area(20, 60, 15, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_THOUSANDS_UP>, "left knob thousands up"),
    mouse_area(20, 75, 15, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_THOUSANDS_DOWN>, "left knob thousands down"),
    mouse_area(35, 60, 15, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_HUNDREDS_UP>, "left knob hundreds up"),
    mouse_area(35, 75, 15, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_HUNDREDS_DOWN>, "left knob hundreds down"),
    mouse_area(80, 60, 15, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_TENS_UP>, "right knob tens up"),
    mouse_area(80, 75, 15, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_TENS_DOWN>, "right knob tens down"),
    mouse_area(95, 60, 15, 15, CURSOR_UPARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_UNITS_UP>, "right knob units up"),
    mouse_area(95, 75, 15, 15, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, send_on_click<EVENT_TRANSPONDER_UNITS_DOWN>, "right knob units down"),
    mouse_area(150, 40, 20, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, mode_selector<-1>, "mode selector left"),
    mouse_area(170, 40, 20, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, mode_selector<+1>, "mode selector right"),
    mouse_area(220, 40, 20, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, range_selector<-1>, "range selector left"),
    mouse_area(240, 40, 20, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, range_selector<+1>, "range selector right"),
    mouse_area(30, 90, 30, 15, CURSOR_HAND, MOUSE_LEFT_CLICK, atc_lever, "ATC lever"),
    mouse_area(290, 40, 20, 10, CURSOR_UPARROW, MOUSE_LEFT_CLICK, above_below_switch<DISPLAY_ABOVE, SWITCH_ABOVE>, "ABOVE/NORM/BELOW upper"),
    mouse_area(290, 50, 20, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, above_below_switch<DISPLAY_NORM, SWITCH_NORM>, "ABOVE/NORM/BELOW middle"),
    mouse_area(290, 60, 20, 10, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, above_below_switch<DISPLAY_BELOW, SWITCH_BELOW>, "ABOVE/NORM/BELOW lower"),
    mouse_end_parent(),
    mouse_end(),
});

MODULE_LABELS = {
    label_table(mouse_areas),
    label_table(face_children),
    {},
};

// ----- First draw -----------------------------------------------------------------------------

// The mode set here lasts until the next update copies the bridge's; the display's variables
// are not written.
static void first_draw(void)
{
    mode = MODE_STBY;
    range = 0;
    atc_selection = 1;
    switch_image = SWITCH_NORM;
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def transponder = {
    .state = &state,
    .bound = table(bound),
    .update = update,
    .first_draw = first_draw,
    .disconnect = disconnect,
};

PANEL_MODULE(transponder, "transponder", elements_list, mouse_areas);
