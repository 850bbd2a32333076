#include "os_files.h"

#include <stdio.h>
#include <string.h>

#include "os.h"

static bool has_line_end(const char* text)
{
    return strpbrk(text, "\r\n") != 0;
}

static bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool profile_names_usable(const char* section, const char* key, const char* value)
{
    if (!section || !key || !*section || !*key)
        return false;
    if (has_line_end(section) || has_line_end(key) || (value && has_line_end(value)))
        return false;
    const size_t key_len = strlen(key);
    // A key that began with '[' would read back as a section.
    return !strchr(section, ']') && !strchr(key, '=') && key[0] != '[' && !is_blank(key[0]) &&
           !is_blank(key[key_len - 1]);
}

void profile_log_kept(const char* name, const char* why)
{
    char line[512];
    snprintf(line, sizeof line, "profile file %s left as it is: %s", name, why);
    os_log(line);
}

enum profile_old_file profile_read_old(const char* path, const char* name, char* text,
                                       size_t capacity, size_t* length)
{
    *length = 0;
    os_file file;
    const enum os_open_result opened = os_open_for_reading(path, &file);
    if (opened == OS_FILE_ABSENT)
        return PROFILE_OLD_NONE;
    if (opened == OS_FILE_UNREADABLE) {
        profile_log_kept(name, "it is there but cannot be read");
        return PROFILE_OLD_KEEP;
    }
    char scan[4096];
    bool nul = false;
    for (;;) {
        // Into the caller's buffer while it has room, then through the scan buffer.
        const bool into_text = *length < capacity;
        char* to = into_text ? text + *length : scan;
        const size_t room = into_text ? capacity - *length : sizeof scan;
        const long got = os_read_file(file, to, room);
        if (got < 0) {
            os_close_file(file);
            profile_log_kept(name, "reading it failed");
            return PROFILE_OLD_KEEP;
        }
        if (got == 0)
            break;
        nul = nul || memchr(to, '\0', (size_t)got) != 0;
        *length += (size_t)got;
    }
    os_close_file(file);
    // Every line after a NUL byte would be lost to a text rewrite.
    if (nul) {
        profile_log_kept(name, "it holds a NUL byte");
        return PROFILE_OLD_KEEP;
    }
    return PROFILE_OLD_READ;
}
