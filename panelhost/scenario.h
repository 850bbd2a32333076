// The scenario language: plain text, one command a line, run against a fresh substitute host.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host.h"

namespace panelhost {

// One line split into words; quoted text is one word (with \n, \r, \t, \" and \\ escapes).
struct Line {
    std::string file;
    int number = 0;
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

// Splits a scenario text into its command lines; an unclosed quote is reported in `error`.
std::vector<Line> parse_scenario(const std::string& text, const std::string& file,
                                 std::vector<std::string>& errors);

// Number forms of the language.
std::optional<int64_t> parse_integer(const std::string& text);  // decimal, -N, 0x...
std::optional<double> parse_real(const std::string& text);      // decimal, nan, inf

// The language's comparisons (== != < <= > >=) for the checks stand-ins add: integers exactly,
// reals within a hair as `expect` compares them. Empty for an unknown operator.
std::optional<bool> compare_integers(int64_t actual, const std::string& op, int64_t expected);
std::optional<bool> compare_reals(double actual, const std::string& op, double expected);

struct RunResult {
    int passed = 0;
    int failed = 0;
};

struct RunOptions {
    std::string module_dir;
    std::string workdir;   // empty: a fresh temporary one per file
    bool verbose = false;  // print every action with the key events and sounds it caused
};

// Commands and checks added by later stand-ins (the INS stand-in's `ins` and `expect ins`).
// A handler returns an empty string on success, else the failure message.
using CommandHandler =
    std::function<std::string(PanelHost& host, const std::vector<std::string>& args)>;

class ScenarioRunner {
public:
    ScenarioRunner(RunOptions options, std::ostream& out);

    // Runs each file in a fresh host and a fresh working directory.
    RunResult run_files(const std::vector<std::string>& files);
    // Runs scenario text in the given host (tests drive it this way). `file` is the name the
    // report gives; `include` finds files beside it, from the current directory.
    RunResult run_text(PanelHost& host, const std::string& text, const std::string& file);

    // Commands and checks join the language's tables by their word: `add_command("ins", ...)`
    // runs `ins ...` lines, `add_check("ins", ...)` runs `expect ins ...`.
    static void add_command(const std::string& name, CommandHandler handler);
    static void add_check(const std::string& name, CommandHandler handler);

    struct Run;  // one scenario file being run (scenario.cpp)

private:
    RunResult run_source(PanelHost& host, const std::string& text, const std::string& file,
                         const std::filesystem::path& path);

    RunOptions options_;
    std::ostream& out_;
};

}  // namespace panelhost
