// What the substitute host needs of the operating system: loading module libraries, finding
// their symbols, its own folder, temporary folders and the working directory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace panelhost {

// A loaded library, closed when the last owner lets go.
class Library {
public:
    static std::unique_ptr<Library> open(const std::string& path, std::string& error);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* symbol(const char* name) const;
    // Bitmap `id` of the module as a device-independent bitmap (info header and rows): from the
    // library's own bitmap resources on Win32, from the file ID.bmp (decimal) in art_dir beside
    // the module on POSIX. False when there is none.
    bool bitmap(uint32_t id, const std::string& art_dir, std::vector<uint8_t>& dib) const;

private:
    explicit Library(void* handle) : handle_(handle) {}
    void* handle_;
};

// The file name of a deliverable in the module folder ("name.so", "name.gau").
std::string module_file_name(const std::string& deliverable);
std::string sound_standin_file_name();

// The folder the running program lives in.
std::string program_dir();

// A new empty temporary folder; empty on failure.
std::string make_temp_dir(const std::string& stem);
void remove_tree(const std::string& path);
// Takes a library file out of its folder even while it is loaded (Win32 can't delete a loaded
// DLL, but can move it aside). False if the name is still there.
bool remove_library_file(const std::string& path);

bool change_dir(const std::string& path);
std::string current_dir();

// Environment for the modules' OS layer (system folder, shared-memory prefix).
void set_env(const char* name, const std::string& value);

int process_id();

// Removes the named shared blocks whose names start with the prefix. POSIX blocks outlive
// their last mapping; Win32 ones go with their last handle, so there it does nothing.
void remove_shared_blocks(const std::string& prefix);

// Lets go of every reference still held to the GaugeSound stand-in installed in the folder,
// once no module of the host is loaded: a module that took the library again after its kill
// never frees it, and the next host in the process must start without it.
void release_sound_standin(const std::string& system_dir);

// Where the OS loader looks for libraries the modules load by bare name ("GaugeSound"): the
// host's system folder. (POSIX: the modules' OS layer reads PANELHOST_SYSTEM_DIR instead.)
void use_library_dir(const std::string& dir);

// A real top-level window of the class, found by the modules' own window lookup and reached by
// their messages; its application messages (WM_USER and above) go to `proc`, which must outlive
// it. Null where the host answers window lookups itself (POSIX) or none can be made (Wine
// without a display).
void* create_native_window(const std::string& class_name,
                           std::function<intptr_t(uint32_t, uintptr_t, intptr_t)>* proc);
void destroy_native_window(void* window);

}  // namespace panelhost
