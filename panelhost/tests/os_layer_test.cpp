// The modules' OS layer (host/os.h) held to one set of expectations in both lanes: the POSIX
// stand-ins in the linux lane, the real Win32 services under Wine in the win32 lane. The
// substitute host provides what the services reach: its system folder with the GaugeSound
// stand-in, its shared-memory prefix and its windows. A plain program, so that it runs in the
// win32 lane too; every failed check prints its line and the exit status is non-zero.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "host/os.h"
#include "panelhost/host.h"
#include "panelhost/platform.h"

namespace {

int failures = 0;

void check(bool ok, const char* what, int line)
{
    if (!ok) {
        ++failures;
        std::printf("os_layer_test.cpp:%d: failed: %s\n", line, what);
    }
}
#define CHECK(condition) check((condition), #condition, __LINE__)

std::string file_text(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const char* path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void shared_blocks()
{
    const size_t size = 64;
    auto* first = static_cast<unsigned char*>(os_map_shared("os_test_block", size));
    auto* again = static_cast<unsigned char*>(os_map_shared("os_test_block", size));
    auto* other = static_cast<unsigned char*>(os_map_shared("os_test_other", size));
    CHECK(first && again && other);
    if (!first || !again || !other)
        return;
    bool zero = true;
    for (size_t i = 0; i < size; ++i)
        zero &= first[i] == 0;
    CHECK(zero);  // a new block is zero-filled
    first[10] = 0x5A;
    first[size - 1] = 0xA5;
    CHECK(again[10] == 0x5A);  // one block under one name, whoever maps it
    CHECK(again[size - 1] == 0xA5);
    CHECK(other[10] == 0);  // and another under another
    os_unmap_shared(first, size);
    os_unmap_shared(again, size);
    os_unmap_shared(other, size);

    CHECK(os_map_shared(nullptr, size) == nullptr);
    CHECK(os_map_shared("os_test_empty", 0) == nullptr);
}

// Each write, then the whole file as it must read: the format the host's profile service
// writes (sections and keys matched without regard to case, CR LF lines, a key deleted by a
// null value, a new key at the end of its own section).
void profile_strings()
{
    struct Step {
        const char* section;
        const char* key;
        const char* value;
        const char* file_after;
    };
    const Step steps[] = {
        {"Flight", "name", "probe", "[Flight]\r\nname=probe\r\n"},
        {"Flight", "fuel", "12", "[Flight]\r\nname=probe\r\nfuel=12\r\n"},
        {"Other", "a", "1", "[Flight]\r\nname=probe\r\nfuel=12\r\n[Other]\r\na=1\r\n"},
        {"Flight", "name", "x y", "[Flight]\r\nname=x y\r\nfuel=12\r\n[Other]\r\na=1\r\n"},
        {"flight", "FUEL", nullptr, "[Flight]\r\nname=x y\r\n[Other]\r\na=1\r\n"},
        {"Flight", "level", "350", "[Flight]\r\nname=x y\r\nlevel=350\r\n[Other]\r\na=1\r\n"},
    };
    // A bare file name means the working directory (the Win32 service alone would pick the
    // Windows folder).
    std::remove("os_test.ini");
    for (const Step& step : steps) {
        CHECK(os_write_profile_string(step.section, step.key, step.value, "os_test.ini") == 1);
        const std::string text = file_text("os_test.ini");
        if (text != step.file_after)
            std::printf("  after [%s] %s: file reads \"%s\"\n", step.section, step.key, text.c_str());
        CHECK(text == step.file_after);
    }
    // A file written by hand comes back in the service's own form.
    write_file("os_test.ini", "junk\n\n; comment\n[A]\n  key1 = v1  \nkey2=v2\n\n[B]\nx=1");
    CHECK(os_write_profile_string("B", "y", "2", "os_test.ini") == 1);
    const std::string rewritten = file_text("os_test.ini");
    if (rewritten != "junk\r\n; comment\r\n[A]\r\nkey1=v1\r\nkey2=v2\r\n[B]\r\nx=1\r\ny=2\r\n")
        std::printf("  hand-written file reads \"%s\"\n", rewritten.c_str());
    CHECK(rewritten == "junk\r\n; comment\r\n[A]\r\nkey1=v1\r\nkey2=v2\r\n[B]\r\nx=1\r\ny=2\r\n");

    CHECK(os_write_profile_string("S", "k", "v", "no_such_folder/os_test.ini") == 0);
    CHECK(os_write_profile_string(nullptr, "k", "v", "os_test.ini") == 0);
    CHECK(os_write_profile_string("S", nullptr, "v", "os_test.ini") == 0);
    CHECK(os_write_profile_string("S", "k", "v", nullptr) == 0);
    std::remove("os_test.ini");
}

// A new file takes an old one's place in one step, or nothing changes.
void file_replacement()
{
    write_file("os_test.new", "new");
    write_file("os_test.dat", "old");
    CHECK(os_replace_file("os_test.new", "os_test.dat") == 1);
    CHECK(file_text("os_test.dat") == "new");
    CHECK(!std::filesystem::exists("os_test.new"));

    write_file("os_test.new", "first");
    std::remove("os_test.first");
    CHECK(os_replace_file("os_test.new", "os_test.first") == 1);  // nothing to replace
    CHECK(file_text("os_test.first") == "first");

    CHECK(os_replace_file("os_test.missing", "os_test.dat") == 0);
    CHECK(file_text("os_test.dat") == "new");
    CHECK(os_replace_file(nullptr, "os_test.dat") == 0);
    CHECK(os_replace_file("os_test.dat", nullptr) == 0);
    std::remove("os_test.dat");
    std::remove("os_test.first");
}

void libraries(panelhost::PanelHost& host)
{
    // The host installs the GaugeSound stand-in in its system folder; modules load it by name.
    os_library sound = os_load_library("GaugeSound");
    CHECK(sound != nullptr);
    CHECK(os_module_handle("GaugeSound") == sound);
    CHECK(os_find_proc(sound, "GaugePlaySound") != nullptr);
    CHECK(os_find_proc(sound, "GaugeStopSound") != nullptr);
    CHECK(os_find_proc(sound, "TerminateSounds") != nullptr);
    CHECK(os_find_proc(sound, "NoSuchProcedure") == nullptr);
    CHECK(os_find_proc(nullptr, "GaugePlaySound") == nullptr);
    CHECK(os_load_library("NoSuchLibrary") == nullptr);
    CHECK(os_module_handle("NoSuchLibrary") == nullptr);
    CHECK(os_load_library(nullptr) == nullptr);

    // The stand-in's procedures are __stdcall, found under their plain names, and reach the
    // host that loaded it.
    using play_proc = void(PANEL_CALL*)(const char*, const char*, int32_t);
    host.begin_action();
    if (auto play = reinterpret_cast<play_proc>(os_find_proc(sound, "GaugePlaySound")))
        play("sound\\os_test.wav", "7", 1);
    const auto& sounds = host.action_sounds();
    CHECK(sounds.size() == 1 && sounds[0].path == "sound\\os_test.wav" && sounds[0].id == "7" &&
          sounds[0].loop == 1);

    // Taken out while in use: the copy in memory is still handed out by name, as Windows does.
    CHECK(host.set_sound_present(false));
    os_library held = os_load_library("GaugeSound");
    CHECK(held == sound);
    os_free_library(held);
    os_free_library(sound);
    // Once nobody holds it, it is gone.
    CHECK(os_module_handle("GaugeSound") == nullptr);
    os_library gone = os_load_library("GaugeSound");
    CHECK(gone == nullptr);
    os_free_library(gone);
    // And back.
    CHECK(host.set_sound_present(true));
    os_library back = os_load_library("GaugeSound");
    CHECK(back != nullptr);
    os_free_library(back);
}

void windows(panelhost::PanelHost& host)
{
    uint32_t seen = 0;
    host.add_window("OSTESTWND", [&](uint32_t message, uintptr_t wparam, intptr_t lparam) {
        seen = message;
        return static_cast<intptr_t>(wparam) + lparam;
    });
    os_window window = os_find_window("OSTESTWND", nullptr);
    CHECK(window != nullptr);
    CHECK(os_send_message(window, 0x0401, 40, 2) == 42);
    CHECK(seen == 0x0401);

    // Added again: the newer proc answers.
    host.add_window("OSTESTWND", [](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 7; });
    CHECK(os_send_message(os_find_window("OSTESTWND", nullptr), 0x0401, 0, 0) == 7);

    CHECK(os_find_window("NOSUCHCLASS", nullptr) == nullptr);
    CHECK(os_send_message(nullptr, 0x0401, 1, 1) == 0);
    host.remove_window("OSTESTWND");
    CHECK(os_find_window("OSTESTWND", nullptr) == nullptr);
}

// Two runs side by side, as ctest starts them: one holds a window of a class for a while, the
// other must not find it (Win32: every run makes its windows on a desktop of its own).
int windows_apart(const std::string& mode, const std::string& root)
{
    panelhost::PanelHost host(COCKPIT_MODULE_DIR, root);
    if (mode == "--hold-window") {
        host.add_window("OSTESTHELD", [](uint32_t, uintptr_t, intptr_t) -> intptr_t { return 1; });
        CHECK(os_find_window("OSTESTHELD", nullptr) != nullptr);
        std::this_thread::sleep_for(std::chrono::seconds(6));
    } else {
        CHECK(os_find_window("OSTESTHELD", nullptr) == nullptr);
    }
    return failures ? 1 : 0;
}

}  // namespace

//   os_layer_test                  every check of the OS layer
//   os_layer_test --hold-window    holds a window for six seconds
//   os_layer_test --no-window      fails if it finds that window
int main(int argc, char** argv)
{
    const std::string root = panelhost::make_temp_dir("os-layer-test");
    if (root.empty()) {
        std::printf("os_layer_test: cannot make a temporary folder\n");
        return 1;
    }
    if (argc > 1) {
        int status = windows_apart(argv[1], root);
        panelhost::remove_tree(root);
        return status;
    }
    const std::string start = panelhost::current_dir();
    const std::string work = root + "/work";
    std::filesystem::create_directories(work);
    panelhost::change_dir(work);
    std::string shm_prefix;
    {
        panelhost::PanelHost host(COCKPIT_MODULE_DIR, root);
        shm_prefix = host.shm_prefix();
        shared_blocks();
        profile_strings();
        file_replacement();
        libraries(host);
        windows(host);
    }
    // The host's blocks don't outlive it: under its prefix again, a block starts empty.
    panelhost::set_env("PANELHOST_SHM_PREFIX", shm_prefix);
    if (auto* block = static_cast<unsigned char*>(os_map_shared("os_test_block", 64))) {
        CHECK(block[10] == 0);
        os_unmap_shared(block, 64);
    } else {
        CHECK(!"the block can be mapped again");
    }
    panelhost::remove_shared_blocks(shm_prefix);
    panelhost::change_dir(start);
    panelhost::remove_tree(root);
    std::printf("%s\n", failures ? "os layer: FAILED" : "os layer: all checks passed");
    return failures ? 1 : 0;
}
