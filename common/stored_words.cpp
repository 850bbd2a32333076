#include "stored_words.h"

#include <stdio.h>
#include <string.h>

#include "../host/os.h"

static bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void stored_word_scan_begin(stored_word_scan* scan)
{
    scan->count = 0;
    scan->kept = 0;
    scan->in_word = false;
}

bool stored_word_scan_more(stored_word_scan* scan, const char* text, size_t length, stored_word* words,
                           int word_count)
{
    for (size_t at = 0; at < length; ++at) {
        if (is_separator(text[at])) {
            scan->in_word = false;
            if (scan->count >= word_count)
                return true;
            continue;
        }
        if (!scan->in_word) {
            if (scan->count >= word_count)
                return true;
            scan->in_word = true;
            scan->kept = 0;
            ++scan->count;
        }
        // A word longer than the buffer is consumed whole; its first characters are kept.
        char* buffer = words[scan->count - 1];
        if (scan->kept < STORED_WORD_CHARS)
            buffer[scan->kept++] = text[at];
        buffer[scan->kept] = '\0';
    }
    return false;
}

enum stored_read_result stored_words_read(const char* path, stored_word* words, int word_count, int* words_read)
{
    enum { MOST_WORDS = 8 };
    if (word_count < 0 || word_count > MOST_WORDS)
        return STORED_UNREADABLE;
    os_file file;
    const enum os_open_result opened = os_open_for_reading(path, &file);
    if (opened != OS_FILE_OPENED)
        return opened == OS_FILE_ABSENT ? STORED_ABSENT : STORED_UNREADABLE;
    // Scanned into a copy, so that a read failing part way leaves the buffers as they were.
    stored_word read[MOST_WORDS];
    memcpy(read, words, sizeof(stored_word) * (size_t)word_count);
    stored_word_scan scan;
    stored_word_scan_begin(&scan);
    bool failed = false;
    for (;;) {
        char part[STORED_READ_BYTES];
        const long got = os_read_file(file, part, sizeof part);
        if (got < 0)
            failed = true;
        if (got <= 0 || stored_word_scan_more(&scan, part, (size_t)got, read, word_count))
            break;
    }
    os_close_file(file);
    if (failed)
        return STORED_UNREADABLE;
    memcpy(words, read, sizeof(stored_word) * (size_t)word_count);
    if (words_read)
        *words_read = scan.count;
    return STORED_READ;
}

bool stored_file_replace(const char* path, const char* temp_path, const char* text, size_t length)
{
    if (!path || !temp_path || (!text && length))
        return false;
    os_file in_the_way;
    const enum os_open_result there = os_open_for_reading(temp_path, &in_the_way);
    if (there == OS_FILE_OPENED)
        os_close_file(in_the_way);
    else if (there == OS_FILE_UNREADABLE)
        return false;
    // Byte for byte: the text carries its own line ends, which a text-mode stream on Windows
    // would change.
    FILE* file = fopen(temp_path, "wb");
    if (!file)
        return false;
    bool written = fwrite(text, 1, length, file) == length;
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written || !os_replace_file(temp_path, path)) {
        remove(temp_path);
        return false;
    }
    return true;
}
