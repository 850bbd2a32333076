// The bounded text writer against a buffer with guard bytes on both sides, as the host gives a
// string element its declared length plus one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text.h"

namespace {

constexpr char GUARD = '#';

struct TextCase {
    const char* what;
    int32_t declared_length;
    const char* text;
    const char* kept;
};

const TextCase text_cases[] = {
    {"fits", 5, "88.5", "88.5"},
    {"exactly fills", 4, "88.5", "88.5"},
    {"too long", 4, "102.5", "102."},
    {"zero length", 0, "88.5", ""},
    {"empty text", 3, "", ""},
};

TEST(WriteBounded, NeverPastTheBufferAndAlwaysEnded)
{
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(c.what);
        char memory[32];
        std::memset(memory, GUARD, sizeof memory);
        char* buffer = memory + 8;  // guard bytes before and after the host's buffer
        const int32_t kept = write_bounded(buffer, c.declared_length, "%s", c.text);
        EXPECT_STREQ(buffer, c.kept);
        EXPECT_EQ(kept, (int32_t)std::strlen(c.kept));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(memory[i], GUARD) << "before, byte " << i;
        for (size_t i = 8 + (size_t)c.declared_length + 1; i < sizeof memory; ++i)
            EXPECT_EQ(memory[i], GUARD) << "after, byte " << i;
    }
}

TEST(WriteBounded, NoBufferNothingWritten)
{
    EXPECT_EQ(write_bounded(nullptr, 10, "%d", 5), 0);
    clear_bounded(nullptr, 10);
    char byte = GUARD;
    EXPECT_EQ(write_bounded(&byte, -1, "%d", 5), 0);  // a negative length gives no buffer
    clear_bounded(&byte, -1);
    EXPECT_EQ(byte, GUARD);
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

}  // namespace
