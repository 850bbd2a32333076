// The text readouts of the fuel panels: each is a string element in its own font and colours,
// written through the bounded writer into the host's buffer.
#pragma once

#include <math.h>
#include <stdint.h>

#include "common/elements.h"
#include "common/text.h"

enum : uint32_t {
    TEXT_CENTRED_ONE_LINE = 0x25,  // centred across and down, one line
};

struct readout_face {
    const char* font;
    int32_t weight;
    uint32_t fg;  // Windows colour values
    uint32_t bg;
};

constexpr ELEMENT_STRING readout(PIXPOINT position, int32_t max_length, ELEMENT_CALLBACK callback,
                                 readout_face face, FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    ELEMENT_STRING s = string_element(position, max_length, callback, nullptr, flags);
    s.fg_color = face.fg;
    s.bg_color = face.bg;
    s.font_name = face.font;
    s.font_weight = face.weight;
    s.draw_text_flags = TEXT_CENTRED_ONE_LINE;
    return s;
}

// One number in the readout's format; a figure that is not a number shows nothing, and one
// wider than the readout is cut at its length.
inline double write_figure(ELEMENT_HEADER* e, const char* format, double value)
{
    ELEMENT_STRING* text = (ELEMENT_STRING*)e;
    if (isfinite(value))
        write_bounded_number(text->string, text->max_string_length, format, value);
    else
        clear_element_text(text);
    return 0;
}
