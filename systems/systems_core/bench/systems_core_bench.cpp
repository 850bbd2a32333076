// The cost of one systems-core update (service 6: the token refresh and every stage) in the
// substitute host, on batteries alone, on ground power, and with both engine generators.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "panelhost/host.h"

namespace {

using namespace panelhost;

enum PowerState { on_batteries, on_ground_power, on_engine_generators };

void power_up(PanelHost& host, PowerState power)
{
    host.set_token(60, 1.0);
    host.set_token(769, 1.0);
    host.update(2);  // first draw: cold-start switches, full batteries
    if (power == on_ground_power) {
        *host.named_variable("ext_avail") = 1;
        *host.named_variable("extpwr_exp") = 1;
    }
    if (power == on_engine_generators) {
        host.set_token(566, 1.0);
        host.set_token(576, 1.0);
    }
    host.update(2);
}

void systems_core_update(benchmark::State& state)
{
    const std::string root = make_temp_dir("systems-core-bench");
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    change_dir(root + "/work");
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        std::string error;
        if (!host.load({"systems_core"}, error)) {
            state.SkipWithError(error.c_str());
        } else {
            power_up(host, static_cast<PowerState>(state.range(0)));
            for (auto _ : state) {
                host.begin_action();  // keeps the host's key-event and sound log short
                host.service(PANEL_SERVICE_PRE_UPDATE, "systems_core");
            }
        }
    }
    change_dir(start);
    remove_tree(root);
}

BENCHMARK(systems_core_update)
    ->ArgName("power")
    ->Arg(on_batteries)
    ->Arg(on_ground_power)
    ->Arg(on_engine_generators)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
