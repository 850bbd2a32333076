// Text for the host's string elements. The host gives an element a buffer of its declared
// length plus one byte for the end of the text; nothing here writes past it.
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

// An empty text, within the same bounds.
void clear_bounded(char* buffer, int32_t declared_length);

// The same for a string element's own buffer.
inline void clear_element_text(ELEMENT_STRING* element)
{
    clear_bounded(element->string, element->max_string_length);
}
