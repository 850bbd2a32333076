// The whole cockpit's update cycles, for counting instructions under callgrind:
//   cockpit_cycles flying|cold N
// loads every deliverable of the modules folder, brings the cockpit into the situation, and
// runs N update cycles inside `fly_cycles`, the one function that callgrind is told to collect
// in (--toggle-collect), so that loading and setting up are left out of the count.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "panelhost/host.h"
#include "panelhost/whole_cockpit.h"

using namespace panelhost;

extern "C" __attribute__((noinline)) void fly_cycles(PanelHost* host, int cycles)
{
    host->update(cycles);
}

int main(int argc, char** argv)
{
    const std::string situation = argc > 1 ? argv[1] : "";
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 0;
    if ((situation != "flying" && situation != "cold") || cycles <= 0) {
        std::fprintf(stderr, "usage: cockpit_cycles flying|cold CYCLES\n");
        return 2;
    }
    const std::string root = make_temp_dir("cockpit-cycles");
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    change_dir(root + "/work");
    int status = 0;
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        const std::string error = prepare_cockpit(
            host, situation == "flying" ? CockpitSituation::flying : CockpitSituation::cold_and_dark);
        if (!error.empty()) {
            std::fprintf(stderr, "cockpit_cycles: %s\n", error.c_str());
            status = 1;
        } else {
            // One action, as one `update N` of a scenario: its logs are kept bounded.
            host.begin_action();
            const long before = resident_kilobytes();
            fly_cycles(&host, cycles);
            std::printf("cockpit_cycles: %zu deliverables, %d cycles %s, resident memory %ld kB before, %ld kB after\n",
                        deliverables_in(COCKPIT_MODULE_DIR).size(), cycles, situation.c_str(), before,
                        resident_kilobytes());
        }
    }
    change_dir(start);
    remove_tree(root);
    return status;
}
