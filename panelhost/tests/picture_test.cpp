// The pictures the host draws of a gauge, read back by their pixels: the probe gauge's art
// (common/tests/probe_gauge.art) is plain fills where these tests look, so every colour is known.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "host/host_ids.h"
#include "host_fixture.h"
#include "panelhost/art.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace panelhost::testing {
namespace {

using Rgb = std::array<int, 3>;

// The colours of the description's plain fills (tools/art/draw_art.py).
constexpr Rgb grey{150, 150, 150};
constexpr Rgb blue{70, 140, 255};
constexpr Rgb green{40, 220, 70};
constexpr Rgb red{230, 40, 30};
constexpr Rgb magenta{230, 70, 220};

struct Rect {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where the probe gauge's elements lie (common/tests/probe_gauge.cpp).
constexpr Rect flag_light{40, 10, 16, 8};
constexpr Rect hidden_light{60, 10, 16, 8};

Rgb at(const Bitmap& b, int x, int y)
{
    const uint8_t* p = b.pixel(x, y);
    return {p[0], p[1], p[2]};
}

class PictureTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        load({"probe_gauge"});
    }

    // One update with the tick at a set value, so that the tick needle stands still between
    // pictures; the panel lights (which the FLAG switch turns on) are put back unless `night`.
    Bitmap picture_after_update(bool night = false)
    {
        host_->set_token(TOKEN_TICK, 89.0);
        host_->update(1);
        host_->set_token(TOKEN_PANEL_LIGHTS, night ? 1.0 : 0.0);
        return compose_picture(*host_->module("probe_gauge"),
                               night_lighting(host_->token(TOKEN_PANEL_LIGHTS).n), string_font_file());
    }

    void click(const std::string& label)
    {
        std::string error;
        ASSERT_TRUE(host_->click("probe_gauge", label, MOUSE_LEFT_CLICK, false, error)) << error;
    }

    void set_count(int32_t value) { *host_->named_variable("probe_count") = value; }
};

TEST_F(PictureTest, TheGaugeIsTheSizeOfItsBackground)
{
    const Bitmap b = picture_after_update();
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 100);
    EXPECT_EQ(at(b, 2, 98), grey);
}

TEST_F(PictureTest, AnIconShowsTheFrameOfItsIndex)
{
    EXPECT_EQ(at(picture_after_update(), 48, 14), blue);  // frame 0: FLAG off
    click("FLAG switch upper");
    EXPECT_EQ(at(picture_after_update(), 48, 14), green);  // frame 1
}

TEST_F(PictureTest, AHiddenElementIsLeftOut)
{
    EXPECT_EQ(at(picture_after_update(), 68, 14), grey);  // hidden while FLAG is off
    click("FLAG switch upper");
    EXPECT_EQ(at(picture_after_update(), 68, 14), red);
}

// The mirror needle turns about its pivot (70, 90) to probe_count degrees clockwise from twelve
// o'clock; its tip is 8 pixels out.
TEST_F(PictureTest, ANeedleTipLiesWhereItsValuePointsIt)
{
    set_count(90);
    Bitmap b = picture_after_update();
    EXPECT_EQ(at(b, 78, 90), magenta);
    EXPECT_EQ(at(b, 70, 98), grey);
    set_count(180);
    b = picture_after_update();
    EXPECT_EQ(at(b, 78, 90), grey);
    EXPECT_EQ(at(b, 70, 98), magenta);
}

TEST_F(PictureTest, TwoStatesDifferExactlyWhereElementsChanged)
{
    const Bitmap before = picture_after_update();
    click("FLAG switch upper");
    const Bitmap after = picture_after_update();
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    int in_flag = 0, in_hidden = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            if (at(before, x, y) == at(after, x, y))
                continue;
            EXPECT_TRUE(flag_light.holds(x, y) || hidden_light.holds(x, y))
                << "pixel (" << x << ", " << y << ") changed outside the two lights";
            in_flag += flag_light.holds(x, y);
            in_hidden += hidden_light.holds(x, y);
        }
    EXPECT_EQ(in_flag, flag_light.w * flag_light.h);
    EXPECT_EQ(in_hidden, hidden_light.w * hidden_light.h);
}

TEST_F(PictureTest, NightLightingDarkensWhatIsNotLit)
{
    const Rgb day = at(picture_after_update(), 2, 98);
    const Rgb night = at(picture_after_update(true), 2, 98);
    EXPECT_EQ(day, grey);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(night[i], day[i] / 2);
}

// The file holds the picture's own pixels, read back by a PNG reader.
TEST_F(PictureTest, ThePngHoldsThePicture)
{
    const Bitmap b = picture_after_update();
    uint64_t checksum = 0, again = 0;
    std::string why;
    ASSERT_TRUE(write_png(b, "probe.png", checksum, why)) << why;
    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load("probe.png", &w, &h, &channels, 3);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, b.width);
    EXPECT_EQ(h, b.height);
    EXPECT_TRUE(std::equal(b.rgb.begin(), b.rgb.end(), read));
    stbi_image_free(read);
    ASSERT_TRUE(write_png(b, "again.png", again, why)) << why;
    EXPECT_EQ(checksum, again);
    EXPECT_FALSE(write_png(b, "no_such_folder/probe.png", checksum, why));
}

// ----- The bitmaps a module holds -------------------------------------------------------------

// A bitmap info header and rows: width, height (negative: top row first), bits, compression.
std::vector<uint8_t> dib(int32_t width, int32_t height, uint16_t bits = 24, uint32_t compression = 0,
                         size_t rows_bytes = SIZE_MAX)
{
    std::vector<uint8_t> d(40, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    d[12] = 1;
    d[14] = static_cast<uint8_t>(bits);
    put32(16, compression);
    const size_t stride = (static_cast<size_t>(width > 0 ? width : 0) * 3 + 3) / 4 * 4;
    const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
    d.resize(40 + std::min(rows_bytes, stride * rows), 0);
    return d;
}

TEST(Bitmaps, OnlyWholeTwentyFourBitUncompressedBitmapsAreRead)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    const Case cases[] = {
        {"a 3 x 2 bitmap, bottom row first", dib(3, 2), true},
        {"top row first", dib(3, -2), true},
        {"too short for its header", std::vector<uint8_t>(20, 0), false},
        {"8 bits a pixel", dib(3, 2, 8), false},
        {"run-length compressed", dib(3, 2, 24, 1), false},
        {"no width", dib(0, 2), false},
        {"wider than any gauge", dib(5000, 2), false},
        {"no height", dib(3, 0), false},
        {"rows cut short", dib(3, 2, 24, 0, 13), false},
    };
    for (const Case& c : cases) {
        Bitmap b;
        std::string why;
        EXPECT_EQ(decode_dib(c.bytes, b, why), c.ok) << c.what << ": " << why;
        EXPECT_EQ(why.empty(), c.ok) << c.what;
    }
}

TEST(Bitmaps, RowsAreReadInTheirOrderAndColoursFromBlueGreenRed)
{
    // 1 x 2, bottom row first: the bottom pixel blue, the top one red (stored as B, G, R).
    std::vector<uint8_t> d = dib(1, 2);
    d[40] = 255;           // row 0 (the bottom): blue
    d[44 + 2] = 255;       // row 1 (the top): red
    Bitmap b;
    std::string why;
    ASSERT_TRUE(decode_dib(d, b, why)) << why;
    EXPECT_EQ(at(b, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(b, 0, 1), (Rgb{0, 0, 255}));
}

TEST(Bitmaps, AnIconNeedsItsImagesInConsecutiveIdsAndAMovingImageItsWindowAndPicture)
{
    ELEMENT_ICON icon{};
    icon.header.element_type = ELEMENT_TYPE_ICON;
    icon.header.resource_id = 0x2100;
    icon.num_icons = 3;
    EXPECT_EQ(element_bitmap_ids(&icon.header), (std::vector<ID>{0x2100, 0x2101, 0x2102}));
    ELEMENT_MOVING_IMAGE drum{};
    drum.header.element_type = ELEMENT_TYPE_MOVING_IMAGE;
    drum.header.resource_id = 0x1400;
    EXPECT_EQ(element_bitmap_ids(&drum.header), (std::vector<ID>{0x1400, 0x1401}));
    ELEMENT_STRING text{};
    text.header.element_type = ELEMENT_TYPE_STRING;
    EXPECT_TRUE(element_bitmap_ids(&text.header).empty());
    ELEMENT_NEEDLE needle{};
    needle.header.element_type = ELEMENT_TYPE_NEEDLE;
    needle.header.resource_id = 0x1800;
    EXPECT_EQ(element_bitmap_ids(&needle.header), (std::vector<ID>{0x1800}));
}

}  // namespace
}  // namespace panelhost::testing
