// The Windows services of os.h, called for real: this is what the .gau modules use in the
// simulator, and what they use under the Win32 substitute host.
//
// Libraries are loaded by bare name through the system's own search (the simulator's folder
// first). Named shared blocks get the prefix that PANELHOST_SHM_PREFIX names, when the
// substitute host sets one, so that runs side by side have blocks of their own; in the simulator
// it is unset and the names are used as they are.
#include "os.h"
#include "keyboard_link.h"
#include "os_files.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>
// DirectInput as the panels ask for it: the version 3 interfaces.
#define DIRECTINPUT_VERSION 0x0300
#include <dinput.h>

os_library os_load_library(const char* name)
{
    return name ? (os_library)LoadLibraryA(name) : 0;
}

os_library os_module_handle(const char* name)
{
    return name ? (os_library)GetModuleHandleA(name) : 0;
}

os_proc os_find_proc(os_library library, const char* proc_name)
{
    if (!library || !proc_name)
        return 0;
    return (os_proc)(void*)GetProcAddress((HMODULE)library, proc_name);
}

void os_free_library(os_library library)
{
    if (library)
        FreeLibrary((HMODULE)library);
}

static int shared_name(const char* name, char* out, size_t size)
{
    char prefix[128];
    DWORD n = GetEnvironmentVariableA("PANELHOST_SHM_PREFIX", prefix, sizeof prefix);
    if (n >= sizeof prefix)  // too long to be one of ours: not used
        n = 0;
    prefix[n] = 0;
    int len = snprintf(out, size, "%s%s", prefix, name);
    return len > 0 && (size_t)len < size;
}

// A block's name lives only while a handle to it is open (a view alone keeps the memory, not
// the name), so each view keeps its mapping handle until it is unmapped. A module maps one or
// two blocks; this many views at once are plenty, and one more is refused.
enum { max_views = 16 };
static struct {
    void* view;
    HANDLE mapping;
} views[max_views];

void* os_map_shared(const char* name, size_t size)
{
    char mapping_name[256];
    if (!name || size == 0 || !shared_name(name, mapping_name, sizeof mapping_name))
        return 0;
    int slot = 0;
    while (slot < max_views && views[slot].view)
        ++slot;
    if (slot == max_views)
        return 0;
    // Backed by the paging file; a new block is zero-filled, an existing one is shared as it is.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, 0, PAGE_READWRITE,
                                        (DWORD)((uint64_t)size >> 32), (DWORD)size, mapping_name);
    if (!mapping)
        return 0;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (!view) {
        CloseHandle(mapping);
        return 0;
    }
    views[slot].view = view;
    views[slot].mapping = mapping;
    return view;
}

void os_unmap_shared(void* view, size_t)
{
    if (!view)
        return;
    UnmapViewOfFile(view);
    for (int slot = 0; slot < max_views; ++slot) {
        if (views[slot].view == view) {
            CloseHandle(views[slot].mapping);
            views[slot].view = 0;
            views[slot].mapping = 0;
        }
    }
}

void os_yield(void) { Sleep(0); }

// ----- Stored files ---------------------------------------------------------------------------

static bool is_absent(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

enum os_open_result os_open_for_reading(const char* path, os_file* file)
{
    if (!path || !file)
        return OS_FILE_UNREADABLE;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return is_absent(GetLastError()) ? OS_FILE_ABSENT : OS_FILE_UNREADABLE;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return OS_FILE_UNREADABLE;
    // Shared every way, so that another program's open handle does not stop us, and ours none
    // of theirs; a program that holds the file without sharing makes it unreadable here.
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return is_absent(GetLastError()) ? OS_FILE_ABSENT : OS_FILE_UNREADABLE;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return OS_FILE_UNREADABLE;
    }
    *file = (os_file)handle;
    return OS_FILE_OPENED;
}

long os_read_file(os_file file, void* buffer, size_t size)
{
    DWORD got = 0;
    const DWORD ask = size > 0x10000000 ? 0x10000000 : (DWORD)size;
    if (!ReadFile((HANDLE)file, buffer, ask, &got, 0))
        return -1;
    return (long)got;
}

void os_close_file(os_file file) { CloseHandle((HANDLE)file); }

typedef void (*log_sink)(const char*);

void os_log(const char* text)
{
    if (!text)
        return;
    log_sink sink = (log_sink)(void*)GetProcAddress(GetModuleHandleA(0), "panelhost_log");
    if (sink) {
        sink(text);
    } else {
        OutputDebugStringA(text);
        OutputDebugStringA("\n");
    }
}

int os_write_profile_string(const char* section, const char* key, const char* value,
                            const char* file)
{
    if (!file || !profile_names_usable(section, key, value))
        return 0;
    // A bare file name would go to the Windows folder; the interface promises the working
    // directory, so it is named as such.
    char path[MAX_PATH];
    const char* target = file;
    if (!strpbrk(file, "\\/:")) {
        if (snprintf(path, sizeof path, ".\\%s", file) >= (int)sizeof path)
            return 0;
        target = path;
    }
    // A file that can't be read, or whose text holds a NUL byte, is kept as it is before the
    // service sees it, as the POSIX layer keeps it: the service's own handling of such files
    // is not one we can promise keeps every line.
    char head[4096];
    size_t length = 0;
    if (profile_read_old(target, file, head, sizeof head, &length) == PROFILE_OLD_KEEP)
        return 0;
    return WritePrivateProfileStringA(section, key, value, target) ? 1 : 0;
}

int os_replace_file(const char* from, const char* to)
{
    if (!from || !to)
        return 0;
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
}

os_window os_find_window(const char* class_name, const char* title)
{
    return (os_window)FindWindowExA(0, 0, class_name, title);
}

intptr_t os_send_message(os_window window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (!window)
        return 0;
    return (intptr_t)SendMessageA((HWND)window, message, (WPARAM)wparam, (LPARAM)lparam);
}

// ----- The keyboard ---------------------------------------------------------------------------
// Under the substitute host (which exports the keyboard stand-in, host/keyboard_link.h) the keys
// come from the stand-in, so both lanes read what the scenario holds down. In the simulator no
// program exports it, and DirectInput is called for real: dinput.dll is loaded when the first
// interface is asked for, so a module that takes no keys never loads it.
//
// The two kinds of object never meet: a module gets every object from the same source, for the
// host program does not change while the module runs.

static keyboard_link_fn host_keyboard(void)
{
    return (keyboard_link_fn)(void*)GetProcAddress(GetModuleHandleA(0), KEYBOARD_LINK_NAME);
}

typedef HRESULT(WINAPI* direct_input_create_fn)(HINSTANCE, DWORD, IDirectInputA**, IUnknown*);

os_input os_input_create(uint32_t version)
{
    if (keyboard_link_fn link = host_keyboard())
        return (os_input)link(KEYBOARD_CREATE, 0, version, GetModuleHandleA(0));
    HMODULE dinput = LoadLibraryA("dinput.dll");
    direct_input_create_fn create =
        dinput ? (direct_input_create_fn)(void*)GetProcAddress(dinput, "DirectInputCreateA") : 0;
    IDirectInputA* input = 0;
    if (!create || FAILED(create(GetModuleHandleA(0), version, &input, 0)))
        input = 0;
    // The interface holds the library; without one it goes at once.
    if (!input && dinput)
        FreeLibrary(dinput);
    return (os_input)input;
}

os_keyboard os_input_keyboard(os_input input)
{
    if (!input)
        return 0;
    if (keyboard_link_fn link = host_keyboard())
        return (os_keyboard)link(KEYBOARD_CREATE_DEVICE, input, 0, 0);
    IDirectInputDeviceA* device = 0;
    if (FAILED(((IDirectInputA*)input)->CreateDevice(GUID_SysKeyboard, &device, 0)))
        return 0;
    return (os_keyboard)device;
}

int os_keyboard_set_format(os_keyboard keyboard)
{
    if (!keyboard)
        return 0;
    if (keyboard_link_fn link = host_keyboard())
        return link(KEYBOARD_SET_FORMAT, keyboard, 0, 0) != 0;
    return SUCCEEDED(((IDirectInputDeviceA*)keyboard)->SetDataFormat(&c_dfDIKeyboard));
}

int os_keyboard_set_cooperation(os_keyboard keyboard, os_window window, uint32_t flags)
{
    if (!keyboard)
        return 0;
    if (keyboard_link_fn link = host_keyboard())
        return link(KEYBOARD_SET_COOPERATION, keyboard, flags, window) != 0;
    return SUCCEEDED(((IDirectInputDeviceA*)keyboard)->SetCooperativeLevel((HWND)window, flags));
}

int os_keyboard_acquire(os_keyboard keyboard)
{
    if (!keyboard)
        return 0;
    if (keyboard_link_fn link = host_keyboard())
        return link(KEYBOARD_ACQUIRE, keyboard, 0, 0) != 0;
    return SUCCEEDED(((IDirectInputDeviceA*)keyboard)->Acquire());
}

int os_keyboard_state(os_keyboard keyboard, uint8_t* state)
{
    if (!state)
        return 0;
    memset(state, 0, OS_KEYBOARD_STATE_BYTES);
    bool read = false;
    if (!keyboard)
        read = false;
    else if (keyboard_link_fn link = host_keyboard())
        read = link(KEYBOARD_STATE, keyboard, 0, state) != 0;
    else
        read = SUCCEEDED(((IDirectInputDeviceA*)keyboard)->GetDeviceState(OS_KEYBOARD_STATE_BYTES, state));
    if (!read)
        memset(state, 0, OS_KEYBOARD_STATE_BYTES);
    return read;
}

void os_keyboard_unacquire(os_keyboard keyboard)
{
    if (!keyboard)
        return;
    if (keyboard_link_fn link = host_keyboard())
        link(KEYBOARD_UNACQUIRE, keyboard, 0, 0);
    else
        ((IDirectInputDeviceA*)keyboard)->Unacquire();
}

void os_keyboard_release(os_keyboard keyboard)
{
    if (!keyboard)
        return;
    if (keyboard_link_fn link = host_keyboard())
        link(KEYBOARD_RELEASE_DEVICE, keyboard, 0, 0);
    else
        ((IDirectInputDeviceA*)keyboard)->Release();
}

void os_input_release(os_input input)
{
    if (!input)
        return;
    if (keyboard_link_fn link = host_keyboard())
        link(KEYBOARD_RELEASE, input, 0, 0);
    else
        ((IDirectInputA*)input)->Release();
}
