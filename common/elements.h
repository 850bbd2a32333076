// Constructors for the static gauge tables, so that a module's elements, mouse areas and gauge
// header read as tables. Everything is built at compile time into the module's own data.
//
//   static ELEMENT_ICON bat1_switch = icon_element(BMP_BAT1, {12, 40}, 3, bat1_switch_cb);
//   static constinit auto background_children = element_list({
//       {&bat1_switch.header, "BAT 1 switch"},
//   });
//   static ELEMENT_STATIC_IMAGE background = static_image(BMP_BACKGROUND, {0, 0}, background_children.items);
//   static constinit auto elements_list = element_list({{&background.header}});
//
//   static constinit auto mouse_areas = mouse_list({
//       mouse_parent(0, 0, 400, 240),
//       mouse_area(12, 40, 20, 10, CURSOR_UPARROW, MOUSE_LEFT_CLICK, bat1_up, "BAT 1 upper"),
//       mouse_end_parent(),
//       mouse_end(),
//   });
//
// A label is written once, on the line of its area or element, and kept beside the published
// records (MODULE_LABELS in gauge.h), never inside them.
#pragma once

#include <stddef.h>

#include "../host/panel.h"

// Every element's failure list holds only the terminator.
extern FAILURE_RECORD no_failures[];

constexpr ELEMENT_HEADER element_header(ELEMENT_TYPE_ENUM type, ID resource, PIXPOINT position,
                                        ELEMENT_HEADER** children,
                                        FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_HEADER{type, resource, position, {0, 0}, {0, 0}, nullptr, nullptr, children,
                          no_failures, flags, 0, 0};
}

constexpr MODULE_VAR token_source(ID token) { return MODULE_VAR{token, nullptr, 0, {0.0}, {0.0}}; }

constexpr ELEMENT_STATIC_IMAGE static_image(ID resource, PIXPOINT position,
                                            ELEMENT_HEADER** children = nullptr,
                                            FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_STATIC_IMAGE{
        element_header(ELEMENT_TYPE_STATIC_IMAGE, resource, position, children, flags), nullptr,
        nullptr};
}

constexpr ELEMENT_NEEDLE needle_element(ID resource, PIXPOINT position, ELEMENT_CALLBACK callback,
                                        ELEMENT_HEADER** children = nullptr, ID source = 0,
                                        FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_NEEDLE{element_header(ELEMENT_TYPE_NEEDLE, resource, position, children, flags),
                          token_source(source),
                          callback,
                          nullptr,
                          nullptr,
                          nullptr,
                          {0, 0},
                          nullptr,
                          0,
                          0,
                          0.0,
                          0.0,
                          0.0,
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          {0, 0}};
}

// An icon shows image index (the callback's value) of its count images.
constexpr ELEMENT_ICON icon_element(ID resource, PIXPOINT position, uint32_t image_count,
                                    ELEMENT_CALLBACK callback, ELEMENT_HEADER** children = nullptr,
                                    ID source = 0, FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_ICON{element_header(ELEMENT_TYPE_ICON, resource, position, children, flags),
                        token_source(source),
                        callback,
                        0,
                        image_count,
                        1.0,
                        0,
                        image_count,
                        0,
                        0,
                        nullptr,
                        nullptr};
}

// A moving image: a counter drum wheel moves in y only (x callback null).
constexpr ELEMENT_MOVING_IMAGE moving_image(ID resource, PIXPOINT position, ELEMENT_CALLBACK x,
                                            double min_x, double max_x, ELEMENT_CALLBACK y,
                                            double min_y, double max_y,
                                            ELEMENT_HEADER** children = nullptr,
                                            FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_MOVING_IMAGE{
        element_header(ELEMENT_TYPE_MOVING_IMAGE, resource, position, children, flags),
        token_source(0),
        x,
        min_x,
        max_x,
        0,
        token_source(0),
        y,
        min_y,
        max_y,
        0,
        1.0,
        1.0,
        0.0,
        0.0,
        {0, 0},
        nullptr,
        nullptr,
        nullptr,
        nullptr};
}

constexpr ELEMENT_SPRITE sprite_element(ID resource, PIXPOINT position, ELEMENT_CALLBACK x,
                                        ELEMENT_CALLBACK y, ELEMENT_CALLBACK angle,
                                        ELEMENT_HEADER** children = nullptr,
                                        FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_SPRITE{element_header(ELEMENT_TYPE_SPRITE, resource, position, children, flags),
                          token_source(0),
                          x,
                          1.0,
                          token_source(0),
                          y,
                          1.0,
                          token_source(0),
                          angle,
                          1.0,
                          1.0f,
                          1.0f,
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          {0, 0},
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};
}

constexpr ELEMENT_SLIDER slider_element(ID resource, PIXPOINT position, ELEMENT_CALLBACK x,
                                        ELEMENT_CALLBACK y, ELEMENT_HEADER** children = nullptr,
                                        FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_SLIDER{element_header(ELEMENT_TYPE_SLIDER, resource, position, children, flags),
                          token_source(0),
                          x,
                          1.0,
                          token_source(0),
                          y,
                          1.0,
                          nullptr,
                          nullptr};
}

// The source tokens and scales of an element's axes, where they are not the constructor's 0
// and 1: a pointer whose callback reads its own token (the host refreshes it first), or a
// picture moving so many pixels a unit.
constexpr ELEMENT_MOVING_IMAGE with_sources(ELEMENT_MOVING_IMAGE image, ID source_x, ID source_y)
{
    image.source_x = token_source(source_x);
    image.source_y = token_source(source_y);
    return image;
}

constexpr ELEMENT_SLIDER with_axes(ELEMENT_SLIDER slider, ID source_x, double scale_x, ID source_y,
                                   double scale_y)
{
    slider.source_x = token_source(source_x);
    slider.scale_x = scale_x;
    slider.source_y = token_source(source_y);
    slider.scale_y = scale_y;
    return slider;
}

constexpr ELEMENT_SPRITE with_scales(ELEMENT_SPRITE sprite, double scale_x, double scale_y,
                                     double scale_angle)
{
    sprite.scale_x = scale_x;
    sprite.scale_y = scale_y;
    sprite.scale_0 = scale_angle;
    return sprite;
}

// An axis's own source value, as the host refreshed it: the value of a callback whose axis has
// no value of its own (0 without a source). Moving images, sliders and sprites keep their x and
// y sources under the same names.
enum element_axis { AXIS_X, AXIS_Y };

template <class T> inline double axis_source(const T* element, element_axis axis)
{
    return (axis == AXIS_X ? element->source_x : element->source_y).var_value.n;
}

inline double own_source(const ELEMENT_HEADER* e, element_axis axis)
{
    switch (e->element_type) {
    case ELEMENT_TYPE_MOVING_IMAGE: return axis_source((const ELEMENT_MOVING_IMAGE*)e, axis);
    case ELEMENT_TYPE_SLIDER: return axis_source((const ELEMENT_SLIDER*)e, axis);
    case ELEMENT_TYPE_SPRITE: return axis_source((const ELEMENT_SPRITE*)e, axis);
    default: return 0.0;
    }
}

// A text readout of at most max_length characters; the host owns its buffer.
constexpr ELEMENT_STRING string_element(PIXPOINT position, int32_t max_length,
                                        ELEMENT_CALLBACK callback,
                                        ELEMENT_HEADER** children = nullptr,
                                        FLAGS32 flags = IMAGE_FLAGS_DEFAULT)
{
    return ELEMENT_STRING{element_header(ELEMENT_TYPE_STRING, 0, position, children, flags),
                          {token_source(0), token_source(0), token_source(0)},
                          callback,
                          nullptr,
                          max_length,
                          0,
                          0,
                          0,
                          nullptr,
                          0,
                          0,
                          0,
                          nullptr};
}

// The look of a readout: its font and weight, text and background colours (Windows colour
// values, 0x00BBGGRR) and the host's text-drawing flags.
struct text_style {
    const char* font;
    int32_t weight;
    uint32_t colour;
    uint32_t background;
    uint32_t flags;
};

constexpr ELEMENT_STRING styled(ELEMENT_STRING readout, text_style style)
{
    readout.font_name = style.font;
    readout.font_weight = style.weight;
    readout.fg_color = style.colour;
    readout.bg_color = style.background;
    readout.draw_text_flags = style.flags;
    return readout;
}

// ----- Mouse areas ----------------------------------------------------------------------------

constexpr MOUSERECT mouse_parent(int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t cursor = CURSOR_NONE)
{
    return MOUSERECT{MOUSE_RECT_PARENT, x, y, w, h, cursor, 0, 0, 0, nullptr, nullptr};
}

constexpr MOUSERECT mouse_tooltip(const char* text)
{
    return MOUSERECT{MOUSE_RECT_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, text};
}

// One row of a mouse list: the published rect and the label of the control it belongs to.
struct labelled_area {
    MOUSERECT rect;
    const char* label;
    constexpr labelled_area(MOUSERECT r, const char* l = nullptr) : rect(r), label(l) {}
};

// A child area that calls function for the events in flags, labelled as the crew names it.
constexpr labelled_area mouse_area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor,
                                   FLAGS32 flags, MOUSE_FUNCTION function, const char* label)
{
    return labelled_area(MOUSERECT{MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, 0, function, nullptr},
                         label);
}

constexpr MOUSERECT mouse_end_parent()
{
    return MOUSERECT{MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr};
}

constexpr MOUSERECT mouse_end()
{
    return MOUSERECT{MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr};
}

// A gauge's mouse list, as the host reads it (rects), with a label for each rect beside it.
template <size_t N> struct mouse_list_table {
    MOUSERECT rects[N];
    const char* labels[N];
};

template <size_t N> constexpr mouse_list_table<N> mouse_list(const labelled_area (&rows)[N])
{
    mouse_list_table<N> table{};
    for (size_t i = 0; i < N; ++i) {
        table.rects[i] = rows[i].rect;
        table.labels[i] = rows[i].label;
    }
    return table;
}

// ----- Element lists --------------------------------------------------------------------------

// One entry of an element list (an element's children, or a gauge's root list) and its label.
struct labelled_element {
    ELEMENT_HEADER* element;
    const char* label;
    constexpr labelled_element(ELEMENT_HEADER* e, const char* l = nullptr) : element(e), label(l) {}
};

// The null-ended list the host walks (items), with a label for each element beside it.
template <size_t N> struct element_list_table {
    ELEMENT_HEADER* items[N + 1];
    const char* labels[N];
};

template <size_t N> constexpr element_list_table<N> element_list(const labelled_element (&rows)[N])
{
    element_list_table<N> table{};
    for (size_t i = 0; i < N; ++i) {
        table.items[i] = rows[i].element;
        table.labels[i] = rows[i].label;
    }
    table.items[N] = nullptr;
    return table;
}

// The entries of the module's label table (MODULE_LABELS), one per labelled list.
template <size_t N> constexpr PANEL_LABEL_TABLE label_table(const mouse_list_table<N>& list)
{
    return PANEL_LABEL_TABLE{list.rects, nullptr, list.labels, (int32_t)N};
}

template <size_t N> constexpr PANEL_LABEL_TABLE label_table(const element_list_table<N>& list)
{
    return PANEL_LABEL_TABLE{nullptr, list.items, list.labels, (int32_t)N};
}

// The published lists of either form, for the gauge header.
template <size_t N> constexpr MOUSERECT* mouse_rects(mouse_list_table<N>& list) { return list.rects; }
constexpr MOUSERECT* mouse_rects(MOUSERECT* rects) { return rects; }
template <size_t N> constexpr ELEMENT_HEADER** element_items(element_list_table<N>& list)
{
    return list.items;
}
constexpr ELEMENT_HEADER** element_items(ELEMENT_HEADER** items) { return items; }

// ----- Gauge header ---------------------------------------------------------------------------

constexpr GAUGEHDR gauge_header(const char* name, ELEMENT_HEADER** elements_list,
                                MOUSERECT* mouse_rect, GAUGE_CALLBACK callback)
{
    return GAUGEHDR{GAUGE_HEADER_VERSION,
                    name,
                    elements_list,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    100,
                    0,
                    0.0f,
                    0.0f,
                    nullptr,
                    nullptr,
                    {0, 0},
                    0,
                    0,
                    mouse_rect,
                    callback,
                    0,
                    nullptr};
}

// The form whose header also carries the seven routines (query, install, initialize, update,
// generate, draw, kill); version 610 is the older form with no mouse list and no callback.
constexpr GAUGEHDR gauge_header_with_routines(uint32_t version, const char* name,
                                              ELEMENT_HEADER** elements_list,
                                              MOUSERECT* mouse_rect, GAUGE_CALLBACK callback,
                                              GAUGE_ROUTINE query, GAUGE_INSTALL_ROUTINE install,
                                              GAUGE_ROUTINE initialize, GAUGE_ROUTINE update,
                                              GAUGE_GENERATE_ROUTINE generate, GAUGE_ROUTINE draw,
                                              GAUGE_ROUTINE kill)
{
    return GAUGEHDR{version, name, elements_list, query, install, initialize, update, generate,
                    draw, kill, nullptr, 100, 0, 0.0f, 0.0f, nullptr, nullptr, {0, 0}, 0, 0,
                    mouse_rect, callback, 0, nullptr};
}
