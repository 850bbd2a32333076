// panelhost: the substitute host's command line.
//   panelhost run [--modules DIR] [--workdir DIR] [--verbose] FILE...
//   panelhost list [--modules DIR] MODULE
//   panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
//   panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "host.h"
#include "scenario.h"
#include "soak.h"

using namespace panelhost;

namespace {

int usage()
{
    std::cerr << "usage: panelhost run [--modules DIR] [--workdir DIR] [--verbose] FILE...\n"
                 "       panelhost list [--modules DIR] MODULE\n"
                 "       panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n"
                 "       panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n";
    return 2;
}

// By default the modules are those of the build tree this program belongs to.
std::string default_module_dir()
{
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
    default: return std::to_string(cursor);
    }
}

std::string event_names(FLAGS32 flags)
{
    static const std::pair<FLAGS32, const char*> names[] = {
        {MOUSE_LEFT_CLICK, "left"},       {MOUSE_RIGHT_CLICK, "right"}, {MOUSE_WHEEL_UP, "wheelup"},
        {MOUSE_WHEEL_DOWN, "wheeldown"}, {MOUSE_REPEAT, "repeat"},     {MOUSE_MOVE, "move"}};
    std::string out;
    for (auto& [bit, name] : names) {
        if (!(flags & bit))
            continue;
        if (!out.empty())
            out += ' ';
        out += name;
    }
    return out.empty() ? "-" : out;
}

int list(const std::string& module_dir, const std::string& name)
{
    const std::string root = make_temp_dir("panelhost-list");
    if (root.empty()) {
        std::cerr << "panelhost: cannot make a temporary folder\n";
        return 1;
    }
    const std::string start = current_dir();
    std::filesystem::create_directories(root + "/work");
    change_dir(root + "/work");
    int status = 0;
    {
        PanelHost host(module_dir, root);
        std::string error;
        if (!host.load({name}, error)) {
            std::cerr << "panelhost: " << error << "\n";
            status = 1;
        } else {
            Module& m = *host.module(name);
            std::map<const MOUSERECT*, std::string> labels;
            for (auto& [label, area] : m.areas)
                labels[area] = label;
            for (const Gauge& g : m.gauges) {
                std::cout << "gauge " << (g.header->gauge_name ? g.header->gauge_name : "?")
                          << " (version " << g.header->gauge_header_version << ")\n";
                if (!g.newer_form() || !g.header->mouse_rect)
                    continue;
                for (const MOUSERECT* r = g.header->mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
                    if (r->rect_type == MOUSE_RECT_TOOLTIP && r->api_data)
                        std::cout << "  tooltip \"" << static_cast<const char*>(r->api_data) << "\"\n";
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
    if (command == "soak" || command == "load-orders")
        return soak_command(command, std::vector<std::string>(args.begin() + 1, args.end()),
                            default_module_dir());
    RunOptions options;
    options.module_dir = default_module_dir();
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--modules" && i + 1 < args.size())
            options.module_dir = std::filesystem::absolute(args[++i]).string();
        else if (args[i] == "--workdir" && i + 1 < args.size())
            options.workdir = std::filesystem::absolute(args[++i]).string();
        else if (args[i] == "--verbose")
            options.verbose = true;
        else if (args[i].rfind("--", 0) == 0)
            return usage();
        else
            rest.push_back(args[i]);
    }
    if (command == "run") {
        if (rest.empty())
            return usage();
        ScenarioRunner runner(options, std::cout);
        RunResult r = runner.run_files(rest);
        std::cout << r.passed << " passed, " << r.failed << " failed" << std::endl;
        return r.failed ? 1 : 0;
    }
    if (command == "list") {
        if (rest.size() != 1)
            return usage();
        return list(options.module_dir, rest[0]);
    }
    return usage();
}
