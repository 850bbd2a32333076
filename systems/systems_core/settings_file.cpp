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

void settings_scan_begin(settings_scan_state* scan)
{
    scan->count = 0;
    scan->kept = 0;
    scan->in_token = false;
}

bool settings_scan_more(settings_scan_state* scan, const char* text, size_t length,
                        settings_tokens* tokens)
{
    for (size_t at = 0; at < length; ++at) {
        if (is_separator(text[at])) {
            scan->in_token = false;
            if (scan->count == SETTINGS_VALUES)
                return true;
            continue;
        }
        if (!scan->in_token) {
            if (scan->count == SETTINGS_VALUES)
                return true;
            scan->in_token = true;
            scan->kept = 0;
            ++scan->count;
        }
        // A token longer than the buffer is consumed whole; its first characters are kept.
        char* buffer = tokens->text[scan->count - 1];
        if (scan->kept < SETTINGS_TOKEN_CHARS)
            buffer[scan->kept++] = text[at];
        buffer[scan->kept] = '\0';
    }
    return false;
}

int settings_scan_count(const settings_scan_state* scan) { return scan->count; }

int settings_scan(const char* text, size_t length, settings_tokens* tokens)
{
    settings_scan_state scan;
    settings_scan_begin(&scan);
    settings_scan_more(&scan, text, length, tokens);
    return settings_scan_count(&scan);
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

enum settings_read_result settings_read_file(const char* path, settings_tokens* tokens,
                                             int32_t values[SETTINGS_VALUES])
{
    os_file file;
    const enum os_open_result opened = os_open_for_reading(path, &file);
    if (opened != OS_FILE_OPENED)
        return opened == OS_FILE_ABSENT ? SETTINGS_ABSENT : SETTINGS_UNREADABLE;
    // Scanned into a copy, so that a read failing part way leaves the buffers as they were.
    settings_tokens read = *tokens;
    settings_scan_state scan;
    settings_scan_begin(&scan);
    bool failed = false;
    for (;;) {
        char part[SETTINGS_READ_BYTES];
        const long got = os_read_file(file, part, sizeof part);
        if (got < 0)
            failed = true;
        if (got <= 0 || settings_scan_more(&scan, part, (size_t)got, &read))
            break;
    }
    os_close_file(file);
    if (failed)
        return SETTINGS_UNREADABLE;
    *tokens = read;
    for (int i = 0; i < SETTINGS_VALUES; ++i)
        values[i] = settings_token_value(tokens->text[i]);
    return SETTINGS_READ;
}

bool settings_write_file(const char* path, const char* temp_path,
                         const float values[SETTINGS_VALUES])
{
    char text[SETTINGS_VALUES * 48];
    const size_t length = settings_format(values, text, sizeof text);
    if (length == 0)
        return false;
    // Only over nothing or a plain file: a pipe under the new file's name would hold the
    // open below for ever.
    os_file in_the_way;
    const enum os_open_result there = os_open_for_reading(temp_path, &in_the_way);
    if (there == OS_FILE_OPENED)
        os_close_file(in_the_way);
    else if (there == OS_FILE_UNREADABLE)
        return false;
    // Byte for byte: the text carries its own CR LF line ends, which a text-mode stream on
    // Windows would double.
    FILE* file = fopen(temp_path, "wb");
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
