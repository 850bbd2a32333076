#include "scenario.h"
#include "host/host_ids.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace panelhost {

namespace fs = std::filesystem;

namespace {

std::map<std::string, CommandHandler>& extra_commands()
{
    static std::map<std::string, CommandHandler> table;
    return table;
}

std::map<std::string, CommandHandler>& extra_checks()
{
    static std::map<std::string, CommandHandler> table;
    return table;
}

// A failed command or check: the message, reported with the file and line.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

const std::string& word(const Line& line, size_t i, const char* what)
{
    if (i >= line.words.size())
        fail(std::string("missing ") + what);
    return line.words[i];
}

void no_more(const Line& line, size_t count)
{
    if (line.words.size() > count)
        fail("unexpected '" + line.words[count] + "' after the command");
}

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

int32_t int32_value(const std::string& text, const char* what)
{
    int64_t v = integer(text, what);
    if (v < INT32_MIN || v > UINT32_MAX)
        fail(std::string(what) + " '" + text + "' does not fit 32 bits");
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::string quoted_word(const Line& line, size_t i, const char* what)
{
    const std::string& w = word(line, i, what);
    if (!line.quoted[i])
        fail(std::string(what) + " must be in double quotes");
    return w;
}

enum class Op { eq, ne, lt, le, gt, ge };

std::optional<Op> find_op(const std::string& text)
{
    static const std::map<std::string, Op> ops = {{"==", Op::eq}, {"!=", Op::ne}, {"<", Op::lt},
                                                  {"<=", Op::le}, {">", Op::gt},  {">=", Op::ge}};
    auto found = ops.find(text);
    if (found == ops.end())
        return std::nullopt;
    return found->second;
}

Op op_of(const std::string& text)
{
    auto op = find_op(text);
    if (!op)
        fail("unknown comparison '" + text + "' (one of == != < <= > >=)");
    return *op;
}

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
    return false;
}

// Floating values compare equal within a hair of their size: 0.1 * 3 is 0.3 here.
bool compare_real(double actual, Op op, double expected)
{
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(expected));
    const bool equal = actual == expected || std::fabs(actual - expected) <= tolerance;
    switch (op) {
    case Op::eq: return equal;
    case Op::ne: return !equal;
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
    out.precision(12);
    out << v;
    return out.str();
}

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
    for (const auto& part : p)
        if (part == "..")
            fail("file path '" + path + "' must stay inside the working directory");
    return fs::current_path() / p;
}

std::string read_file(const fs::path& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct OffsetSize {
    enum Kind { integer, f32, f64, text } kind;
    size_t bytes;
};

OffsetSize offset_size(const std::string& text)
{
    if (text == "1" || text == "2" || text == "4" || text == "8")
        return {OffsetSize::integer, static_cast<size_t>(std::stoi(text))};
    if (text == "f32") return {OffsetSize::f32, 4};
    if (text == "f64") return {OffsetSize::f64, 8};
    if (text == "text") return {OffsetSize::text, 0};
    fail("offset size '" + text + "' must be 1, 2, 4, 8, f32, f64 or text");
}

size_t offset_address(const std::string& text, size_t bytes)
{
    int64_t addr = integer(text, "offset address");
    if (addr < 0 || static_cast<uint64_t>(addr) + bytes > 65536)
        fail("offset " + text + " (" + std::to_string(bytes) + " bytes) lies outside the 64 KiB");
    return static_cast<size_t>(addr);
}

}  // namespace

std::optional<bool> compare_integers(int64_t actual, const std::string& op, int64_t expected)
{
    auto found = find_op(op);
    if (!found)
        return std::nullopt;
    return compare<int64_t>(actual, *found, expected);
}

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
    if (text.empty() || text.size() > 24)
        return std::nullopt;
    const char* s = text.c_str();
    bool negative = *s == '-';
    if (negative)
        ++s;
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // Digits only: strtoull would skip blanks first ("- 5"), and stop at a NUL inside the text.
    if (!*s || !std::isxdigit(static_cast<unsigned char>(*s)))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, base);
    if (end != text.c_str() + text.size() || errno == ERANGE || v > 0xFFFFFFFFFFFFull)
        return std::nullopt;
    return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

std::optional<double> parse_real(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    if (auto i = parse_integer(text); i && text.find_first_of("xX") != std::string::npos)
        return static_cast<double>(*i);
    // The whole text: strtod would skip leading blanks, and stop at a NUL inside the text.
    if (std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || end == text.c_str())
        return std::nullopt;
    return v;
}

std::vector<Line> parse_scenario(const std::string& text, const std::string& file,
                                 std::vector<std::string>& errors)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line line{file, number, {}, {}};
        size_t i = 0;
        bool broken = false;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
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
                    broken = true;
                    break;
                }
                line.words.push_back(w);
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

struct ScenarioRunner::Context {
    PanelHost& host;
    RunResult result;
};

ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out)
{
}

void ScenarioRunner::add_command(const std::string& name, CommandHandler handler)
{
    extra_commands()[name] = std::move(handler);
}

void ScenarioRunner::add_check(const std::string& name, CommandHandler handler)
{
    extra_checks()[name] = std::move(handler);
}

RunResult ScenarioRunner::run_text(PanelHost& host, const std::string& text, const std::string& file)
{
    Context ctx{host, {}};
    std::vector<std::string> errors;
    auto lines = parse_scenario(text, file, errors);
    for (auto& e : errors) {
        out_ << e << "\n";
        ++ctx.result.failed;
    }
    for (const Line& line : lines) {
        try {
            execute(ctx, line);
        } catch (const Failure& f) {
            out_ << line.file << ":" << line.number << ": " << f.message << "\n";
            ++ctx.result.failed;
        }
    }
    return ctx.result;
}

RunResult ScenarioRunner::run_files(const std::vector<std::string>& files)
{
    RunResult total;
    const std::string start_dir = current_dir();
    for (const std::string& file : files) {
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
            r = run_text(host, text, file);
            host.unload_all();
            for (auto& message : host.take_messages())
                if (options_.verbose)
                    out_ << "  host: " << message << "\n";
        }
        change_dir(start_dir);
        remove_tree(root);
        total.passed += r.passed;
        total.failed += r.failed;
    }
    return total;
}

// Every action command starts new key-event and sound logs; the host's own checks made during
// it (icon indexes) count as failed checks.
void ScenarioRunner::action(Context& ctx, const Line& line, const std::function<void()>& body)
{
    ctx.host.begin_action();
    body();
    for (const HostFault& f : ctx.host.take_faults()) {
        out_ << line.file << ":" << line.number << ": " << f.message << "\n";
        ++ctx.result.failed;
    }
    auto messages = ctx.host.take_messages();
    if (options_.verbose) {
        out_ << "> ";
        for (size_t i = 0; i < line.words.size(); ++i)
            out_ << (i ? " " : "") << (line.quoted[i] ? "\"" + line.words[i] + "\"" : line.words[i]);
        out_ << "\n";
        for (const KeyEventRecord& k : ctx.host.action_key_events())
            out_ << "    key " << k.event << " " << k.value << " from " << k.sender << "\n";
        for (const SoundRecord& s : ctx.host.action_sounds())
            if (s.restarted)
                out_ << "    sound "
                     << (s.call == SoundCall::play ? "play " + s.path
                         : s.call == SoundCall::stop ? "stop " + s.id
                                                     : std::string("terminate"))
                     << " from " << s.module << "\n";
        for (auto& m : messages)
            out_ << "    host: " << m << "\n";
    }
}

void ScenarioRunner::execute(Context& ctx, const Line& line)
{
    PanelHost& host = ctx.host;
    const std::string& cmd = line.words[0];
    const size_t n = line.words.size();

    if (cmd == "load") {
        if (n < 2)
            fail("load needs at least one deliverable");
        std::vector<std::string> names(line.words.begin() + 1, line.words.end());
        for (auto& name : names)
            if (host.module(name))
                fail("deliverable '" + name + "' is already loaded");
        std::string error;
        bool ok = true;
        action(ctx, line, [&] { ok = host.load(names, error); });
        if (!ok)
            fail(error);
    } else if (cmd == "own") {
        const std::string& name = word(line, 1, "variable name");
        int32_t value = n > 2 ? int32_value(line.words[2], "value") : 0;
        no_more(line, 3);
        if (host.has_named_variable(name))
            fail("'" + name + "' is already registered");
        host.own(name, value);
    } else if (cmd == "unload") {
        std::vector<std::string> names(line.words.begin() + 1, line.words.end());
        for (auto& name : names)
            if (!host.module(name))
                fail("no module '" + name + "' is loaded");
        action(ctx, line, [&] {
            if (names.empty())
                host.unload_all();
            for (auto& name : names)
                host.unload(name);
        });
    } else if (cmd == "connect" || cmd == "disconnect") {
        no_more(line, 1);
        action(ctx, line, [&] { cmd == "connect" ? host.connect() : host.disconnect(); });
    } else if (cmd == "service") {
        int64_t id = integer(word(line, 1, "service id"), "service id");
        std::string only = n > 2 ? line.words[2] : std::string();
        no_more(line, 3);
        if (!only.empty() && !host.module(only))
            fail("no module '" + only + "' is loaded");
        action(ctx, line, [&] { host.service(static_cast<int32_t>(id), only); });
    } else if (cmd == "update") {
        int64_t cycles = n > 1 ? integer(line.words[1], "update count") : 1;
        no_more(line, 2);
        if (cycles < 0 || cycles > 10000000)
            fail("update count must be between 0 and 10000000");
        action(ctx, line, [&] { host.update(static_cast<int>(cycles)); });
    } else if (cmd == "token") {
        int64_t id = integer(word(line, 1, "token number"), "token number");
        const std::string& value = word(line, 2, "token value");
        no_more(line, 3);
        if (id < 0 || id > UINT32_MAX)
            fail("token number out of range");
        if (token_is_bcd(static_cast<ID>(id)))
            host.set_token_bcd(static_cast<ID>(id), static_cast<uint32_t>(int32_value(value, "BCD value")));
        else
            host.set_token(static_cast<ID>(id), real(value, "token value"));
    } else if (cmd == "set") {
        const std::string& name = word(line, 1, "variable name");
        int32_t value = int32_value(word(line, 2, "value"), "value");
        no_more(line, 3);
        int32_t* var = host.named_variable(name);
        if (!var)
            fail("no module has registered '" + name + "'");
        *var = value;
    } else if (cmd == "calc") {
        std::string expression = quoted_word(line, 1, "calculator expression");
        double value = real(word(line, 2, "value"), "value");
        no_more(line, 3);
        host.set_calculator(expression, value);
    } else if (cmd == "send") {
        int64_t event = integer(word(line, 1, "key event"), "key event");
        int32_t value = n > 2 ? int32_value(line.words[2], "event value") : 0;
        no_more(line, 3);
        action(ctx, line, [&] { host.crew_key_event(static_cast<ID>(event), static_cast<uint32_t>(value)); });
    } else if (cmd == "click") {
        const std::string& module = word(line, 1, "module name");
        std::string label = quoted_word(line, 2, "label");
        bool repeat = false;
        FLAGS32 event = mouse_event(n > 3 ? line.words[3] : "left", repeat);
        no_more(line, 4);
        std::string error;
        bool ok = true;
        action(ctx, line, [&] { ok = host.click(module, label, event, repeat, error); });
        if (!ok)
            fail(error);
    } else if (cmd == "offset") {
        OffsetSize size = offset_size(word(line, 2, "offset size"));
        const std::string& value = word(line, 3, "offset value");
        no_more(line, 4);
        auto& memory = host.simdata().memory;
        if (size.kind == OffsetSize::text) {
            if (!line.quoted[3])
                fail("text offset value must be in double quotes");
            size_t addr = offset_address(line.words[1], value.size() + 1);
            std::memcpy(&memory[addr], value.c_str(), value.size() + 1);
        } else {
            size_t addr = offset_address(line.words[1], size.bytes);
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
            for (size_t i = 0; i < size.bytes; ++i)  // little-endian
                memory[addr + i] = static_cast<uint8_t>(bits >> (8 * i));
        }
    } else if (cmd == "standin") {
        const std::string& name = word(line, 1, "stand-in name");
        const std::string& state = word(line, 2, "stand-in state");
        no_more(line, 3);
        std::string error;
        if (!host.control_standin(name, state, error))
            fail(error);
    } else if (cmd == "file") {
        fs::path path = work_path(word(line, 1, "file path"));
        std::string text = quoted_word(line, 2, "file text");
        no_more(line, 3);
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            fail("cannot write " + line.words[1]);
    } else if (cmd == "echo") {
        std::string text;
        for (size_t i = 1; i < n; ++i)
            text += (i > 1 ? " " : "") + line.words[i];
        out_ << text << "\n";
    } else if (cmd == "show") {
        // A line of the report: named variables by name, or `token N`.
        std::string text;
        for (size_t i = 1; i < n; ++i) {
            if (line.words[i] == "token" && i + 1 < n) {
                ID id = static_cast<ID>(integer(line.words[++i], "token number"));
                VAR_VALUE v = host.token(id);
                text += " token " + std::to_string(id) + "=" +
                        (token_is_bcd(id) ? std::to_string(v.d) : show_real(v.n));
            } else if (int32_t* var = host.named_variable(line.words[i])) {
                text += " " + line.words[i] + "=" + std::to_string(*var);
            } else {
                text += " " + line.words[i] + "=(unregistered)";
            }
        }
        out_ << " " << text << "\n";
    } else if (cmd == "expect") {
        check(ctx, line);
    } else if (auto found = extra_commands().find(cmd); found != extra_commands().end()) {
        std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        std::string error = found->second(host, args);
        if (!error.empty())
            fail(error);
    } else {
        fail("unknown command '" + cmd + "'");
    }
}

void ScenarioRunner::check(Context& ctx, const Line& line)
{
    PanelHost& host = ctx.host;
    const size_t n = line.words.size();
    const std::string& what = word(line, 1, "what to expect");
    std::string failure;  // empty: the check passed

    if (what == "token") {
        ID id = static_cast<ID>(integer(word(line, 2, "token number"), "token number"));
        Op op = op_of(word(line, 3, "comparison"));
        const std::string& value = word(line, 4, "value");
        no_more(line, 5);
        VAR_VALUE v = host.token(id);
        if (token_is_bcd(id)) {
            int64_t expected = integer(value, "BCD value");
            if (!compare<int64_t>(v.d, op, expected))
                failure = "token " + std::to_string(id) + " is 0x" +
                          [&] { std::ostringstream o; o << std::hex << v.d; return o.str(); }();
        } else if (!compare_real(v.n, op, real(value, "value"))) {
            failure = "token " + std::to_string(id) + " is " + show_real(v.n);
        }
    } else if (what == "offset") {
        OffsetSize size = offset_size(word(line, 3, "offset size"));
        Op op = op_of(word(line, 4, "comparison"));
        const std::string& value = word(line, 5, "value");
        no_more(line, 6);
        auto& memory = host.simdata().memory;
        if (size.kind == OffsetSize::text) {
            size_t addr = offset_address(line.words[2], 1);
            std::string actual;
            for (size_t i = addr; i < memory.size() && memory[i]; ++i)
                actual += static_cast<char>(memory[i]);
            if (op != Op::eq)
                fail("text offsets compare with == only");
            if (actual != value)
                failure = "offset text is \"" + actual + "\"";
        } else {
            size_t addr = offset_address(line.words[2], size.bytes);
            uint64_t bits = 0;
            for (size_t i = 0; i < size.bytes; ++i)
                bits |= static_cast<uint64_t>(memory[addr + i]) << (8 * i);
            if (size.kind == OffsetSize::integer) {
                uint64_t mask = size.bytes == 8 ? ~0ull : ((1ull << (8 * size.bytes)) - 1);
                uint64_t expected = static_cast<uint64_t>(integer(value, "value")) & mask;
                if (!compare<uint64_t>(bits, op, expected))
                    failure = "offset holds " + std::to_string(bits);
            } else {
                double actual;
                if (size.kind == OffsetSize::f32) {
                    float f;
                    uint32_t b = static_cast<uint32_t>(bits);
                    std::memcpy(&f, &b, 4);
                    actual = f;
                } else {
                    std::memcpy(&actual, &bits, 8);
                }
                if (!compare_real(actual, op, real(value, "value")))
                    failure = "offset holds " + show_real(actual);
            }
        }
    } else if (what == "key" || what == "nokey") {
        int64_t event = integer(word(line, 2, "key event"), "key event");
        std::optional<int32_t> value;
        if (n > 3)
            value = int32_value(line.words[3], "event value");
        no_more(line, 4);
        bool seen = false;
        for (const KeyEventRecord& k : host.action_key_events())
            if (k.event == static_cast<ID>(event) && (!value || k.value == static_cast<uint32_t>(*value)))
                seen = true;
        if (what == "key" && !seen) {
            failure = "key event " + std::to_string(event) + " was not sent; sent:";
            for (const KeyEventRecord& k : host.action_key_events())
                failure += " " + std::to_string(k.event) + "(" + std::to_string(k.value) + ")";
        } else if (what == "nokey" && seen) {
            failure = "key event " + std::to_string(event) + " was sent";
        }
    } else if (what == "sound" || what == "nosound") {
        const auto& sounds = host.action_sounds();
        auto plays = [&](const std::string& wav, int loop) {
            for (const SoundRecord& s : sounds)
                if (s.call == SoundCall::play && s.path == "sound\\" + wav && (loop < 0 || s.loop == loop))
                    return true;
            return false;
        };
        if (what == "nosound") {
            if (n == 2) {
                if (!sounds.empty())
                    failure = std::to_string(sounds.size()) + " sound calls were made";
            } else {
                if (word(line, 2, "play") != "play")
                    fail("expect nosound takes nothing or play \"FILE\"");
                std::string wav = quoted_word(line, 3, "wav file");
                no_more(line, 4);
                if (plays(wav, -1))
                    failure = "sound\\" + wav + " was played";
            }
        } else {
            const std::string& kind = word(line, 2, "play, stop or terminate");
            if (kind == "play") {
                std::string wav = quoted_word(line, 3, "wav file");
                int loop = -1;
                if (n > 4) {
                    if (line.words[4] == "once") loop = 0;
                    else if (line.words[4] == "loop") loop = 1;
                    else fail("expected once or loop, not '" + line.words[4] + "'");
                }
                no_more(line, 5);
                if (!plays(wav, loop))
                    failure = "sound\\" + wav + " was not played" +
                              (loop < 0 ? "" : loop ? " looped" : " once");
            } else if (kind == "stop") {
                std::string id = quoted_word(line, 3, "sound id");
                no_more(line, 4);
                bool stopped = false;
                for (const SoundRecord& s : sounds)
                    stopped |= s.call == SoundCall::stop && s.id == id;
                if (!stopped)
                    failure = "sound \"" + id + "\" was not stopped";
            } else if (kind == "terminate") {
                no_more(line, 3);
                bool terminated = false;
                for (const SoundRecord& s : sounds)
                    terminated |= s.call == SoundCall::terminate;
                if (!terminated)
                    failure = "TerminateSounds was not called";
            } else {
                fail("expect sound takes play, stop or terminate, not '" + kind + "'");
            }
        }
    } else if (what == "element") {
        const std::string& module = word(line, 2, "module name");
        std::string label = quoted_word(line, 3, "element label");
        if (!host.module(module))
            fail("no module '" + module + "' is loaded");
        const ELEMENT_HEADER* e = nullptr;
        const ElementState* s = host.element(module, label, &e);
        if (!s)
            fail("no element labelled \"" + label + "\" in " + module);
        const std::string& form = word(line, 4, "comparison or state");
        if (form == "lit" || form == "dark" || form == "hidden" || form == "shown") {
            no_more(line, 5);
            bool bright = e->image_flags & IMAGE_USE_BRIGHT;
            bool hidden = e->image_flags & IMAGE_HIDDEN;
            if (form == "lit" && !bright) failure = "element is dark";
            if (form == "dark" && bright) failure = "element is lit";
            if (form == "hidden" && !hidden) failure = "element is shown";
            if (form == "shown" && hidden) failure = "element is hidden";
        } else {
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
                if (e->element_type == ELEMENT_TYPE_SLIDER &&
                    !reinterpret_cast<const ELEMENT_SLIDER*>(e)->update_x &&
                    reinterpret_cast<const ELEMENT_SLIDER*>(e)->update_y)
                    axis = 1;
            }
            Op op = op_of(word(line, at, "comparison"));
            const std::string& value = word(line, at + 1, "value");
            no_more(line, at + 2);
            if (!s->has[axis])
                fail("element \"" + label + "\" has not been drawn" +
                     (s->has[0] || s->has[1] ? " on that axis" : " yet"));
            if (e->element_type == ELEMENT_TYPE_STRING) {
                if (!line.quoted[at + 1] || op != Op::eq)
                    fail("a string element compares its text with == \"TEXT\"");
                std::string actual(s->text.data());
                if (actual != value)
                    failure = "text is \"" + actual + "\"";
            } else if (!compare_real(s->value[axis], op, real(value, "value"))) {
                failure = "element \"" + label + "\" is " + show_real(s->value[axis]);
            }
        }
    } else if (what == "window") {
        // expect window N open|closed: panel window N as the panel-window event left it.
        const int64_t window = integer(word(line, 2, "window number"), "window number");
        const std::string& wanted = word(line, 3, "open or closed");
        no_more(line, 4);
        if (wanted != "open" && wanted != "closed")
            fail("expect window takes open or closed, not '" + wanted + "'");
        if (window < 0 || window > UINT32_MAX)
            fail("window number '" + line.words[2] + "' is out of range");
        const bool open = host.window_open(static_cast<uint32_t>(window));
        if (open != (wanted == "open"))
            failure = "window " + line.words[2] + " is " + (open ? "open" : "closed");
    } else if (what == "file") {
        fs::path path = work_path(word(line, 2, "file path"));
        const std::string& form = word(line, 3, "contains, equals or missing");
        std::error_code ec;
        if (form == "missing") {
            no_more(line, 4);
            if (fs::exists(path, ec))
                failure = "file " + line.words[2] + " exists";
        } else if (form == "contains" || form == "equals") {
            std::string text = quoted_word(line, 4, "text");
            no_more(line, 5);
            bool ok = false;
            std::string actual = read_file(path, ok);
            if (!ok)
                failure = "file " + line.words[2] + " is missing";
            else if (form == "equals" ? actual != text : actual.find(text) == std::string::npos)
                failure = "file " + line.words[2] + " holds \"" + actual.substr(0, 400) + "\"";
        } else {
            fail("expect file takes contains, equals or missing, not '" + form + "'");
        }
    } else if (auto found = extra_checks().find(what); found != extra_checks().end()) {
        std::vector<std::string> args(line.words.begin() + 2, line.words.end());
        failure = found->second(host, args);
    } else {
        // A named variable.
        Op op = op_of(word(line, 2, "comparison"));
        int64_t expected = integer(word(line, 3, "value"), "value");
        no_more(line, 4);
        int32_t* var = host.named_variable(what);
        if (!var)
            fail("no module has registered '" + what + "'");
        if (!compare<int64_t>(*var, op, expected))
            failure = what + " is " + std::to_string(*var);
    }

    if (failure.empty()) {
        ++ctx.result.passed;
        return;
    }
    std::string expectation;
    for (size_t i = 1; i < n; ++i)
        expectation += (i > 1 ? " " : "") + (line.quoted[i] ? "\"" + line.words[i] + "\"" : line.words[i]);
    out_ << line.file << ":" << line.number << ": expected " << expectation << ": " << failure << "\n";
    ++ctx.result.failed;
}

}  // namespace panelhost
