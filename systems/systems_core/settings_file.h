// The hydraulic settings file "JX20_settings.dat": four numbers, one a line, in the order blue,
// green and yellow reservoir level, then the yellow brake accumulator pressure.
//
// Reading is split in two so that the text part can be tried on any input: the scan and
// settings_token_value work on text in memory and touch nothing else. The file is read as a
// stream, a part at a time, so a token of any length is consumed whole in bounded memory.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
    SETTINGS_VALUES = 4,
    SETTINGS_TOKEN_CHARS = 7,  // a buffer keeps at most this many characters of a token
    SETTINGS_READ_BYTES = 512,  // read this many bytes at a time; a file of ours holds 32
};

#define SETTINGS_FILE_NAME "JX20_settings.dat"
#define SETTINGS_TEMP_FILE_NAME "JX20_settings.dat.new"

// The four reading buffers. They keep their text from read to read: a token missing from the
// file leaves its buffer as it was.
struct settings_tokens {
    char text[SETTINGS_VALUES][SETTINGS_TOKEN_CHARS + 1];
};

// A scan through the file's text, fed one part after another: how many tokens it has begun,
// and how much of the current one its buffer keeps.
struct settings_scan_state {
    int count;     // tokens begun, up to four
    int kept;      // characters of the current token kept in its buffer
    bool in_token; // the last character fed was part of a token
};

// Up to four whitespace-separated tokens go into the buffers, in order. Each buffer keeps the
// first seven characters of its token; the rest of a longer token is consumed with it, so the
// next token still lands in the next buffer. A token may run across the parts fed.
void settings_scan_begin(settings_scan_state* scan);
// Feeds text[0, length). Returns true once four tokens are whole: the rest of the file can't
// change a buffer.
bool settings_scan_more(settings_scan_state* scan, const char* text, size_t length,
                        settings_tokens* tokens);
// The count of tokens read, once the text has ended.
int settings_scan_count(const settings_scan_state* scan);

// The whole scan of one text in memory. Returns the count read.
int settings_scan(const char* text, size_t length, settings_tokens* tokens);

// The value a buffer stands for: its leading decimal number truncated toward zero. A buffer
// that holds no number, or one that is not finite or lies beyond the 32-bit range, gives 0.
int32_t settings_token_value(const char* token);

// Formats the four values, each right-aligned in seven characters with no decimals and a line
// end ("%7.f\n"). Returns the length written (without the terminator); 0 when out is too small.
size_t settings_format(const float values[SETTINGS_VALUES], char* out, size_t size);

// What service 14 found.
enum settings_read_result {
    SETTINGS_READ,        // the buffers hold what the file gave, and the values their numbers
    SETTINGS_ABSENT,      // no file: buffers and values untouched
    SETTINGS_UNREADABLE,  // something is there that can't be read: buffers and values untouched
};

// Service 14: reads the whole file into the buffers and converts all four. Only a regular file
// is read, and it is opened without waiting. A read that fails part way changes no buffer. A
// file cut short (a token cut, later tokens missing) is read as far as it goes, and the buffers
// of the missing tokens keep what the earlier read left.
enum settings_read_result settings_read_file(const char* path, settings_tokens* tokens,
                                             int32_t values[SETTINGS_VALUES]);

// Service 15: writes the four values to a new file beside the old one, then renames it into
// place, so a failed write leaves the old file whole. Returns false when nothing was replaced,
// as when something other than a plain file holds the new file's name.
bool settings_write_file(const char* path, const char* temp_path,
                         const float values[SETTINGS_VALUES]);
