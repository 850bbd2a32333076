/*
 * Splits a scenario's text into lines of words and runs them one by one against a PanelHost,
 * counting the checks that held and the ones that failed. A line's first word picks a command from
 * one table; after `expect`, the next word picks a check from a second table, or else is taken as
 * a named variable. One Run travels through the calls with the host, the output, the counts, the
 * stack of files being run and the phases. A failure is thrown as a Failure and caught per line,
 * or per item of a row, so the run goes on. Commands that make the host act go through action(),
 * which starts new logs; checks on keys, sounds and calculations read the logs of the last such
 * command, so they must come before the next one.
 */
#include "scenario.h"
#include "host/host_ids.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

namespace panelhost {

namespace fs = std::filesystem;

namespace {

// A failed command or check: the message, reported with the file and line.
struct Failure {
    std::string message;
};

// Because it never returns, functions with a result can end in a call to it without a return
// statement. The throw unwinds to run_lines, or to expect_command for an item of a row.
[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

// Bounds-checked access to a word; `what` names the missing part in the message. The reference
// points into `line`, so it is good for as long as that line lives.
const std::string& word(const Line& line, size_t i, const char* what)
{
    if (i >= line.words.size())
        fail(std::string("missing ") + what);
    return line.words[i];
}

// `count` includes the command word itself: `connect now` has two words against a count of 1 and
// fails on 'now'. It also closes off commands with optional words, which test the size themselves
// before reading them.
void no_more(const Line& line, size_t count)
{
    if (line.words.size() > count)
        fail("unexpected '" + line.words[count] + "' after the command");
}

// The throwing form of parse_integer, for use inside commands and checks; `what` says which part
// of the line was malformed.
int64_t integer(const std::string& text, const char* what)
{
    auto v = parse_integer(text);
    if (!v)
        fail(std::string("malformed ") + what + " '" + text + "'");
    return *v;
}

double real(const std::string& text, const char* what)
{
    auto v = parse_real(text);
    if (!v)
        fail(std::string("malformed ") + what + " '" + text + "'");
    return *v;
}

// Takes a 32-bit value in its signed or its unsigned writing, so the accepted range runs from
// INT32_MIN up to UINT32_MAX.
int32_t int32_value(const std::string& text, const char* what)
{
    int64_t v = integer(text, what);
    if (v < INT32_MIN || v > UINT32_MAX)
        fail(std::string(what) + " '" + text + "' does not fit 32 bits");
    // Going through uint32_t keeps the low 32 bits, so -1 and 0xFFFFFFFF both give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// For arguments that have to be written in quotes, such as labels and titles, so that a bare word
// in the wrong place is refused rather than taken as text.
std::string quoted_word(const Line& line, size_t i, const char* what)
{
    const std::string& w = word(line, i, what);
    // word() has already checked `i`, and the parser pushes to `words` and `quoted` together, so
    // the same index is valid in both.
    if (!line.quoted[i])
        fail(std::string(what) + " must be in double quotes");
    return w;
}

enum class Op { eq, ne, lt, le, gt, ge };

// An unknown operator gives an empty result instead of a throw, which lets the compare_integers
// and compare_reals functions share it with op_of.
std::optional<Op> find_op(const std::string& text)
{
    static const std::map<std::string, Op> ops = {{"==", Op::eq}, {"!=", Op::ne}, {"<", Op::lt},
                                                  {"<=", Op::le}, {">", Op::gt},  {">=", Op::ge}};
    auto found = ops.find(text);
    if (found == ops.end())
        return std::nullopt;
    return found->second;
}

// The form for scenario lines: a wrong operator ends the command or check with a message listing
// the valid ones.
Op op_of(const std::string& text)
{
    auto op = find_op(text);
    if (!op)
        fail("unknown comparison '" + text + "' (one of == != < <= > >=)");
    return *op;
}

// Exact comparison, for integers. The type matters for the ordering operators: offset_check
// instantiates it unsigned, the other callers with int64_t.
template <class T> bool compare(T actual, Op op, T expected)
{
    switch (op) {
    case Op::eq: return actual == expected;
    case Op::ne: return actual != expected;
    case Op::lt: return actual < expected;
    case Op::le: return actual <= expected;
    case Op::gt: return actual > expected;
    case Op::ge: return actual >= expected;
    }
    // Not reached for the six operators above; it gives the function a result on every path.
    return false;
}

// Floating values compare equal within a hair of their size: 0.1 * 3 is 0.3 here.
bool compare_real(double actual, Op op, double expected)
{
    // The allowance is absolute up to a size of 1 and relative beyond it: 1e-9 for an expected 0
    // or 0.3, but 3e-5 for an expected 30000.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(expected));
    // A NaN is never equal here, so with a NaN as the actual value only != holds.
    const bool equal = actual == expected || std::fabs(actual - expected) <= tolerance;
    switch (op) {
    case Op::eq: return equal;
    case Op::ne: return !equal;
    // The strict forms leave out values within the tolerance and the others let them in, so < and
    // == never hold together: 0.1 * 3 is neither above nor below 0.3.
    case Op::lt: return actual < expected && !equal;
    case Op::le: return actual < expected || equal;
    case Op::gt: return actual > expected && !equal;
    case Op::ge: return actual > expected || equal;
    }
    return false;
}

std::string show_real(double v)
{
    std::ostringstream out;
    // The stream's default of six digits would print 1234567 as 1.23457e+06 and hide small
    // differences in a failure message.
    out.precision(12);
    out << v;
    return out.str();
}

// Gives the flag for the host's click call. `repeat` is a second result: the word "repeat" yields
// the left-click flag with it set, the other words clear it.
FLAGS32 mouse_event(const std::string& name, bool& repeat)
{
    repeat = false;
    if (name == "left") return MOUSE_LEFT_CLICK;
    if (name == "right") return MOUSE_RIGHT_CLICK;
    if (name == "wheelup") return MOUSE_WHEEL_UP;
    if (name == "wheeldown") return MOUSE_WHEEL_DOWN;
    if (name == "move") return MOUSE_MOVE;
    if (name == "repeat") {
        repeat = true;
        return MOUSE_LEFT_CLICK;
    }
    fail("unknown mouse event '" + name + "' (left, right, wheelup, wheeldown, repeat, move)");
}

// Files stay inside the run's working directory.
fs::path work_path(const std::string& path)
{
    fs::path p(path);
    if (path.empty() || p.is_absolute())
        fail("file path '" + path + "' must be relative to the working directory");
    // Tested part by part, so a name such as `a..b` passes while `a/../b` is refused even though
    // it would end up inside. The test is on the text alone; the file need not exist.
    for (const auto& part : p)
        if (part == "..")
            fail("file path '" + path + "' must stay inside the working directory");
    return fs::current_path() / p;
}

// Returns the bytes unchanged, since the file is opened in binary mode. `ok` tells whether it
// could be opened, which keeps an empty file apart from a missing one.
std::string read_file(const fs::path& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    // Taken before reading. Some platforms let a directory be opened like a file, which is why the
    // callers that run scenario files also test is_directory.
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How `offset` and `expect offset` treat the bytes at an address. `bytes` is 0 for text, whose
// length comes from the value written or from the terminating NUL when read.
struct OffsetSize {
    enum Kind { integer, f32, f64, text } kind;
    size_t bytes;
};

OffsetSize offset_size(const std::string& text)
{
    // stoi sees one of these four digits and nothing else, so it cannot throw.
    if (text == "1" || text == "2" || text == "4" || text == "8")
        return {OffsetSize::integer, static_cast<size_t>(std::stoi(text))};
    if (text == "f32") return {OffsetSize::f32, 4};
    if (text == "f64") return {OffsetSize::f64, 8};
    if (text == "text") return {OffsetSize::text, 0};
    fail("offset size '" + text + "' must be 1, 2, 4, 8, f32, f64 or text");
}

// Checks the whole span, not just its first byte: with 4 bytes, 65532 is the last address
// accepted, as 65532 + 4 is 65536.
size_t offset_address(const std::string& text, size_t bytes)
{
    int64_t addr = integer(text, "offset address");
    // The sign is tested before the cast, which would turn a negative address into a huge one.
    // parse_integer limits the value to 48 bits, so adding the byte count cannot wrap.
    if (addr < 0 || static_cast<uint64_t>(addr) + bytes > 65536)
        fail("offset " + text + " (" + std::to_string(bytes) + " bytes) lies outside the 64 KiB");
    return static_cast<size_t>(addr);
}

}  // namespace

// For callers outside this file's anonymous namespace: an unknown operator comes back as an empty
// optional, since they could not catch a Failure by its type.
std::optional<bool> compare_integers(int64_t actual, const std::string& op, int64_t expected)
{
    auto found = find_op(op);
    if (!found)
        return std::nullopt;
    return compare<int64_t>(actual, *found, expected);
}

// The counterpart for floating values, with the tolerance of compare_real, so handlers outside
// judge numbers as the built-in checks do.
std::optional<bool> compare_reals(double actual, const std::string& op, double expected)
{
    auto found = find_op(op);
    if (!found)
        return std::nullopt;
    return compare_real(actual, *found, expected);
}

// ----- Parsing --------------------------------------------------------------------------------

std::optional<int64_t> parse_integer(const std::string& text)
{
    // Accepts an optional '-', then decimal digits or 0x and hex digits, and nothing before or
    // after them. All other text gives an empty result; nothing is thrown.
    if (text.empty() || text.size() > 24)
        return std::nullopt;
    const char* s = text.c_str();
    bool negative = *s == '-';
    if (negative)
        ++s;
    // The base is fixed rather than left to strtoull, so a leading zero does not mean octal: "010"
    // is 10.
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // Digits only: strtoull would skip blanks first ("- 5"), and stop at a NUL inside the text.
    if (!*s || !std::isxdigit(static_cast<unsigned char>(*s)))
        return std::nullopt;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, base);
    // The end test refuses trailing text such as "12a", and also "abc", where nothing was
    // converted. The 48-bit limit keeps the cast and the negation below well inside int64_t.
    if (end != text.c_str() + text.size() || errno == ERANGE || v > 0xFFFFFFFFFFFFull)
        return std::nullopt;
    return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

std::optional<double> parse_real(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    // Hex text counts as an integer, so "0x10" gives 16.0 and "-0x10" gives -16.0. Decimal text is
    // left to strtod even when parse_integer would accept it.
    if (auto i = parse_integer(text); i && text.find_first_of("xX") != std::string::npos)
        return static_cast<double>(*i);
    // The whole text: strtod would skip leading blanks, and stop at a NUL inside the text.
    if (std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Requires the whole text to be used, so "1.5x" is malformed instead of being read as 1.5.
    if (end != text.c_str() + text.size() || end == text.c_str())
        return std::nullopt;
    return v;
}

// Gives the lines that hold at least one word and appends a message to `errors` for each line with
// an unclosed quote. It does not throw and does not look at command words; callers count the
// errors themselves.
std::vector<Line> parse_scenario(const std::string& text, const std::string& file,
                                 std::vector<std::string>& errors)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted for each line read, blank and comment lines too, so the number matches what an
        // editor shows.
        ++number;
        Line line{file, number, {}, {}};
        size_t i = 0;
        bool broken = false;
        while (i < raw.size()) {
            char c = raw[i];
            // The carriage return counts as a blank, so files with CRLF line ends parse the same
            // as those with LF.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // A '#' starts a comment where a word could begin. Inside a bare word, as in
                // `a#b`, or inside quotes it is an ordinary character.
                break;
            } else if (c == '"') {
                // A quoted word ends at its closing quote even with no blank after it: `"a",`
                // gives the quoted word a and then the bare word `,`. row_items relies on this to
                // find commas after quoted text.
                std::string w;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    char q = raw[i++];
                    if (q == '"') {
                        closed = true;
                        break;
                    }
                    if (q == '\\' && i < raw.size()) {
                        char e = raw[i++];
                        w += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                    } else {
                        w += q;
                    }
                }
                if (!closed) {
                    errors.push_back(file + ":" + std::to_string(number) + ": unclosed quote");
                    // Marks the whole line to be dropped, so a command never runs with only the
                    // words that came before the open quote.
                    broken = true;
                    break;
                }
                // Pushed even when empty: `""` is a real argument, unlike the blanks between
                // words.
                line.words.push_back(w);
                // Each push to `words` needs its push here; the rest of the code uses one index
                // for both vectors.
                line.quoted.push_back(true);
            } else {
                size_t start = i;
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r')
                    ++i;
                line.words.push_back(raw.substr(start, i - start));
                line.quoted.push_back(false);
            }
        }
        if (!broken && !line.words.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// ----- Running --------------------------------------------------------------------------------

namespace {

// A file being run: the scenario first, then each file included from it, innermost last.
struct Source {
    fs::path path;                      // absolute: where its includes are found, and cycles seen
    const Line* included_at = nullptr;  // the `include` line that runs it (null: the scenario)
};

// The checks from one `phase` line to the next, for the phase's verdict at the end.
struct Phase {
    std::string title;
    int passed = 0;
    int failed = 0;
};

// Includes nest at most this deep below the scenario.
constexpr size_t max_include_depth = 8;
// Clicks given at once with `xN`.
constexpr int64_t max_click_repeat = 100000;

}  // namespace

// The state of one scenario run, includes and all. run_source fills it by position, so the order
// of the fields and that initialiser must change together.
struct ScenarioRunner::Run {
    PanelHost& host;
    std::ostream& out;
    bool verbose;
    RunResult result;
    // Works as a stack and is never empty during a run: [0] is the scenario and back() is the file
    // whose lines are running.
    std::vector<Source> sources;
    // back() is the open phase. Checks made before the first `phase` line count in `result` but in
    // no phase.
    std::vector<Phase> phases;
    size_t item = 0;  // the item of a row of checks being checked (0: not in a row)
};

namespace {

using Run = ScenarioRunner::Run;

// The one place where the counts change, so the totals and the open phase stay in step.
void count(Run& run, bool passed)
{
    ++(passed ? run.result.passed : run.result.failed);
    if (!run.phases.empty())
        ++(passed ? run.phases.back().passed : run.phases.back().failed);
}

// The lines that included the file now running, innermost first: " (included from a.inc:2, from t.scn:5)".
std::string included_from(const Run& run)
{
    std::string text;
    // Runs from the innermost source down to index 1. It stops short of 0 because the scenario has
    // no `included_at` to follow: with two sources the body runs once, for i = 1.
    for (size_t i = run.sources.size(); i-- > 1;) {
        const Line& at = *run.sources[i].included_at;
        text += (text.empty() ? " (included from " : ", from ") + at.file + ":" + std::to_string(at.number);
    }
    return text.empty() ? text : text + ")";
}

// A failed command or check, at its file, line and item of a row.
void report(Run& run, const Line& line, const std::string& message)
{
    run.out << line.file << ":" << line.number << ": "
            << (run.item ? "item " + std::to_string(run.item) + ": " : std::string()) << message
            << included_from(run) << "\n";
    // Reporting also counts the failure, so a caller must not call count() for it as well.
    count(run, false);
}

// Puts a line's words together again from index `from`, joined by single blanks. Quotes are
// restored but escapes are not, so a word that holds a line break prints as two lines.
std::string written(const Line& line, size_t from)
{
    std::string text;
    for (size_t i = from; i < line.words.size(); ++i)
        text += (i > from ? " " : "") + (line.quoted[i] ? "\"" + line.words[i] + "\"" : line.words[i]);
    return text;
}

// A number, else a catalogue name: text that starts like a number is read as one.
bool number_like(const std::string& text)
{
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
}

// A host token by its number or its name (ON_GROUND).
ID token_id(const std::string& text)
{
    if (number_like(text)) {
        int64_t id = integer(text, "token number");
        // Tested on the 64-bit value before the cast to ID, so a negative or oversized number is
        // refused and does not wrap round to some other token.
        if (id < 0 || id > UINT32_MAX)
            fail("token number out of range");
        return static_cast<ID>(id);
    }
    if (const host_token_row* row = host_token_by_name(text.c_str()))
        return row->number;
    fail("unknown host token '" + text + "'");
}

// A key event by its number or its name (AP_ON).
ID event_id(const std::string& text)
{
    if (number_like(text))
        return static_cast<ID>(integer(text, "key event"));
    if (const key_event_row* row = key_event_by_name(text.c_str()))
        return row->number;
    fail("unknown key event '" + text + "'");
}

// "60 ON_GROUND", or the bare number of a token the catalogue does not name.
std::string token_text(ID id)
{
    const host_token_row* row = host_token_by_number(id);
    return std::to_string(id) + (row ? std::string(" ") + row->name : std::string());
}

// Number and name for the verbose report; the bare number when the catalogue has no row for the
// event.
std::string event_text(ID event)
{
    const key_event_row* row = key_event_by_number(event);
    return std::to_string(event) + (row ? std::string(" ") + row->name : std::string());
}

// Every action command starts new key-event and sound logs; the host's own checks made during
// it (icon indexes) count as failed checks.
void action(Run& run, const Line& line, const std::function<void()>& body)
{
    // Must come before the body, so that the logs hold what this command caused and nothing from
    // the one before.
    run.host.begin_action();
    body();
    // Faults are taken after the body and reported with or without the verbose option. They count
    // on their own, in addition to a failure the command then throws itself.
    for (const HostFault& f : run.host.take_faults())
        report(run, line, f.message);
    // Taken even when they are not printed, so they do not pile up and appear under a later
    // command.
    auto messages = run.host.take_messages();
    if (!run.verbose)
        return;
    run.out << "> " << written(line, 0) << "\n";
    // A key event's value is the signed 32-bit number the module sent (-400 feet per minute).
    for (const KeyEventRecord& k : run.host.action_key_events())
        run.out << "    key " << event_text(k.event) << " " << static_cast<int32_t>(k.value)
                << " from " << k.sender << "\n";
    // Of the logged sound calls, just the ones marked as restarted are printed; the checks on
    // sounds look at the log itself.
    for (const SoundRecord& s : run.host.action_sounds())
        if (s.restarted)
            run.out << "    sound "
                    << (s.call == SoundCall::play ? "play " + s.path
                        : s.call == SoundCall::stop ? "stop " + s.id
                                                    : std::string("terminate"))
                    << " from " << s.module << "\n";
    for (auto& m : messages)
        run.out << "    host: " << m << "\n";
}

// Declared early because include_command runs a file's lines through it, while its definition
// needs the command table, which in turn names include_command.
void run_lines(Run& run, const std::vector<Line>& lines);

// ----- Commands: one function each, found by the command word --------------------------------

void load_command(Run& run, const Line& line)
{
    if (line.words.size() < 2)
        fail("load needs at least one deliverable");
    std::vector<std::string> names(line.words.begin() + 1, line.words.end());
    // All names are checked before the host is asked to load, so a name already loaded stops the
    // command with nothing changed.
    for (auto& name : names)
        if (run.host.module(name))
            fail("deliverable '" + name + "' is already loaded");
    std::string error;
    bool ok = true;
    // The error is thrown after action() has returned, not inside it, so that faults and messages
    // from a failed load are still reported.
    action(run, line, [&] { ok = run.host.load(names, error); });
    if (!ok)
        fail(error);
}

// Registers a variable on the host's side, 0 unless a value is given. A name that exists already
// is refused; `set` is the command that changes one.
void own_command(Run& run, const Line& line)
{
    const std::string& name = word(line, 1, "variable name");
    int32_t value = line.words.size() > 2 ? int32_value(line.words[2], "value") : 0;
    no_more(line, 3);
    if (run.host.has_named_variable(name))
        fail("'" + name + "' is already registered");
    run.host.own(name, value);
}

// Without names it unloads everything. With names, each is checked first, so a misspelt one fails
// before any module has been unloaded.
void unload_command(Run& run, const Line& line)
{
    std::vector<std::string> names(line.words.begin() + 1, line.words.end());
    for (auto& name : names)
        if (!run.host.module(name))
            fail("no module '" + name + "' is loaded");
    action(run, line, [&] {
        if (names.empty())
            run.host.unload_all();
        // With no names given this loop has nothing to do, so the two forms need no else between
        // them.
        for (auto& name : names)
            run.host.unload(name);
    });
}

void connect_command(Run& run, const Line& line)
{
    no_more(line, 1);
    action(run, line, [&] { run.host.connect(); });
}

void disconnect_command(Run& run, const Line& line)
{
    no_more(line, 1);
    action(run, line, [&] { run.host.disconnect(); });
}

// Sends a service id to the host, with an optional module name. The name must be of a loaded
// module; without it the host gets an empty string.
void service_command(Run& run, const Line& line)
{
    int64_t id = integer(word(line, 1, "service id"), "service id");
    std::string only = line.words.size() > 2 ? line.words[2] : std::string();
    no_more(line, 3);
    if (!only.empty() && !run.host.module(only))
        fail("no module '" + only + "' is loaded");
    action(run, line, [&] { run.host.service(static_cast<int32_t>(id), only); });
}

// All the cycles form one action: a check after `update 10` sees what the ten cycles sent
// together. `update 0` runs no cycle but still starts new logs.
void update_command(Run& run, const Line& line)
{
    int64_t cycles = line.words.size() > 1 ? integer(line.words[1], "update count") : 1;
    no_more(line, 2);
    if (cycles < 0 || cycles > 10000000)
        fail("update count must be between 0 and 10000000");
    action(run, line, [&] { run.host.update(static_cast<int>(cycles)); });
}

// Does not go through action(), so the logs of the last action remain and can still be checked
// after it.
void token_command(Run& run, const Line& line)
{
    ID id = token_id(word(line, 1, "token number"));
    const std::string& value = word(line, 2, "token value");
    no_more(line, 3);
    // A BCD token takes its bits as written, so its digits are given in hex: 0x1850 holds the
    // digits 1850, whereas decimal 1850 would store 0x73A.
    if (token_is_bcd(id))
        run.host.set_token_bcd(id, static_cast<uint32_t>(int32_value(value, "BCD value")));
    else
        run.host.set_token(id, real(value, "token value"));
}

// Changes a variable that is already registered, writing through the pointer the host returns. An
// unknown name is an error and does not create the variable.
void set_command(Run& run, const Line& line)
{
    const std::string& name = word(line, 1, "variable name");
    int32_t value = int32_value(word(line, 2, "value"), "value");
    no_more(line, 3);
    int32_t* var = run.host.named_variable(name);
    if (!var)
        fail("no module has registered '" + name + "'");
    *var = value;
}

// The expression has to be quoted because expressions contain blanks, which would otherwise split
// it into several words.
void calc_command(Run& run, const Line& line)
{
    std::string expression = quoted_word(line, 1, "calculator expression");
    double value = real(word(line, 2, "value"), "value");
    no_more(line, 3);
    run.host.set_calculator(expression, value);
}

// Plays a key event from the crew's side, with value 0 unless one is given. A negative value
// travels as its unsigned bits: -400 is sent as 0xFFFFFE70.
void send_command(Run& run, const Line& line)
{
    ID event = event_id(word(line, 1, "key event"));
    int32_t value = line.words.size() > 2 ? int32_value(line.words[2], "event value") : 0;
    no_more(line, 3);
    action(run, line, [&] { run.host.crew_key_event(event, static_cast<uint32_t>(value)); });
}

// `xN` at the end of a click: the same click N times.
bool repeat_count_word(const Line& line, size_t i)
{
    // Needs a small x and at least one digit, outside quotes, so `x` alone and a quoted "x3" are
    // not counts.
    const std::string& w = line.words[i];
    return !line.quoted[i] && w.size() > 1 && w[0] == 'x' &&
           w.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Form: module, quoted label, then an optional mouse event (left by default) and an optional
// count. Since each click is an action of its own, checks after `x5` see the logs of the fifth
// click.
void click_command(Run& run, const Line& line)
{
    // A copy to strip the count from, so the verbose report shows every click as a plain single
    // one.
    Line once = line;
    int64_t times = 1;
    // The count is looked for from the fourth word on, where module and label are already past;
    // `click M "L" x3` has exactly four words.
    if (once.words.size() > 3 && repeat_count_word(once, once.words.size() - 1)) {
        const std::string count = once.words.back().substr(1);
        times = integer(count, "click count");
        if (times < 1 || times > max_click_repeat)
            fail("click count x" + count + " must be between x1 and x" + std::to_string(max_click_repeat));
        once.words.pop_back();
        once.quoted.pop_back();
    }
    const std::string& module = word(once, 1, "module name");
    std::string label = quoted_word(once, 2, "label");
    bool repeat = false;
    FLAGS32 event = mouse_event(once.words.size() > 3 ? once.words[3] : "left", repeat);
    no_more(once, 4);
    // Each click is its own action, reported as the single click it is.
    for (int64_t i = 0; i < times; ++i) {
        std::string error;
        bool ok = true;
        action(run, once, [&] { ok = run.host.click(module, label, event, repeat, error); });
        // The first click that fails ends the loop, and the remaining ones are not made.
        if (!ok)
            fail(error);
    }
}

// Writes into the simulated 64 KiB directly, without an action. The size is read before the
// address because the address check depends on how many bytes follow.
void offset_command(Run& run, const Line& line)
{
    OffsetSize size = offset_size(word(line, 2, "offset size"));
    const std::string& value = word(line, 3, "offset value");
    no_more(line, 4);
    auto& memory = run.host.simdata().memory;
    if (size.kind == OffsetSize::text) {
        if (!line.quoted[3])
            fail("text offset value must be in double quotes");
        // One byte more than the text, for its terminating NUL, which both the range check and the
        // copy include.
        size_t addr = offset_address(line.words[1], value.size() + 1);
        std::memcpy(&memory[addr], value.c_str(), value.size() + 1);
        return;
    }
    size_t addr = offset_address(line.words[1], size.bytes);
    // Integers and both float formats are brought to one bit pattern, so that a single loop can
    // write them.
    uint64_t bits = 0;
    if (size.kind == OffsetSize::integer) {
        bits = static_cast<uint64_t>(integer(value, "offset value"));
    } else if (size.kind == OffsetSize::f32) {
        float f = static_cast<float>(real(value, "offset value"));
        uint32_t b;
        std::memcpy(&b, &f, 4);
        bits = b;
    } else {
        double d = real(value, "offset value");
        std::memcpy(&bits, &d, 8);
    }
    // The low byte goes first: 0x1234 with size 2 writes 0x34 and then 0x12. Higher bits are
    // dropped, so -1 with size 1 stores 0xFF.
    for (size_t i = 0; i < size.bytes; ++i)  // little-endian
        memory[addr + i] = static_cast<uint8_t>(bits >> (8 * i));
}

void standin_command(Run& run, const Line& line)
{
    const std::string& name = word(line, 1, "stand-in name");
    const std::string& state = word(line, 2, "stand-in state");
    no_more(line, 3);
    std::string error;
    if (!run.host.control_standin(name, state, error))
        fail(error);
}

// The DirectInput key code of a KEY of `keys`: a number 1..255, or a key's name.
uint8_t key_code(const std::string& key)
{
    // Names are looked up before numbers, and the single digits are names: `keys 1` means the 1
    // key, code 2. Code 1 itself can be written 0x1. The table is built at the first call and
    // kept.
    static const std::map<std::string, uint8_t> named = [] {
        std::map<std::string, uint8_t> codes = {
            {"RALT", 184}, {"ENTER", 28}, {"MINUS", 12}, {"NUMMINUS", 74},
            {"NUM0", 82},  {"NUM1", 79},  {"NUM2", 80},  {"NUM3", 81}, {"NUM4", 75},
            {"NUM5", 76},  {"NUM6", 77},  {"NUM7", 71},  {"NUM8", 72}, {"NUM9", 73},
        };
        // The main row: 1 to 9 are codes 2 to 10, 0 is 11.
        for (int digit = 1; digit <= 9; ++digit)
            codes[std::to_string(digit)] = static_cast<uint8_t>(digit + 1);
        codes["0"] = 11;
        // The letters by their rows on the keyboard.
        const std::pair<const char*, uint8_t> rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
        // Codes run on along each row of letters: E is the third of its row, so 16 + 2 = 18.
        for (const auto& [letters, first] : rows)
            for (size_t i = 0; letters[i]; ++i)
                codes[std::string(1, letters[i])] = static_cast<uint8_t>(first + i);
        return codes;
    }();
    auto found = named.find(key);
    if (found != named.end())
        return found->second;
    const int64_t code = integer(key, "key");
    if (code < 1 || code > 255)
        fail("key code '" + key + "' is outside 1..255");
    return static_cast<uint8_t>(code);
}

// `keys [KEY...]`: the keys the keyboard stand-in reports held from now on; none without a KEY.
void keys_command(Run& run, const Line& line)
{
    // Starts with nothing held, so each `keys` line replaces the set before it and does not add to
    // it.
    std::array<uint8_t, 256> held{};
    // The high bit of a key's byte is how DirectInput marks it as pressed. key_code returns at
    // most 255, inside the 256 entries.
    for (size_t i = 1; i < line.words.size(); ++i)
        held[key_code(line.words[i])] = 0x80;
    run.host.keyboard().held = held;
}

void file_command(Run&, const Line& line)
{
    fs::path path = work_path(word(line, 1, "file path"));
    std::string text = quoted_word(line, 2, "file text");
    no_more(line, 3);
    // The error is not looked at: if the folder could not be made, opening the file fails and the
    // test below reports it.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Binary, so a \n in the text stays one byte on every platform; an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        fail("cannot write " + line.words[1]);
}

// The gauges of a loaded deliverable as the host draws them now, written as a PNG in the working
// directory (or at an absolute path). The verbose report gives the picture's size and the
// checksum of its file, so that the lanes are seen to draw the same pixels.
void picture_command(Run& run, const Line& line)
{
    const std::string& name = word(line, 1, "deliverable");
    const std::string& file = word(line, 2, "picture file");
    no_more(line, 3);
    const fs::path path = fs::path(file).is_absolute() ? fs::path(file) : work_path(file);
    // The comparison is exact, so `.PNG` is refused.
    if (path.extension() != ".png")
        fail("picture file '" + file + "' must end in .png");
    const Module* m = run.host.module(name);
    if (!m)
        fail("no module '" + name + "' is loaded");
    // The lighting follows the panel light token at this moment, so a `token` or `send` line that
    // changes it must come before.
    const Bitmap picture = compose_picture(*m, night_lighting(run.host.token(TOKEN_PANEL_LIGHTS).n),
                                           string_font_file());
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    uint64_t checksum = 0;
    std::string why;
    if (!write_png(picture, path.string(), checksum, why))
        fail(why);
    if (!run.verbose)
        return;
    std::ostringstream sum;
    // Padded to 16 hex digits, so checksums have one width and can be compared as text.
    sum << std::hex << std::setw(16) << std::setfill('0') << checksum;
    run.out << "> " << written(line, 0) << "\n    picture " << picture.width << " x " << picture.height
            << ", checksum " << sum.str() << "\n";
}

void echo_command(Run& run, const Line& line)
{
    std::string text;
    for (size_t i = 1; i < line.words.size(); ++i)
        text += (i > 1 ? " " : "") + line.words[i];
    run.out << text << "\n";
}

// A line of the report: named variables by name, and `token N` (or `token NAME`). A name nobody
// registered is shown as such and fails, like any read of it.
void show_command(Run& run, const Line& line)
{
    std::string text;
    // Unregistered names are collected and fail after the printing, so one bad name does not hide
    // the other values of the line.
    std::string unregistered;
    for (size_t i = 1; i < line.words.size(); ++i) {
        // `token` uses up the word after it. As the last word of the line it has nothing to use
        // and is looked up as a variable name.
        if (line.words[i] == "token" && i + 1 < line.words.size()) {
            ID id = token_id(line.words[++i]);
            VAR_VALUE v = run.host.token(id);
            // A BCD token prints its bits as a decimal integer: 0x1850 shows as 6224. The other
            // tokens print as real numbers.
            text += " token " + token_text(id) + "=" +
                    (token_is_bcd(id) ? std::to_string(v.d) : show_real(v.n));
        } else if (int32_t* var = run.host.named_variable(line.words[i])) {
            text += " " + line.words[i] + "=" + std::to_string(*var);
        } else {
            text += " " + line.words[i] + "=(unregistered)";
            unregistered += (unregistered.empty() ? "'" : ", '") + line.words[i] + "'";
        }
    }
    run.out << " " << text << "\n";
    if (!unregistered.empty())
        fail("show: no module has registered " + unregistered);
}

// A heading in the report; the checks that follow, up to the next phase, get one verdict.
void phase_command(Run& run, const Line& line)
{
    std::string title = quoted_word(line, 1, "phase title");
    no_more(line, 2);
    run.out << "== " << title << " ==\n";
    // The phase stays open until the next `phase` line, across the borders of included files,
    // because the list belongs to the run and not to a file.
    run.phases.push_back(Phase{title});
}

void include_command(Run& run, const Line& line)
{
    const std::string& name = word(line, 1, "file to include");
    no_more(line, 2);
    // `sources` counts the scenario too: the eighth nested include runs with 8 entries and passes,
    // a ninth finds 9 and fails.
    if (run.sources.size() > max_include_depth)
        fail("include '" + name + "' nests deeper than " + std::to_string(max_include_depth) + " files");
    // Found relative to the including file, not the working directory. Normalising makes
    // `a/../b.inc` and `b.inc` the same path, which the comparison below needs.
    const fs::path path = (run.sources.back().path.parent_path() / name).lexically_normal();
    // Looks at the files still running, so including one file twice in a row is allowed; a file
    // that leads back to itself is not.
    for (const Source& s : run.sources)
        if (s.path == path)
            fail("include '" + name + "' makes a cycle: that file is already running");
    bool ok = false;
    const std::string text = read_file(path, ok);
    std::error_code ec;
    if (!ok || fs::is_directory(path, ec))
        fail("cannot open included file '" + name + "'");
    // The name for messages, built from the including line's own name: `inc/a.inc` included from
    // `tests/t.scn` shows as `tests/inc/a.inc`.
    const std::string display = (fs::path(line.file).parent_path() / name).lexically_normal().generic_string();

    // Pushed before parsing, so that parse errors name the include line as well. The pointer stays
    // valid because the caller's vector of lines outlives this nested run.
    run.sources.push_back(Source{path, &line});
    std::vector<std::string> errors;
    const auto lines = parse_scenario(text, display, errors);
    for (auto& e : errors) {
        run.out << e << included_from(run) << "\n";
        count(run, false);
    }
    run_lines(run, lines);
    // Each push needs this pop. It is reached after failing lines too, since run_lines catches
    // every Failure itself.
    run.sources.pop_back();
}

// ----- Checks: one function each, found by the word after `expect` ---------------------------
// Each returns the failure (empty: the check held); a malformed check throws its Failure.

std::string token_check(Run& run, const Line& line)
{
    // The whole line is read and checked before the token is fetched, so a malformed check is
    // reported as malformed whatever the token holds.
    ID id = token_id(word(line, 2, "token number"));
    Op op = op_of(word(line, 3, "comparison"));
    const std::string& value = word(line, 4, "value");
    no_more(line, 5);
    VAR_VALUE v = run.host.token(id);
    if (token_is_bcd(id)) {
        int64_t expected = integer(value, "BCD value");
        if (compare<int64_t>(v.d, op, expected))
            return {};
        // Shown in hex because each BCD digit is one hex digit, so the frequency or code can be
        // read directly.
        std::ostringstream hex;
        hex << std::hex << v.d;
        return "token " + std::to_string(id) + " is 0x" + hex.str();
    }
    if (compare_real(v.n, op, real(value, "value")))
        return {};
    return "token " + std::to_string(id) + " is " + show_real(v.n);
}

// Reads back what `offset` writes, with the same sizes and byte order. The size comes first here
// too, as the address check needs it.
std::string offset_check(Run& run, const Line& line)
{
    OffsetSize size = offset_size(word(line, 3, "offset size"));
    Op op = op_of(word(line, 4, "comparison"));
    const std::string& value = word(line, 5, "value");
    no_more(line, 6);
    auto& memory = run.host.simdata().memory;
    if (size.kind == OffsetSize::text) {
        // Only the first byte's address can be checked, since the length is not known yet; the
        // loop below stops at a NUL or at the end of the memory.
        size_t addr = offset_address(line.words[2], 1);
        std::string actual;
        for (size_t i = addr; i < memory.size() && memory[i]; ++i)
            actual += static_cast<char>(memory[i]);
        if (op != Op::eq)
            fail("text offsets compare with == only");
        return actual == value ? std::string() : "offset text is \"" + actual + "\"";
    }
    size_t addr = offset_address(line.words[2], size.bytes);
    uint64_t bits = 0;
    // Puts the bytes together low byte first, the reverse of the loop in offset_command.
    for (size_t i = 0; i < size.bytes; ++i)
        bits |= static_cast<uint64_t>(memory[addr + i]) << (8 * i);
    if (size.kind == OffsetSize::integer) {
        // Cuts the expected value to the size compared, so -1 matches two bytes of 0xFF as 0xFFFF.
        // The comparison is unsigned. Eight bytes are a case apart because shifting a 64-bit value
        // by 64 is undefined.
        uint64_t mask = size.bytes == 8 ? ~0ull : ((1ull << (8 * size.bytes)) - 1);
        uint64_t expected = static_cast<uint64_t>(integer(value, "value")) & mask;
        return compare<uint64_t>(bits, op, expected) ? std::string() : "offset holds " + std::to_string(bits);
    }
    double actual;
    if (size.kind == OffsetSize::f32) {
        float f;
        uint32_t b = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b, 4);
        actual = f;
    } else {
        std::memcpy(&actual, &bits, 8);
    }
    return compare_real(actual, op, real(value, "value")) ? std::string() : "offset holds " + show_real(actual);
}

// Whether the last action sent EVENT (with VALUE, if given): (event, seen).
std::pair<ID, bool> key_seen(Run& run, const Line& line)
{
    ID event = event_id(word(line, 2, "key event"));
    // Left empty when the line gives no value; then the event matches with any value, and not just
    // with 0.
    std::optional<int32_t> value;
    if (line.words.size() > 3)
        value = int32_value(line.words[3], "event value");
    no_more(line, 4);
    const bool seen = run.host.action_keys().any([&](const KeyEventRecord& k) {
        return k.event == event && (!value || k.value == static_cast<uint32_t>(*value));
    });
    return {event, seen};
}

// A long action's log may have lost records past its bound; a check that found nothing says so.
std::string lost_records(uint64_t lost)
{
    return lost ? " (and " + std::to_string(lost) + " calls this long action's log could not keep)"
                : std::string();
}

std::string key_check(Run& run, const Line& line)
{
    auto [event, seen] = key_seen(run, line);
    if (seen)
        return {};
    std::ostringstream failure;
    const KeyEventLog& log = run.host.action_keys();
    failure << "key event " << event << " was not sent; sent:";
    for (const KeyEventRecord& k : log.in_order())
        failure << " " << k.event << "(" << k.value << ")";
    // For a log that is not complete, the message gives the records kept in order, then how many
    // came after them, then the ones still at hand from those.
    if (!log.complete())
        failure << " ... " << log.count() - log.in_order().size() << " more, among them:";
    for (const KeyEventRecord& k : log.later())
        failure << " " << k.event << "(" << k.value << ")";
    failure << lost_records(log.lost());
    return failure.str();
}

std::string nokey_check(Run& run, const Line& line)
{
    auto [event, seen] = key_seen(run, line);
    if (seen)
        return "key event " + std::to_string(event) + " was sent";
    // An event that was not found passes only if nothing was lost, because a lost record could
    // have been the very one asked about.
    const uint64_t lost = run.host.action_keys().lost();
    return lost ? "key event " + std::to_string(event) + " cannot be ruled out" + lost_records(lost)
                : std::string();
}

// `loop` is 0 for a single play, 1 for a looped one and negative for either. The path is compared
// whole, with the `sound\` folder put before the name.
bool sound_played(Run& run, const std::string& wav, int loop)
{
    const std::string path = "sound\\" + wav;
    return run.host.action_sound_log().any([&](const SoundRecord& s) {
        return s.call == SoundCall::play && s.path == path && (loop < 0 || s.loop == loop);
    });
}

std::string nosound_check(Run& run, const Line& line)
{
    // The bare form allows no sound call at all, so a stop or a terminate fails it as well as a
    // play.
    if (line.words.size() == 2) {
        const uint64_t calls = run.host.action_sound_log().count();
        return calls ? std::to_string(calls) + " sound calls were made" : std::string();
    }
    if (word(line, 2, "play") != "play")
        fail("expect nosound takes nothing or play \"FILE\"");
    std::string wav = quoted_word(line, 3, "wav file");
    no_more(line, 4);
    if (sound_played(run, wav, -1))
        return "sound\\" + wav + " was played";
    // As in nokey_check, lost records turn "not found" into a failure, since the play may have
    // been among them.
    const uint64_t lost = run.host.action_sound_log().lost();
    return lost ? "sound\\" + wav + " cannot be ruled out" + lost_records(lost) : std::string();
}

// A play is looked for by wav file, a stop by sound id. One matching call anywhere in the last
// action is enough; number and order do not matter.
std::string sound_check(Run& run, const Line& line)
{
    const SoundLog& sounds = run.host.action_sound_log();
    const std::string& kind = word(line, 2, "play, stop or terminate");
    if (kind == "play") {
        std::string wav = quoted_word(line, 3, "wav file");
        int loop = -1;
        if (line.words.size() > 4) {
            if (line.words[4] == "once") loop = 0;
            else if (line.words[4] == "loop") loop = 1;
            else fail("expected once or loop, not '" + line.words[4] + "'");
        }
        no_more(line, 5);
        if (sound_played(run, wav, loop))
            return {};
        return "sound\\" + wav + " was not played" + (loop < 0 ? "" : loop ? " looped" : " once") +
               lost_records(sounds.lost());
    }
    if (kind == "stop") {
        std::string id = quoted_word(line, 3, "sound id");
        no_more(line, 4);
        if (sounds.any([&](const SoundRecord& s) { return s.call == SoundCall::stop && s.id == id; }))
            return {};
        return "sound \"" + id + "\" was not stopped" + lost_records(sounds.lost());
    }
    if (kind == "terminate") {
        no_more(line, 3);
        if (sounds.any([](const SoundRecord& s) { return s.call == SoundCall::terminate; }))
            return {};
        return "TerminateSounds was not called" + lost_records(sounds.lost());
    }
    fail("expect sound takes play, stop or terminate, not '" + kind + "'");
}

std::string element_check(Run& run, const Line& line)
{
    const std::string& module = word(line, 2, "module name");
    std::string label = quoted_word(line, 3, "element label");
    if (!run.host.module(module))
        fail("no module '" + module + "' is loaded");
    // Filled in by the host call below: the header holds the flags and the type, the returned
    // state holds the values drawn.
    const ELEMENT_HEADER* e = nullptr;
    const ElementState* s = run.host.element(module, label, &e);
    if (!s)
        fail("no element labelled \"" + label + "\" in " + module);
    const std::string& form = word(line, 4, "comparison or state");
    // These four words read the element's image flags as they are now and do not need it to have
    // been drawn.
    if (form == "lit" || form == "dark" || form == "hidden" || form == "shown") {
        no_more(line, 5);
        bool bright = e->image_flags & IMAGE_USE_BRIGHT;
        bool hidden = e->image_flags & IMAGE_HIDDEN;
        if (form == "lit" && !bright) return "element is dark";
        if (form == "dark" && bright) return "element is lit";
        if (form == "hidden" && !hidden) return "element is shown";
        if (form == "shown" && hidden) return "element is hidden";
        return {};
    }
    // Index of the comparison word. An axis word before it moves it on by one: in `expect element
    // M "L" angle > 10` the operator is word 5, without `angle` it would be word 4.
    size_t at = 4;
    int axis = -1;
    if (form == "x") axis = 0, ++at;
    else if (form == "y") axis = 1, ++at;
    else if (form == "angle") axis = 2, ++at;
    if (axis < 0) {
        // The element's one value; a moving image that moves in y only gives its y.
        axis = 0;
        if (e->element_type == ELEMENT_TYPE_MOVING_IMAGE &&
            !reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e)->update_x &&
            reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e)->update_y)
            axis = 1;
        // The same rule for sliders; the type is tested before the cast because the header alone
        // does not have the update members.
        if (e->element_type == ELEMENT_TYPE_SLIDER &&
            !reinterpret_cast<const ELEMENT_SLIDER*>(e)->update_x &&
            reinterpret_cast<const ELEMENT_SLIDER*>(e)->update_y)
            axis = 1;
    }
    Op op = op_of(word(line, at, "comparison"));
    const std::string& value = word(line, at + 1, "value");
    no_more(line, at + 2);
    // Thrown rather than returned, so an element with no value on the axis fails under every
    // operator, != included.
    if (!s->has[axis])
        fail("element \"" + label + "\" has not been drawn" +
             (s->has[0] || s->has[1] ? " on that axis" : " yet"));
    // The text is compared exactly, so it must be quoted and the operator must be ==; tolerance
    // and ordering have no meaning for it.
    if (e->element_type == ELEMENT_TYPE_STRING) {
        if (!line.quoted[at + 1] || op != Op::eq)
            fail("a string element compares its text with == \"TEXT\"");
        std::string actual(s->text.data());
        return actual == value ? std::string() : "text is \"" + actual + "\"";
    }
    if (compare_real(s->value[axis], op, real(value, "value")))
        return {};
    return "element \"" + label + "\" is " + show_real(s->value[axis]);
}

// Checks a file in the working directory. A file that cannot be opened fails both `contains` and
// `equals`, even with an empty text.
std::string file_check(Run&, const Line& line)
{
    fs::path path = work_path(word(line, 2, "file path"));
    const std::string& form = word(line, 3, "contains, equals or missing");
    std::error_code ec;
    if (form == "missing") {
        no_more(line, 4);
        return fs::exists(path, ec) ? "file " + line.words[2] + " exists" : std::string();
    }
    if (form != "contains" && form != "equals")
        fail("expect file takes contains, equals or missing, not '" + form + "'");
    std::string text = quoted_word(line, 4, "text");
    no_more(line, 5);
    bool ok = false;
    std::string actual = read_file(path, ok);
    if (!ok)
        return "file " + line.words[2] + " is missing";
    // The message quotes at most the first 400 characters, so a long file does not flood the
    // report.
    if (form == "equals" ? actual != text : actual.find(text) == std::string::npos)
        return "file " + line.words[2] + " holds \"" + actual.substr(0, 400) + "\"";
    return {};
}

// `expect keyseq EVENT[=VALUE] ...`: the last action's key events whose ids are among those
// named are exactly this list, in this order; events with other ids are ignored.
std::string keyseq_check(Run& run, const Line& line)
{
    struct Expected {
        ID event;
        std::optional<int32_t> value;
    };
    std::vector<Expected> expected;
    std::set<ID> named;
    // Called for its check alone: it fails the line when no event is given, as an empty list would
    // otherwise pass.
    word(line, 2, "key event");
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& item = line.words[i];
        const size_t eq = item.find('=');
        // Without an '=' the position is npos and substr takes the whole word. With one, AP_ON=1
        // gives the event AP_ON and the value 1.
        Expected e{event_id(item.substr(0, eq)), std::nullopt};
        if (eq != std::string::npos)
            e.value = int32_value(item.substr(eq + 1), "event value");
        expected.push_back(e);
        named.insert(e.event);
    }
    std::vector<const KeyEventRecord*> sent;
    for (const KeyEventRecord& k : run.host.action_key_events())
        if (named.count(k.event))
            sent.push_back(&k);
    // Lengths are compared first, so one index serves both lists below. `keyseq AP_ON=1 AP_ON`
    // therefore needs exactly two AP_ON events, the first with value 1.
    bool same = sent.size() == expected.size();
    for (size_t i = 0; same && i < sent.size(); ++i)
        same = sent[i]->event == expected[i].event &&
               (!expected[i].value || sent[i]->value == static_cast<uint32_t>(*expected[i].value));
    if (same)
        return {};
    std::ostringstream failure;
    failure << "the key events were:";
    if (sent.empty())
        failure << " none of those named";
    for (const KeyEventRecord* k : sent)
        failure << " " << k->event << "=" << static_cast<int32_t>(k->value);
    return failure.str();
}

// `expect calc "EXPR" evaluated|unevaluated`: whether a module asked the calculator for EXPR
// during the last action.
std::string calc_check(Run& run, const Line& line)
{
    const std::string expression = quoted_word(line, 2, "calculator expression");
    const std::string& wanted = word(line, 3, "evaluated or unevaluated");
    no_more(line, 4);
    if (wanted != "evaluated" && wanted != "unevaluated")
        fail("expect calc takes evaluated or unevaluated, not '" + wanted + "'");
    const bool asked = run.host.action_calculations().count(expression) > 0;
    // Holds when both sides agree: asked and `evaluated`, or not asked and `unevaluated`.
    if (asked == (wanted == "evaluated"))
        return {};
    return "\"" + expression + "\" was " + (asked ? "evaluated" : "not evaluated");
}

// `expect window N open|closed`: panel window N as the panel-window event left it.
std::string window_check(Run& run, const Line& line)
{
    const int64_t window = integer(word(line, 2, "window number"), "window number");
    const std::string& wanted = word(line, 3, "open or closed");
    no_more(line, 4);
    if (wanted != "open" && wanted != "closed")
        fail("expect window takes open or closed, not '" + wanted + "'");
    // Checked before the cast to 32 bits, which would otherwise make a number that is too large
    // name another window.
    if (window < 0 || window > UINT32_MAX)
        fail("window number '" + line.words[2] + "' is out of range");
    const bool open = run.host.window_open(static_cast<uint32_t>(window));
    if (open != (wanted == "open"))
        return "window " + line.words[2] + " is " + (open ? "open" : "closed");
    return std::string();
}

// `expect keyboard acquired|released`: a keyboard device acquired now, or every interface and
// device the modules made released.
std::string keyboard_check(Run& run, const Line& line)
{
    const std::string& wanted = word(line, 2, "acquired or released");
    no_more(line, 3);
    const KeyboardStandin& keyboard = run.host.keyboard();
    if (wanted == "acquired")
        return keyboard.any_acquired() ? std::string() : "no keyboard device is acquired";
    if (wanted == "released") {
        if (keyboard.all_released())
            return {};
        return std::to_string(keyboard.inputs.size()) + " interface(s) and " +
               std::to_string(keyboard.devices.size()) + " device(s) are not released";
    }
    fail("expect keyboard takes acquired or released, not '" + wanted + "'");
}

// `expect NAME OP VALUE`: any word no check is named by is a named variable.
std::string variable_check(Run& run, const Line& line)
{
    // Present because check() has already read this word to look it up.
    const std::string& name = line.words[1];
    Op op = op_of(word(line, 2, "comparison"));
    int64_t expected = integer(word(line, 3, "value"), "value");
    no_more(line, 4);
    int32_t* var = run.host.named_variable(name);
    if (!var)
        fail("no module has registered '" + name + "'");
    // Compared as signed numbers: a variable holding -1 matches -1 and not 0xFFFFFFFF, although
    // `set` takes either writing.
    return compare<int64_t>(*var, op, expected) ? std::string() : name + " is " + std::to_string(*var);
}

using Check = std::function<std::string(Run&, const Line&)>;

// Returned as a changeable reference so that add_check can extend it. Being static inside the
// function, it is built at first use and shared by all runners.
std::map<std::string, Check>& check_table()
{
    static std::map<std::string, Check> table = {
        {"token", token_check},     {"offset", offset_check}, {"key", key_check},
        {"nokey", nokey_check},     {"sound", sound_check},   {"nosound", nosound_check},
        {"element", element_check}, {"file", file_check},   {"window", window_check},
        {"keyseq", keyseq_check},   {"calc", calc_check},     {"keyboard", keyboard_check},
    };
    return table;
}

// One check: `expect` and one item.
void check(Run& run, const Line& line)
{
    const std::string& what = word(line, 1, "what to expect");
    auto found = check_table().find(what);
    // A check's name wins over a variable of the same name, so adding a check hides such a
    // variable from `expect`.
    const std::string failure = found != check_table().end() ? found->second(run, line) : variable_check(run, line);
    if (failure.empty())
        count(run, true);
    else
        report(run, line, "expected " + written(line, 1) + ": " + failure);
}

// The items of `expect A, B, ...`, split at commas outside quotes, each as its own `expect` line.
std::vector<Line> row_items(const Line& line)
{
    // Each item keeps the file and line number of the row, and starts with `expect` so the checks
    // find their words at the usual indexes.
    auto item = [&] { return Line{line.file, line.number, {"expect"}, {false}}; };
    std::vector<Line> items{item()};
    for (size_t i = 1; i < line.words.size(); ++i) {
        std::string w = line.words[i];
        // A comma ends an item at the end of a bare word: `key AP_ON, A == 1` gives two items. A
        // comma inside a bare word does not split it, and in quotes it is text.
        const bool ends_item = !line.quoted[i] && !w.empty() && w.back() == ',';
        if (ends_item)
            w.pop_back();
        // After quoted text the comma is a word by itself and is empty once removed; it ends the
        // item without adding a word to it.
        if (!w.empty() || line.quoted[i]) {
            items.back().words.push_back(w);
            items.back().quoted.push_back(line.quoted[i]);
        }
        if (ends_item) {
            // One word means the item holds just its own `expect`, as in `A == 1, , B == 2`.
            if (items.back().words.size() == 1)
                fail("item " + std::to_string(items.size()) + " of the row is empty");
            items.push_back(item());
        }
    }
    if (items.size() > 1 && items.back().words.size() == 1)
        fail("the row ends with a comma");
    return items;
}

// `expect ...`, or a row of checks: each item is one check, reported with its item number.
void expect_command(Run& run, const Line& line)
{
    // A malformed row throws here, before any of its checks has run, and counts as one failure for
    // the line.
    const std::vector<Line> items = row_items(line);
    // A lone check has no item number, and a Failure it throws goes on to run_lines, which reports
    // it.
    if (items.size() == 1) {
        check(run, items[0]);
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        run.item = i + 1;
        // Caught per item, so a malformed one does not keep the rest of the row from being
        // checked.
        try {
            check(run, items[i]);
        } catch (const Failure& f) {
            report(run, items[i], f.message);
        }
    }
    // Cleared so that reports for later lines do not carry an item number.
    run.item = 0;
}

using Command = std::function<void(Run&, const Line&)>;

std::map<std::string, Command>& command_table()
{
    static std::map<std::string, Command> table = {
        {"load", load_command},       {"own", own_command},         {"unload", unload_command},
        {"connect", connect_command}, {"disconnect", disconnect_command},
        {"service", service_command}, {"update", update_command},   {"token", token_command},
        {"set", set_command},         {"calc", calc_command},       {"send", send_command},
        {"click", click_command},     {"offset", offset_command},   {"standin", standin_command},
        {"file", file_command},       {"echo", echo_command},       {"show", show_command},
        {"phase", phase_command},     {"include", include_command}, {"expect", expect_command},
        {"keys", keys_command},
        {"picture", picture_command},
    };
    return table;
}

void run_lines(Run& run, const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        // Each line has its own try: a failed line is reported and counted, and the next one still
        // runs. Exceptions of other types are not caught here.
        try {
            // words[0] exists because parse_scenario keeps no line without words.
            auto found = command_table().find(line.words[0]);
            if (found == command_table().end())
                fail("unknown command '" + line.words[0] + "'");
            found->second(run, line);
        } catch (const Failure& f) {
            report(run, line, f.message);
        }
    }
}

std::string checks(int n) { return std::to_string(n) + (n == 1 ? " check" : " checks"); }

}  // namespace

// The stream is used for every report, so it must live at least as long as the runner.
ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out)
{
}

// The stand-ins' commands and checks join the language's own tables.
void ScenarioRunner::add_command(const std::string& name, CommandHandler handler)
{
    // Replaces an existing command of the same name, for every runner, as the table is shared. The
    // handler gets the words after the command, without knowing which were quoted, and returns an
    // empty string for success. No action is started for it.
    command_table()[name] = [handler = std::move(handler)](Run& run, const Line& line) {
        std::string error = handler(run.host, std::vector<std::string>(line.words.begin() + 1, line.words.end()));
        if (!error.empty())
            fail(error);
    };
}

void ScenarioRunner::add_check(const std::string& name, CommandHandler handler)
{
    // The handler gets the words after `expect NAME`; both are there, since check() found it by
    // that name. The string it returns is the failure text, and an empty one means the check held.
    check_table()[name] = [handler = std::move(handler)](Run& run, const Line& line) {
        return handler(run.host, std::vector<std::string>(line.words.begin() + 2, line.words.end()));
    };
}

// Runs text already in memory against a host the caller set up, in the current directory. `file`
// need not exist: it serves for messages and to find included files.
RunResult ScenarioRunner::run_text(PanelHost& host, const std::string& text, const std::string& file)
{
    return run_source(host, text, file, fs::absolute(file));
}

RunResult ScenarioRunner::run_source(PanelHost& host, const std::string& text, const std::string& file,
                                     const fs::path& path)
{
    // The path is normalised like those of includes, so a file that includes the scenario again is
    // recognised as a cycle.
    Run run{host, out_, options_.verbose, {}, {Source{path.lexically_normal(), nullptr}}, {}, 0};
    // The verbose report prints every key event and sound of an action: it needs whole logs.
    host.keep_whole_logs(options_.verbose);
    std::vector<std::string> errors;
    auto lines = parse_scenario(text, file, errors);
    // Each parse error counts as a failed check, and the lines that did parse are run all the
    // same.
    for (auto& e : errors) {
        out_ << e << "\n";
        count(run, false);
    }
    // A file without commands counts as a failure; it would otherwise end with no failures and
    // look like a pass. With parse errors the failure has been counted already.
    if (lines.empty() && errors.empty()) {
        out_ << file << ": no command in the scenario file (it is empty, or only comments)\n";
        count(run, false);
    }
    run_lines(run, lines);
    // Verdicts come after the last line because failures are counted into a phase until the next
    // one starts.
    for (const Phase& p : run.phases) {
        out_ << "phase \"" << p.title << "\": ";
        if (p.failed)
            out_ << "FAILED, " << p.failed << " of " << checks(p.passed + p.failed) << " failed\n";
        else
            out_ << checks(p.passed) << " passed\n";
    }
    return run.result;
}

// Runs each file with its own host and temporary folder, so no host state passes from one to the
// next. A file that cannot be started counts as one failure and the others still run.
RunResult ScenarioRunner::run_files(const std::vector<std::string>& files)
{
    RunResult total;
    const std::string start_dir = current_dir();
    for (const std::string& file : files) {
        // Made absolute while the start directory is current; the working directory changes
        // further down, and relative names would then point elsewhere.
        const fs::path scenario = fs::absolute(file);
        bool ok = false;
        const std::string text = read_file(scenario, ok);
        if (!ok || fs::is_directory(scenario)) {
            out_ << file << ": cannot open scenario file\n";
            ++total.failed;
            continue;
        }
        const std::string root = make_temp_dir("panelhost");
        if (root.empty()) {
            out_ << file << ": cannot make a temporary folder\n";
            ++total.failed;
            continue;
        }
        // A given working directory is shared by all the files and stays after the run; without
        // one, a folder inside the temporary root is used and removed with it.
        std::string work = options_.workdir.empty() ? root + "/work" : options_.workdir;
        std::error_code ec;
        fs::create_directories(work, ec);
        if (ec || !change_dir(work)) {
            out_ << file << ": cannot use working directory " << work << "\n";
            ++total.failed;
            remove_tree(root);
            continue;
        }
        RunResult r;
        {
            PanelHost host(options_.module_dir, root);
            r = run_source(host, text, file, scenario);
            // Unloading comes before the messages are taken, so that what the modules cause while
            // unloading can still be printed.
            host.unload_all();
            for (auto& message : host.take_messages())
                if (options_.verbose)
                    out_ << "  host: " << message << "\n";
        }
        // Leaves the working directory before the tree is removed, since some platforms refuse to
        // delete the current one, and lets the next file's relative name resolve. The block above
        // has destroyed the host by then.
        change_dir(start_dir);
        remove_tree(root);
        total.passed += r.passed;
        total.failed += r.failed;
    }
    return total;
}

}  // namespace panelhost
