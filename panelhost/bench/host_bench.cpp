// The cost of substitute-host update cycles (pre-update, pre-draw and every gauge's element
// walk), so the cockpit's cost per update can be followed as modules are added: the whole
// cockpit (every deliverable in the module folder, loaded together), and the guidance and
// engine modules one by one in a flying state. An 18 Hz frame is 55.6 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "panelhost/host.h"
#include "panelhost/platform.h"

namespace {

using panelhost::PanelHost;

// A host in its own temporary folder, removed again at the end.
struct BenchHost {
    std::string root = panelhost::make_temp_dir("host_bench");
    std::unique_ptr<PanelHost> host = std::make_unique<PanelHost>(COCKPIT_MODULE_DIR, root);
    ~BenchHost()
    {
        host.reset();
        panelhost::remove_tree(root);
    }
};

std::vector<std::string> deliverables_in_module_folder()
{
    namespace fs = std::filesystem;
    const std::string sound = panelhost::sound_standin_file_name();
    const std::string suffix = panelhost::module_file_name("");
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(COCKPIT_MODULE_DIR, ec)) {
        const std::string file = entry.path().filename().string();
        if (file == sound || file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool load_or_skip(benchmark::State& state, PanelHost& host, const std::vector<std::string>& names)
{
    std::string error;
    if (names.empty())
        error = "no deliverables built";
    else if (host.load(names, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void press(PanelHost& host, const std::string& module, const std::string& label)
{
    std::string error;
    host.click(module, label, MOUSE_LEFT_CLICK, false, error);
}

void run_cycles(benchmark::State& state, PanelHost& host)
{
    host.update();  // the first draws
    for (auto _ : state) {
        host.begin_action();  // the key-event log of one cycle, not of the whole run
        host.update();
    }
}

void BM_UpdateCycleWholeCockpit(benchmark::State& state)
{
    BenchHost b;
    const auto names = deliverables_in_module_folder();
    if (!load_or_skip(state, *b.host, names))
        return;
    std::string label = std::to_string(names.size());
    label.append(" deliverables");
    state.SetLabel(label);
    run_cycles(state, *b.host);
}
BENCHMARK(BM_UpdateCycleWholeCockpit);

// ----- Guidance and engines, one module in a flying state -------------------------------------

// The autothrottle in N1 mode in the air, both engines running: every path of its update runs
// (throttle commands, airspeed hold, speed target, course refresh check).
void BM_UpdateCycleCourseSpeedSelect(benchmark::State& state)
{
    BenchHost b;
    PanelHost& host = *b.host;
    host.own("n1_exp", 1000);
    host.own("ias_exp", 0);
    host.own("test_lights_exp", 0);
    host.own("instr_lights", 1);
    host.set_token(60, 0.0);
    host.set_token(61, 250.0);
    host.set_token(624, 80.0);
    host.set_token(643, 80.0);
    if (!load_or_skip(state, host, {"course_speed_select"}))
        return;
    host.update();
    press(host, "course_speed_select", "A/THR switch");
    press(host, "course_speed_select", "N1 button");
    run_cycles(state, host);
}
BENCHMARK(BM_UpdateCycleCourseSpeedSelect);

// The rating computer powered, in FLX TO: the whole rating law and both readouts every cycle.
void BM_UpdateCycleN1Computer(benchmark::State& state)
{
    BenchHost b;
    PanelHost& host = *b.host;
    host.own("rad3_exp", 1);
    host.own("instr_lights", 1);
    host.set_token(769, 1.0);
    host.set_token(350, 15.0 / 256.0);
    if (!load_or_skip(state, host, {"n1_computer"}))
        return;
    host.update();
    press(host, "n1_computer", "FLX TO");
    run_cycles(state, host);
}
BENCHMARK(BM_UpdateCycleN1Computer);

}  // namespace

BENCHMARK_MAIN();
