// The few operating-system services the modules use, behind one interface. The POSIX
// implementation (os_posix.cpp) stands in for the Windows services of the same meaning;
// the Win32 one calls them for real. Module code calls only these, never the OS itself.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "panel.h"

typedef void* os_library;  // a loaded library; null when absent
typedef void* os_window;   // a top-level window; null when none is found
typedef void (*os_proc)(void);

// Dynamic loading (LoadLibraryA, GetModuleHandleA, GetProcAddress, FreeLibrary). The name is a
// bare library name such as "GaugeSound".
os_library os_load_library(const char* name);
os_library os_module_handle(const char* name);  // already loaded, without a new reference
os_proc os_find_proc(os_library library, const char* proc_name);
void os_free_library(os_library library);

// Named shared memory (CreateFileMappingA + MapViewOfFile): maps the named block of the given
// size, creating it zero-filled when nobody has it yet. Null when it can't be had.
void* os_map_shared(const char* name, size_t size);
void os_unmap_shared(void* view, size_t size);

// Sleep(0): gives up the rest of the time slice, for a spin that waits on another thread.
void os_yield(void);

// Stored files are read only when they are plain files: a folder, a pipe or a device under the
// name is "there but unreadable", and the open never waits (CreateFileA with full sharing after
// GetFileAttributesA; open with O_NONBLOCK after stat on POSIX). A file that is there but can't
// be read must not be replaced by a caller that never saw its contents.
typedef intptr_t os_file;
enum os_open_result {
    OS_FILE_OPENED,      // a regular file, open for reading
    OS_FILE_ABSENT,      // nothing of that name
    OS_FILE_UNREADABLE,  // something is there: access denied, held open without sharing, not a file
};
enum os_open_result os_open_for_reading(const char* path, os_file* file);
// Up to `size` bytes at the file's position: the count read, 0 at the end, -1 when it fails.
long os_read_file(os_file file, void* buffer, size_t size);
void os_close_file(os_file file);

// One line in the log: the substitute host's report when a module runs under it, else the
// debugger's output (OutputDebugStringA) or standard error on POSIX.
void os_log(const char* text);

// WritePrivateProfileStringA: sets key = value in [section] of the file (a path relative to
// the working directory), creating file and section as needed. Returns 0 on failure. A file
// that is there but can't be read, or that holds a NUL byte (no line after it would survive
// the rewrite), is left as it is and the log says so; on POSIX so is one over 64 KiB. Section, key and value may not hold a
// line end, the key no '=' and the section no ']', and neither may be empty (os_files.h).
int os_write_profile_string(const char* section, const char* key, const char* value,
                            const char* file);

// Puts the file `from` in place of `to` in one step (MoveFileExA with MOVEFILE_REPLACE_EXISTING;
// rename on POSIX), replacing it when it exists. Returns 0 on failure, with both files as they were.
int os_replace_file(const char* from, const char* to);

// FindWindowExA with no parent and SendMessageA.
os_window os_find_window(const char* class_name, const char* title);
intptr_t os_send_message(os_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// ----- The keyboard (DirectInput) --------------------------------------------------------------
// The system keyboard read as a whole 256-byte state, a byte per DirectInput key code with bit 7
// set while the key is held. Each object is null when it could not be had, and every call takes
// a null one and does nothing (reports failure).
typedef void* os_input;     // the DirectInput interface
typedef void* os_keyboard;  // its system keyboard device

enum {
    OS_INPUT_VERSION = 0x0300,  // the DirectInput version the panels ask for
    OS_KEYBOARD_STATE_BYTES = 256,
    OS_COOPERATIVE_EXCLUSIVE = 0x1,   // DISCL_EXCLUSIVE
    OS_COOPERATIVE_BACKGROUND = 0x8,  // DISCL_BACKGROUND
};

// DirectInputCreateA with the module handle of the host process and the version.
os_input os_input_create(uint32_t version);
// CreateDevice of the system keyboard.
os_keyboard os_input_keyboard(os_input input);
// SetDataFormat with the standard keyboard format; 0 on failure.
int os_keyboard_set_format(os_keyboard keyboard);
// SetCooperativeLevel with the window and the DISCL_ flags; 0 on failure.
int os_keyboard_set_cooperation(os_keyboard keyboard, os_window window, uint32_t flags);
int os_keyboard_acquire(os_keyboard keyboard);
// GetDeviceState of the whole keyboard into state[OS_KEYBOARD_STATE_BYTES]; 0 on failure (the
// device lost its input, or was never acquired), with the state then all released.
int os_keyboard_state(os_keyboard keyboard, uint8_t* state);
void os_keyboard_unacquire(os_keyboard keyboard);
void os_keyboard_release(os_keyboard keyboard);
void os_input_release(os_input input);
