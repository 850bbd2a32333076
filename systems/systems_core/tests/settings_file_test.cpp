// The settings file's text: scanning the four tokens into their buffers, converting them, and
// formatting the values written back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings_file.h"

namespace {

settings_tokens tokens_at_load() { return {{"001000", "001000", "001000", "003012"}}; }

struct ScanCase {
    const char* what;
    std::string text;
    int tokens_read;
    int32_t values[SETTINGS_VALUES];
};

const ScanCase scan_cases[] = {
    {"empty file keeps the buffers of load", "", 0, {1000, 1000, 1000, 3012}},
    {"four lines", "1500\n800\n1000\n2000\n", 4, {1500, 800, 1000, 2000}},
    {"written form, right-aligned", "   1500\n    800\n   1000\n   2000\n", 4, {1500, 800, 1000, 2000}},
    {"any whitespace separates, CR LF included", " 1500 \t800\r\n\n1000\v2000", 4, {1500, 800, 1000, 2000}},
    {"two tokens only", "1500\n800\n", 2, {1500, 800, 1000, 3012}},
    {"fractions truncate toward zero", "1000.9 -0.9 -12.5 99.999", 4, {1000, 0, -12, 99}},
    {"a long token keeps seven characters and the next stays next",
     "12345678901\n800\n1000\n2000\n", 4, {1234567, 800, 1000, 2000}},
    {"a long fraction", "1000.0000001 800 1000 2000", 4, {1000, 800, 1000, 2000}},
    {"no number reads 0", "blue green 12abc 0x10", 4, {0, 0, 12, 16}},
    {"not finite reads 0", "nan -inf inf NAN(1)", 4, {0, 0, 0, 0}},
    {"beyond 32 bits reads 0", "1e99 -1e99 3e9 -3e9", 4, {0, 0, 0, 0}},
    {"the ends of 32 bits", "-2e9 2e9 1e9 -1e9", 4, {-2000000000, 2000000000, 1000000000, -1000000000}},
    {"a fifth token is not read", "1 2 3 4 5", 4, {1, 2, 3, 4}},
    {"a NUL ends the number, not the token", std::string("1\0" "9 2 3 4", 9), 4, {1, 2, 3, 4}},
};

TEST(SettingsFile, ScansAndConvertsTokens)
{
    for (const ScanCase& c : scan_cases) {
        SCOPED_TRACE(c.what);
        settings_tokens tokens = tokens_at_load();
        EXPECT_EQ(settings_scan(c.text.data(), c.text.size(), &tokens), c.tokens_read);
        for (int i = 0; i < SETTINGS_VALUES; ++i) {
            EXPECT_LE(std::strlen(tokens.text[i]), (size_t)SETTINGS_TOKEN_CHARS);
            EXPECT_EQ(settings_token_value(tokens.text[i]), c.values[i]) << "value " << i;
        }
    }
}

TEST(SettingsFile, ScanStopsAtTheGivenLength)
{
    const char text[] = "1500 800 1000 2000";
    settings_tokens tokens = tokens_at_load();
    EXPECT_EQ(settings_scan(text, 6, &tokens), 2);  // "1500 8"
    EXPECT_STREQ(tokens.text[0], "1500");
    EXPECT_STREQ(tokens.text[1], "8");
    EXPECT_STREQ(tokens.text[2], "001000");
}

TEST(SettingsFile, LaterReadsKeepBuffersOfMissingTokens)
{
    settings_tokens tokens = tokens_at_load();
    const std::string first = "11 22 33 44", second = "55";
    settings_scan(first.data(), first.size(), &tokens);
    settings_scan(second.data(), second.size(), &tokens);
    EXPECT_STREQ(tokens.text[0], "55");
    EXPECT_STREQ(tokens.text[1], "22");
    EXPECT_STREQ(tokens.text[3], "44");
}

TEST(SettingsFile, FormatsSevenWideWithoutDecimals)
{
    char out[256];
    const float values[SETTINGS_VALUES] = {1500.0f, 800.0f, 1000.0f, 2000.0f};
    const size_t n = settings_format(values, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "   1500\n    800\n   1000\n   2000\n");

    const float odd[SETTINGS_VALUES] = {-5.0f, 0.0f, 12345678.0f, 3.0f};
    EXPECT_EQ(std::string(out, settings_format(odd, out, sizeof out)),
              "     -5\n      0\n12345678\n      3\n");
}

TEST(SettingsFile, FormatRefusesATooSmallBuffer)
{
    char out[20];
    const float values[SETTINGS_VALUES] = {1500.0f, 800.0f, 1000.0f, 2000.0f};
    EXPECT_EQ(settings_format(values, out, sizeof out), 0u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The fuzz entry on inputs made from the file's own alphabet, from a fixed seed.
TEST(SettingsFile, FuzzEntryOnGeneratedTexts)
{
    static const char alphabet[] = "0123456789.-+eEnaifNAIFx \t\r\n\v\f\0z";
    uint32_t seed = 20261226;
    for (int run = 0; run < 20000; ++run) {
        std::string text;
        seed = seed * 1664525u + 1013904223u;
        const size_t length = (seed >> 8) % 64;
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
    }
}

}  // namespace
