// The cost of one substitute-host update cycle (tick, pre-update and pre-draw to every gauge,
// every element tree walked) with many gauges loaded: the whole cockpit's cost per update.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "panelhost/host.h"

namespace {

using namespace panelhost;

void update_cycle(benchmark::State& state)
{
    const std::string root = make_temp_dir("panelhost-bench");
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    change_dir(root + "/work");
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        std::vector<std::string> names(static_cast<size_t>(state.range(0)), "probe_gauge");
        std::string error;
        if (!host.load(names, error)) {
            state.SkipWithError(error.c_str());
        } else {
            for (auto _ : state) {
                host.begin_action();  // the scenario runner starts a new log for every action
                host.update(1);
            }
        }
        state.counters["gauges"] = static_cast<double>(state.range(0));
    }
    change_dir(start);
    remove_tree(root);
}

BENCHMARK(update_cycle)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
