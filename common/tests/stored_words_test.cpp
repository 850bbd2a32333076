// The word scan of the panels' small files, fed whole and in parts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/stored_words.h"

namespace {

struct ScanCase {
    const char* text;
    // Words counted, which stops at the two buffers: "ONE", "TWO", "THREE" gives 2.
    int count;
    const char* first;
    const char* second;
};

// Two buffers that start as "-------": a word missing from the text leaves its buffer.
const ScanCase cases[] = {
    {"", 0, "-------", "-------"},
    {"   \n\t ", 0, "-------", "-------"},
    {"AB\n-------\n", 2, "AB", "-------"},
    {"A B\nCD\n", 2, "A", "B"},
    {"ABCDEFGHIJ KLM", 2, "ABCDEFG", "KLM"},  // a longer word consumed whole, first 7 kept
    {"X", 1, "X", "-------"},
    {"\r\nONE\r\nTWO\r\nTHREE", 2, "ONE", "TWO"},
    {"\v\fA\fB", 2, "A", "B"},
};

// Splits run from 0 to the full length, so either part may be empty and a word may be cut
// anywhere. "ABCDEFGHIJ KLM" split at 9 leaves "J KLM" for the second call, where J must still be
// dropped as the first word's tail, not start a word.
TEST(StoredWords, ScannedWholeAndInEveryTwoParts)
{
    for (const ScanCase& c : cases) {
        const size_t length = std::strlen(c.text);
        for (size_t split = 0; split <= length; ++split) {
            // Fresh for each split, so a word left by the previous one cannot hide a missing
            // write.
            stored_word words[2] = {"-------", "-------"};
            stored_word_scan scan;
            stored_word_scan_begin(&scan);
            // True means both buffers are whole, so the rest is not fed.
            if (!stored_word_scan_more(&scan, c.text, split, words, 2))
                stored_word_scan_more(&scan, c.text + split, length - split, words, 2);
            EXPECT_EQ(scan.count, c.count) << c.text << " split at " << split;
            EXPECT_STREQ(words[0], c.first) << c.text << " split at " << split;
            EXPECT_STREQ(words[1], c.second) << c.text << " split at " << split;
        }
    }
}

TEST(StoredWords, AVeryLongWordKeepsSevenCharacters)
{
    const std::string text(100000, 'A');
    stored_word words[2] = {"-------", "-------"};
    stored_word_scan scan;
    stored_word_scan_begin(&scan);
    // False because the second buffer is still waiting for a word; the first counts although no
    // space ends it.
    EXPECT_FALSE(stored_word_scan_more(&scan, text.data(), text.size(), words, 2));
    EXPECT_EQ(scan.count, 1);
    EXPECT_STREQ(words[0], "AAAAAAA");
    EXPECT_STREQ(words[1], "-------");
}

TEST(StoredWords, StopsOnceEveryBufferIsWhole)
{
    stored_word words[2] = {"", ""};
    stored_word_scan scan;
    stored_word_scan_begin(&scan);
    // The space after B completes the second word, so C has no buffer to go to.
    EXPECT_TRUE(stored_word_scan_more(&scan, "A B C", 5, words, 2));
    EXPECT_STREQ(words[1], "B");
}

}  // namespace
