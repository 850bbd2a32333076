// The whole cockpit as the modules folder holds it: every deliverable loaded together, cold
// and dark at the gate or flying in cruise. The benchmarks, the cycle counter run under
// callgrind and the long-flight memory test all take it from here, so a module that lands in
// the folder joins them without being named.
#pragma once

#include <string>
#include <vector>

#include "host.h"

namespace panelhost {

// Every deliverable in the folder (every module file but the GaugeSound stand-in), by name, in
// name order.
std::vector<std::string> deliverables_in(const std::string& module_dir);

enum class CockpitSituation {
    cold_and_dark,  // on the ground at the gate, no power, nothing switched on
    flying,         // in cruise at 37000 ft, both engines running, autopilot and autothrottle on
};

// Loads every deliverable of the host's folder in one load and brings the cockpit into the
// situation, the first draw done. Returns an error text, empty on success.
std::string prepare_cockpit(PanelHost& host, CockpitSituation situation);

// The resident memory of this process in kilobytes (0 where the system does not say).
long resident_kilobytes();

}  // namespace panelhost
