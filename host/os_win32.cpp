// The Windows services of os.h, called for real: this is what the .gau modules use in the
// simulator, and what they use under the Win32 substitute host.
//
// Libraries are loaded by bare name through the system's own search (the simulator's folder
// first). Named shared blocks get the prefix that PANELHOST_SHM_PREFIX names, when the
// substitute host sets one, so that runs side by side have blocks of their own; in the simulator
// it is unset and the names are used as they are.
#include "os.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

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

int os_write_profile_string(const char* section, const char* key, const char* value,
                            const char* file)
{
    if (!section || !key || !file)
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
