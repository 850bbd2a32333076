// What nearly every switch panel is made of: areas that put a switch or selector in one position,
// switch pictures drawn from a position, two-image lights, and needles with their calibration
// points. A panel's tables then read as the panel does:
//
//   mouse_area(10, 40, 20, 10, CURSOR_UPARROW, MOUSE_LEFT_CLICK, switch_to<&bat1, 2>),
//   static ELEMENT_ICON bat1_switch = icon_element(BMP_BAT1, {10, 40}, 3, switch_picture<&bat1>);
//   static ELEMENT_NEEDLE voltmeter = calibrated(needle_element(BMP_V, {80, 20}, volts_cb), volt_points);
#pragma once

#include <math.h>

#include "display.h"
#include "gauge.h"

// ----- Reading a bound position ---------------------------------------------------------------

// A condition on another module's variable holds only while the binding is live: an inert binding
// (its owner not loaded) never satisfies it, so a light built on it stays dark and no
// "switch is 0" test fires for a switch that does not exist.
inline bool var_is(const MODULE_VAR* var, int32_t value)
{
    return var->var_ptr && *(const int32_t*)var->var_ptr == value;
}

// A switch's position, whether the panel keeps it itself or in another module's variable.
inline int32_t position_of(const MODULE_VAR* var) { return var_get(var); }
inline int32_t position_of(const int32_t* state) { return *state; }
inline void put_position(MODULE_VAR* var, int32_t position) { var_put(var, position); }
inline void put_position(int32_t* state, int32_t position) { *state = position; }

// ----- Mouse areas ----------------------------------------------------------------------------

// The mouse function of one area of a switch or selector: it puts the switch in its position.
// `target` is a binding (written through the owner's pointer; nothing while inert) or one of the
// panel's own position integers.
template <auto* target, int32_t position>
int32_t PANEL_CALL switch_to(PIXPOINT*, FLAGS32)
{
    put_position(target, position);
    return 0;
}

// A knob half's step for each mouse event it takes: a held-down knob repeats with the
// left-click value; any other event steps nothing. Written as a table row per half:
//   static const knob_steps left_half = {.left = -100, .right = -1000, .wheel_up = 100, .wheel_down = -100};
struct knob_steps {
    int64_t left;
    int64_t right;
    int64_t wheel_up;
    int64_t wheel_down;
};

// The events a knob half takes.
constexpr FLAGS32 KNOB_MOUSE_EVENTS =
    MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN | MOUSE_REPEAT;

inline int64_t knob_step(FLAGS32 flags, const knob_steps& steps)
{
    switch (flags) {
    case MOUSE_LEFT_CLICK: return steps.left;
    case MOUSE_RIGHT_CLICK: return steps.right;
    case MOUSE_WHEEL_UP: return steps.wheel_up;
    case MOUSE_WHEEL_DOWN: return steps.wheel_down;
    default: return 0;
    }
}

// The mouse function of an area that sends one host key event with its value: once per click,
// and once per repeat where the area repeats while held (trim boxes, lever gates).
template <ID event, uint32_t value = 0>
int32_t PANEL_CALL send_on_click(PIXPOINT*, FLAGS32)
{
    send_key_event(event, value);
    return 0;
}

// ----- Pictures -------------------------------------------------------------------------------

// An icon's image index, kept inside the icon's own images: a position the picture has no image
// for (2 written into a two-position switch, a negative or non-finite value) shows the nearest
// end picture instead of an image that does not exist.
inline double icon_image(const ELEMENT_HEADER* element, double index)
{
    uint32_t images = 1;
    if (element->element_type == ELEMENT_TYPE_ICON)
        images = ((const ELEMENT_ICON*)element)->num_icons;
    const double last = images > 0 ? (double)(images - 1) : 0.0;
    if (!(index > 0.0))  // negative, zero or NaN
        return 0.0;
    if (index >= last)
        return last;
    return floor(index);
}

// A switch picture whose image index is the switch's position.
template <auto* position>
double PANEL_CALL switch_picture(ELEMENT_HEADER* element)
{
    return icon_image(element, position_of(position));
}

// An icon drawn from its own source token (a flag driven by the host's power token), kept
// inside its images like any other picture.
inline double PANEL_CALL source_picture(ELEMENT_HEADER* element)
{
    return icon_image(element, ((const ELEMENT_ICON*)element)->source_var.var_value.n);
}

// A two-image light: image 1 and lit exactly while it is on, image 0 and dark otherwise.
inline double light(ELEMENT_HEADER* element, bool on)
{
    set_lit(element, on);
    return on ? 1.0 : 0.0;
}

// The lamp test as a panel reads it through its binding: an inert binding is no test.
inline bool lamp_test(const MODULE_VAR* test_lights) { return var_is(test_lights, 1); }

// A mode light whose two images show a flag that other modules also write: lit while the flag
// is 1 or the lamp test runs, and then image 1. Any other value of the flag shows the image the
// icon has nearest to it, dark, rather than an image that does not exist.
inline double mode_flag_light(ELEMENT_HEADER* element, int32_t flag, bool lamp_test)
{
    set_lit(element, annunciator(flag == 1, lamp_test));
    return lamp_test ? 1.0 : icon_image(element, flag);
}

// An instrument face lit by the instrument lighting: image 1 and lit while `instr_lights` is 1.
inline double lit_face(ELEMENT_HEADER* element, const MODULE_VAR* instr_lights)
{
    return light(element, var_is(instr_lights, 1));
}

// ----- Needles --------------------------------------------------------------------------------

// A needle with its calibration points on the dial bitmap, in increasing value order.
template <uint32_t N>
constexpr ELEMENT_NEEDLE calibrated(ELEMENT_NEEDLE needle, NONLINEARITY (&points)[N])
{
    needle.nonlinearity_table = points;
    needle.nonlinearity_table_size = N;
    return needle;
}

// A needle's value from a number that may not be finite (a host token): such a value shows the
// needle's lowest point rather than handing the host a NaN to draw.
inline double finite_or_zero(double value) { return isfinite(value) ? value : 0.0; }

// One step of a panel meter held as a 32-bit float, as the aircraft's meters keep their pointers:
// the step is worked in double and the result kept as a float.
inline float stepped_needle_f(float* shown, double source, double step, double band)
{
    double value = *shown;
    stepped_needle(&value, source, step, band);
    *shown = (float)value;
    return *shown;
}
