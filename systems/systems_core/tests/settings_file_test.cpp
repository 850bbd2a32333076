// The settings file's text: scanning the four tokens into their buffers, converting them, and
// formatting the values written back; reading it from the file as a stream, and what is there
// but can't be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "panelhost/platform.h"
#include "settings_file.h"

namespace {

// Returned by value, so a test starts from buffers that no other test has written. The leading
// zeros do not make the text octal: "003012" converts to 3012.
settings_tokens tokens_at_load() { return {{"001000", "001000", "001000", "003012"}}; }

struct ScanCase {
    const char* what;
    std::string text;
    int tokens_read;
    // The numbers expected after conversion, also for tokens that the text lacks: with only 1500
    // and 800 given, the last two come from the buffers of load, 1000 and 3012.
    int32_t values[SETTINGS_VALUES];
};

// Characters are cut before conversion, so 1000.0000001 becomes "1000.00" and reads 1000. A number
// outside 32 bits gives 0, not the nearest end: 3e9 exceeds 2147483647, while 2e9 still fits. The
// text with a NUL is built with its length of 9, since a string made from the bare literal would
// stop at the NUL.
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
    // The end of the text ends a token as whitespace does, so the cut "8" counts as the second
    // one.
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
    // A new scan begins again at the first buffer: 55 replaces 11, while 22, 33 and 44 stay from
    // the first scan and do not go back to the texts of load.
    settings_scan(second.data(), second.size(), &tokens);
    EXPECT_STREQ(tokens.text[0], "55");
    EXPECT_STREQ(tokens.text[1], "22");
    EXPECT_STREQ(tokens.text[3], "44");
}

// A text fed in two parts, split anywhere (inside a token too), fills the buffers exactly as
// the whole text does.
TEST(SettingsFile, ScanFedInPartsMatchesTheWholeScan)
{
    const std::string texts[] = {
        "1500\n800\n1000\n2000\n",
        "   1500\n    800\n   1000\n   2000\n",
        "12345678901\n800\n1000\n2000\n",
        "  1 22 333 4444 55555",
        "1500\n80",
    };
    for (const std::string& text : texts) {
        settings_tokens whole = tokens_at_load();
        const int count = settings_scan(text.data(), text.size(), &whole);
        // Both ends are included, so either part may be empty: the seven characters of the last
        // text give eight splits.
        for (size_t split = 0; split <= text.size(); ++split) {
            SCOPED_TRACE(text + " split at " + std::to_string(split));
            settings_tokens parts = tokens_at_load();
            settings_scan_state scan;
            settings_scan_begin(&scan);
            // True means that the fourth token has ended, and the rest is then not fed. When the
            // first part ends inside a token, the scan state has to carry the place within its
            // buffer over to the second call.
            if (!settings_scan_more(&scan, text.data(), split, &parts))
                settings_scan_more(&scan, text.data() + split, text.size() - split, &parts);
            EXPECT_EQ(settings_scan_count(&scan), count);
            for (int i = 0; i < SETTINGS_VALUES; ++i)
                EXPECT_STREQ(parts.text[i], whole.text[i]) << "buffer " << i;
        }
    }
}

TEST(SettingsFile, ScanReportsFourWholeTokensOnlyAfterTheFourthEnds)
{
    settings_tokens tokens = tokens_at_load();
    settings_scan_state scan;
    settings_scan_begin(&scan);
    EXPECT_FALSE(settings_scan_more(&scan, "1 2 3 4", 7, &tokens));  // the 4 may go on
    // The 5 joins the 4 of the call before to make 45, the space ends the fourth token, and the 9
    // is stored nowhere.
    EXPECT_TRUE(settings_scan_more(&scan, "5 9", 3, &tokens));
    EXPECT_STREQ(tokens.text[3], "45");
}

TEST(SettingsFile, FormatsSevenWideWithoutDecimals)
{
    char out[256];
    const float values[SETTINGS_VALUES] = {1500.0f, 800.0f, 1000.0f, 2000.0f};
    const size_t n = settings_format(values, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "   1500\n    800\n   1000\n   2000\n");

    // Seven is the least width, not a limit: 12345678 takes eight places and is not cut. A float
    // holds it exactly, being below 16777216.
    const float odd[SETTINGS_VALUES] = {-5.0f, 0.0f, 12345678.0f, 3.0f};
    EXPECT_EQ(std::string(out, settings_format(odd, out, sizeof out)),
              "     -5\n      0\n12345678\n      3\n");
}

TEST(SettingsFile, FormatRefusesATooSmallBuffer)
{
    // The four lines need 4 * 8 = 32 characters, so 20 would hold two and a half. The result must
    // be 0 and not a partial length, or a caller could take a cut text for a whole one.
    char out[20];
    const float values[SETTINGS_VALUES] = {1500.0f, 800.0f, 1000.0f, 2000.0f};
    EXPECT_EQ(settings_format(values, out, sizeof out), 0u);
}

// ----- Reading the file ------------------------------------------------------------------------

namespace fs = std::filesystem;

class SettingsFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = panelhost::make_temp_dir("settings-file-test");
        ASSERT_FALSE(dir_.empty());
        path_ = dir_ + "/" SETTINGS_FILE_NAME;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void store(const std::string& text) const
    {
        // The stream is a temporary, flushed and closed at the end of this statement, before a
        // read opens the file.
        std::ofstream(path_, std::ios::binary) << text;
    }
    settings_read_result read() { return settings_read_file(path_.c_str(), &tokens_, values_); }

    std::string dir_, path_;
    settings_tokens tokens_ = tokens_at_load();
    // The 60 differs from the 3012 in the fourth buffer, which tells two outcomes apart: 60 after
    // a read means that the values were not written, 3012 that they were converted from the
    // buffers.
    int32_t values_[SETTINGS_VALUES] = {1000, 1000, 1000, 60};
};

// The list may hold at most SETTINGS_VALUES numbers, as the index is not checked; a shorter list
// leaves the remaining values uncompared.
void expect_values(const int32_t (&values)[SETTINGS_VALUES], std::initializer_list<int32_t> want)
{
    int i = 0;
    for (int32_t v : want)
        EXPECT_EQ(values[i++], v) << "value " << i - 1;
}

TEST_F(SettingsFileOnDisk, AbsentLeavesBuffersAndValues)
{
    EXPECT_EQ(read(), SETTINGS_ABSENT);
    expect_values(values_, {1000, 1000, 1000, 60});
    EXPECT_STREQ(tokens_.text[3], "003012");
}

TEST_F(SettingsFileOnDisk, ReadsTokensOfAnyLengthAndAnyPlace)
{
    // The first token longer than any part read; then values far beyond the first parts.
    store("1500" + std::string(4996, '#') + "\n800\n" + std::string(70000, ' ') + "1200\n2000\n");
    EXPECT_EQ(read(), SETTINGS_READ);
    expect_values(values_, {1500, 800, 1200, 2000});
    EXPECT_STREQ(tokens_.text[0], "1500###");
}

TEST_F(SettingsFileOnDisk, CutShortKeepsTheBuffersOfMissingTokens)
{
    store("1500\n80");
    EXPECT_EQ(read(), SETTINGS_READ);
    expect_values(values_, {1500, 80, 1000, 3012});
}

// Not a regular file: nothing is read, nothing waits, and buffers and values stay as they were.
TEST_F(SettingsFileOnDisk, AFolderOrAPipeIsThereButUnreadable)
{
    fs::create_directory(path_);
    EXPECT_EQ(read(), SETTINGS_UNREADABLE);
    fs::remove(path_);
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test. The folder has to go first, since mkfifo fails on a name in use.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(read(), SETTINGS_UNREADABLE);
    expect_values(values_, {1000, 1000, 1000, 60});
    EXPECT_STREQ(tokens_.text[0], "001000");
}

// A pipe where the new file would be made: the write gives up at once, the stored file whole.
TEST_F(SettingsFileOnDisk, WriteGivesUpOnAPipeInTheNewFilesPlace)
{
    store("1500\n800\n1200\n2000\n");
    const std::string temp = dir_ + "/" SETTINGS_TEMP_FILE_NAME;
    ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0);
    const float values[SETTINGS_VALUES] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The values differ from the stored ones, so a write that reached the stored file would show
    // in the read that follows.
    EXPECT_FALSE(settings_write_file(path_.c_str(), temp.c_str(), values));
    EXPECT_EQ(read(), SETTINGS_READ);
    expect_values(values_, {1500, 800, 1200, 2000});
    EXPECT_TRUE(fs::is_fifo(temp));
}

TEST_F(SettingsFileOnDisk, ALinkToNothingIsThereButUnreadable)
{
    // The target is never created, so an ordinary open fails just as it does for an absent file;
    // the result must still differ from SETTINGS_ABSENT.
    fs::create_symlink(dir_ + "/elsewhere.dat", path_);
    EXPECT_EQ(read(), SETTINGS_UNREADABLE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The fuzz entry on inputs made from the file's own alphabet, from a fixed seed.
TEST(SettingsFile, FuzzEntryOnGeneratedTexts)
{
    // The array holds a NUL before its last letter, so its length is taken with sizeof, less the
    // terminator; strlen would stop early.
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
        // The entry calls abort when a rule is broken and otherwise returns 0, so a failure ends
        // the whole test program instead of failing this assertion.
        ASSERT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
    }
}

}  // namespace
