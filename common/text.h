// Text for the host's string elements, and figures read back from a text of digits. The host
// gives an element a buffer of its declared length plus one byte for the end of the text;
// nothing here writes past it.
#pragma once

#include <stdint.h>

#include "../host/panel.h"

// Formats into `buffer`, which holds declared_length + 1 bytes: text longer than the declared
// length is cut there, and the text always ends inside the buffer. Without a buffer (null, or a
// negative declared length) nothing is written. Returns the number of characters kept.
int32_t write_bounded(char* buffer, int32_t declared_length, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// One number in a readout's format (one conversion: a double for the first, an int for the
// second), with the same text and bounds as write_bounded. The host asks for a readout's text
// every cycle while its number hardly ever changes, so each buffer's last number is remembered
// with the text it gave: the same buffer asking again with the same declared length, the same
// format text and the same number (to the bit, so -0 and each NaN keep their own text) has that
// text copied in, not formatted again. A text too long to remember is formatted every time.
int32_t write_bounded_number(char* buffer, int32_t declared_length, const char* format, double value);
int32_t write_bounded_integer(char* buffer, int32_t declared_length, const char* format, int32_t value);

// How many texts the two writers above have formatted rather than copied from memory, since
// the module was loaded: the tests see with it that a repeated number is not formatted again.
uint32_t bounded_numbers_formatted(void);

// The lowest `count` digits of `digits` (four bits each, at most eight, highest first) put
// into `pattern`, one %d each, and read back as a number: 0x1835 through "1%d%d.%d%d" is
// 118.35. A digit above 9 reads as its value (0xA as 10), so the figure grows longer rather
// than wrong in a way nobody can see. A radio window reads the same digits every cycle, so the
// last few figures are remembered with their pattern text and digits and not made again.
double digits_figure(const char* pattern, uint32_t digits, int32_t count);

// How many figures digits_figure has made rather than remembered, since the module was loaded.
uint32_t digits_figures_made(void);

// An empty text, within the same bounds.
void clear_bounded(char* buffer, int32_t declared_length);

// The same for a string element's own buffer.
inline void clear_element_text(ELEMENT_STRING* element)
{
    clear_bounded(element->string, element->max_string_length);
}
