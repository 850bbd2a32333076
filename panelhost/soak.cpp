/*
 * Drives a substitute host with seeded random input until a fault shows or the cycles run out,
 * then prints what is needed to run it again. soak_command reads the options, fills the global
 * trail and installs the death handlers, then hands over to soak_once or load_orders, which load
 * modules into a host in a temporary folder. Soak::run gives the inputs between begin_action and
 * after_action, the latter turning host faults into a failure text. The choices of a run come from
 * one SoakRandom in sequence, so adding, dropping or reordering a single draw changes what a known
 * seed replays.
 */
#include "soak.h"
#include "host/host_ids.h"

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <random>
#include <sstream>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "scenario.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#endif

namespace panelhost {

namespace {

// ----- The trail ------------------------------------------------------------------------------
//
// A sanitizer report or a crash ends the process on the spot, so whatever must be printed then
// is kept ready: the last inputs as text in a fixed static ring (nothing to allocate on the way
// out), the seed and the command that replays the run. It is printed from the
// sanitizer's death callback, from a signal handler where no sanitizer is linked in, or by the
// soak itself when the host reports a fault. With --trace every input also goes to stderr as
// it is given, which survives even a fault that no callback sees.

struct Trail {
    // Ring of the last inputs: input number n sits in slot n % lines, so the 41st overwrites the
    // first.
    static constexpr int lines = 40;
    static constexpr int width = 256;
    char line[lines][width];
    // Inputs ever added, not those held; the slot and the number of lines to print both derive
    // from it.
    uint64_t count = 0;
    // Runs on over all loads and hosts of the process and is never set back, so under load-orders
    // it does not restart with an order.
    uint64_t cycle = 0;
    uint64_t seed = 0;
    char command[16] = "soak";
    char replay[2048] = "";
    bool trace = false;
    // Of a type that a signal handler may write, since the dump can start in one.
    volatile std::sig_atomic_t dumped = 0;
};

// Global because signal handlers and the sanitizer callback take no argument through which it
// could be passed.
Trail trail;

void write_err(const char* text)
{
    // A write may take only part of the text, so the loop goes on from where it stopped. An error
    // or a zero return ends it, as trying again could loop for ever on a closed stderr.
    size_t left = std::strlen(text);
    while (left > 0) {
#if defined(_WIN32)
        int n = _write(2, text, static_cast<unsigned>(left));
#else
        ssize_t n = write(2, text, left);
#endif
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Prints the failure: what, where, the last inputs (scenario lines with their cycle in a
// comment, ready to paste into a scenario) and the replay command. Once per process.
void trail_dump(const char* reason)
{
    if (trail.dumped)
        return;
    // Set before anything is printed: two sanitizer runtimes may both call back, and an abort may
    // follow a report, but only the first reason is printed.
    trail.dumped = 1;
    static char buffer[512];
    std::snprintf(buffer, sizeof buffer, "\n%s: FAILED at cycle %" PRIu64 " (seed %" PRIu64 "): %s\n",
                  trail.command, trail.cycle, trail.seed, reason);
    write_err(buffer);
    // With 43 inputs added, shown is 40 and the loop runs i from 3 to 42, reading slots 3 to 39
    // and then 0 to 2, which is oldest first. With 5 added it reads slots 0 to 4.
    const uint64_t shown = trail.count < Trail::lines ? trail.count : Trail::lines;
    std::snprintf(buffer, sizeof buffer, "%s: the last %" PRIu64 " inputs, oldest first:\n",
                  trail.command, shown);
    write_err(buffer);
    for (uint64_t i = trail.count - shown; i < trail.count; ++i) {
        write_err("  ");
        write_err(trail.line[i % Trail::lines]);
        write_err("\n");
    }
    write_err(trail.command);
    write_err(": replay: ");
    write_err(trail.replay);
    write_err("\n");
}

// A module that never returns ends no process by itself: the alarm, set again at every input,
// goes off only when one input has run for the whole hang limit.
int hang_seconds = 0;

void rearm_hang_alarm()
{
#if !defined(_WIN32)
    // A new alarm() replaces the pending one, so the time counts from the latest input. With a
    // limit of 0 none is ever set, and a hang is not noticed.
    if (hang_seconds > 0)
        alarm(static_cast<unsigned>(hang_seconds));
#endif
}

void trail_add(const std::string& text)
{
    rearm_hang_alarm();
    char* slot = trail.line[trail.count % Trail::lines];
    // The text is padded to 60 columns so that the cycle comments line up. Text too long for the
    // slot is cut, and the slot still ends in a zero byte.
    std::snprintf(slot, Trail::width, "%-60s # cycle %" PRIu64, text.c_str(), trail.cycle);
    ++trail.count;
    if (trail.trace) {
        write_err(slot);
        write_err("\n");
    }
}

void on_sanitizer_death() { trail_dump("the sanitizer's report above"); }

#if !defined(_WIN32)
extern "C" void on_hang(int)
{
    static char reason[128];
    // The limit is the one set at the start, as soak_command writes hang_seconds before the alarm
    // is first armed.
    std::snprintf(reason, sizeof reason, "no input for %d seconds: the last one has not returned",
                  hang_seconds);
    trail_dump(reason);
    // Ends the process without running destructors or exit handlers, which would have to work
    // around the call that is still in progress. The status is that of a found fault.
    _exit(1);
}
#endif

extern "C" void on_fatal_signal(int signal_number)
{
    const char* what = signal_number == SIGSEGV ? "crash (SIGSEGV)"
                       : signal_number == SIGABRT ? "abort (SIGABRT)"
                       : signal_number == SIGFPE  ? "arithmetic fault (SIGFPE)"
                       : signal_number == SIGILL  ? "illegal instruction (SIGILL)"
                                                  : "fatal signal";
    trail_dump(what);
    // With the default action restored, raising the signal again ends the process by that signal,
    // so whoever started it sees the real cause instead of a normal exit.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// Every sanitizer runtime in the process: with some compilers the address and the undefined-
// behaviour sanitizers are separate libraries, each with its own death callback, so each gets it.
using death_callback_setter = void (*)(void (*)(void));

std::vector<death_callback_setter> sanitizer_death_setters()
{
    std::vector<death_callback_setter> setters;
#if !defined(_WIN32)
    std::vector<std::string> objects;  // the main program is the one without a name
    // Only the names are gathered inside the callback; the objects are opened after the walk, so
    // the loader is not entered again from its own iteration.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* names = static_cast<std::vector<std::string>*>(data);
            names->push_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &objects);
    for (const std::string& name : objects) {
        // RTLD_NOLOAD gives a handle only for an object already in the process, so the search
        // itself loads nothing. A name that cannot be opened this way is skipped.
        void* handle = name.empty() ? dlopen(nullptr, RTLD_LAZY)
                                    : dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!handle)
            continue;
        auto setter = reinterpret_cast<death_callback_setter>(
            dlsym(handle, "__sanitizer_set_death_callback"));
        // Drops just the reference taken above. The object stays loaded by its earlier references,
        // so the function pointer remains usable.
        dlclose(handle);
        // A lookup through the main program also searches the libraries it was linked with, so the
        // same function can turn up under several names; it is kept once.
        if (setter && std::find(setters.begin(), setters.end(), setter) == setters.end())
            setters.push_back(setter);
    }
#endif
    return setters;
}

void watch_for_death()
{
    const auto setters = sanitizer_death_setters();
    for (auto set : setters)
        set(on_sanitizer_death);
    // A sanitizer catches the faults itself and calls back on the way out; an abort it leaves
    // to the process.
    std::signal(SIGABRT, on_fatal_signal);
    // With a sanitizer present these three signals are left alone, as installing a handler here
    // would replace the sanitizer's own and lose its report.
    if (setters.empty()) {
        std::signal(SIGSEGV, on_fatal_signal);
        std::signal(SIGFPE, on_fatal_signal);
        std::signal(SIGILL, on_fatal_signal);
    }
#if !defined(_WIN32)
    std::signal(SIGALRM, on_hang);
    // Starts the first alarm, so that the time before the first input is covered as well.
    rearm_hang_alarm();
#endif
}

// ----- Input values ---------------------------------------------------------------------------

std::string quoted(const std::string& text)
{
    // Escapes the quote and the backslash, the two characters that would end or change a quoted
    // word: a"b becomes "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Exact and readable by the scenario language (nan, inf and -inf included).
std::string real_text(double v)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    char text[64];
    // 0.5 passes at once with 6 digits. 2147483647 gives 2.14748e+09 there, which reads back as
    // another number, and the loop goes on to 10 digits. 17 digits are enough for any finite
    // double.
    for (int digits = 6; digits <= 17; ++digits) {  // the shortest text that reads back exactly
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v)
            break;
    }
    return text;
}

std::string hex_text(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%" PRIx32, v);
    return text;
}

// What a host token may hold: ordinary readings most of the time, and the values that break
// careless arithmetic (float to integer conversions, divisions, table indexes).
double token_reading(SoakRandom& random)
{
    static const double edges[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 18.0, 100.0, -100.0, 360.0, -360.0, 1e6, -1e6,
        2147483647.0, 2147483648.0, -2147483649.0, 4294967296.0, 9.3e18, -9.3e18, 1e300, -1e300,
        DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()};
    // Half of the draws take an edge value, a quarter a fraction from -1000 up to but not
    // including 1000, and a quarter a whole number from 0 to 1000.
    switch (random.below(4)) {
    case 0:
    case 1:
        return edges[random.below(std::size(edges))];
    case 2:
        return (random.unit() - 0.5) * 2000.0;
    default:
        return static_cast<double>(random.below(1001));
    }
}

uint32_t bcd_reading(SoakRandom& random)
{
    static const uint32_t edges[] = {0, 1, 0x9999, 0x12345678, 0x99999999, 0xFFFFFFFF, 0x80000000, 0xABCD};
    // Half of the draws are edge values; the rest split evenly between any 32 bits, which often
    // hold digits above 9, and a valid reading.
    if (random.below(2))
        return edges[random.below(std::size(edges))];
    if (random.below(2))
        return static_cast<uint32_t>(random.next());
    uint32_t v = 0;  // a valid four-digit BCD reading
    // The first digit drawn is the lowest: drawing 1, 2, 3, 4 gives 0x4321.
    for (int digit = 0; digit < 4; ++digit)
        v |= static_cast<uint32_t>(random.below(10)) << (4 * digit);
    return v;
}

uint32_t event_value(SoakRandom& random)
{
    static const uint32_t edges[] = {0, 1, 2, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 16383, 16384, 65535};
    // One third each: an edge value, a small number from 0 to 100, or any 32 bits.
    switch (random.below(3)) {
    case 0:
        return edges[random.below(std::size(edges))];
    case 1:
        return static_cast<uint32_t>(random.below(101));
    default:
        return static_cast<uint32_t>(random.next());
    }
}

// One way to use the mouse on an area. The flag to look for and the event to send are kept apart
// because they differ for a repeat, which goes out as a left click with the repeat mark set.
struct MouseEvent {
    const char* name;
    FLAGS32 flag;  // the flag the area must carry
    FLAGS32 event;
    bool repeat;
};

constexpr MouseEvent mouse_events[] = {
    {"left", MOUSE_LEFT_CLICK, MOUSE_LEFT_CLICK, false},
    {"right", MOUSE_RIGHT_CLICK, MOUSE_RIGHT_CLICK, false},
    {"wheelup", MOUSE_WHEEL_UP, MOUSE_WHEEL_UP, false},
    {"wheeldown", MOUSE_WHEEL_DOWN, MOUSE_WHEEL_DOWN, false},
    {"move", MOUSE_MOVE, MOUSE_MOVE, false},
    {"repeat", MOUSE_REPEAT, MOUSE_LEFT_CLICK, true},
};

}  // namespace

// ----- The generator --------------------------------------------------------------------------

SoakRandom::SoakRandom(uint64_t seed) : state_(seed) {}

// splitmix64: small, fast, and the same everywhere.
uint64_t SoakRandom::next()
{
    // The state moves by a fixed odd step and only the result is mixed, so the sequence depends on
    // nothing but the seed and the number of calls made.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n = 0 it returns 0 without using up a draw, so a caller about to index a
// table must check for an empty one first.
size_t SoakRandom::below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power -53.
// The result is at least 0 and always below 1.
double SoakRandom::unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }

// ----- The soak -------------------------------------------------------------------------------

Soak::Soak(PanelHost& host, SoakRandom& random) : host_(host), random_(random) { refresh(); }

// Rebuilds the list of possible clicks from the modules loaded now. It has to follow every load
// and unload, or a later click could name an area of a module that is gone.
void Soak::refresh()
{
    clickables_.clear();
    for (const auto& m : host_.modules())
        for (const auto& [label, area] : m->areas) {
            if (!area->mouse_function)
                continue;
            // An area yields one entry for each event it accepts: one with the left and right
            // click flags gives two, which the sweep then tries separately.
            for (const MouseEvent& e : mouse_events)
                if (area->mouse_flags & e.flag)
                    clickables_.push_back(Clickable{m->name, label, e.name, e.event, e.repeat});
        }
}

std::vector<std::pair<std::string, int>> Soak::unlabelled_areas() const
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& m : host_.modules()) {
        // Compared by address, so an area counts as labelled only if the module's table points at
        // that very rectangle.
        std::set<const MOUSERECT*> labelled;
        for (const auto& [label, area] : m->areas)
            labelled.insert(area);
        int count = 0;
        for (const Gauge& g : m->gauges) {
            if (!g.newer_form() || !g.header->mouse_rect)
                continue;
            // The array carries no length; the rectangle of type MOUSE_RECT_EOL ends it. Only
            // child rectangles with a mouse function count, since the others could not be clicked
            // in any case.
            for (const MOUSERECT* r = g.header->mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r)
                if (r->rect_type == MOUSE_RECT_CHILD && r->mouse_function && !labelled.count(r))
                    ++count;
        }
        if (count)
            out.emplace_back(m->name, count);
    }
    return out;
}

bool Soak::after_action(std::string& failure)
{
    // Events sent by something other than the crew are remembered, so that key_event can send them
    // back later. The cap of 4096 keeps the collection from growing without end when a module
    // sends ever new numbers.
    for (const KeyEventRecord& k : host_.action_key_events())
        if (k.sender != "crew" && module_events_.size() < 4096)
            module_events_.insert(k.event);
    host_.take_messages();  // the host's log would only grow
    auto faults = host_.take_faults();
    if (faults.empty())
        return true;
    // All faults of the action go into one text, parted by semicolons, since a single action can
    // cause more than one.
    failure = "host fault: " + faults.front().message;
    for (size_t i = 1; i < faults.size(); ++i)
        failure += "; " + faults[i].message;
    return false;
}

bool Soak::click(const Clickable& c, std::string& failure)
{
    // Written before the call, so that a crash or hang inside the module leaves this click as the
    // last line of the trail.
    trail_add("click " + c.module + " " + quoted(c.label) + " " + c.event_name);
    clicked_.insert({c.module, c.label, c.event_name});
    std::string error;
    if (!host_.click(c.module, c.label, c.event, c.repeat, error)) {
        // The entry came from the area's own flags, so a refusal means that this class and the
        // host disagree; it ends the run as a failure instead of being passed over.
        failure = "harness: the host refused a click the area's flags accept: " + error;
        return false;
    }
    return true;
}

void Soak::key_event()
{
    ID event;
    const auto& reactions = reaction_table();
    // Four sources with equal odds: events the host reacts to, events seen from modules, the
    // host's range, and any number at all. An empty source falls through to the next, so early in
    // a run, with nothing collected yet, the third is drawn more often.
    switch (random_.below(4)) {
    case 0:
        if (!reactions.empty()) {
            event = reactions[random_.below(reactions.size())].event;
            break;
        }
        [[fallthrough]];
    case 1:
        if (!module_events_.empty()) {
            auto it = module_events_.begin();
            std::advance(it, static_cast<long>(random_.below(module_events_.size())));
            event = *it;
            break;
        }
        [[fallthrough]];
    case 2:
        event = static_cast<ID>(0x10000 + random_.below(0x400));  // the host's event range
        break;
    default:
        event = static_cast<ID>(random_.next());
        break;
    }
    const uint32_t value = event_value(random_);
    trail_add("send " + std::to_string(event) + " " + std::to_string(value));
    host_.crew_key_event(event, value);
}

void Soak::token()
{
    // The tokens that matter are those the modules read, and those the host's reactions move.
    const std::set<ID> read = host_.tokens_read();
    std::vector<ID> ids(read.begin(), read.end());
    // Duplicates are left in on purpose of weight: a token that is both read and named by two
    // rules appears three times and is drawn three times as often as one that is only read.
    for (const ReactionRule& r : reaction_table())
        ids.push_back(r.token);
    // One draw in ten takes any id from 0 to 999, which also reaches tokens that nothing is known
    // to read. With no known ids this is the only source.
    ID id = ids.empty() || random_.below(10) == 0 ? static_cast<ID>(random_.below(1000))
                                                   : ids[random_.below(ids.size())];
    // The id decides the form of the value: BCD tokens get raw 32 bits written in hex, the others
    // a real number.
    if (token_is_bcd(id)) {
        const uint32_t bcd = bcd_reading(random_);
        trail_add("token " + std::to_string(id) + " " + hex_text(bcd));
        host_.set_token_bcd(id, bcd);
    } else {
        const double v = token_reading(random_);
        trail_add("token " + std::to_string(id) + " " + real_text(v));
        host_.set_token(id, v);
    }
}

void Soak::standin()
{
    const auto names = host_.standin_names();
    if (names.empty())
        return;
    static const char* const states[] = {"absent", "present", "fail", "present"};
    const std::string& name = names[random_.below(names.size())];
    const char* state = states[random_.below(std::size(states))];
    std::string error;
    if (host_.control_standin(name, state, error))
        trail_add("standin " + name + " " + state);
    else
        trail_add("# standin " + name + " " + state + ": " + error);
}

void Soak::connection()
{
    if (random_.below(2)) {
        trail_add("connect");
        host_.connect();
    } else {
        trail_add("disconnect");
        host_.disconnect();
    }
}

// Gives one input, the forced click if there is one, else a drawn one, and returns false with the
// failure filled in as soon as something goes wrong.
bool Soak::one_input(const Clickable* forced, std::string& failure)
{
    host_.begin_action();
    ++inputs_;
    if (forced) {
        if (!click(*forced, failure))
            return false;
        return after_action(failure);
    }
    const size_t roll = random_.below(100);
    if (roll < 45 && !clickables_.empty()) {
        if (!click(clickables_[random_.below(clickables_.size())], failure))
            return false;
    } else if (roll < 65) {
        key_event();
    } else if (roll < 90) {
        token();
    } else if (roll < 95) {
        standin();
    } else {
        connection();
    }
    return after_action(failure);
}

bool Soak::load(const std::vector<std::string>& names, std::string& failure, bool& setup_error)
{
    std::string list;
    for (const auto& n : names)
        list += " " + n;
    trail_add("load" + list);
    host_.begin_action();
    if (!host_.load(names, failure)) {
        // Marks a module that would not load as a problem of the setup, which ended() reports
        // without the trail. A host fault raised during a successful load leaves the flag alone
        // and counts as a found fault.
        setup_error = true;
        return false;
    }
    refresh();
    return after_action(failure);
}

bool Soak::unload(const std::string& name, std::string& failure)
{
    // An empty name stands for all modules, here and in the call below.
    trail_add(name.empty() ? "unload" : "unload " + name);
    host_.begin_action();
    if (name.empty())
        host_.unload_all();
    else
        host_.unload(name);
    refresh();
    return after_action(failure);
}

bool Soak::run(int cycles, std::string& failure)
{
    // Every labelled area with every event it accepts, once, in a seeded order.
    std::vector<size_t> sweep(clickables_.size());
    // The sweep holds indexes into clickables_, which stay valid because nothing inside this
    // function loads or unloads a module.
    for (size_t i = 0; i < sweep.size(); ++i)
        sweep[i] = i;
    random_.shuffle(sweep);

    for (int c = 0; c < cycles; ++c) {
        ++trail.cycle;
        ++cycles_;
        // One swept click per cycle until the list is used up: with 12 entries and 2000 cycles,
        // the first 12 cycles begin with one and the rest have drawn inputs only.
        if (static_cast<size_t>(c) < sweep.size() &&
            !one_input(&clickables_[sweep[static_cast<size_t>(c)]], failure))
            return false;
        // Zero to three drawn inputs come before each update, so modules also meet updates with
        // nothing new and several changes at once.
        const size_t count = random_.below(4);
        for (size_t i = 0; i < count; ++i)
            if (!one_input(nullptr, failure))
                return false;
        host_.begin_action();
        trail_add("update");
        host_.update(1);
        if (!after_action(failure))
            return false;
    }
    return true;
}

// ----- The command line -----------------------------------------------------------------------

namespace {

// The defaults are those of the soak command; soak_command lowers the cycles for load-orders when
// none are given.
struct SoakOptions {
    std::string module_dir;
    uint64_t seed = 0;
    int cycles = 2000;
    int orders = 1;
    int hang_seconds = 120;
    bool trace = false;
    std::vector<std::string> modules;
};

int usage(const std::string& problem = {})
{
    if (!problem.empty())
        std::cerr << "panelhost: " << problem << "\n";
    std::cerr << "usage: panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n"
                 "       panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...\n"
                 "  (--hang-seconds: one input running this long is a fault; 0 never; default 120)\n";
    return 2;
}

// Empty both for text that is no number and for one outside 0 to high; the caller tells the two
// apart by parsing again.
std::optional<int64_t> count_option(const std::string& text, int64_t high)
{
    auto v = parse_integer(text);
    if (!v || *v < 0 || *v > high)
        return std::nullopt;
    return v;
}

// A host in a fresh temporary folder of its own, which is its working directory while it runs.
class Stage {
public:
    // Leaves host_ null when the folder cannot be made or entered, so callers must test host()
    // before use. Whatever was made by then is still removed by the destructor.
    explicit Stage(const std::string& module_dir)
    {
        root_ = make_temp_dir("panelhost-soak");
        if (root_.empty())
            return;
        std::error_code ec;
        std::filesystem::create_directories(root_ + "/work", ec);
        start_ = current_dir();
        if (ec || !change_dir(root_ + "/work"))
            return;
        host_ = std::make_unique<PanelHost>(module_dir, root_);
    }
    ~Stage()
    {
        // The order matters: the host goes first, while its working directory still exists, then
        // the process steps out of the folder, and only then is the folder removed.
        host_.reset();
        if (!start_.empty())
            change_dir(start_);
        if (!root_.empty())
            remove_tree(root_);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    PanelHost* host() { return host_.get(); }

private:
    std::string root_;
    std::string start_;
    std::unique_ptr<PanelHost> host_;
};

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

// Exit status 1: a fault found; 2: the run could not be set up.
enum Outcome { passed = 0, faulted = 1, broken = 2 };

// A fault found (the trail and the replay printed), or a module that could not be loaded.
Outcome ended(const char* command, const std::string& failure, bool setup_error)
{
    if (setup_error) {
        std::cerr << command << ": " << failure << "\n";
        return broken;
    }
    // Prints nothing if a handler has already printed the trail.
    trail_dump(failure.c_str());
    return faulted;
}

Outcome soak_once(const SoakOptions& o)
{
    Stage stage(o.module_dir);
    if (!stage.host()) {
        std::cerr << "soak: cannot make a temporary folder\n";
        return broken;
    }
    SoakRandom random(o.seed);
    Soak soak(*stage.host(), random);
    std::string failure;
    bool setup_error = false;
    if (!soak.load(o.modules, failure, setup_error))
        return ended("soak", failure, setup_error);
    for (const auto& [module, count] : soak.unlabelled_areas())
        std::cout << "soak: note: " << count << " mouse areas of " << module
                  << " carry no label, and the soak cannot click them" << std::endl;
    // The final unload is part of the test, as a module can also fail while closing down. An empty
    // name unloads all.
    if (!soak.run(o.cycles, failure) || !soak.unload("", failure))
        return ended("soak", failure, setup_error);
    std::cout << "soak: seed " << o.seed << ", " << soak.cycles_run() << " cycles, " << soak.inputs()
              << " inputs (" << soak.clicked().size() << " area events) over " << joined(o.modules)
              << ": no fault" << std::endl;
    return passed;
}

// One order twice: all in one load (2 to all, then 3, then 4), and one load each; each followed
// by a soak, unloads of some while the others run on, reloads, and the unload of all.
Outcome load_orders(const SoakOptions& o)
{
    // Seeded once for all orders, so the third order depends on every draw made during the first
    // two and is reached again only by running them too.
    SoakRandom random(o.seed);
    // The length of the soak after each single load: 200 cycles give 21.
    const int short_soak = o.cycles / 10 + 1;
    for (int k = 0; k < o.orders; ++k) {
        std::vector<std::string> order = o.modules;
        random.shuffle(order);
        for (int form = 0; form < 2; ++form) {
            // Each form starts with a new host and folder, so nothing left by the one before can
            // affect it.
            Stage stage(o.module_dir);
            if (!stage.host()) {
                std::cerr << "load-orders: cannot make a temporary folder\n";
                return broken;
            }
            Soak soak(*stage.host(), random);
            std::string failure;
            bool setup_error = false;
            trail_add(std::string("# order ") + std::to_string(k + 1) +
                      (form == 0 ? ", all in one load" : ", one load each") + ", in a fresh host");
            // Both helpers run a soak after the step, so the remaining modules are exercised in
            // each intermediate state. Once a step fails, failure is set and the loops below stop
            // through ok.
            auto load = [&](const std::vector<std::string>& names) {
                return soak.load(names, failure, setup_error) &&
                       soak.run(short_soak, failure);
            };
            auto unload = [&](const std::string& name) {
                return soak.unload(name, failure) && soak.run(2, failure);
            };
            bool ok = true;
            if (form == 0) {
                ok = load(order) && soak.run(o.cycles, failure);
                // Some leave while the others run on (their binders go inert), then come back
                // one load each and bind to what exists then.
                std::vector<std::string> leaving = order;
                random.shuffle(leaving);
                // Half of the modules leave, rounded up: 2 of 3, and with a single module that
                // one. With 3 modules and 200 cycles this form runs 21 + 200 + 4 + 42 + 200 + 6 =
                // 473 cycles, the other 63 + 200 + 6 = 269.
                leaving.resize((leaving.size() + 1) / 2);
                for (size_t i = 0; ok && i < leaving.size(); ++i)
                    ok = unload(leaving[i]);
                for (size_t i = 0; ok && i < leaving.size(); ++i)
                    ok = load({leaving[i]});
            } else {
                for (size_t i = 0; ok && i < order.size(); ++i)
                    ok = load({order[i]});
            }
            ok = ok && soak.run(o.cycles, failure);
            std::vector<std::string> last = order;
            random.shuffle(last);
            for (size_t i = 0; ok && i < last.size(); ++i)
                ok = unload(last[i]);
            if (!ok)
                return ended("load-orders", failure, setup_error);
            std::cout << "load-orders: order " << k + 1 << " (" << (form == 0 ? "one load" : "one load each")
                      << "): " << joined(order) << ": no fault" << std::endl;
        }
    }
    return passed;
}

}  // namespace

int soak_command(const std::string& command, const std::vector<std::string>& args,
                 const std::string& default_module_dir)
{
    SoakOptions o;
    o.module_dir = default_module_dir;
    bool seed_given = false;
    bool cycles_given = false;
    std::string given;  // the options as given, for the replay line
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked ahead of the branches below, so that each may step to the next argument without
        // looking for the end. --orders counts only under load-orders; elsewhere it ends up as an
        // unknown option.
        const bool takes_value = a == "--seed" || a == "--cycles" || a == "--hang-seconds" ||
                                 a == "--modules" || (a == "--orders" && command == "load-orders");
        if (takes_value && i + 1 >= args.size())
            return usage("option '" + a + "' needs a value");
        // A count option's value into its field, or why it is none.
        std::string problem;
        auto count = [&](int64_t high, auto& field) {
            const std::string& text = args[++i];
            if (auto v = count_option(text, high))
                field = static_cast<std::remove_reference_t<decltype(field)>>(*v);
            else if (parse_integer(text))
                problem = "'" + text + "' is out of range for " + a + " (0 to " + std::to_string(high) + ")";
            else
                problem = "'" + text + "' is not a number (" + a + ")";
        };
        if (a == "--seed") {
            count(INT64_MAX, o.seed);
            seed_given = true;
        } else if (a == "--cycles") {
            count(10000000, o.cycles);
            cycles_given = true;
        } else if (a == "--orders" && command == "load-orders") {
            count(1000, o.orders);
        } else if (a == "--hang-seconds") {
            count(86400, o.hang_seconds);
            given += " --hang-seconds " + std::to_string(o.hang_seconds);
        } else if (a == "--modules") {
            // Made absolute because a Stage changes the working directory, from which a relative
            // path would lead elsewhere.
            o.module_dir = std::filesystem::absolute(args[++i]).string();
            given += " --modules " + o.module_dir;
        } else if (a == "--trace") {
            o.trace = true;
            given += " --trace";
        } else if (a.rfind("--", 0) == 0) {
            return usage("unknown option '" + a + "' for " + command);
        } else {
            o.modules.push_back(a);
        }
        if (!problem.empty())
            return usage(problem);
    }
    if (o.modules.empty())
        return usage(command + " needs at least one module");
    // Kept to 32 bits, which is short to copy and within what --seed accepts when the replay line
    // is used.
    if (!seed_given)
        o.seed = std::random_device{}() & 0xFFFFFFFFu;
    if (!cycles_given && command == "load-orders")
        o.cycles = 200;

    // The trail and the hang limit are filled before watch_for_death, since its handlers read them
    // and it starts the alarm.
    trail.seed = o.seed;
    std::snprintf(trail.command, sizeof trail.command, "%s", command.c_str());
    trail.trace = o.trace;
    hang_seconds = o.hang_seconds;
    // Seed, orders and cycles are written out even when they were defaults or drawn, as the number
    // of cycles decides how many draws are made and so what the seed leads to.
    std::string replay = "panelhost " + command + " --seed " + std::to_string(o.seed) +
                         (command == "load-orders" ? " --orders " + std::to_string(o.orders) : "") +
                         given + " --cycles " + std::to_string(o.cycles) + " " + joined(o.modules);
    std::snprintf(trail.replay, sizeof trail.replay, "%s", replay.c_str());
    std::cout << command << ": seed " << o.seed << " (replay: " << replay << ")" << std::endl;
    watch_for_death();
    return command == "soak" ? soak_once(o) : load_orders(o);
}

}  // namespace panelhost
