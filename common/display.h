// Display idioms shared by the panels: power and lit conditions, lamp test, element flags,
// counter drums, stepped needles, smoothed pointers and keeping the host in step.
#pragma once

#include "../host/panel.h"
#include "truncate.h"

// ----- Power, lit state and lamp test ---------------------------------------------------------

// The host tokens a display reads (TOKEN_POWER_AVAILABLE, ...) are named in host/host_ids.h.

// The panels whose power condition is "the host has power at all": any value of its power
// token but 0.0 (others, which want exactly 1.0, say so with lit_state).
inline bool host_powered(double power_available) { return power_available != 0.0; }

// Displays are lit while the host has power (its power token is 1.0) and the instrument lights
// are on.
inline bool lit_state(double power_available, int32_t instr_lights)
{
    return power_available == 1.0 && instr_lights == 1;
}

// DC power from the two DC bus flags (essential, normal). It is read in two ways, which differ
// only for values no writer stores: a -1 beside a 1 is power for the first, none for the
// second. The main electrical panel reads the first; the lower electrical panel, the bleed-air
// stage of the systems core and the autopilot's trim read the second.

// Either bus holds a non-zero value.
inline bool dc_power_either_bus(int32_t dcessbus, int32_t dcnormbus) { return dcessbus != 0 || dcnormbus != 0; }

// The sum of both buses is not 0 (summed wide, so no sum overflows).
inline bool dc_power_bus_sum(int32_t dcessbus, int32_t dcnormbus)
{
    return (int64_t)dcessbus + (int64_t)dcnormbus != 0;
}

inline bool lamp_test(int32_t test_lights) { return test_lights == 1; }

// An annunciator: lit while it has power and either its condition holds or the lamp test runs.
// Without power even the lamp test leaves it dark.
inline bool annunciator(bool powered, bool on, bool lamp_test) { return powered && (on || lamp_test); }

// An annunciator with no power condition of its own: its condition or the lamp test.
inline bool annunciator(bool on, bool lamp_test) { return annunciator(true, on, lamp_test); }

// Flags held as the bit pattern of the float 1.0 by a few owners: tested for non-zero only.
enum : int32_t { FLOAT_ONE_BITS = 0x3F800000 };
inline bool flag_set(int32_t flag) { return flag != 0; }

// Callbacks touch only the lit and hidden bits of their own element.
inline void set_lit(ELEMENT_HEADER* element, bool lit)
{
    if (lit)
        element->image_flags |= IMAGE_USE_BRIGHT;
    else
        element->image_flags &= ~(FLAGS32)IMAGE_USE_BRIGHT;
}

inline void set_hidden(ELEMENT_HEADER* element, bool hidden)
{
    if (hidden)
        element->image_flags |= IMAGE_HIDDEN;
    else
        element->image_flags &= ~(FLAGS32)IMAGE_HIDDEN;
}

// A needle or readout lit with its instrument: the bright flag follows `lit` and the value is
// drawn as it is, whether lit or not.
inline double lit_value(ELEMENT_HEADER* element, bool lit, double value)
{
    set_lit(element, lit);
    return value;
}

// ----- Counter drums --------------------------------------------------------------------------

enum drum_wheel {
    DRUM_HIGHEST,  // v - fmod(v, P)
    DRUM_MIDDLE,   // fmod(v, 10P) - fmod(v, P): steps from digit to digit
    DRUM_LOWEST,   // fmod(v, 10P): rolls continuously
};

// The position a wheel of place P shows for value v. Worked in whole units of the wheel's own
// place, so that tenths (P = 0.1) show the right digit where binary fmod would not.
double counter_drum(double v, double place, drum_wheel wheel);

// The wheel's own blank slot, shown when there is no value or the display is unpowered.
inline double counter_drum_blank(double place) { return -place; }

// A window whose wheels have no blank slot and rest a little off their digit: below it while
// the window is lit (the bright flag set), above it while dark.
inline double lit_drum(ELEMENT_HEADER* wheel, double position, double offset, bool lit)
{
    set_lit(wheel, lit);
    return lit ? position - offset : position + offset;
}

// ----- Needles and pointers -------------------------------------------------------------------

// A panel meter: the shown value steps toward the source while it lies outside the dead band.
double stepped_needle(double* shown, double source, double step, double band);

// A bearing pointer (degrees, 0 to 360): 2 degrees an update the short way round, snapping to
// the target within 2 degrees. The target is taken into [0, 360) first.
float smoothed_pointer(float* shown, float target);

// The same move-or-snap rule for other smoothed values with their own step.
double move_or_snap(double* shown, double target, double step);

// The same for a value an instrument keeps as a 32-bit float: the step is worked in double and
// the result kept as a float (a target beyond the float's range is no target).
inline float move_or_snap_f(float* shown, double target, double step)
{
    double value = *shown;
    move_or_snap(&value, target, step);
    *shown = narrow_to_float(value);
    return *shown;
}

// ----- The host kept in step ------------------------------------------------------------------

// Sends the event only while the host's state differs from the panel's; the host's token then
// follows and the sending stops. Returns whether it sent.
bool keep_host_in_step(bool host_state, bool panel_state, ID event, uint32_t value);
