// What the two OS layers share about stored files: the checks made before a profile file is
// rewritten. Used only by os_posix.cpp and os_win32.cpp.
#pragma once

#include <stddef.h>

// Whether section, key and value can stand in a profile file and be found again: none holds
// a line end, neither name is empty, the section holds no ']', the key no '=', no blank at
// either end and no '[' first. A null value (the key is removed) passes.
bool profile_names_usable(const char* section, const char* key, const char* value);

enum profile_old_file {
    PROFILE_OLD_NONE,  // no file yet: the write makes one
    PROFILE_OLD_READ,  // its text is in the buffer
    PROFILE_OLD_KEEP,  // it must be left as it is; the log has said why
};

// Reads the file that a write is about to replace into text[0, capacity), its whole length in
// *length (beyond capacity the rest is only scanned, so *length may exceed capacity). A file
// that is there but can't be read, fails while read, or holds a NUL byte is to be kept; the
// log names it as the module did (`name`), the same in both lanes.
enum profile_old_file profile_read_old(const char* path, const char* name, char* text,
                                       size_t capacity, size_t* length);

// One line in the log: the profile file `name` is left as it is, and why.
void profile_log_kept(const char* name, const char* why);
