// The small text files the panels keep between runs: whitespace-separated words read into
// buffers of seven characters, and a whole new file put in place of the old one.
//
// The scan works on text in memory and touches nothing else, so it can be tried on any input.
// A file is fed to it a part at a time, so a word of any length is consumed whole in bounded
// memory.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
    STORED_WORD_CHARS = 7,  // a buffer keeps at most this many characters of a word
    STORED_READ_BYTES = 512,  // a file is read this many bytes at a time
};

typedef char stored_word[STORED_WORD_CHARS + 1];

// A scan through a text fed one part after another: how many words it has begun, and how much
// of the current one its buffer keeps.
struct stored_word_scan {
    int count;      // words begun, up to the buffers' count
    int kept;       // characters of the current word kept in its buffer
    bool in_word;   // the last character fed was part of a word
};

// The words go into the buffers in order, as the C library's "%7s" would take them except that
// the rest of a longer word is consumed with it, so the next word still lands in the next
// buffer. A word may run across the parts fed. Separators are those of "%s": blank, tab, line
// end, vertical tab, form feed and return.
void stored_word_scan_begin(stored_word_scan* scan);
// Feeds text[0, length) into words[0, word_count). Returns true once every buffer's word is
// whole: the rest of the text can't change a buffer.
bool stored_word_scan_more(stored_word_scan* scan, const char* text, size_t length, stored_word* words,
                           int word_count);

enum stored_read_result {
    STORED_READ,        // the buffers hold what the file gave (a buffer with no word in it kept)
    STORED_ABSENT,      // no file: buffers untouched
    STORED_UNREADABLE,  // something there that can't be read, or a read failed: buffers untouched
};

// Reads the file's words into the buffers; a read that fails part way leaves them as they were.
// The count of words begun lands in *words_read when it is given.
enum stored_read_result stored_words_read(const char* path, stored_word* words, int word_count, int* words_read);

// Puts text[0, length) in place of the file at path, through a new file at temp_path that only
// a whole, checked write moves into place. Nothing is written over a temp path that is there
// but no plain file (a pipe would hold the open for ever). False when the old file stays.
bool stored_file_replace(const char* path, const char* temp_path, const char* text, size_t length);
