// The outside collision-avoidance display gauge, as far as the cockpit sees it: its three 32-bit
// named variables, registered before any module loads, each 0. The transponder panel binds
// them by name; what the display does with them is not the cockpit's. Another module's
// unregistration of these names removes nothing (the host drops only the caller's own
// registration) and is logged.
//
//   standin tcas absent | present      (absent: the names are gone; present: registered again, 0)
#include <array>
#include <memory>
#include <string>

#include "../host.h"

namespace panelhost {

namespace {

constexpr int TCAS_OWNER = -1;  // the stand-in's owner number among the named variables

const std::array<const char*, 3> tcas_names = {
    "RVQ_TCAS!IVSI.mode_index",
    "RVQ_TCAS!IVSI.range_index",
    "RVQ_TCAS!IVSI.above_below",
};

struct TcasGauge {
    std::array<int32_t, 3> values{};
};

void register_all(PanelHost& host, TcasGauge& gauge)
{
    gauge.values.fill(0);
    for (size_t i = 0; i < tcas_names.size(); ++i)
        host.register_standin_var(TCAS_OWNER, tcas_names[i], &gauge.values[i]);
}

void install(PanelHost& host)
{
    auto gauge = std::make_shared<TcasGauge>();
    register_all(host, *gauge);
    host.add_standin("tcas", [&host, gauge](const std::string& state) {
        if (state == "present") {
            register_all(host, *gauge);
            return true;
        }
        if (state == "absent") {
            for (const char* name : tcas_names)
                host.unregister_standin_var(TCAS_OWNER, name);
            return true;
        }
        return false;  // the display has no failing state of its own
    });
}

const bool installed = register_standin_installer(install);

}  // namespace

}  // namespace panelhost
