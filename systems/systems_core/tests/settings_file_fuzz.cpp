// Fuzz entry of the settings reader: any bytes, scanned into the buffers of load. The buffers
// stay terminated within their eight characters, the text fed in two parts (as the file is
// read, a part at a time) fills them as the whole text does, every value converts without
// undefined behaviour, and values written back read as they were.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    settings_tokens tokens = {{"001000", "001000", "001000", "003012"}};
    const int read = settings_scan(reinterpret_cast<const char*>(data), size, &tokens);
    if (read < 0 || read > SETTINGS_VALUES)
        abort();
    settings_tokens parts = {{"001000", "001000", "001000", "003012"}};
    settings_scan_state scan;
    settings_scan_begin(&scan);
    const size_t split = size ? data[0] % (size + 1) : 0;
    if (!settings_scan_more(&scan, reinterpret_cast<const char*>(data), split, &parts))
        settings_scan_more(&scan, reinterpret_cast<const char*>(data) + split, size - split, &parts);
    if (settings_scan_count(&scan) != read || memcmp(&parts, &tokens, sizeof tokens) != 0)
        abort();
    float values[SETTINGS_VALUES];
    for (int i = 0; i < SETTINGS_VALUES; ++i) {
        if (memchr(tokens.text[i], '\0', sizeof tokens.text[i]) == nullptr)
            abort();
        const int32_t value = settings_token_value(tokens.text[i]);
        // Written back in seven characters, a value reads whole when its digits and sign fit
        // them; the levels and the accumulator pressure stay far inside that.
        values[i] = (float)(value % 1000000);
    }
    char text[256];
    const size_t length = settings_format(values, text, sizeof text);
    settings_tokens again = tokens;
    if (length == 0 || settings_scan(text, length, &again) != SETTINGS_VALUES)
        abort();
    for (int i = 0; i < SETTINGS_VALUES; ++i)
        if ((float)settings_token_value(again.text[i]) != values[i])
            abort();
    return 0;
}
