// The cost of one substitute-host update cycle (tick, pre-update and pre-draw to every gauge,
// every element tree walked) with many gauges loaded: the whole cockpit's cost per update.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "panelhost/host.h"
#include "panelhost/whole_cockpit.h"

namespace {

using namespace panelhost;

// A host in a private temporary folder, working there; `prepare` owns names, sets tokens and
// loads, and returns an error text (empty on success).
void measure_cycles(benchmark::State& state, const std::function<std::string(PanelHost&)>& prepare)
{
    const std::string root = make_temp_dir("panelhost-bench");
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    change_dir(root + "/work");
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        const std::string error = prepare(host);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            for (auto _ : state) {
                host.begin_action();  // the scenario runner starts a new log for every action
                host.update(1);
            }
        }
    }
    change_dir(start);
    remove_tree(root);
}

void update_cycle(benchmark::State& state)
{
    measure_cycles(state, [&](PanelHost& host) {
        std::vector<std::string> names(static_cast<size_t>(state.range(0)), "probe_gauge");
        std::string error;
        host.load(names, error);
        return error;
    });
    state.counters["gauges"] = static_cast<double>(state.range(0));
}

BENCHMARK(update_cycle)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The thrust rating computer and the autothrottle flying N1 in the air, both engines running:
// the whole rating law, both readouts, the throttle commands and the speed target every cycle.
void update_cycle_speed_and_thrust(benchmark::State& state)
{
    measure_cycles(state, [](PanelHost& host) {
        host.own("rad3_exp", 1);
        host.own("instr_lights", 1);
        host.set_token(769, 1.0);
        host.set_token(350, 15.0 / 256.0);
        host.set_token(60, 0.0);
        host.set_token(61, 250.0);
        host.set_token(624, 80.0);
        host.set_token(643, 80.0);
        std::string error;
        if (!host.load({"n1_computer", "course_speed_select"}, error))
            return error;
        host.update(1);  // the first draws
        for (const char* label : {"A/THR switch", "N1 button"})
            if (!host.click("course_speed_select", label, MOUSE_LEFT_CLICK, false, error))
                return error;
        return std::string();
    });
}

BENCHMARK(update_cycle_speed_and_thrust)->Unit(benchmark::kMicrosecond);

// The autopilot on a dual-autopilot ILS approach at 1000 ft: the mode logic, the host kept in
// step, the localizer and glide-slope captures and the glide-slope law every cycle.
void update_cycle_autoflight(benchmark::State& state)
{
    measure_cycles(state, [](PanelHost& host) {
        host.set_token(614, 305.0);  // 1000 ft radio height
        host.set_token(44, 1.0);
        host.set_token(40, 10.0);
        host.set_token(41, 2.0);
        host.set_token(551, 240.0);
        std::string error;
        if (!host.load({"autopilot_main"}, error))
            return error;
        host.update(1);  // the first draw
        for (const char* label : {"FD1 button", "AP1 lever upper half", "LAND button",
                                  "AP2 lever upper half"})
            if (!host.click("autopilot_main", label, MOUSE_LEFT_CLICK, false, error))
                return error;
        return std::string();
    });
}

BENCHMARK(update_cycle_autoflight)->Unit(benchmark::kMicrosecond);

// Every deliverable of the modules folder loaded together, flying in cruise (engines running,
// autopilot and autothrottle on) or cold and dark at the gate: the whole cockpit's cycle.
// ./cockpit bench gives its time as a share of an 18 Hz frame.
void whole_cockpit(benchmark::State& state, CockpitSituation situation)
{
    measure_cycles(state, [&](PanelHost& host) { return prepare_cockpit(host, situation); });
    state.counters["deliverables"] = static_cast<double>(deliverables_in(COCKPIT_MODULE_DIR).size());
}

BENCHMARK_CAPTURE(whole_cockpit, flying, CockpitSituation::flying)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(whole_cockpit, cold_and_dark, CockpitSituation::cold_and_dark)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
