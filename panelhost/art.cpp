/*
 * Turns the element trees of a module's gauges into one RGB picture in memory and encodes that as
 * a PNG. read_module_art has to run before compose_picture: it decodes the bitmaps the elements
 * name into m.bitmaps, and drawing only looks them up there, leaving out what it does not find.
 * compose_picture measures each gauge, draws it element by element on its own canvas from the
 * values kept in m.element_index, and sets the canvases side by side. visit_tree is the one walk
 * behind collecting, checking, measuring and drawing, so they all meet the same elements in the
 * same order. write_png takes any finished Bitmap and does not depend on the module.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace panelhost {

namespace {

// Element trees are the module's static data: a broken one is cut at this depth.
constexpr int max_tree_depth = 64;
// No gauge bitmap is larger; a header claiming more is no bitmap of ours.
constexpr int max_side = 4096;
// Under night lighting an unlit element keeps this much of its brightness (of 256).
constexpr int night_level = 80;
// Gauges of one deliverable stand side by side, this far apart.
constexpr int gauge_gap = 8;
// The pixel height of string elements' text.
constexpr float string_pixels = 13.0f;

// Bytes are put together by hand, lowest first, so the result depends neither on the machine's
// byte order nor on the alignment of p. The top byte is widened to unsigned before its shift
// because a value of 0x80 or more would not fit a signed int.
uint32_t read_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Visits a parent before its children and siblings in list order, which in draw_element makes
// children land on top of their parents. The visitor is passed by reference so that one object
// gathers results over the whole walk.
template <class Visit> void visit_tree(ELEMENT_HEADER* e, int depth, Visit& visit)
{
    // The root has depth 0, so elements down to depth 64 are visited. A tree that loops back on
    // itself also ends here instead of exhausting the stack.
    if (!e || depth > max_tree_depth)
        return;
    visit(e);
    // The child list is an array of pointers closed by a null one; a leaf may have no array at
    // all.
    for (ELEMENT_HEADER** child = e->next_element; child && *child; ++child)
        visit_tree(*child, depth + 1, visit);
}

const char* type_name(ELEMENT_TYPE_ENUM type)
{
    switch (type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return "static image";
    case ELEMENT_TYPE_NEEDLE: return "needle";
    case ELEMENT_TYPE_STRING: return "string";
    case ELEMENT_TYPE_SLIDER: return "slider";
    case ELEMENT_TYPE_ICON: return "icon";
    case ELEMENT_TYPE_MOVING_IMAGE: return "moving image";
    case ELEMENT_TYPE_SPRITE: return "sprite";
    }
    // Reached for a value outside the enumerators, which can occur because the type is read from
    // the module's data.
    return "element";
}

// Labels are found by the element's address, so this works only with pointers into the module's
// own tree, not with a copy of an element. Without a label the position is given, to let the
// reader find the element.
std::string element_name(const Module& m, const ELEMENT_HEADER* e)
{
    auto found = m.element_labels.find(e);
    if (found != m.element_labels.end())
        return "\"" + found->second + "\"";
    std::ostringstream out;
    out << "(unlabelled, at " << e->position.x << ", " << e->position.y << ")";
    return out.str();
}

// Gives both notations, since either may be used where the bitmap is defined: 0x5A80 reads "0x5a80
// (23168)".
std::string id_text(ID id)
{
    std::ostringstream out;
    out << "0x" << std::hex << id << std::dec << " (" << id << ")";
    return out.str();
}

// ----- Drawing --------------------------------------------------------------------------------

struct Paint {
    bool transparent = false;  // pure black is not drawn
    int level = 256;           // brightness, of 256
};

// Night lighting dims an element unless it carries the bright flag; by day the flag changes
// nothing.
Paint paint_of(const ELEMENT_HEADER* e, bool night)
{
    Paint p;
    p.transparent = (e->image_flags & IMAGE_USE_TRANSPARENCY) != 0;
    p.level = night && !(e->image_flags & IMAGE_USE_BRIGHT) ? night_level : 256;
    return p;
}

// Every drawn pixel ends here, so the callers may pass positions off the canvas and leave the
// clipping to this check.
void put(Bitmap& canvas, int x, int y, const uint8_t* rgb, const Paint& p)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    // Transparency is judged on the source colour, before dimming. A very dark colour that dims to
    // black, such as 3 * 80 / 256 = 0, is therefore still drawn.
    if (p.transparent && rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0)
        return;
    uint8_t* d = canvas.pixel(x, y);
    // Integer scaling that rounds down: 200 at night becomes 200 * 80 / 256 = 62, and the full
    // level of 256 leaves the value as it was.
    for (int i = 0; i < 3; ++i)
        d[i] = static_cast<uint8_t>(rgb[i] * p.level / 256);
}

// The source rectangle (sx, sy, w, h) of a bitmap drawn with its top left at (x, y).
void blit(Bitmap& canvas, const Bitmap& b, int x, int y, const Paint& p, int sx = 0, int sy = 0,
          int w = -1, int h = -1)
{
    // A negative width or height, the default, stands for the bitmap's full size, not for what
    // remains after sx or sy; the bounds check in the loop drops the surplus.
    if (w < 0)
        w = b.width;
    if (h < 0)
        h = b.height;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int u = sx + i, v = sy + j;
            if (u >= 0 && v >= 0 && u < b.width && v < b.height)
                put(canvas, x + i, y + j, b.pixel(u, v), p);
        }
}

// A bitmap turned clockwise by `radians` about its centre, which lands on (cx, cy). The turn is
// worked in 16.16 fixed point from the rounded sine and cosine, so that every lane samples the
// same source pixels.
void blit_turned(Bitmap& canvas, const Bitmap& b, int cx, int cy, double radians, const Paint& p)
{
    // The 64-bit type is carried into the products below, where a 32-bit one would overflow: 65536
    // times an offset of 32768 is already past its range.
    const int64_t c = std::llround(std::cos(radians) * 65536.0);
    const int64_t s = std::llround(std::sin(radians) * 65536.0);
    const int bx = b.width / 2, by = b.height / 2;
    // Half the diagonal, the farthest a corner can swing from the centre, with two pixels to spare
    // for rounding. A 30 x 40 bitmap has a diagonal of 50 and so a reach of 27.
    const int reach = static_cast<int>(std::sqrt(static_cast<double>(b.width) * b.width +
                                                 static_cast<double>(b.height) * b.height)) / 2 + 2;
    // Walks the target pixels and looks up a source for each. Going from source to target instead
    // would leave holes where two source pixels round to the same place.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // The inverse turn: which source pixel lands here.
            const int u = bx + static_cast<int>((c * dx + s * dy + 32768) >> 16);
            // Adding 32768, half of 65536, before the shift rounds to the nearest pixel, for
            // negative offsets too, where a plain shift would always go down.
            const int v = by + static_cast<int>((-s * dx + c * dy + 32768) >> 16);
            if (u >= 0 && v >= 0 && u < b.width && v < b.height)
                put(canvas, cx + dx, cy + dy, b.pixel(u, v), p);
        }
}

double radians_of(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

// The needle's direction for a value, clockwise from pointing right: through its calibration
// points (the points on the dial it points at, each with its value), between two points in
// proportion and held at the end points outside them. Without points the value is in degrees
// clockwise from twelve o'clock.
double needle_direction(const ELEMENT_NEEDLE* n, double value)
{
    const PIXPOINT pivot = n->header.position;
    // The cap bounds the loop below when the table size in the module's data is implausibly large;
    // points past the 256th are ignored.
    const uint32_t count = std::min<uint32_t>(n->nonlinearity_table_size, 256);
    // Angles here start at the right, so twelve o'clock is -90 degrees: a value of 90 gives 0 and
    // points right. A value that is not finite counts as 0 and points straight up.
    if (!n->nonlinearity_table || count == 0)
        return radians_of((std::isfinite(value) ? value : 0.0) - 90.0);
    // Screen y grows downwards, so atan2 gives angles that grow clockwise, the sense blit_turned
    // expects.
    auto angle = [&](uint32_t i) {
        const PIXPOINT pt = n->nonlinearity_table[i].pt;
        return std::atan2(static_cast<double>(pt.y - pivot.y), static_cast<double>(pt.x - pivot.x));
    };
    auto at = [&](uint32_t i) { return n->nonlinearity_table[i].value; };
    // One point leaves nothing to interpolate between, and a value that is not finite cannot be
    // placed in the table; both rest at the first point.
    if (count == 1 || !std::isfinite(value))
        return angle(0);
    // Tables may run upwards or downwards in value. The end values decide which, and `before` then
    // compares in that sense, so the search below is written once. The values have to keep to one
    // direction throughout for the search to find the right pair.
    const bool rising = at(count - 1) >= at(0);
    auto before = [&](double a, double b) { return rising ? a <= b : a >= b; };
    if (before(value, at(0)))
        return angle(0);
    for (uint32_t i = 1; i < count; ++i) {
        if (!before(value, at(i)))
            continue;
        // The value has passed point i - 1 and not point i, so f runs from just above 0 up to 1.
        const double span = at(i) - at(i - 1);
        const double f = span != 0.0 ? (value - at(i - 1)) / span : 0.0;
        // atan2 jumps by a full turn at the left, so the plain difference can go the wrong way
        // round the dial. With the pivot at (50, 50), points (20, 60) and (50, 10) lie at about
        // 161.6 and -90 degrees: the difference of -251.6 becomes 108.4, and a value halfway
        // between them points to 215.8, up and to the left.
        double turn = angle(i) - angle(i - 1);
        // The short way round between two neighbouring points.
        const double pi = 3.14159265358979323846;
        while (turn > pi)
            turn -= 2 * pi;
        while (turn < -pi)
            turn += 2 * pi;
        return angle(i - 1) + f * turn;
    }
    return angle(count - 1);
}

// How far a moving picture lies behind its window: the value's place between min and max, as a
// share of the picture's extent beyond the window.
int travel(double value, double min, double max, int picture, int window)
{
    // Equal limits would divide by zero, and a picture no larger than its window has nowhere to
    // travel; both stay at offset 0, as does a value that is not finite.
    if (max == min || !std::isfinite(value) || picture <= window)
        return 0;
    // Limits given in reverse work as well, because both differences change sign: 2 between 10 and
    // 0 gives 0.8. With 5 between 0 and 10, a picture 220 high behind a window 20 high is offset
    // by 0.5 * 200 = 100.
    const double f = std::clamp((value - min) / (max - min), 0.0, 1.0);
    return static_cast<int>(std::floor(f * (picture - window) + 0.5));
}

// Scales a value to a whole pixel offset, halves rounding up (2.5 to 3, -2.5 to -2). The limit of
// a million keeps the conversion to int defined and leaves room for the position added by the
// caller, while still lying far off any canvas.
int pixels(double value, double scale)
{
    const double v = value * scale;
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::floor(std::clamp(v, -1.0e6, 1.0e6) + 0.5));
}

// A Windows colour value (0x00BBGGRR) as red, green, blue.
void colour_of(uint32_t colour, uint8_t rgb[3])
{
    rgb[0] = colour & 0xFF;
    rgb[1] = (colour >> 8) & 0xFF;
    rgb[2] = (colour >> 16) & 0xFF;
}

// `info` points into the bytes of `data` and does not own them. Moving a Font keeps that buffer
// where it is, but a copy's `info` would still point into the original's bytes, so the original
// would have to outlive it.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

// A file that is absent or empty leaves no data and ok stays false; draw_string then draws neither
// box nor text. The emptiness check comes first because the font library reads from the data
// pointer straight away.
Font load_font(const std::string& file)
{
    Font f;
    std::ifstream in(file, std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0)) != 0;
    return f;
}

constexpr uint32_t text_centred = 0x1;  // the host's centring flag of string elements

// A string element: its box (the declared length in the font's figure width) in its background
// colour, the text in its foreground colour, centred where its flags ask. Text in the colour of
// its own background would be unreadable, so it is drawn white.
void draw_string(Bitmap& canvas, const Font& font, const ELEMENT_STRING* s, const ElementState& state,
                 const Paint& p)
{
    if (!font.ok)
        return;
    const float scale = stbtt_ScaleForPixelHeight(&font.info, string_pixels);
    int ascent = 0, descent = 0, gap = 0, figure = 0, bearing = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    stbtt_GetCodepointHMetrics(&font.info, '0', &figure, &bearing);
    // The declared length comes from the module's data; the limits keep the box from going
    // negative or growing out of hand.
    const int length = std::clamp(s->max_string_length, 0, 256);
    const int advance = static_cast<int>(std::ceil(figure * scale));
    // The width of "0" serves as the step for every character, so text keeps to fixed columns
    // whatever the font. The 4 extra pixels are a margin of 2 on each side, which the text's
    // starting x matches.
    const int box_w = length * advance + 4;
    // The font's descent is negative below the baseline, so subtracting it adds the two parts into
    // the full height.
    const int box_h = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2;
    uint8_t fg[3], bg[3];
    colour_of(s->fg_color, fg);
    colour_of(s->bg_color, bg);
    if (s->fg_color == s->bg_color)
        fg[0] = fg[1] = fg[2] = 255;
    // The box must cover what lies under it even where the element asks for transparency, or a
    // black background would not be drawn at all.
    Paint box = p;
    box.transparent = false;
    for (int j = 0; j < box_h; ++j)
        for (int i = 0; i < box_w; ++i)
            put(canvas, s->header.position.x + i, s->header.position.y + j, bg, box);
    // The kept text may be a fixed buffer with leftovers behind its terminator, so it is cut at
    // the first null character. If there is none, the whole of it is used.
    std::string text(state.text.begin(), std::find(state.text.begin(), state.text.end(), '\0'));
    const int text_w = static_cast<int>(text.size()) * advance;
    int x = s->header.position.x + 2;
    // Text wider than the box would give a negative shift; it then starts at the left margin and
    // runs out to the right.
    if (s->draw_text_flags & text_centred)
        x += std::max(0, (box_w - 4 - text_w) / 2);
    const int baseline = s->header.position.y + 1 + static_cast<int>(std::ceil(ascent * scale));
    for (unsigned char ch : text) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // Anything outside printable ASCII is drawn as a question mark. A blank such as the space
        // may have no bitmap, which is why the loop below tests the pointer, but it still advances
        // x.
        unsigned char* glyph = stbtt_GetCodepointBitmap(&font.info, scale, scale, ch < 32 || ch > 126 ? '?' : ch,
                                                         &w, &h, &xoff, &yoff);
        for (int j = 0; glyph && j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const int a = glyph[j * w + i];
                if (a == 0)
                    continue;
                const int px = x + xoff + i, py = baseline + yoff + j;
                // put would clip too, but the pixel underneath is read first and has to lie on the
                // canvas.
                if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height)
                    continue;
                const uint8_t* under = canvas.pixel(px, py);
                uint8_t mixed[3];
                // Mixes by the glyph's coverage: 255 gives the pure text colour, and smaller
                // values let the pixel below through for smooth edges. Only the text colour is
                // dimmed here, since what lies under it was dimmed when drawn; the result goes out
                // with a plain Paint so that the level is not applied twice.
                for (int k = 0; k < 3; ++k)
                    mixed[k] = static_cast<uint8_t>((fg[k] * p.level / 256 * a + under[k] * (255 - a)) / 255);
                Paint plain;
                plain.transparent = false;
                put(canvas, px, py, mixed, plain);
            }
        stbtt_FreeBitmap(glyph, nullptr);
        x += advance;
    }
}

// The result points into m.bitmaps and is null for a bitmap that was not read; the drawing code
// takes null as nothing to draw.
const Bitmap* bitmap_of(const Module& m, ID id)
{
    auto found = m.bitmaps.find(id);
    return found == m.bitmaps.end() ? nullptr : &found->second;
}

// The extent of a gauge: the bitmaps drawn with their top left at their position (the
// background, icons, moving images' windows), and the string boxes.
void gauge_extent(const Module& m, ELEMENT_HEADER* root, int& w, int& h)
{
    w = h = 0;
    auto grow = [&](ELEMENT_HEADER* e) {
        const Bitmap* b = nullptr;
        switch (e->element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
        case ELEMENT_TYPE_ICON:
        case ELEMENT_TYPE_MOVING_IMAGE:
            b = bitmap_of(m, e->resource_id);
            break;
        default:
            break;
        }
        // An icon counts with its first image and a moving image with its window, not the larger
        // picture behind it. An element at (10, 10) with a 20 x 30 bitmap extends the gauge to at
        // least 30 x 40.
        if (b) {
            w = std::max(w, e->position.x + b->width);
            h = std::max(h, e->position.y + b->height);
        }
    };
    visit_tree(root, 0, grow);
    w = std::clamp(w, 0, max_side);
    h = std::clamp(h, 0, max_side);
}

void draw_element(Bitmap& canvas, const Module& m, ELEMENT_HEADER* e, bool night, const Font& font)
{
    // Hides this element alone: visit_tree still goes on to its children, which are drawn unless
    // they are hidden themselves.
    if (e->image_flags & IMAGE_HIDDEN)
        return;
    // Stands in for an element with no kept state, so the cases below can read its values without
    // checking.
    const ElementState none{};
    auto kept = m.element_index.find(e);
    const ElementState& s = kept == m.element_index.end() || !kept->second ? none : *kept->second;
    const Paint p = paint_of(e, night);
    const PIXPOINT at = e->position;
    switch (e->element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        if (const Bitmap* b = bitmap_of(m, e->resource_id))
            blit(canvas, *b, at.x, at.y, p);
        break;
    case ELEMENT_TYPE_ICON: {
        const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(e);
        const double v = s.value[0];
        // An index outside the images is not drawn (the host reports it as a fault).
        if (!std::isfinite(v) || v < 0.0 || v >= static_cast<double>(icon->num_icons))
            break;
        // The images of an icon have consecutive ids, and the value's fraction is dropped: 1.9
        // from 0x5A81 picks 0x5A82.
        if (const Bitmap* b = bitmap_of(m, e->resource_id + static_cast<ID>(v)))
            blit(canvas, *b, at.x, at.y, p);
        break;
    }
    case ELEMENT_TYPE_NEEDLE:
        if (const Bitmap* b = bitmap_of(m, e->resource_id))
            blit_turned(canvas, *b, at.x, at.y,
                        needle_direction(reinterpret_cast<const ELEMENT_NEEDLE*>(e), s.value[0]), p);
        break;
    case ELEMENT_TYPE_MOVING_IMAGE: {
        const auto* mi = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e);
        const Bitmap* window = bitmap_of(m, e->resource_id);
        const Bitmap* picture = bitmap_of(m, e->resource_id + 1);
        if (!window || !picture)
            break;
        // The window is a mask: the picture shows where it is not black.
        const int ox = travel(s.value[0], mi->min_x, mi->max_x, picture->width, window->width);
        const int oy = travel(s.value[1], mi->min_y, mi->max_y, picture->height, window->height);
        for (int j = 0; j < window->height; ++j)
            for (int i = 0; i < window->width; ++i) {
                const uint8_t* mask = window->pixel(i, j);
                const int u = ox + i, v = oy + j;
                // The second test matters when the picture is smaller than the window: the part it
                // cannot fill is left as it was.
                if ((mask[0] | mask[1] | mask[2]) == 0 || u >= picture->width || v >= picture->height)
                    continue;
                put(canvas, at.x + i, at.y + j, picture->pixel(u, v), p);
            }
        break;
    }
    case ELEMENT_TYPE_SLIDER: {
        const auto* sl = reinterpret_cast<const ELEMENT_SLIDER*>(e);
        // Position plus scaled value gives the slider's centre, so half the bitmap is taken off to
        // find the top left corner blit wants.
        if (const Bitmap* b = bitmap_of(m, e->resource_id))
            blit(canvas, *b, at.x + pixels(s.value[0], sl->scale_x) - b->width / 2,
                 at.y + pixels(s.value[1], sl->scale_y) - b->height / 2, p);
        break;
    }
    case ELEMENT_TYPE_SPRITE: {
        const auto* sp = reinterpret_cast<const ELEMENT_SPRITE*>(e);
        // The third value is the rotation in degrees once scaled. It is reduced to within one turn
        // before the conversion to radians, which leaves the direction unchanged.
        const double degrees = s.value[2] * sp->scale_0;
        if (const Bitmap* b = bitmap_of(m, e->resource_id))
            blit_turned(canvas, *b, at.x + pixels(s.value[0], sp->scale_x),
                        at.y + pixels(s.value[1], sp->scale_y),
                        radians_of(std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0), p);
        break;
    }
    case ELEMENT_TYPE_STRING:
        draw_string(canvas, font, reinterpret_cast<const ELEMENT_STRING*>(e), s, p);
        break;
    }
}

}  // namespace

// Unpacks a device-independent bitmap, header first and without a file header, into top-down RGB
// rows. All checks come before the first write to `out`, so on failure `out` is untouched and
// `why` holds the reason, worded to follow "its bitmap is".
bool decode_dib(const std::vector<uint8_t>& dib, Bitmap& out, std::string& why)
{
    if (dib.size() < 40) {
        why = "too short for a bitmap header";
        return false;
    }
    const uint32_t header = read_u32(&dib[0]);
    const int32_t width = static_cast<int32_t>(read_u32(&dib[4]));
    const int32_t height = static_cast<int32_t>(read_u32(&dib[8]));
    const uint16_t bits = read_u16(&dib[14]);
    const uint32_t compression = read_u32(&dib[16]);
    // The header's own size tells where the pixels begin. Holding it to the data's size here also
    // keeps the subtraction in the row check from wrapping below zero.
    if (header < 40 || header > dib.size()) {
        why = "no bitmap info header";
        return false;
    }
    if (bits != 24 || compression != 0) {
        why = "not a 24-bit uncompressed bitmap (" + std::to_string(bits) + " bits, compression " +
              std::to_string(compression) + ")";
        return false;
    }
    // A negative height is legal and marks rows stored top first. Limiting it on both sides before
    // the sign is dropped means that negating it cannot overflow.
    if (width <= 0 || width > max_side || height == 0 || height < -max_side || height > max_side) {
        why = "size " + std::to_string(width) + " x " + std::to_string(height) + " out of range";
        return false;
    }
    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes and is stored in 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    if (dib.size() - header < stride * rows) {
        why = "pixel rows cut short";
        return false;
    }
    out.width = width;
    out.height = rows;
    out.rgb.assign(static_cast<size_t>(width) * rows * 3, 0);
    for (int y = 0; y < rows; ++y) {
        // Positive heights are stored bottom row first.
        const uint8_t* row = &dib[header + stride * (height > 0 ? rows - 1 - y : y)];
        for (int x = 0; x < width; ++x) {
            uint8_t* d = out.pixel(x, y);
            // The stored order is blue, green, red, so the outer two bytes change places.
            d[0] = row[x * 3 + 2];
            d[1] = row[x * 3 + 1];
            d[2] = row[x * 3 + 0];
        }
    }
    return true;
}

// Has to agree with what draw_element looks up: an icon's run of images, a moving image's window
// and the picture one id above it, and a single bitmap for the rest. Strings use a font and need
// none. The limit of 256 bounds the list when the icon count in the module's data is implausible.
std::vector<ID> element_bitmap_ids(const ELEMENT_HEADER* e)
{
    switch (e->element_type) {
    case ELEMENT_TYPE_ICON: {
        const uint32_t n = std::min<uint32_t>(reinterpret_cast<const ELEMENT_ICON*>(e)->num_icons, 256);
        std::vector<ID> ids;
        for (uint32_t i = 0; i < n; ++i)
            ids.push_back(e->resource_id + i);
        return ids;
    }
    case ELEMENT_TYPE_MOVING_IMAGE: return {e->resource_id, e->resource_id + 1};
    case ELEMENT_TYPE_STRING: return {};
    default: return {e->resource_id};
    }
}

std::vector<ID> module_bitmap_ids(const Module& m)
{
    std::vector<ID> ids;
    for (const Gauge& g : m.gauges) {
        if (!g.header->elements_list)
            continue;
        auto collect = [&](ELEMENT_HEADER* e) {
            for (ID id : element_bitmap_ids(e))
                ids.push_back(id);
        };
        visit_tree(g.header->elements_list[0], 0, collect);
    }
    // Elements may share bitmaps, as the drums of one gauge do; unique drops only neighbouring
    // duplicates, so the ids are sorted first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Fills m.bitmaps and returns one message for each bitmap an element lacks; an empty list means
// that every one was found and decoded. Failures do not stop the walk, so a single run reports
// them all.
std::vector<std::string> read_module_art(Module& m, const std::string& art_dir)
{
    std::vector<std::string> failures;
    std::map<ID, std::string> unreadable;  // id -> why, each reported once per element
    for (const Gauge& g : m.gauges) {
        if (!g.header->elements_list)
            continue;
        auto check = [&](ELEMENT_HEADER* e) {
            const std::vector<ID> ids = element_bitmap_ids(e);
            for (size_t i = 0; i < ids.size(); ++i) {
                const ID id = ids[i];
                std::string why;
                // Each id is read and decoded at most once, whether that succeeds or fails. Later
                // elements that share a bad bitmap still get a message of their own from the
                // reason kept in `unreadable`.
                if (!m.bitmaps.count(id) && !unreadable.count(id)) {
                    std::vector<uint8_t> dib;
                    Bitmap b;
                    if (!m.library->bitmap(id, art_dir, dib))
                        unreadable[id] = "the module holds no bitmap";
                    else if (!decode_dib(dib, b, why))
                        unreadable[id] = "its bitmap is " + why;
                    else
                        m.bitmaps.emplace(id, std::move(b));
                }
                auto bad = unreadable.find(id);
                if (bad == unreadable.end())
                    continue;
                std::ostringstream out;
                out << type_name(e->element_type) << " " << element_name(m, e);
                if (e->element_type == ELEMENT_TYPE_ICON)
                    out << " (" << ids.size() << " images from " << id_text(e->resource_id)
                        << ") lacks image " << i << ", bitmap " << id_text(id);
                else if (e->element_type == ELEMENT_TYPE_MOVING_IMAGE && i == 1)
                    out << " lacks the picture behind its window, bitmap " << id_text(id);
                else
                    out << " lacks its bitmap " << id_text(id);
                out << ": " << bad->second;
                failures.push_back(out.str());
            }
        };
        visit_tree(g.header->elements_list[0], 0, check);
    }
    return failures;
}

// Works in two passes, because the canvas can only be sized once every gauge has been measured.
// Widths of 100 and 60 put the gauges at x = 0 and 108 on a canvas 168 wide.
Bitmap compose_picture(const Module& m, bool night, const std::string& font_file)
{
    struct Placed {
        ELEMENT_HEADER* root;
        int x, w, h;
    };
    std::vector<Placed> placed;
    int width = 0, height = 0;
    for (const Gauge& g : m.gauges) {
        // A gauge without a root element takes no place, and no gap is added for it.
        if (!g.header->elements_list || !g.header->elements_list[0])
            continue;
        int w = 0, h = 0;
        gauge_extent(m, g.header->elements_list[0], w, h);
        if (!placed.empty())
            width += gauge_gap;
        placed.push_back({g.header->elements_list[0], width, w, h});
        width += w;
        height = std::max(height, h);
    }
    Bitmap canvas;
    // At least one pixel each way, so that a module with nothing to draw still yields a picture
    // that can be encoded. Gauges reaching past the upper limit are cut off by put.
    canvas.width = std::clamp(width, 1, max_side);
    canvas.height = std::clamp(height, 1, max_side);
    canvas.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 0);
    const Font font = load_font(font_file);
    for (const Placed& gauge : placed) {
        // Each gauge on a canvas of its own, so that nothing of it spills onto its neighbour.
        Bitmap own;
        own.width = std::max(gauge.w, 1);
        own.height = std::max(gauge.h, 1);
        own.rgb.assign(static_cast<size_t>(own.width) * own.height * 3, 0);
        auto draw = [&](ELEMENT_HEADER* e) { draw_element(own, m, e, night, font); };
        visit_tree(gauge.root, 0, draw);
        // The gauge is already dimmed and complete, so it is copied at full level with its black
        // pixels included.
        Paint plain;
        blit(canvas, own, gauge.x, 0, plain);
    }
    return canvas;
}

// Only a value of exactly 1 counts as night; any other, NaN included, is day.
bool night_lighting(double panel_lights) { return panel_lights == 1.0; }

std::string string_font_file() { return COCKPIT_STRING_FONT; }

bool write_png(const Bitmap& picture, const std::string& path, uint64_t& checksum, std::string& why)
{
    std::vector<uint8_t> bytes;
    // The encoder may hand over its output in several pieces, so each is appended. The lambda
    // captures nothing, as it must to serve as a plain C callback, and reaches the buffer through
    // `context`.
    auto collect = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(collect, &bytes, picture.width, picture.height, 3, picture.rgb.data(),
                                picture.width * 3)) {
        why = "the picture could not be encoded";
        return false;
    }
    // 64-bit FNV-1a over the encoded PNG bytes, not the raw pixels, so a change in the encoder's
    // settings changes it too. It is set before the file is written and therefore holds even when
    // writing fails.
    checksum = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes)
        checksum = (checksum ^ b) * 0x100000001b3ull;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test after it also catches a disk that filled
    // up at the end.
    out.close();
    if (!out) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace panelhost
