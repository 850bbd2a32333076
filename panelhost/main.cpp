// panelhost: the substitute host's command line.
//   panelhost run [--modules DIR] [--workdir DIR] [--verbose] FILE...
//   panelhost list [--modules DIR] [--bitmaps] MODULE   (MODULE: a deliverable's name, or the path of its file)
//   panelhost picture [--modules DIR] [--state SCENARIO] MODULE FILE.png
//   panelhost help | --help
//   panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
//   panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <iostream>
#include <string>
#include <vector>

#include "host.h"
#include "host/host_ids.h"
#include "scenario.h"
#include "soak.h"

using namespace panelhost;

namespace {

// Turns the command line into one of a few actions and an exit status. main settles the command
// first, hands soak and load-orders over with their arguments unparsed, and parses options itself
// for run, list and picture. run gives its files to a ScenarioRunner, while list and picture each
// build a PanelHost in a temporary folder, work from inside it and then remove it. Because those
// two change the working directory, paths given by the user have to be absolute before that point.
// Results go to stdout and complaints to stderr; in the code here 2 means a wrong command line and
// 1 a failure while doing the work.
const char* const usage_text =
    "usage: panelhost run [--modules DIR] [--workdir DIR] [--verbose] FILE...\n"
    "       panelhost list [--modules DIR] [--bitmaps] MODULE   (a deliverable's name, or the path of its file)\n"
    "       panelhost picture [--modules DIR] [--state SCENARIO] MODULE FILE.png\n"
    "       panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n"
    "       panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n"
    "       panelhost help\n";

// Asked for: the usage on stdout, and success.
int help()
{
    std::cout << usage_text;
    return 0;
}

// A command line that is wrong: what is wrong with it, then the usage, on stderr.
int usage(const std::string& problem = {})
{
    // With no command at all there is no particular problem to name, so only the usage is printed.
    if (!problem.empty())
        std::cerr << "panelhost: " << problem << "\n";
    std::cerr << usage_text;
    // Kept apart from the 1 of a failed run, so a calling script can tell a mistyped command from
    // failing checks.
    return 2;
}

// By default the modules are those of the build tree this program belongs to.
std::string default_module_dir()
{
    // Normalised as text only, so the folder need not exist yet: a program in /b/bin gives
    // /b/modules.
    return (std::filesystem::path(program_dir()) / ".." / "modules").lexically_normal().string();
}

std::string cursor_name(int32_t cursor)
{
    switch (cursor) {
    case CURSOR_NONE: return "none";
    case CURSOR_NORMAL: return "normal";
    case CURSOR_UPARROW: return "up arrow";
    case CURSOR_DOWNARROW: return "down arrow";
    case CURSOR_HAND: return "hand";
    // A cursor without a name here is still listed, as its decimal number.
    default: return std::to_string(cursor);
    }
}

std::string event_names(FLAGS32 flags)
{
    // The order of this table is the order of the words in the output, whatever the bit values
    // are.
    static const std::pair<FLAGS32, const char*> names[] = {
        {MOUSE_LEFT_CLICK, "left"},       {MOUSE_RIGHT_CLICK, "right"}, {MOUSE_WHEEL_UP, "wheelup"},
        {MOUSE_WHEEL_DOWN, "wheeldown"}, {MOUSE_REPEAT, "repeat"},     {MOUSE_MOVE, "move"}};
    std::string out;
    for (auto& [bit, name] : names) {
        // Flags holding MOUSE_LEFT_CLICK and MOUSE_WHEEL_UP come out as "left wheelup". Bits
        // missing from the table add nothing, so flags made only of such bits print "-", just as
        // zero does.
        if (!(flags & bit))
            continue;
        if (!out.empty())
            out += ' ';
        out += name;
    }
    return out.empty() ? "-" : out;
}

// The deliverable a listing names: a bare name is found in the module folder, a path (with a
// folder, or the module file's own suffix) in its own folder.
bool module_to_list(std::string& module_dir, std::string& name, std::string& error)
{
    namespace fs = std::filesystem;
#ifdef _WIN32
    const std::string suffix = ".gau";
#else
    const std::string suffix = ".so";
#endif
    const fs::path path(name);
    // With the suffix .so, "alt" is a bare name, while "alt.so" and "out/alt.so" are paths.
    // "out/alt" counts as a path too because of its separator, and then fails the suffix check
    // below.
    const bool is_path = name.find_first_of("/\\") != std::string::npos || path.extension() == suffix;
    if (!is_path)
        return true;
    if (path.extension() != suffix) {
        error = "'" + name + "' is not a module file (" + suffix + ")";
        return false;
    }
    // Made absolute here because list changes the working directory before it loads the module.
    // "out/alt.so" becomes the absolute folder of out and the name "alt", replacing whatever
    // folder --modules gave.
    module_dir = fs::absolute(path).parent_path().string();
    name = path.stem().string();
    return true;
}

// --bitmaps: only the bitmap ids its elements name, one a line.
int list(std::string module_dir, std::string name, bool bitmaps)
{
    std::string error;
    if (!module_to_list(module_dir, name, error)) {
        std::cerr << "panelhost: " << error << "\n";
        return 1;
    }
    const std::string root = make_temp_dir("panelhost-list");
    if (root.empty()) {
        std::cerr << "panelhost: cannot make a temporary folder\n";
        return 1;
    }
    // Remembered before the change below, so that the caller's directory can be restored before
    // the temporary one is removed.
    const std::string start = current_dir();
    std::filesystem::create_directories(root + "/work");
    change_dir(root + "/work");
    int status = 0;
    {
        // The inner block ends the host's life before the cleanup after it: the folder it was
        // given as its root must not be removed while it still exists.
        PanelHost host(module_dir, root);
        if (!host.load({name}, error)) {
            std::cerr << "panelhost: " << error << "\n";
            status = 1;
        } else if (bitmaps) {
            // The stream is put back to decimal after each id, since std::hex would otherwise
            // stick to std::cout.
            for (ID id : module_bitmap_ids(*host.module(name)))
                std::cout << "0x" << std::hex << id << std::dec << "\n";
        } else {
            Module& m = *host.module(name);
            // The module maps label to area; this is the reverse, keyed by the address of the
            // rectangle, so that the walk over a gauge's mouse array can look up a label. If two
            // labels share a rectangle, the later one in m.areas is shown.
            std::map<const MOUSERECT*, std::string> labels;
            for (auto& [label, area] : m.areas)
                labels[area] = label;
            for (const Gauge& g : m.gauges) {
                std::cout << "gauge " << (g.header->gauge_name ? g.header->gauge_name : "?")
                          << " (version " << g.header->gauge_header_version << ")\n";
                // A gauge that is not of the newer form, or has no mouse array, is listed by its
                // heading line alone.
                if (!g.newer_form() || !g.header->mouse_rect)
                    continue;
                // The array carries no length; the MOUSE_RECT_EOL entry is what ends the walk.
                for (const MOUSERECT* r = g.header->mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
                    if (r->rect_type == MOUSE_RECT_TOOLTIP && r->api_data)
                        std::cout << "  tooltip \"" << static_cast<const char*>(r->api_data) << "\"\n";
                    // Only child rectangles are clickable areas to list; other entry types in the
                    // same array are passed over.
                    if (r->rect_type != MOUSE_RECT_CHILD)
                        continue;
                    auto label = labels.count(r) ? "\"" + labels[r] + "\"" : std::string("(unlabelled)");
                    std::cout << "  area " << std::left << std::setw(40) << label << " cursor "
                              << std::setw(10) << cursor_name(r->cursor) << " events "
                              << event_names(r->mouse_flags) << "\n";
                }
            }
            for (auto& [label, e] : m.elements)
                std::cout << "  element \"" << label << "\"\n";
            // The named variables the module registers, with their values once it is loaded.
            bool heading = false;
            // The registrations are the whole host's, grouped by variable, so each is matched
            // against this module's id.
            for (auto& [variable, registrations] : host.registrations())
                for (const Registration& r : registrations)
                    if (r.module == m.id) {
                        // Printed at the first match, so a module that registers nothing gets no
                        // empty heading.
                        if (!heading)
                            std::cout << "named variables\n";
                        heading = true;
                        std::cout << "  " << variable << " = " << (r.storage ? std::to_string(*r.storage) : "?") << "\n";
                    }
        }
    }
    change_dir(start);
    remove_tree(root);
    return status;
}

// A picture of the module's gauges, drawn as the host draws them: after the scenario `state`
// (which may load it, with the others it needs), or else just after its load and one update.
int picture(const std::string& module_dir, const std::string& name, const std::string& file,
            const std::string& state)
{
    namespace fs = std::filesystem;
    // Resolved against the caller's directory now; after change_dir below, a relative name would
    // put the picture in the folder that is about to be removed.
    const fs::path target = fs::absolute(file);
    // The comparison is exact, so "panel.PNG" is refused as well.
    if (target.extension() != ".png") {
        std::cerr << "panelhost: picture file '" << file << "' must end in .png\n";
        return 1;
    }
    std::string text;
    const fs::path state_path = state.empty() ? fs::path() : fs::absolute(state);
    if (!state.empty()) {
        // Read in full before any temporary folder is made, so a missing scenario file returns
        // with nothing to clean up.
        std::ifstream in(state_path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        if (!in) {
            std::cerr << "panelhost: cannot open scenario file " << state << "\n";
            return 1;
        }
        text = all.str();
    }
    const std::string root = make_temp_dir("panelhost-picture");
    if (root.empty()) {
        std::cerr << "panelhost: cannot make a temporary folder\n";
        return 1;
    }
    const std::string start = current_dir();
    fs::create_directories(root + "/work");
    change_dir(root + "/work");
    int status = 0;
    {
        PanelHost host(module_dir, root);
        std::string error;
        if (!state.empty()) {
            RunOptions options;
            options.module_dir = module_dir;
            // The runner reports to stderr, which leaves stdout to the one line about the picture.
            ScenarioRunner runner(options, std::cerr);
            // Included files are found beside the scenario; what it writes stays in the work folder.
            const RunResult r = runner.run_text(host, text, state_path.string());
            // Failed checks set the exit status but do not stop the picture: it is still drawn
            // from the state the scenario left behind.
            if (r.failed) {
                std::cerr << "panelhost: the state scenario had " << r.failed << " failed checks\n";
                status = 1;
            }
        }
        // A module the scenario already loaded is drawn as it stands; loading it or updating it
        // here would change the state that was asked for.
        if (!host.module(name)) {
            if (host.load({name}, error))
                host.update(1);
            else {
                std::cerr << "panelhost: " << error << "\n";
                status = 1;
            }
        }
        // Null when the load above failed, in which case the error is already printed and no file
        // is written.
        if (const Module* m = host.module(name)) {
            const Bitmap drawn = compose_picture(*m, night_lighting(host.token(TOKEN_PANEL_LIGHTS).n),
                                                 string_font_file());
            uint64_t checksum = 0;
            if (!write_png(drawn, target.string(), checksum, error)) {
                std::cerr << "panelhost: " << error << "\n";
                status = 1;
            } else {
                std::cout << "picture of " << name << ", " << drawn.width << " x " << drawn.height
                          << ": " << target.string() << "\n";
            }
        }
    }
    change_dir(start);
    remove_tree(root);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    const std::string command = args[0];
    // --help wins wherever it stands, even after another command or in the place of an option's
    // value, and before anything is run.
    if (command == "help" || command == "-h" ||
        std::find(args.begin(), args.end(), "--help") != args.end())
        return help();
    // Dispatched before the option loop because these commands have options such as --seed that
    // the loop would reject.
    if (command == "soak" || command == "load-orders")
        return soak_command(command, std::vector<std::string>(args.begin() + 1, args.end()),
                            default_module_dir());
    if (command != "run" && command != "list" && command != "picture")
        return usage("unknown command '" + command + "'");
    std::string state;
    bool bitmaps = false;
    RunOptions options;
    options.module_dir = default_module_dir();
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option counts only with its own command. "list --workdir x" is therefore not taken as
        // a value option and ends in the unknown option branch.
        const bool takes_value = a == "--modules" || (a == "--workdir" && command == "run") ||
                                 (a == "--state" && command == "picture");
        // Checked before any branch steps i forward. For "run --workdir" i is 1 and there are 2
        // arguments, so the value would lie past the end. A following argument is taken as the
        // value even if it begins with "--".
        if (takes_value && i + 1 >= args.size())
            return usage("option '" + a + "' needs a value");
        if (a == "--modules")
            options.module_dir = std::filesystem::absolute(args[++i]).string();
        else if (a == "--workdir" && command == "run")
            options.workdir = std::filesystem::absolute(args[++i]).string();
        else if (a == "--state" && command == "picture")
            state = args[++i];
        else if (a == "--bitmaps" && command == "list")
            bitmaps = true;
        else if (a == "--verbose" && command == "run")
            options.verbose = true;
        else if (a.rfind("--", 0) == 0)
            return usage("unknown option '" + a + "' for " + command);
        else
            rest.push_back(a);
    }
    if (command == "run") {
        if (rest.empty())
            return usage("run needs at least one scenario file");
        ScenarioRunner runner(options, std::cout);
        RunResult r = runner.run_files(rest);
        std::cout << r.passed << " passed, " << r.failed << " failed" << std::endl;
        // One failed check in any of the files is enough to make the whole run exit with 1.
        return r.failed ? 1 : 0;
    }
    if (command == "picture") {
        if (rest.size() != 2)
            return usage("picture takes one module and one .png file");
        return picture(options.module_dir, rest[0], rest[1], state);
    }
    if (rest.size() != 1)
        return usage("list takes one module");
    return list(options.module_dir, rest[0], bitmaps);
}
