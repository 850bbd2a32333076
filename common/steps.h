// Small parts of the update steps that many modules share: a value kept within its bounds, and
// the cycles of updates on which some steps run only every N updates.
#pragma once

#include <stdint.h>

// ----- Bounds ---------------------------------------------------------------------------------

// The bounds take the value's type (an enumerator or a literal is converted), so the value's
// type alone says in which arithmetic the comparison is done.
template <typename T>
struct bound_type {
    typedef T type;
};

// The value brought within [low, high]. The caller gives low <= high.
template <typename T>
constexpr T clamp_to(T value, typename bound_type<T>::type low, typename bound_type<T>::type high)
{
    return value < low ? low : value > high ? high : value;
}

// Strictly inside (low, high): a value on a bound is outside, and so is NaN.
constexpr bool strictly_between(double value, double low, double high) { return low < value && value < high; }

// The value stopped at an upper limit only; below it anything goes.
template <typename T>
constexpr T at_most(T value, typename bound_type<T>::type limit)
{
    return value > limit ? limit : value;
}

// ----- Every N updates ------------------------------------------------------------------------

// A cycle of `period` updates. Its count runs 1, 2, ..., period, then 1 again; a count of 0
// (before the first update, or set back by a first draw) begins a new cycle with 1. A count
// outside the cycle, whatever put it there, also begins a new one.
struct update_cycle {
    int32_t period;
    int32_t count;
};

inline int32_t count_update(update_cycle* cycle)
{
    cycle->count = cycle->count >= 1 && cycle->count < cycle->period ? cycle->count + 1 : 1;
    return cycle->count;
}

// The cycle stands at its n-th update (1 .. period).
inline bool cycle_at(const update_cycle* cycle, int32_t n) { return cycle->count == n; }

// The last update of the cycle: the one of every `period` on which the slow step runs.
inline bool cycle_complete(const update_cycle* cycle) { return cycle->count == cycle->period; }

inline void restart_cycle(update_cycle* cycle) { cycle->count = 0; }
