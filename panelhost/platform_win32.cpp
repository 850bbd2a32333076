// The substitute host's platform layer on Win32 (run under Wine by the win32 lane).
//
// Windows: the windows that stand-ins add are real top-level windows, so that the modules' own
// FindWindowExA and SendMessageA find and reach them as they would the simulator's. Every run
// of the host makes its windows on a desktop of its own: runs side by side share one Wine
// session, and must not find each other's windows.
//
// The GaugeSound stand-in: the modules load it by bare name, so the host puts its system folder
// on the loader's search path (after the program's own folder, where no GaugeSound lies), and
// `standin sound absent` takes the file out of that folder.
#include "platform.h"

#include <windows.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace panelhost {

namespace {

std::string last_error_text()
{
    DWORD code = GetLastError();
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' '))
        text[--n] = 0;
    return n ? std::string(text) + " (error " + std::to_string(code) + ")"
             : "error " + std::to_string(code);
}

// Made before any module runs: SetThreadDesktop works only while the thread has no windows.
bool use_private_desktop()
{
    char name[64];
    wsprintfA(name, "panelhost-%lu", GetCurrentProcessId());
    HDESK desktop = CreateDesktopA(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return desktop && SetThreadDesktop(desktop);
}
[[maybe_unused]] const bool private_desktop = use_private_desktop();

using Proc = std::function<intptr_t(uint32_t, uintptr_t, intptr_t)>;

// Messages the window system sends (below WM_USER) are its own; the modules' messages are
// application messages (WM_USER and above, registered messages included).
LRESULT CALLBACK forward_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto* proc = reinterpret_cast<Proc*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (proc && message >= WM_USER)
        return static_cast<LRESULT>((*proc)(message, wparam, lparam));
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

std::unique_ptr<Library> Library::open(const std::string& path, std::string& error)
{
    // No error dialog for a broken file: the run reports it and goes on.
    UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE handle = LoadLibraryA(path.c_str());
    SetErrorMode(old_mode);
    if (!handle) {
        error = last_error_text();
        return nullptr;
    }
    return std::unique_ptr<Library>(new Library(handle));
}

Library::~Library() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* Library::symbol(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

// The module's own bitmap resources, as the simulator reads them: the resource of a bitmap is the
// device-independent bitmap without a file header.
bool Library::bitmap(uint32_t id, const std::string&, std::vector<uint8_t>& dib) const
{
    HMODULE module = static_cast<HMODULE>(handle_);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    dib.assign(bytes, bytes + size);
    return true;
}

std::string module_file_name(const std::string& deliverable) { return deliverable + ".gau"; }
std::string sound_standin_file_name() { return "GaugeSound.dll"; }

std::string program_dir()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return ".";
    return std::filesystem::path(path).parent_path().string();
}

std::string make_temp_dir(const std::string& stem)
{
    char base[MAX_PATH];
    DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n >= sizeof base)
        return {};
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string dir = std::string(base) + stem + "-" + std::to_string(GetCurrentProcessId()) +
                          "-" + std::to_string(++counter);
        if (CreateDirectoryA(dir.c_str(), nullptr))
            return dir;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

void remove_tree(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

bool remove_library_file(const std::string& path)
{
    if (DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND)
        return true;
    // Loaded: moved aside under a name no bare-name load looks for; it goes with the run's
    // folder once every module has let go of it.
    static unsigned counter = 0;
    std::string aside = path + ".removed-" + std::to_string(++counter);
    return MoveFileA(path.c_str(), aside.c_str()) != 0;
}

bool change_dir(const std::string& path) { return SetCurrentDirectoryA(path.c_str()) != 0; }

std::string current_dir()
{
    char path[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof path, path);
    return n == 0 || n >= sizeof path ? std::string() : std::string(path);
}

// The modules' OS layer reads these with GetEnvironmentVariableA.
void set_env(const char* name, const std::string& value)
{
    SetEnvironmentVariableA(name, value.c_str());
}

int process_id() { return static_cast<int>(GetCurrentProcessId()); }

void remove_shared_blocks(const std::string&) {}

void release_sound_standin(const std::string&)
{
    // Found by its module name, wherever it was loaded from (and moved aside since).
    for (int i = 0; i < 1000; ++i) {
        HMODULE held = GetModuleHandleA("GaugeSound");
        if (!held)
            return;
        FreeLibrary(held);
    }
}

void use_library_dir(const std::string& dir) { SetDllDirectoryA(dir.c_str()); }

void* create_native_window(const std::string& class_name, Proc* proc)
{
    static std::set<std::string> registered;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered.count(class_name)) {
        WNDCLASSA window_class = {};
        window_class.lpfnWndProc = forward_messages;
        window_class.hInstance = instance;
        window_class.lpszClassName = class_name.c_str();
        if (!RegisterClassA(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return nullptr;
        registered.insert(class_name);
    }
    // Never shown: a top-level window is found whether it is visible or not.
    HWND window = CreateWindowExA(0, class_name.c_str(), class_name.c_str(), WS_OVERLAPPED, 0, 0,
                                  1, 1, nullptr, nullptr, instance, nullptr);
    if (window)
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(proc));
    return window;
}

void destroy_native_window(void* window)
{
    if (!window)
        return;
    HWND w = static_cast<HWND>(window);
    SetWindowLongPtrA(w, GWLP_USERDATA, 0);  // its proc goes with the host's record
    DestroyWindow(w);
}

}  // namespace panelhost
