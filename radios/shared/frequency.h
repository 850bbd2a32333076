// The radio panels' BCD windows: the host carries a VHF frequency as four BCD digits in the low
// 16 bits of a token, the leading "1" of the megahertz left out (0x1835 is 118.35), and the
// transponder code as four digits the same way.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "common/text.h"
#include "host/panel.h"

// The four BCD digits of the low 16 bits, highest first, put into `pattern` (four %d) and read
// back as a number. A digit above 9 reads as its value (0xA as 10), so the figure grows longer
// rather than wrong in a way nobody can see; the scratch text holds the longest such figure.
inline double bcd_figure(uint32_t bcd, const char* pattern)
{
    char digits[16];
    snprintf(digits, sizeof digits, pattern, (int)((bcd >> 12) & 0xF), (int)((bcd >> 8) & 0xF),
             (int)((bcd >> 4) & 0xF), (int)(bcd & 0xF));
    return strtod(digits, nullptr);
}

// A VHF frequency with the leading 1 of the megahertz put back.
inline double bcd_megahertz(uint32_t bcd) { return bcd_figure(bcd, "1%d%d.%d%d"); }

// A frequency window drawn from its source token in the window's format, bounded to its length.
inline void write_frequency(ELEMENT_STRING* window, const char* format)
{
    write_bounded_number(window->string, window->max_string_length, format,
                         bcd_megahertz(window->source_var[0].var_value.d));
}
