// The radio panels' BCD windows: the host carries a VHF frequency as four BCD digits in the low
// 16 bits of a token, the leading "1" of the megahertz left out (0x1835 is 118.35), and the
// transponder code as four digits the same way.
#pragma once

#include <stdint.h>

#include "common/text.h"
#include "host/panel.h"

// The four BCD digits of the low 16 bits, highest first, put into `pattern` (four %d) and read
// back as a number (a digit above 9 reads as its value: see digits_figure).
inline double bcd_figure(uint32_t bcd, const char* pattern) { return digits_figure(pattern, bcd, 4); }

// A VHF frequency with the leading 1 of the megahertz put back.
inline double bcd_megahertz(uint32_t bcd) { return bcd_figure(bcd, "1%d%d.%d%d"); }

// A frequency window drawn from its source token in the window's format, bounded to its length.
inline void write_frequency(ELEMENT_STRING* window, const char* format)
{
    write_bounded_number(window->string, window->max_string_length, format,
                         bcd_megahertz(window->source_var[0].var_value.d));
}
