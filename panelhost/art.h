// The gauges' bitmaps as the host reads them from a module, and the picture of a gauge drawn
// from them as the host would draw it: the static background, icons at their image, needles
// turned through their calibration points about their pivot, moving images, sliders and
// sprites at their offsets, strings in the DejaVu font, hidden elements left out, and under
// night lighting the lit elements bright and the rest darkened.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../host/panel.h"

namespace panelhost {

struct Module;

// A decoded bitmap: rows top-down, three bytes (red, green, blue) a pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    uint8_t* pixel(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    const uint8_t* pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A 24-bit uncompressed device-independent bitmap (an info header, then its rows) as a module
// resource holds it; false with the reason for anything else.
bool decode_dib(const std::vector<uint8_t>& dib, Bitmap& out, std::string& why);

// The bitmap ids an element draws from: an icon of N images uses N consecutive ids from its
// own; a moving image its window at its own id and the picture moving behind it at the next;
// strings none.
std::vector<ID> element_bitmap_ids(const ELEMENT_HEADER* e);

// Every bitmap id the module's elements name, in increasing order, each once.
std::vector<ID> module_bitmap_ids(const Module& m);

// Reads every bitmap the module's elements name into m.bitmaps. Each id that the module does
// not hold, or holds as something else than a 24-bit bitmap, is one failure naming the element's
// label and the id (the caller names the module).
std::vector<std::string> read_module_art(Module& m, const std::string& art_dir);

// The module's gauges as the host draws them now, side by side; night: the panel lights are on.
Bitmap compose_picture(const Module& m, bool night, const std::string& font_file);

// Writes the picture as a PNG; false with the reason when it can't. `checksum` is the FNV-1a
// hash of the file's bytes, which both lanes must write alike.
bool write_png(const Bitmap& picture, const std::string& path, uint64_t& checksum, std::string& why);

// Night lighting: the host's panel lights are on.
bool night_lighting(double panel_lights);

// The font string elements are drawn in (the build's DejaVu file).
std::string string_font_file();

}  // namespace panelhost
