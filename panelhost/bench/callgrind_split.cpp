// callgrind_split OUT-FILE CYCLES
// Splits the instructions of a callgrind profile of update cycles (cockpit_cycles under
// callgrind) into the modules' own code and the substitute host's, per cycle.
//
// The modules are the libraries the host loaded from its copies (a path with "/loaded/"); the
// host is the program and the GaugeSound stand-in. The system's libraries (the C library, the
// C++ runtime, the loader) count for whoever called them: a module's text formatting is the
// module's, the host's map lookups are the host's. So the modules' cost is the inclusive cost
// of every call into a module from outside the modules, less the inclusive cost of every call
// from a module into the host (the services and stand-ins it calls); a module called again
// from inside such a service is counted by its own call. The host's cost is the rest.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

enum class Side { module, host, system };

Side side_of(const std::string& object)
{
    if (object.find("/loaded/") != std::string::npos)
        return Side::module;
    if (object.find("/lib/") != std::string::npos || object.find("ld-linux") != std::string::npos ||
        object.find("vdso") != std::string::npos || object == "???")
        return Side::system;
    return Side::host;  // the program itself, and the stand-ins beside it
}

// "(12) /path" defines compressed name 12; "(12)" names it again.
std::string object_name(const std::string& value, std::map<std::string, std::string>& names)
{
    if (value.empty() || value[0] != '(')
        return value;
    const size_t close = value.find(')');
    const std::string id = value.substr(0, close + 1);
    if (close + 1 < value.size())
        names[id] = value.substr(close + 2);
    return names[id];
}

// The first event of a cost line "POSITION COST ..."; positions may be relative (+n, -n, *).
uint64_t cost_of(const std::string& line)
{
    std::istringstream fields(line);
    std::string position;
    uint64_t cost = 0;
    fields >> position >> cost;
    return cost;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: callgrind_split OUT-FILE CYCLES\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const double cycles = std::atof(argv[2]);
    if (!in || cycles <= 0) {
        std::fprintf(stderr, "callgrind_split: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<std::string, std::string> names;
    std::string object, callee_object, line;
    bool pending_call = false, callee_given = false;
    uint64_t total = 0, into_modules = 0, back_to_host = 0;
    while (std::getline(in, line)) {
        if (line.rfind("ob=", 0) == 0) {
            object = object_name(line.substr(3), names);
        } else if (line.rfind("cob=", 0) == 0) {
            callee_object = object_name(line.substr(4), names);
            callee_given = true;
        } else if (line.rfind("calls=", 0) == 0) {
            pending_call = true;
        } else if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            total = std::strtoull(line.substr(line.find(':') + 1).c_str(), nullptr, 10);
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) ||
                                     line[0] == '+' || line[0] == '-' || line[0] == '*')) {
            if (pending_call) {
                const Side caller = side_of(object);
                const Side callee = side_of(callee_given ? callee_object : object);
                const uint64_t inclusive = cost_of(line);
                if (caller != Side::module && callee == Side::module)
                    into_modules += inclusive;
                else if (caller == Side::module && callee == Side::host)
                    back_to_host += inclusive;
                pending_call = false;
                callee_given = false;
            }
        } else if (line.rfind("fn=", 0) == 0) {
            callee_given = false;
        }
    }
    const uint64_t modules = into_modules - back_to_host;
    const uint64_t host = total - modules;
    std::printf("%.0f instructions per cycle: modules %.0f, host %.0f (host/modules %.2f)\n",
                total / cycles, modules / cycles, host / cycles,
                modules ? static_cast<double>(host) / static_cast<double>(modules) : 0.0);
    return 0;
}
