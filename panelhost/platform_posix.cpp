/*
 * Carries out the platform layer with POSIX calls: dlopen for libraries, mkdtemp for temporary
 * folders, /dev/shm for shared blocks. Failures come back as null, false or an empty string, or
 * are ignored where the function returns nothing. Filesystem calls are given an error_code so that
 * a failing one does not throw. The working directory and environment changed here belong to the
 * whole process, not to one host.
 */
#include "platform.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace panelhost {

std::unique_ptr<Library> Library::open(const std::string& path, std::string& error)
{
    // Local symbols: two modules with the same internal names never see each other's.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the library's functions at once, so an undefined one is reported here and
    // not in the middle of a later call.
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "cannot be loaded";
        return nullptr;
    }
    return std::unique_ptr<Library>(new Library(handle));
}

// The handle is never null, since open builds a Library only after dlopen succeeded.
Library::~Library() { dlclose(handle_); }

void* Library::symbol(const char* name) const { return dlsym(handle_, name); }

// The bitmap files beside the module are whole .bmp files: the 14-byte file header ("BM", sizes
// and the offset of the rows), then the bitmap as a resource holds it.
bool Library::bitmap(uint32_t id, const std::string& art_dir, std::vector<uint8_t>& dib) const
{
    constexpr size_t file_header = 14;
    // The name is the id in decimal: 0x100 is looked for as 256.bmp.
    std::ifstream in(art_dir + "/" + std::to_string(id) + ".bmp", std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that is too short or lacks the "BM" mark is treated like a missing one, and dib keeps
    // what it held.
    if (file.size() < file_header || file[0] != 'B' || file[1] != 'M')
        return false;
    dib.assign(file.begin() + file_header, file.end());
    return true;
}

std::string module_file_name(const std::string& deliverable) { return deliverable + ".so"; }
std::string sound_standin_file_name() { return "GaugeSound.so"; }

std::string program_dir()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string make_temp_dir(const std::string& stem)
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (stem + "-XXXXXX")).string();
    if (ec)
        pattern = "/tmp/" + stem + "-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, which is why it gets the string's
    // own buffer.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

void remove_tree(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

bool remove_library_file(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Judged by whether the name is gone, so a file that was never there counts as removed. A
    // loaded library stays mapped after its name is unlinked.
    return !std::filesystem::exists(path, ec);
}

bool change_dir(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string current_dir()
{
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

void set_env(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

int process_id() { return (int)getpid(); }

void remove_shared_blocks(const std::string& prefix)
{
    // Every name starts with an empty prefix, so without this return all shared blocks that the
    // user may unlink would go, other programs' included.
    if (prefix.empty())
        return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            shm_unlink(("/" + name).c_str());
    }
}

void release_sound_standin(const std::string& system_dir)
{
    const std::string path = system_dir + "/" + sound_standin_file_name();
    // Bounded: each round drops the reference NOLOAD took and one held reference.
    for (int i = 0; i < 1000; ++i) {
        // RTLD_NOLOAD loads nothing: it gives a handle, and one more reference, only if the
        // library is already in the process. With 3 references held, the count goes 3, 4, 2, then
        // 3, 1, then 2, 0, and the next round finds null and returns.
        void* held = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (!held)
            return;
        dlclose(held);
        dlclose(held);
    }
}

void use_library_dir(const std::string&) {}

// The host answers the modules' window lookups itself (panelhost_find_window).
void* create_native_window(const std::string&,
                           std::function<intptr_t(uint32_t, uintptr_t, intptr_t)>*)
{
    return nullptr;
}
void destroy_native_window(void*) {}

}  // namespace panelhost
