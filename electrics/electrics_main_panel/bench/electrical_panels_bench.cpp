// The cost of one substitute-host update cycle with the systems core and the five electrical
// and lighting panels loaded, on ground power with the instrument lighting on: the core alone,
// then with the panels, so the difference is what the panels' updates and element walks add.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_ids.h"
#include "panelhost/host.h"

namespace {

using namespace panelhost;

void electrical_update_cycle(benchmark::State& state, const std::vector<std::string>& modules)
{
    const std::string root = make_temp_dir("electrical-panels-bench");
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    change_dir(root + "/work");
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        host.set_token(TOKEN_ON_GROUND, 1.0);
        host.set_token(TOKEN_POWER_AVAILABLE, 1.0);
        std::string error;
        if (!host.load(modules, error)) {
            state.SkipWithError(error.c_str());
        } else {
            host.update(2);  // first draws: cold-start switches, full batteries
            *host.named_variable("ext_avail") = 1;
            *host.named_variable("extpwr_exp") = 1;
            *host.named_variable("lights_sw") = 1;
            host.update(10);
            for (auto _ : state) {
                host.begin_action();
                host.update(1);
            }
        }
    }
    change_dir(start);
    remove_tree(root);
}

void core_alone(benchmark::State& state) { electrical_update_cycle(state, {"systems_core"}); }

void core_and_electrical_panels(benchmark::State& state)
{
    electrical_update_cycle(state, {"systems_core", "electrics_main_panel", "electrics_lower_panel",
                                    "panel_light_switches", "panel_background",
                                    "exterior_lights_panel"});
}

BENCHMARK(core_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(core_and_electrical_panels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
