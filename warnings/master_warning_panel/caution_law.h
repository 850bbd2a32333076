// The lamp law of the master warning panel: the frame each lamp shows and when its coming on
// counts as a new caution for the master caution chime. Kept apart from the panel's tables so
// that the law can be held against its cases on its own.
#pragma once

#include <stdint.h>

// What a lamp's coming on is judged by: its shown frame or its condition. A lamp that counts adds
// 1 to the new-caution counter when that value is its lit frame, the value it kept from the last
// draw is the dark frame and the lamp test is off.
enum count_on { NO_COUNT, COUNT_SHOWN, COUNT_CONDITION };
enum kept_value { KEEPS_SHOWN, KEEPS_CONDITION };

struct lamp_law {
    double lit_frame;  // 1 for most lamps; ENG EGT, PROBES and MWS FAULT are lit on frame 0
    count_on counts;
    kept_value keeps;
    bool inhibited;    // dark while the take-off inhibit is in effect
};

inline double dark_frame(const lamp_law& law) { return 1.0 - law.lit_frame; }

// The frame shown: the dark frame without power, the lit frame under the lamp test, else the
// condition V.
inline double shown_frame(const lamp_law& law, bool powered, double v, bool lamp_test)
{
    if (!powered)
        return dark_frame(law);
    return lamp_test ? law.lit_frame : v;
}

// The counter never decreases; it runs for ever while the panel is unpowered (a lamp judged by
// its condition counts on every draw then), so it is unsigned and wraps instead of overflowing.
inline void count_new_caution(const lamp_law& law, double v, double shown, bool lamp_test, double* kept,
                              uint32_t* new_cautions)
{
    if (law.counts == NO_COUNT)
        return;
    const double judged = law.counts == COUNT_SHOWN ? shown : v;
    if (judged == law.lit_frame && *kept == dark_frame(law) && !lamp_test)
        ++*new_cautions;
    *kept = law.keeps == KEEPS_SHOWN ? shown : v;
}

// Compared for a change, not an order, so that the chime survives the counter's wrap.
inline bool chime_due(uint32_t remembered, uint32_t new_cautions) { return remembered != new_cautions; }
