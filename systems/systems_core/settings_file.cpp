/*
 * Converts four numbers between the text of a settings file and memory. Reading feeds the file
 * part by part through a resumable word scan into a copy of the caller's buffers, and produces
 * integers only once no read has failed. Writing formats all the text in memory before the file
 * replacement starts.
 */
#include "settings_file.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/stored_words.h"
#include "host/os.h"

void settings_scan_begin(settings_scan_state* scan)
{
    scan->count = 0;
    scan->kept = 0;
    scan->in_token = false;
}

// The panels' word scan (common/stored_words.h), on the four buffers.
static_assert((int)SETTINGS_TOKEN_CHARS == (int)STORED_WORD_CHARS, "a settings buffer is a stored word");
bool settings_scan_more(settings_scan_state* scan, const char* text, size_t length,
                        settings_tokens* tokens)
{
    // The position goes into the word scan and back out, so with "12" ending one part and "34"
    // opening the next, the token continues in the same buffer as 1234.
    stored_word_scan words = {scan->count, scan->kept, scan->in_token};
    const bool whole = stored_word_scan_more(&words, text, length, tokens->text, SETTINGS_VALUES);
    scan->count = words.count;
    scan->kept = words.kept;
    scan->in_token = words.in_word;
    return whole;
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
    // The range test must come first, as casting an out-of-range double is undefined; 2147483647.9
    // passes and truncates to 2147483647.
    return (int32_t)value;
}

size_t settings_format(const float values[SETTINGS_VALUES], char* out, size_t size)
{
    size_t used = 0;
    for (int i = 0; i < SETTINGS_VALUES; ++i) {
        if (used >= size)
            return 0;
        const int n = snprintf(out + used, size - used, "%7.f\n", (double)values[i]);
        // snprintf returns the length it needed without the terminator, so n equal to the space
        // left already means cut text.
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
        // Testing got first keeps a negative result from becoming a huge size_t length.
        if (got <= 0 || settings_scan_more(&scan, part, (size_t)got, &read))
            break;
    }
    os_close_file(file);
    if (failed)
        return SETTINGS_UNREADABLE;
    *tokens = read;
    // An empty file also gets here, and its four values come from the text the buffers already
    // held.
    for (int i = 0; i < SETTINGS_VALUES; ++i)
        values[i] = settings_token_value(tokens->text[i]);
    return SETTINGS_READ;
}

bool settings_write_file(const char* path, const char* temp_path,
                         const float values[SETTINGS_VALUES])
{
    // The longest float takes 41 characters: sign, 39 digits and line end.
    char text[SETTINGS_VALUES * 48];
    const size_t length = settings_format(values, text, sizeof text);
    if (length == 0)
        return false;
    return stored_file_replace(path, temp_path, text, length);
}
