// Fuzz entry of the data-entry display's file: any bytes, scanned into the two fields as the
// file is read. The fields stay ended within their eight bytes, the text fed in two parts fills
// them as the whole text does, and fields written back read as they were when they hold no
// separator (a field with a blank in it is read back as its first word, as the crew's file is).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "data_entry.h"

static bool has_separator(const char* field)
{
    return strpbrk(field, " \t\n\v\f\r") != nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    stored_word whole[2] = {"-------", "-------"};
    stored_word_scan scan;
    stored_word_scan_begin(&scan);
    stored_word_scan_more(&scan, text, size, whole, 2);
    if (scan.count < 0 || scan.count > 2)
        abort();

    stored_word parts[2] = {"-------", "-------"};
    stored_word_scan in_parts;
    stored_word_scan_begin(&in_parts);
    const size_t split = size ? data[0] % (size + 1) : 0;
    if (!stored_word_scan_more(&in_parts, text, split, parts, 2))
        stored_word_scan_more(&in_parts, text + split, size - split, parts, 2);
    if (in_parts.count != scan.count || memcmp(parts, whole, sizeof whole) != 0)
        abort();

    for (const stored_word& field : whole)
        if (memchr(field, '\0', sizeof field) == nullptr)
            abort();

    char file[2 * (DATA_FIELD_CHARS + 1) + 1];
    const size_t length = data_file_format(whole, file, sizeof file);
    if (length == 0 || length > 2 * (DATA_FIELD_CHARS + 1))
        abort();
    // A field is read back whole when it holds no separator and no NUL cut it short of its text.
    if (has_separator(whole[0]) || has_separator(whole[1]) || strlen(whole[0]) == 0 || strlen(whole[1]) == 0)
        return 0;
    stored_word again[2] = {"", ""};
    stored_word_scan back;
    stored_word_scan_begin(&back);
    stored_word_scan_more(&back, file, length, again, 2);
    if (back.count != 2 || strcmp(again[0], whole[0]) != 0 || strcmp(again[1], whole[1]) != 0)
        abort();
    return 0;
}
