// Conversions of values that come from the host or from another module, which may hold
// anything: NaN, infinities, values far outside an integer's range. A plain cast of those is
// undefined behaviour; these give a defined result instead.
#pragma once

#include <float.h>
#include <math.h>
#include <stdint.h>

// Truncated toward zero, as the aircraft's integer quantities are; NaN gives 0 and values
// beyond the range stop at its ends.
inline int32_t trunc_to_int32(double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)v;
}

// Integer arithmetic done wide, brought back into the 32-bit variable's range.
inline int32_t saturate_int32(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return (int32_t)v;
}

// A host value stored into a 32-bit float: beyond the float's range it becomes an infinity
// (what the hardware gives, but defined here), NaN stays NaN.
inline float narrow_to_float(double v)
{
    if (v > FLT_MAX)
        return INFINITY;
    if (v < -FLT_MAX)
        return -INFINITY;
    return (float)v;
}
