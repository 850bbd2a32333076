// POSIX stand-ins for the Windows services of os.h.
//
// Libraries are found by bare name as "<name>.so" in the folder that PANELHOST_SYSTEM_DIR names
// (the substitute host's system folder), else on the loader's own search path. Window lookup and
// messages are answered by the substitute host, which exports two functions for that; outside it
// no window exists. Shared blocks are POSIX shared memory under the name, prefixed with
// PANELHOST_SHM_PREFIX so that every run has blocks of its own.
#include "os.h"
#include "keyboard_link.h"
#include "os_files.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static int library_path(const char* name, char* path, size_t size)
{
    const char* dir = getenv("PANELHOST_SYSTEM_DIR");
    int n = dir && *dir ? snprintf(path, size, "%s/%s.so", dir, name)
                        : snprintf(path, size, "%s.so", name);
    return n > 0 && (size_t)n < size;
}

os_library os_load_library(const char* name)
{
    char path[4096];
    if (!name || !library_path(name, path, sizeof path))
        return 0;
    // As on Windows, a library of that name already in memory is handed back (with a new
    // reference) whether or not its file is still there; otherwise the file must exist, where
    // the loader would hand back a copy still in memory.
    if (void* loaded = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
        return loaded;
    if (strchr(path, '/') && access(path, R_OK) != 0)
        return 0;
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

os_library os_module_handle(const char* name)
{
    char path[4096];
    if (!name || !library_path(name, path, sizeof path))
        return 0;
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);  // GetModuleHandleA takes no reference; the holders keep it loaded
    return handle;
}

os_proc os_find_proc(os_library library, const char* proc_name)
{
    if (!library || !proc_name)
        return 0;
    return (os_proc)dlsym(library, proc_name);
}

void os_free_library(os_library library)
{
    if (library)
        dlclose(library);
}

static int shared_name(const char* name, char* out, size_t size)
{
    const char* prefix = getenv("PANELHOST_SHM_PREFIX");
    if (!prefix)
        prefix = "";
    int n = snprintf(out, size, "/%s%s", prefix, name);
    if (n <= 1 || (size_t)n >= size)
        return 0;
    for (char* c = out + 1; *c; ++c)  // one path component only
        if (*c == '/')
            *c = '_';
    return 1;
}

void* os_map_shared(const char* name, size_t size)
{
    char shm[256];
    if (!name || size == 0 || !shared_name(name, shm, sizeof shm))
        return 0;
    // Only the creator sizes the block. One that exists but is smaller than asked for is a
    // failed view, as with the Windows mapping services: touching past its end would fault.
    int fd = shm_open(shm, O_RDWR | O_CREAT | O_EXCL, 0600);
    const int created = fd >= 0;
    if (!created && errno == EEXIST)
        fd = shm_open(shm, O_RDWR, 0600);
    if (fd < 0)
        return 0;
    struct stat st;
    const int sized = created ? ftruncate(fd, (off_t)size) == 0
                              : fstat(fd, &st) == 0 && (size_t)st.st_size >= size;
    if (!sized) {
        close(fd);
        if (created)
            shm_unlink(shm);
        return 0;
    }
    void* view = mmap(0, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return view == MAP_FAILED ? 0 : view;
}

void os_unmap_shared(void* view, size_t size)
{
    if (view)
        munmap(view, size);
}

void os_yield(void) { sched_yield(); }

// ----- Stored files ---------------------------------------------------------------------------

enum os_open_result os_open_for_reading(const char* path, os_file* file)
{
    struct stat st;
    if (!path || !file)
        return OS_FILE_UNREADABLE;
    // A link that leads nowhere is still something the user put there; a path through a file
    // names nothing, as on Windows.
    if (stat(path, &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) && lstat(path, &st) != 0 ? OS_FILE_ABSENT
                                                                             : OS_FILE_UNREADABLE;
    if (!S_ISREG(st.st_mode))
        return OS_FILE_UNREADABLE;
    // Without blocking: a pipe put in its place since the look above must not hold us.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? OS_FILE_ABSENT : OS_FILE_UNREADABLE;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return OS_FILE_UNREADABLE;
    }
    *file = fd;
    return OS_FILE_OPENED;
}

long os_read_file(os_file file, void* buffer, size_t size)
{
    for (;;) {
        const ssize_t got = read((int)file, buffer, size);
        if (got >= 0)
            return (long)got;
        if (errno != EINTR)
            return -1;
    }
}

void os_close_file(os_file file) { close((int)file); }

typedef void (*log_sink)(const char*);

void os_log(const char* text)
{
    if (!text)
        return;
    log_sink sink = (log_sink)dlsym(RTLD_DEFAULT, "panelhost_log");
    if (sink)
        sink(text);
    else
        fprintf(stderr, "%s\n", text);
}

// ----- Profile strings ------------------------------------------------------------------------

// A line the write leaves as it was, in the form the Windows service writes it back: blank
// lines dropped, "key = value" without the spaces, every line ended with CR LF.
static void write_kept_line(FILE* out, const char* text, size_t len)
{
    while (len && (text[len - 1] == '\n' || text[len - 1] == '\r' || text[len - 1] == ' ' ||
                   text[len - 1] == '\t'))
        --len;
    if (len == 0)
        return;
    const char* equals = text[0] == '[' ? 0 : (const char*)memchr(text, '=', len);
    if (!equals) {
        fwrite(text, 1, len, out);
    } else {
        size_t key_len = (size_t)(equals - text);
        while (key_len && (text[key_len - 1] == ' ' || text[key_len - 1] == '\t'))
            --key_len;
        const char* value = equals + 1;
        while (value < text + len && (*value == ' ' || *value == '\t'))
            ++value;
        fwrite(text, 1, key_len, out);
        fputc('=', out);
        fwrite(value, 1, (size_t)(text + len - value), out);
    }
    fputs("\r\n", out);
}

// Rewrites the whole file through a temporary beside it, so a failed write leaves the old one.
int os_write_profile_string(const char* section, const char* key, const char* value,
                            const char* file)
{
    if (!file || !profile_names_usable(section, key, value))
        return 0;
    // Modules name their files the Windows way (".\\Folder\\file.ini"); here the separator is '/'.
    char path[4096];
    if (snprintf(path, sizeof path, "%s", file) >= (int)sizeof path)
        return 0;
    for (char* c = path; *c; ++c)
        if (*c == '\\')
            *c = '/';
    // Profile files are small; one larger than this is left alone rather than cut short.
    enum { max_file = 64 * 1024 };
    static char old_text[max_file + 1];
    size_t old_size = 0;
    if (profile_read_old(path, file, old_text, max_file, &old_size) == PROFILE_OLD_KEEP)
        return 0;
    if (old_size > max_file) {
        profile_log_kept(file, "it is larger than 64 KiB");
        return 0;
    }
    file = path;
    // The text holds no NUL byte, so its end is its one terminator.
    old_text[old_size] = 0;

    char tmp[4096];
    if (snprintf(tmp, sizeof tmp, "%s.tmp", file) >= (int)sizeof tmp)
        return 0;
    // Made without blocking too: a pipe under the temporary's name fails here, it doesn't wait.
    const int fd = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    struct stat st;
    FILE* out = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "wb") : 0;
    if (!out) {
        close(fd);
        return 0;
    }

    size_t key_len = strlen(key), section_len = strlen(section);
    int in_section = 0, section_seen = 0, written = 0;
    const char* line = old_text;
    while (*line) {
        const char* end = strchr(line, '\n');
        size_t len = end ? (size_t)(end - line + 1) : strlen(line);
        const char* p = line;
        while (p < line + len && (*p == ' ' || *p == '\t'))
            ++p;
        if (*p == '[') {
            if (in_section && !written && value) {
                fprintf(out, "%s=%s\r\n", key, value);
                written = 1;
            }
            in_section = strncasecmp(p + 1, section, section_len) == 0 && p[1 + section_len] == ']';
            section_seen |= in_section;
        } else if (in_section && strncasecmp(p, key, key_len) == 0) {
            const char* q = p + key_len;
            while (*q == ' ' || *q == '\t')
                ++q;
            if (*q == '=') {
                if (value && !written)
                    fprintf(out, "%s=%s\r\n", key, value);
                written = 1;
                line += len;
                continue;
            }
        }
        write_kept_line(out, p, (size_t)(line + len - p));
        line += len;
    }
    if (value && !written) {
        if (!section_seen)
            fprintf(out, "[%s]\r\n", section);
        fprintf(out, "%s=%s\r\n", key, value);
    }
    int ok = fflush(out) == 0;
    ok &= fclose(out) == 0;
    if (!ok || rename(tmp, file) != 0) {
        remove(tmp);
        return 0;
    }
    return 1;
}

// ----- Windows --------------------------------------------------------------------------------

typedef os_window (*find_window_fn)(const char*, const char*);
typedef intptr_t (*send_message_fn)(os_window, uint32_t, uintptr_t, intptr_t);

// The host's two functions are looked up once and kept in this module's static data, which
// goes with the module when it is unloaded. Not found (no host in the process), the next call
// looks again.
static find_window_fn host_find_window;
static send_message_fn host_send_message;

os_window os_find_window(const char* class_name, const char* title)
{
    if (!host_find_window)
        host_find_window = (find_window_fn)dlsym(RTLD_DEFAULT, "panelhost_find_window");
    return host_find_window ? host_find_window(class_name, title) : 0;
}

intptr_t os_send_message(os_window window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (!window)
        return 0;
    if (!host_send_message)
        host_send_message = (send_message_fn)dlsym(RTLD_DEFAULT, "panelhost_send_message");
    return host_send_message ? host_send_message(window, message, wparam, lparam) : 0;
}

int os_replace_file(const char* from, const char* to)
{
    return from && to && rename(from, to) == 0;
}

// ----- The keyboard ---------------------------------------------------------------------------
// The substitute host plays DirectInput's keyboard (host/keyboard_link.h); without it (no host
// in the process) no interface can be had, and the panels take no keys.

static intptr_t keyboard_call(int op, void* object, uintptr_t arg, void* data)
{
    keyboard_link_fn link = (keyboard_link_fn)dlsym(RTLD_DEFAULT, KEYBOARD_LINK_NAME);
    return link ? link(op, object, arg, data) : 0;
}

// The program's own handle stands for the host process's module handle.
os_input os_input_create(uint32_t version)
{
    void* program = dlopen(0, RTLD_LAZY);
    os_input input = (os_input)keyboard_call(KEYBOARD_CREATE, 0, version, program);
    if (program)
        dlclose(program);
    return input;
}

os_keyboard os_input_keyboard(os_input input)
{
    return input ? (os_keyboard)keyboard_call(KEYBOARD_CREATE_DEVICE, input, 0, 0) : 0;
}

int os_keyboard_set_format(os_keyboard keyboard)
{
    return keyboard && keyboard_call(KEYBOARD_SET_FORMAT, keyboard, 0, 0) != 0;
}

int os_keyboard_set_cooperation(os_keyboard keyboard, os_window window, uint32_t flags)
{
    return keyboard && keyboard_call(KEYBOARD_SET_COOPERATION, keyboard, flags, window) != 0;
}

int os_keyboard_acquire(os_keyboard keyboard)
{
    return keyboard && keyboard_call(KEYBOARD_ACQUIRE, keyboard, 0, 0) != 0;
}

int os_keyboard_state(os_keyboard keyboard, uint8_t* state)
{
    if (!state)
        return 0;
    memset(state, 0, OS_KEYBOARD_STATE_BYTES);
    if (keyboard && keyboard_call(KEYBOARD_STATE, keyboard, 0, state) != 0)
        return 1;
    memset(state, 0, OS_KEYBOARD_STATE_BYTES);
    return 0;
}

void os_keyboard_unacquire(os_keyboard keyboard)
{
    if (keyboard)
        keyboard_call(KEYBOARD_UNACQUIRE, keyboard, 0, 0);
}

void os_keyboard_release(os_keyboard keyboard)
{
    if (keyboard)
        keyboard_call(KEYBOARD_RELEASE_DEVICE, keyboard, 0, 0);
}

void os_input_release(os_input input)
{
    if (input)
        keyboard_call(KEYBOARD_RELEASE, input, 0, 0);
}
