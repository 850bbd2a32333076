// The scenario language's reader: scenario files are text from the user's disk. Whatever they
// hold gives lines and messages, never a crash; the line splitter and the number forms also keep
// the promises the runner builds on, and a broken one stops the fuzzer here.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "panelhost/scenario.h"

namespace {

// A number the language accepted holds no blank and no NUL: the whole text is the number.
bool number_text(const std::string& text)
{
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '\0')
            return false;
    return !text.empty();
}

void numbers(const std::string& text)
{
    const auto integer = panelhost::parse_integer(text);
    const auto real = panelhost::parse_real(text);
    if (integer) {
        require(number_text(text));
        require(*integer <= 0xFFFFFFFFFFFFll && *integer >= -0xFFFFFFFFFFFFll);
        // Every integer reads as the same real.
        require(real && *real == static_cast<double>(*integer));
    }
    if (real)
        require(number_text(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto lines = panelhost::parse_scenario(text, "fuzz.scn", errors);
    int previous = 0;
    for (const panelhost::Line& line : lines) {
        require(!line.words.empty() && line.words.size() == line.quoted.size());
        require(line.number > previous && line.file == "fuzz.scn");
        previous = line.number;
        for (size_t i = 0; i < line.words.size(); ++i) {
            // An unquoted word is never empty and holds no blank; a comment starts only a word.
            if (!line.quoted[i])
                require(!line.words[i].empty() && line.words[i][0] != '#' &&
                        line.words[i].find_first_of(" \t\r\n") == std::string::npos);
            numbers(line.words[i]);
        }
    }
    numbers(text);
    return 0;
}
