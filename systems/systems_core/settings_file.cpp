#include "settings_file.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/os.h"

// The separators of the C library's "%s": blank, tab, line end, vertical tab, form feed, return.
static bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int settings_scan(const char* text, size_t length, settings_tokens* tokens)
{
    size_t at = 0;
    int count = 0;
    while (count < SETTINGS_VALUES) {
        while (at < length && is_separator(text[at]))
            ++at;
        if (at >= length)
            break;
        // A token longer than the buffer is consumed whole; its first characters are kept.
        char* buffer = tokens->text[count];
        size_t kept = 0;
        while (at < length && !is_separator(text[at])) {
            if (kept < SETTINGS_TOKEN_CHARS)
                buffer[kept++] = text[at];
            ++at;
        }
        buffer[kept] = '\0';
        ++count;
    }
    return count;
}

int32_t settings_token_value(const char* token)
{
    char* end = 0;
    const double value = strtod(token, &end);
    // No number, NaN, infinities and values beyond the integer all read as "not a number": 0.
    if (end == token || !isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0)
        return 0;
    return (int32_t)value;
}

size_t settings_format(const float values[SETTINGS_VALUES], char* out, size_t size)
{
    size_t used = 0;
    for (int i = 0; i < SETTINGS_VALUES; ++i) {
        if (used >= size)
            return 0;
        const int n = snprintf(out + used, size - used, "%7.f\n", (double)values[i]);
        if (n < 0 || (size_t)n >= size - used)
            return 0;
        used += (size_t)n;
    }
    return used;
}

bool settings_read_file(const char* path, settings_tokens* tokens, int32_t values[SETTINGS_VALUES])
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    // A file of ours holds 32 bytes; of a longer one only the first part is read.
    static char text[SETTINGS_FILE_BYTES];
    const size_t length = fread(text, 1, sizeof text, file);
    // A file that opens but cannot be read (a folder, on some systems) counts as missing.
    const bool unreadable = ferror(file) != 0;
    fclose(file);
    if (unreadable)
        return false;
    settings_scan(text, length, tokens);
    for (int i = 0; i < SETTINGS_VALUES; ++i)
        values[i] = settings_token_value(tokens->text[i]);
    return true;
}

bool settings_write_file(const char* path, const char* temp_path,
                         const float values[SETTINGS_VALUES])
{
    char text[SETTINGS_VALUES * 48];
    const size_t length = settings_format(values, text, sizeof text);
    if (length == 0)
        return false;
    FILE* file = fopen(temp_path, "w");
    if (!file)
        return false;
    bool written = fwrite(text, 1, length, file) == length;
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    // Only a whole new file takes the old one's place.
    if (!written || !os_replace_file(temp_path, path)) {
        remove(temp_path);
        return false;
    }
    return true;
}
