// The dual HF radio control panel, HF 1 on the left and HF 2 on the right: each with a
// five-drum frequency window (02 000 to 29 999 kHz), two dual tuning knobs, the OFF/AM/USB/LSB
// selector and the RF SENS knob. The panel is self-contained: it binds nothing, reads no token
// and sends no key event; it keeps and draws its own settings.
#include <math.h>
#include <stdint.h>

#include "common/elements.h"
#include "common/gauge.h"
#include "common/panel_module.h"
#include "common/steps.h"
#include "common/switches.h"
#include "radios/shared/pointer.h"

// ----- Module state ---------------------------------------------------------------------------

enum : int32_t {
    // Only the megahertz have limits. The kilohertz digits may take any value from 000 to 999 at
    // either end, which gives the window its range of 02 000 to 29 999.
    MHZ_LOWEST = 2,
    MHZ_HIGHEST = 29,
    // The mode values are also the scale of the selector's calibration points, so a new position
    // needs a point in both mode tables as well as a new upper limit.
    MODE_OFF = 0,
    MODE_LSB = 3,  // OFF, AM, USB, LSB
    // The two ends of the RF SENS travel match the values 0.0 and 30.0 in the RF calibration
    // points. Change them together, or the pointer no longer ends its travel at the calibrated
    // end.
    RF_SENS_LOW = 0,
    RF_SENS_HIGH = 30,
    KHZ_DIGITS = 3,
};

// The settings of one radio. The mouse functions write them and the element callbacks read them on
// the next draw; nothing else connects the two sides.
struct hf_set {
    int32_t mhz;
    // The digits are kept apart because each has its own knob part, and no digit carries into the
    // next: stepping the third digit up from 2 999 gives 2 990, not 3 000.
    int32_t khz[KHZ_DIGITS];  // first, second and third kilohertz digit
    int32_t mode;
    // Where the RF SENS knob is heading, set at once by a click. The drawn position follows in
    // rf_pointer.
    int32_t rf_target;
    int32_t rf_pointer;
};

// The values index hf and also set the panel side through side(), so they must stay 0 and 1.
enum hf_radio_index { HF1 = 0, HF2 = 1 };

static gauge_state state;
static sound_binding sound;  // loaded and freed; this panel plays nothing
// Zeroed at load, which leaves the megahertz below their lowest value until first_draw sets them.
static hf_set hf[2];

// ----- Mouse functions ------------------------------------------------------------------------

template <int32_t radio, int32_t step>
static int32_t PANEL_CALL mhz_knob(PIXPOINT*, FLAGS32)
{
    // The megahertz stop at the ends and do not wrap: at 29 a step up makes 30, which is clamped
    // back to 29. The sum is taken in 64 bits so that it cannot overflow before the clamp.
    hf[radio].mhz = (int32_t)clamp_to((int64_t)hf[radio].mhz + step, MHZ_LOWEST, MHZ_HIGHEST);
    return 0;
}

// A kilohertz digit runs round 0..9.
template <int32_t radio, int32_t digit, int32_t step>
static int32_t PANEL_CALL khz_knob(PIXPOINT*, FLAGS32)
{
    int32_t& d = hf[radio].khz[digit];
    // The remainder of a negative number is negative in C++, so 10 is added and the remainder
    // taken again. From 0 a step down gives -1, then 9; from 9 a step up gives 10, then 0, then
    // 10, then 0.
    d = (int32_t)((((int64_t)d + step) % 10 + 10) % 10);
    return 0;
}

// The selector moves one position a click and stops at OFF and LSB; it does not run round.
template <int32_t radio, int32_t step>
static int32_t PANEL_CALL mode_selector(PIXPOINT*, FLAGS32)
{
    hf[radio].mode = (int32_t)clamp_to((int64_t)hf[radio].mode + step, MODE_OFF, MODE_LSB);
    return 0;
}

// A click only sets the end to turn to. rf_sens_cb does the turning, so a click the other way in
// mid-travel reverses the knob from where it stands.
template <int32_t radio, int32_t target>
static int32_t PANEL_CALL rf_sens_knob(PIXPOINT*, FLAGS32)
{
    hf[radio].rf_target = target;
    return 0;
}

// ----- Element callbacks ----------------------------------------------------------------------

template <int32_t radio>
static double PANEL_CALL mode_pointer_cb(ELEMENT_HEADER*) { return hf[radio].mode; }

// The knob turns one unit a call toward its target, and back again if the target changes.
template <int32_t radio>
static double PANEL_CALL rf_sens_cb(ELEMENT_HEADER*)
{
    // This callback changes state as it draws: a full turn from 0 to 30 takes thirty calls. A
    // second element using it for the same radio would make the knob turn twice as fast.
    return step_one_toward(&hf[radio].rf_pointer, hf[radio].rf_target);
}

// Gives whole tens, not a digit, because the tens strip is scaled in tens: 29 MHz gives 20 and 2
// MHz gives 0.
template <int32_t radio>
static double PANEL_CALL mhz_tens_cb(ELEMENT_HEADER*)
{
    const double mhz = hf[radio].mhz;
    return mhz - fmod(mhz, 10.0);
}

// The units digit alone: 29 MHz gives 9.
template <int32_t radio>
static double PANEL_CALL mhz_units_cb(ELEMENT_HEADER*) { return fmod((double)hf[radio].mhz, 10.0); }

template <int32_t radio, int32_t digit>
static double PANEL_CALL khz_digit_cb(ELEMENT_HEADER*) { return hf[radio].khz[digit]; }

// ----- Element tree ---------------------------------------------------------------------------

enum : ID {
    BMP_FACE = 0x6800,
    BMP_MODE_POINTER = 0x6810,
    BMP_RF_SENS_POINTER = 0x6820,
    BMP_MHZ_TENS = 0x6830,
    BMP_DIGIT = 0x6832,
};

// Each strip: a dash for the blank slot, 0 to 9 and 0 again.
constexpr ELEMENT_MOVING_IMAGE drum(ID strip, PIXPOINT position, ELEMENT_CALLBACK value, double low, double high)
{
    // The limits are the values of the strip's end slots. A digit strip runs from -1 (the dash) to
    // 10 (the second 0), the tens strip from -10 to 100, twelve slots each. The callbacks give 0
    // to 9, or 0, 10 and 20, so the end slots are not reached.
    return moving_image(strip, position, 0, 0, 0, value, low, high);
}

// A radio's x offset on the panel.
constexpr int32_t side(int32_t radio) { return radio * 200; }

// Each point ties a panel position to a mode value, OFF to LSB in order. The HF 2 tables repeat
// these positions with 200 added to x, written out by hand, so a change in side() does not move
// them.
static NONLINEARITY hf1_mode_points[] = {
    {{50, 90}, 0.0, 0.0}, {{45, 80}, 1.0, 0.0}, {{50, 70}, 2.0, 0.0}, {{60, 70}, 3.0, 0.0},
};
static NONLINEARITY hf1_rf_points[] = {{{150, 90}, 0.0, 0.0}, {{170, 90}, 30.0, 0.0}};
static NONLINEARITY hf2_mode_points[] = {
    {{250, 90}, 0.0, 0.0}, {{245, 80}, 1.0, 0.0}, {{250, 70}, 2.0, 0.0}, {{260, 70}, 3.0, 0.0},
};
static NONLINEARITY hf2_rf_points[] = {{{350, 90}, 0.0, 0.0}, {{370, 90}, 30.0, 0.0}};

static ELEMENT_NEEDLE hf1_mode = calibrated(needle_element(BMP_MODE_POINTER, {50, 80}, mode_pointer_cb<HF1>), hf1_mode_points);
static ELEMENT_NEEDLE hf1_rf_sens = calibrated(needle_element(BMP_RF_SENS_POINTER, {160, 80}, rf_sens_cb<HF1>), hf1_rf_points);
static ELEMENT_NEEDLE hf2_mode = calibrated(needle_element(BMP_MODE_POINTER, {250, 80}, mode_pointer_cb<HF2>), hf2_mode_points);
static ELEMENT_NEEDLE hf2_rf_sens = calibrated(needle_element(BMP_RF_SENS_POINTER, {360, 80}, rf_sens_cb<HF2>), hf2_rf_points);

// The drums take their x from side(): the same offsets serve both radios, and HF 2 lands 200 to
// the right, its tens drum at 240.
static ELEMENT_MOVING_IMAGE hf1_mhz_tens = drum(BMP_MHZ_TENS, {side(HF1) + 40, 20}, mhz_tens_cb<HF1>, -10, 100);
static ELEMENT_MOVING_IMAGE hf1_mhz_units = drum(BMP_DIGIT, {side(HF1) + 52, 20}, mhz_units_cb<HF1>, -1, 10);
static ELEMENT_MOVING_IMAGE hf1_khz1 = drum(BMP_DIGIT, {side(HF1) + 70, 20}, khz_digit_cb<HF1, 0>, -1, 10);
static ELEMENT_MOVING_IMAGE hf1_khz2 = drum(BMP_DIGIT, {side(HF1) + 82, 20}, khz_digit_cb<HF1, 1>, -1, 10);
static ELEMENT_MOVING_IMAGE hf1_khz3 = drum(BMP_DIGIT, {side(HF1) + 94, 20}, khz_digit_cb<HF1, 2>, -1, 10);
static ELEMENT_MOVING_IMAGE hf2_mhz_tens = drum(BMP_MHZ_TENS, {side(HF2) + 40, 20}, mhz_tens_cb<HF2>, -10, 100);
static ELEMENT_MOVING_IMAGE hf2_mhz_units = drum(BMP_DIGIT, {side(HF2) + 52, 20}, mhz_units_cb<HF2>, -1, 10);
static ELEMENT_MOVING_IMAGE hf2_khz1 = drum(BMP_DIGIT, {side(HF2) + 70, 20}, khz_digit_cb<HF2, 0>, -1, 10);
static ELEMENT_MOVING_IMAGE hf2_khz2 = drum(BMP_DIGIT, {side(HF2) + 82, 20}, khz_digit_cb<HF2, 1>, -1, 10);
static ELEMENT_MOVING_IMAGE hf2_khz3 = drum(BMP_DIGIT, {side(HF2) + 94, 20}, khz_digit_cb<HF2, 2>, -1, 10);

// The list serves both as the children of the face and as a source of the label table, so an
// element added here is drawn and labelled together.
static constinit auto face_children = element_list({
    {&hf1_mode.header, "HF 1 mode selector"},
    {&hf1_rf_sens.header, "HF 1 RF SENS"},
    {&hf2_mode.header, "HF 2 mode selector"},
    {&hf2_rf_sens.header, "HF 2 RF SENS"},
    {&hf1_mhz_tens.header, "HF 1 MHz tens"},
    {&hf1_mhz_units.header, "HF 1 MHz units"},
    {&hf1_khz1.header, "HF 1 kHz first"},
    {&hf1_khz2.header, "HF 1 kHz second"},
    {&hf1_khz3.header, "HF 1 kHz third"},
    {&hf2_mhz_tens.header, "HF 2 MHz tens"},
    {&hf2_mhz_units.header, "HF 2 MHz units"},
    {&hf2_khz1.header, "HF 2 kHz first"},
    {&hf2_khz2.header, "HF 2 kHz second"},
    {&hf2_khz3.header, "HF 2 kHz third"},
});
static ELEMENT_STATIC_IMAGE face = static_image(BMP_FACE, {0, 0}, face_children.items);
static constinit auto elements_list = element_list({{&face.header}});

// ----- Mouse areas ----------------------------------------------------------------------------

// Each radio's left knob: the outer ring the megahertz, the inner part the first kilohertz
// digit; the right knob: the outer ring the second digit, the inner part the third.
constexpr FLAGS32 KNOB_EVENTS = MOUSE_LEFT_CLICK | MOUSE_REPEAT;

// The areas of a knob lie side by side without overlap: for the HF 1 left knob the outer ring
// takes x 20 to 28 and 52 to 60, the inner part 28 to 40 and 40 to 52. The tuning knobs repeat
// while held; the mode selector and RF SENS take single clicks, since one click already sends RF
// SENS to its end.
static constinit auto mouse_areas = mouse_list({
    mouse_parent(0, 0, 400, 110),
    mouse_area(side(HF1) + 20, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, mhz_knob<HF1, -1>, "HF 1 left knob outer left"),
    mouse_area(side(HF1) + 52, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, mhz_knob<HF1, +1>, "HF 1 left knob outer right"),
    mouse_area(side(HF1) + 28, 55, 12, 20, CURSOR_DOWNARROW, KNOB_EVENTS, khz_knob<HF1, 0, -1>, "HF 1 left knob inner left"),
    mouse_area(side(HF1) + 40, 55, 12, 20, CURSOR_UPARROW, KNOB_EVENTS, khz_knob<HF1, 0, +1>, "HF 1 left knob inner right"),
    mouse_area(side(HF1) + 70, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, khz_knob<HF1, 1, -1>, "HF 1 right knob outer left"),
    mouse_area(side(HF1) + 102, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, khz_knob<HF1, 1, +1>, "HF 1 right knob outer right"),
    mouse_area(side(HF1) + 78, 55, 12, 20, CURSOR_DOWNARROW, KNOB_EVENTS, khz_knob<HF1, 2, -1>, "HF 1 right knob inner left"),
    mouse_area(side(HF1) + 90, 55, 12, 20, CURSOR_UPARROW, KNOB_EVENTS, khz_knob<HF1, 2, +1>, "HF 1 right knob inner right"),
    mouse_area(side(HF1) + 120, 50, 15, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, mode_selector<HF1, -1>, "HF 1 mode selector left"),
    mouse_area(side(HF1) + 135, 50, 15, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, mode_selector<HF1, +1>, "HF 1 mode selector right"),
    mouse_area(side(HF1) + 155, 50, 15, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, rf_sens_knob<HF1, RF_SENS_LOW>, "HF 1 RF SENS left"),
    mouse_area(side(HF1) + 170, 50, 15, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, rf_sens_knob<HF1, RF_SENS_HIGH>, "HF 1 RF SENS right"),
    mouse_area(side(HF2) + 20, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, mhz_knob<HF2, -1>, "HF 2 left knob outer left"),
    mouse_area(side(HF2) + 52, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, mhz_knob<HF2, +1>, "HF 2 left knob outer right"),
    mouse_area(side(HF2) + 28, 55, 12, 20, CURSOR_DOWNARROW, KNOB_EVENTS, khz_knob<HF2, 0, -1>, "HF 2 left knob inner left"),
    mouse_area(side(HF2) + 40, 55, 12, 20, CURSOR_UPARROW, KNOB_EVENTS, khz_knob<HF2, 0, +1>, "HF 2 left knob inner right"),
    mouse_area(side(HF2) + 70, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, khz_knob<HF2, 1, -1>, "HF 2 right knob outer left"),
    mouse_area(side(HF2) + 102, 50, 8, 30, CURSOR_HAND, KNOB_EVENTS, khz_knob<HF2, 1, +1>, "HF 2 right knob outer right"),
    mouse_area(side(HF2) + 78, 55, 12, 20, CURSOR_DOWNARROW, KNOB_EVENTS, khz_knob<HF2, 2, -1>, "HF 2 right knob inner left"),
    mouse_area(side(HF2) + 90, 55, 12, 20, CURSOR_UPARROW, KNOB_EVENTS, khz_knob<HF2, 2, +1>, "HF 2 right knob inner right"),
    mouse_area(side(HF2) + 120, 50, 15, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, mode_selector<HF2, -1>, "HF 2 mode selector left"),
    mouse_area(side(HF2) + 135, 50, 15, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, mode_selector<HF2, +1>, "HF 2 mode selector right"),
    mouse_area(side(HF2) + 155, 50, 15, 30, CURSOR_DOWNARROW, MOUSE_LEFT_CLICK, rf_sens_knob<HF2, RF_SENS_LOW>, "HF 2 RF SENS left"),
    mouse_area(side(HF2) + 170, 50, 15, 30, CURSOR_UPARROW, MOUSE_LEFT_CLICK, rf_sens_knob<HF2, RF_SENS_HIGH>, "HF 2 RF SENS right"),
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
    // Both radios start at 02 000 kHz and OFF, whatever was set before. Target and pointer are
    // cleared together so that the RF SENS knob does not start out turning.
    for (hf_set& set : hf)
        set = hf_set{.mhz = MHZ_LOWEST, .khz = {0, 0, 0}, .mode = MODE_OFF, .rf_target = 0, .rf_pointer = 0};
}

// ----- The gauge ------------------------------------------------------------------------------

static const gauge_def hf_radio = {
    .state = &state,
    .sound = &sound,
    .sound_form = SOUND_LOAD,
    .first_draw = first_draw,
};

// The gauge has no update step: settings change only in the mouse functions, in first_draw and,
// for the RF SENS pointer, while drawing.
PANEL_MODULE(hf_radio, "hf_radio", elements_list, mouse_areas);
