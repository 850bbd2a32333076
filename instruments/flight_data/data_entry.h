// The data-entry display's keyboard and file rules, apart from the gauge so that they can be
// tried on any input: the keys read from the keyboard's 256-byte state, the character each key
// types, and the text of the file the two fields are kept in.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "common/stored_words.h"

enum {
    DATA_FIELD_CHARS = STORED_WORD_CHARS,  // seven characters a field
    KEY_ENTER = 28,
    KEY_RIGHT_ALT = 184,
    KEY_DOWN = 0x80,  // bit 7 of a key's byte
};

#define DATA_FILE_NAME "QZ_JX20_DATA.dat"
#define DATA_TEMP_FILE_NAME "QZ_JX20_DATA.dat.new"

// The highest-numbered key held, other than the right Alt key when `except_right_alt`; 0 for none.
int32_t highest_key_down(const uint8_t* state, bool except_right_alt);

// The Alt key: while the right Alt key is held, the highest-numbered other key held, else 0.
int32_t alt_key(const uint8_t* state);

// What a key types: the digit keys of the main row and of the keypad "0" to "9", both minus
// keys "-", the letter keys their upper-case letter, every other key a space.
char key_character(int32_t key);

// The file's text: field 1, a line feed, field 2, a line feed. Returns the length (0 when out
// is too small).
size_t data_file_format(const stored_word fields[2], char* out, size_t size);
