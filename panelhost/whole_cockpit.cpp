#include "whole_cockpit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../host/host_ids.h"

namespace panelhost {

std::vector<std::string> deliverables_in(const std::string& module_dir)
{
    namespace fs = std::filesystem;
    const std::string suffix = fs::path(module_file_name("x")).extension().string();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(module_dir, ec)) {
        const fs::path file = entry.path().filename();
        if (!entry.is_regular_file(ec) || file.extension() != suffix ||
            file.string() == sound_standin_file_name())
            continue;
        names.push_back(file.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The crew's part of the cruise: flight directors and autopilot 1 on, the autothrottle armed
// and holding speed. A step whose panel is not built yet is left out.
struct CrewClick {
    const char* module;
    const char* label;
};
constexpr CrewClick cruise_clicks[] = {
    {"autopilot_main", "FD1 button"},
    {"autopilot_main", "AP1 lever upper half"},
    {"course_speed_select", "A/THR switch"},
    {"course_speed_select", "SPD button"},
};

}  // namespace

std::string prepare_cockpit(PanelHost& host, CockpitSituation situation)
{
    const bool flying = situation == CockpitSituation::flying;
    // The simulator's side: parked and cold, or level at 37000 ft and 250 knots with both
    // engines at cruise thrust, 15 degrees C outside (x 256 is degrees).
    host.set_token(TOKEN_ON_GROUND, flying ? 0.0 : 1.0);
    host.set_token(TOKEN_OUTSIDE_AIR_TEMPERATURE, 15.0 / 256.0);
    if (flying) {
        host.set_token(TOKEN_POWER_AVAILABLE, 1.0);
        host.set_token(TOKEN_ALTITUDE, 37000.0);
        host.set_token(TOKEN_RADIO_HEIGHT, 11278.0);  // 37000 ft over the sea, in metres
        host.set_token(TOKEN_INDICATED_AIRSPEED, 250.0);
        host.set_token(TOKEN_GROUND_SPEED, 400.0);
        host.set_token(TOKEN_ENGINE1_N1, 85.0);
        host.set_token(TOKEN_ENGINE2_N1, 85.0);
    }
    std::string error;
    if (!host.load(deliverables_in(host.module_dir()), error))
        return error;
    host.connect();
    host.update(1);  // the first draws
    if (!flying)
        return {};
    for (const CrewClick& click : cruise_clicks) {
        if (!host.module(click.module))
            continue;
        if (!host.click(click.module, click.label, MOUSE_LEFT_CLICK, false, error))
            return error;
    }
    host.update(1);
    return {};
}

long resident_kilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kb = 0;
            fields >> kb;
            return kb;
        }
    return 0;
}

}  // namespace panelhost
