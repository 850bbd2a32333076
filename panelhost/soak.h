// The robustness harness: a seeded soak of everything the crew and the host can do to the
// loaded modules, and the load-order runs built on it.
//
//   panelhost soak [--seed N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
//   panelhost load-orders [--seed N] [--orders N] [--cycles N] [--trace] [--hang-seconds N] [--modules DIR] MODULE...
//
// Only what a user or the host could do reaches the modules: clicks on labelled areas with the
// events their flags accept, crew key events, host token values (0, negative, huge, NaN and the
// infinities among them), stand-ins going absent, failing and coming back, connect and
// disconnect, and the update cycle. No module variable is written behind the host's back.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host.h"

namespace panelhost {

// A deterministic generator: the same seed gives the same inputs on every platform and library
// (no standard distributions, whose results the library chooses).
class SoakRandom {
public:
    explicit SoakRandom(uint64_t seed);
    uint64_t next();
    size_t below(size_t n);  // 0 .. n-1 (0 when n is 0)
    double unit();           // [0, 1)
    template <class T> void shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(i)]);
    }

private:
    uint64_t state_;
};

// One seeded soak over the modules loaded in a host. Every input it gives is written to the
// trail (soak.cpp) in the scenario language, so the last ones can be read, and replayed.
class Soak {
public:
    Soak(PanelHost& host, SoakRandom& random);

    // Runs the update cycles, each after up to three inputs. The first cycles click every
    // labelled area once with every event it accepts, in a seeded order. False on a fault of the
    // host (or a click the host refused, a fault of the harness), with the reason.
    bool run(int cycles, std::string& failure);

    // Loads and unloads through the host, checked like any input. A module that can't be
    // loaded at all is a setup error, not a fault.
    bool load(const std::vector<std::string>& names, std::string& failure, bool& setup_error);
    bool unload(const std::string& name, std::string& failure);  // empty: all

    // Areas and their events again, after loads and unloads.
    void refresh();

    // Mouse areas with a function but no label, which the soak cannot click: (module, count).
    std::vector<std::pair<std::string, int>> unlabelled_areas() const;

    // What the soak has covered: (module, area label, event name) clicked at least once.
    const std::set<std::tuple<std::string, std::string, std::string>>& clicked() const { return clicked_; }
    uint64_t inputs() const { return inputs_; }
    uint64_t cycles_run() const { return cycles_; }

private:
    struct Clickable {
        std::string module;
        std::string label;
        const char* event_name;
        FLAGS32 event;
        bool repeat;
    };

    bool one_input(const Clickable* forced, std::string& failure);
    bool click(const Clickable& c, std::string& failure);
    void key_event();
    void token();
    void standin();
    void connection();
    bool after_action(std::string& failure);

    PanelHost& host_;
    SoakRandom& random_;
    std::vector<Clickable> clickables_;
    std::set<ID> module_events_;  // events the modules have sent: likely to matter to them
    std::set<std::tuple<std::string, std::string, std::string>> clicked_;
    uint64_t inputs_ = 0;
    uint64_t cycles_ = 0;
};

// The command line's `soak` and `load-orders`: the process's exit status.
int soak_command(const std::string& command, const std::vector<std::string>& args,
                 const std::string& default_module_dir);

}  // namespace panelhost
