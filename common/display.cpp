/*
 * Turns a value into a drum wheel's position, moves a shown value by a limited step an update
 * toward its source, and sends the host an event while its state differs from the panel's. Nothing
 * is kept here: the caller owns the shown value, passed by pointer, and must keep it between
 * calls. A value that is not finite blanks a drum, while smoothed_pointer and move_or_snap hold.
 */
#include "display.h"

#include <math.h>

#include "gauge.h"

// Units of the wheel's place, with values a hair below a whole unit (0.3 / 0.1) taken as whole.
static double place_units(double v, double place)
{
    double units = v / place;
    double whole = nearbyint(units);
    return fabs(units - whole) < 1e-9 * (fabs(whole) > 1.0 ? fabs(whole) : 1.0) ? whole : units;
}

double counter_drum(double v, double place, drum_wheel wheel)
{
    if (!isfinite(v) || !(place > 0.0))
        return counter_drum_blank(place > 0.0 ? place : 0.0);
    double units = place_units(v, place);
    switch (wheel) {
    case DRUM_HIGHEST:
        return trunc(units) * place;
    case DRUM_MIDDLE:
        // 347 on the tens wheel is 34.7 units, cut to 34, digit 4, position 40.
        return fmod(trunc(units), 10.0) * place;
    case DRUM_LOWEST:
    default:
        return fmod(units, 10.0) * place;
    }
}

double stepped_needle(double* shown, double source, double step, double band)
{
    if (source - *shown > band)
        *shown += step;
    if (*shown - source > band)
        *shown -= step;
    return *shown;
}

float smoothed_pointer(float* shown, float target)
{
    if (!isfinite(target))
        return *shown;  // no bearing to follow: hold
    float t = fmodf(target, 360.0f);
    if (t < 0.0f)
        t += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in a float.
    if (t >= 360.0f)
        t = 0.0f;
    float s = *shown;
    float direction = 0.0f;
    if ((s > t && s - t > 180.0f) || (s < t && t - s < 180.1f))
        direction = 2.0f;
    if ((s > t && s - t < 180.1f) || (s < t && t - s > 180.0f))
        direction = -2.0f;
    if (fabsf(t - s) >= 2.0f)
        s += direction;
    else
        s = t;
    // 361 becomes 1; 359.5 becomes -0.5 and the next test restores it.
    if (s > 359.0f)
        s -= 360.0f;
    if (s < 0.0f)
        s += 360.0f;
    *shown = s;
    return s;
}

double move_or_snap(double* shown, double target, double step)
{
    if (!isfinite(target))
        return *shown;
    double difference = target - *shown;
    if (fabs(difference) >= step)
        *shown += difference > 0 ? step : -step;
    else
        *shown = target;
    return *shown;
}

bool keep_host_in_step(bool host_state, bool panel_state, ID event, uint32_t value)
{
    if (host_state == panel_state)
        return false;
    send_key_event(event, value);
    return true;
}
