// The systems core's hydraulic settings file: its text comes from the user's disk, and whatever
// it holds gives four values (0 for what is no number) without a crash. The formatter that
// writes it back is tried with any values and any room, and what it writes reads back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/require.h"
#include "systems/systems_core/settings_file.h"

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void read_text(const uint8_t* data, size_t size)
{
    // The buffers keep their text from read to read: start them as a previous read left them.
    settings_tokens tokens;
    for (auto& t : tokens.text)
        std::snprintf(t, sizeof t, "%s", "1234567");
    const int count = settings_scan(reinterpret_cast<const char*>(data), size, &tokens);
    require(count >= 0 && count <= SETTINGS_VALUES);
    for (int i = 0; i < SETTINGS_VALUES; ++i) {
        const char* t = tokens.text[i];
        const size_t length = strnlen(t, sizeof tokens.text[i]);
        require(length <= SETTINGS_TOKEN_CHARS);
        for (size_t c = 0; c < length; ++c)
            require(i >= count || !separator(t[c]));
        settings_token_value(t);
    }
}

// Values that fit the seven characters read back as the whole number the formatter printed.
void format_and_read_back(const uint8_t* data, size_t size)
{
    if (size < sizeof(float) * SETTINGS_VALUES + 1)
        return;
    float values[SETTINGS_VALUES];
    std::memcpy(values, data, sizeof values);
    const size_t room = data[sizeof values];
    auto out = std::make_unique<char[]>(room ? room : 1);  // exactly the room given
    const size_t length = settings_format(values, out.get(), room);
    if (length == 0)
        return;
    require(length < room && out[length] == '\0');
    settings_tokens tokens{};
    require(settings_scan(out.get(), length, &tokens) == SETTINGS_VALUES);
    for (int i = 0; i < SETTINGS_VALUES; ++i)
        if (std::isfinite(values[i]) && std::fabs(values[i]) < 999999.0f)
            require(settings_token_value(tokens.text[i]) ==
                    static_cast<int32_t>(std::nearbyint(static_cast<double>(values[i]))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    read_text(data, size);
    format_and_read_back(data, size);
    return 0;
}
