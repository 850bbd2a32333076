// The bounded text writer against a buffer with guard bytes on both sides, as the host gives a
// string element its declared length plus one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/elements.h"
#include "common/text.h"

namespace {

constexpr char GUARD = '#';

struct TextCase {
    const char* what;
    bool buffer;              // the host gave a buffer
    int32_t declared_length;  // the element's; the buffer holds one byte more
    const char* text;
    const char* kept;         // null: nothing may be written at all
};

const TextCase text_cases[] = {
    {"fits", true, 5, "88.5", "88.5"},
    {"exactly fills", true, 4, "88.5", "88.5"},
    {"too long", true, 4, "102.5", "102."},
    {"zero length", true, 0, "88.5", ""},
    {"empty text", true, 3, "", ""},
    {"null buffer", false, 5, "88.5", nullptr},
    {"negative length", true, -1, "88.5", nullptr},
};

TEST(WriteBounded, NeverPastTheBufferAndAlwaysEnded)
{
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(c.what);
        char memory[32];
        std::memset(memory, GUARD, sizeof memory);
        char* buffer = memory + 8;  // guard bytes before and after the host's buffer
        const int32_t kept = write_bounded(c.buffer ? buffer : nullptr, c.declared_length, "%s", c.text);
        const size_t written = c.kept ? (size_t)c.declared_length + 1 : 0;  // bytes it may use
        if (c.kept) {
            EXPECT_STREQ(buffer, c.kept);
            EXPECT_EQ(kept, (int32_t)std::strlen(c.kept));
        } else {
            EXPECT_EQ(kept, 0);
        }
        for (size_t i = 0; i < sizeof memory; ++i) {
            if (i < 8 || i >= 8 + written) {
                EXPECT_EQ(memory[i], GUARD) << "byte " << i << " outside the buffer";
            }
        }
    }
}

TEST(ClearBounded, NothingWithoutABuffer)
{
    clear_bounded(nullptr, 10);  // no crash
    char byte = GUARD;
    clear_bounded(&byte, -1);
    EXPECT_EQ(byte, GUARD);
    clear_bounded(&byte, 0);
    EXPECT_EQ(byte, '\0');
}

TEST(WriteBounded, FormatsAsPrintfWithinTheBounds)
{
    char buffer[6];
    EXPECT_EQ(write_bounded(buffer, 5, "%02.0f", 7.0), 2);
    EXPECT_STREQ(buffer, "07");
    EXPECT_EQ(write_bounded(buffer, 5, "%.1f", -999.9), 5);  // cut at the declared length
    EXPECT_STREQ(buffer, "-999.");
}

TEST(ClearElementText, EndsTheTextAtItsStart)
{
    char buffer[4] = {'a', 'b', 'c', '\0'};
    ELEMENT_STRING element{};
    element.string = buffer;
    element.max_string_length = 3;
    clear_element_text(&element);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(buffer[1], 'b');  // nothing else touched
}

// A styled readout takes the look and keeps what the constructor gave: its bound, callback and
// place in the tree.
double PANEL_CALL no_value(ELEMENT_HEADER*) { return 0.0; }

TEST(StyledReadout, TakesTheLookAndKeepsTheRest)
{
    ELEMENT_HEADER* children[] = {nullptr};
    const ELEMENT_STRING readout =
        styled(string_element({4, 5}, 3, no_value, children), {"Quartz", 100, 0x004080FF, 0x000000, 0x25});
    // The records are packed as the host lays them out: fields are read by value.
    EXPECT_TRUE(std::string(readout.font_name) == "Quartz");
    EXPECT_TRUE(readout.font_weight == 100);
    EXPECT_TRUE(readout.fg_color == 0x004080FFu);
    EXPECT_TRUE(readout.bg_color == 0u);
    EXPECT_TRUE(readout.draw_text_flags == 0x25u);
    EXPECT_TRUE(readout.max_string_length == 3);
    EXPECT_TRUE(readout.update_cb == no_value);
    EXPECT_TRUE(readout.header.next_element == children);
    EXPECT_TRUE(readout.header.position.x == 4);
}

}  // namespace
