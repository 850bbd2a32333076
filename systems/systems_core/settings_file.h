// The hydraulic settings file "JX20_settings.dat": four numbers, one a line, in the order blue,
// green and yellow reservoir level, then the yellow brake accumulator pressure.
//
// Reading is split in two so that the text part can be tried on any input: settings_scan and
// settings_token_value work on a bounded text in memory and touch nothing else.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
    SETTINGS_VALUES = 4,
    SETTINGS_TOKEN_CHARS = 7,  // a buffer keeps at most this many characters of a token
    SETTINGS_FILE_BYTES = 4096,  // the part of a file that is read; a file of ours holds 32
};

#define SETTINGS_FILE_NAME "JX20_settings.dat"
#define SETTINGS_TEMP_FILE_NAME "JX20_settings.dat.new"

// The four reading buffers. They keep their text from read to read: a token missing from the
// file leaves its buffer as it was.
struct settings_tokens {
    char text[SETTINGS_VALUES][SETTINGS_TOKEN_CHARS + 1];
};

// Reads up to four whitespace-separated tokens of text[0, length) into the buffers, in order.
// Each buffer keeps the first seven characters of its token; the rest of a longer token is
// consumed with it, so the next token still lands in the next buffer. Returns the count read.
int settings_scan(const char* text, size_t length, settings_tokens* tokens);

// The value a buffer stands for: its leading decimal number truncated toward zero. A buffer
// that holds no number, or one that is not finite or lies beyond the 32-bit range, gives 0.
int32_t settings_token_value(const char* token);

// Formats the four values, each right-aligned in seven characters with no decimals and a line
// end ("%7.f\n"). Returns the length written (without the terminator); 0 when out is too small.
size_t settings_format(const float values[SETTINGS_VALUES], char* out, size_t size);

// Service 14: reads the file into the buffers and converts all four. Returns false, with
// values untouched, when the file cannot be opened or read.
bool settings_read_file(const char* path, settings_tokens* tokens,
                        int32_t values[SETTINGS_VALUES]);

// Service 15: writes the four values to a new file beside the old one, then renames it into
// place, so a failed write leaves the old file whole. Returns false when nothing was replaced.
bool settings_write_file(const char* path, const char* temp_path,
                         const float values[SETTINGS_VALUES]);
