// The cost of one systems-core update (service 6: the token refresh and every stage) in the
// substitute host, on batteries alone, on ground power, and with both engine generators; then
// with every later stage at work: taxiing on the brakes with the inner tanks taking turns and
// the packs on engine air, and cruising at 37000 ft on four tanks with the wing anti-ice on and
// the cabin climbing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/host_ids.h"
#include "panelhost/host.h"

namespace {

using namespace panelhost;

enum PowerState { on_batteries, on_ground_power, on_engine_generators, taxiing, cruising };

// Both engines running with fuel in every tank, hydraulic pressure and bleed air.
void engines_and_air(PanelHost& host)
{
    for (ID tank : {TOKEN_CENTRE_TANK_LEVEL, TOKEN_LEFT_MAIN_TANK_LEVEL, TOKEN_RIGHT_MAIN_TANK_LEVEL})
        host.set_token(tank, 20000.0);
    for (ID flow : {TOKEN_ENGINE1_FUEL_FLOW, TOKEN_ENGINE2_FUEL_FLOW})
        host.set_token(flow, 1200.0);
    for (ID hydraulic : {TOKEN_ENGINE1_HYDRAULIC_PRESSURE, TOKEN_ENGINE2_HYDRAULIC_PRESSURE})
        host.set_token(hydraulic, 339000.0);  // 3000 psi
    for (ID egt : {TOKEN_ENGINE1_EGT, TOKEN_ENGINE2_EGT})
        host.set_token(egt, 1300.0);
    for (ID bleed : {TOKEN_ENGINE1_BLEED_PRESSURE, TOKEN_ENGINE2_BLEED_PRESSURE})
        host.set_token(bleed, 40.0);
    host.set_token(TOKEN_OUTSIDE_AIR_TEMPERATURE, 0.05859375);
    *host.named_variable("blue_trans_exp") = 1;
    *host.named_variable("yellow_trans_exp") = 1;
}

void power_up(PanelHost& host, PowerState power)
{
    host.set_token(TOKEN_ON_GROUND, 1.0);
    host.set_token(TOKEN_POWER_AVAILABLE, 1.0);
    host.update(2);  // first draw: cold-start switches, full batteries
    if (power == on_ground_power) {
        *host.named_variable("ext_avail") = 1;
        *host.named_variable("extpwr_exp") = 1;
    }
    if (power >= on_engine_generators) {
        host.set_token(TOKEN_ENGINE1_RUNNING, 1.0);
        host.set_token(TOKEN_ENGINE2_RUNNING, 1.0);
    }
    if (power >= taxiing)
        engines_and_air(host);
    if (power == taxiing) {
        host.set_token(TOKEN_GROUND_SPEED, 20.0);     // ground speed, ft/s
        host.set_token(TOKEN_LEFT_BRAKE, 10000.0);  // both brakes applied
        host.set_token(TOKEN_RIGHT_BRAKE, 10000.0);
        for (const char* pumps : {"l1_exp", "c_l_exp", "c_r_exp", "r2_exp"})
            *host.named_variable(pumps) = 0;  // the inner tanks take turns
    }
    if (power == cruising) {
        host.set_token(TOKEN_ON_GROUND, 0.0);
        host.set_token(TOKEN_ALTITUDE, 37000.0);
        *host.named_variable("wingice_exp") = 0;
        for (const char* pumps : {"l1_exp", "l2_exp", "c_l_exp", "c_r_exp", "r1_exp"})
            *host.named_variable(pumps) = 0;
        *host.named_variable("so3_exp") = 10;  // left outer, left inner, centre and right outer take turns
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
        // The outer tanks' quantities, as the data bridge would publish them.
        host.own("fuel_ext1_exp", 5000);
        host.own("fuel_ext2_exp", 5000);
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
    ->ArgName("state")
    ->Arg(on_batteries)
    ->Arg(on_ground_power)
    ->Arg(on_engine_generators)
    ->Arg(taxiing)
    ->Arg(cruising)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
