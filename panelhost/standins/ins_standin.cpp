// The outside INS gauge, as far as the cockpit sees it: the named shared block "_Civa120" with
// its three unit records. It creates or opens the block through the modules' own OS layer, so
// the names match (the host gives every run its own prefix, hence a fresh block), lets the
// scenario preset and read the records' fields by name, and at the end of each update cycle
// answers a request byte of 1 by flipping the unit's state and clearing the byte, unless it is
// absent (not running) or failing. It does nothing else: what the INS units compute is not
// the cockpit's.
//
//   ins UNIT FIELD VALUE
//   expect ins UNIT FIELD OP VALUE
//   standin ins absent | present | fail
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#if !defined(_WIN32)
#include <stdlib.h>
#include <sys/mman.h>
#endif

#include "../../guidance/ins/ins_block.h"
#include "../../host/os.h"
#include "../host.h"
#include "../scenario.h"

namespace panelhost {

namespace {

enum class FieldKind { i8, u8, i32, u32, f64 };

struct Field {
    size_t offset;  // within the unit's record
    FieldKind kind;
};

#define UNIT_FIELD(name, kind) {#name, {offsetof(ins_unit_record, name), FieldKind::kind}}
#define STEERING_FIELD(name)                                                                   \
    {"steering." #name,                                                                        \
     {offsetof(ins_unit_record, steering) + offsetof(ins_steering_record, name), FieldKind::f64}}

// The fields by the names of the INS client's record.
const std::map<std::string, Field>& fields()
{
    static const std::map<std::string, Field> table = {
        UNIT_FIELD(aux_flag, i8),
        UNIT_FIELD(request_coupled, u8),
        UNIT_FIELD(request_state2, u8),
        UNIT_FIELD(status_a, i8),
        UNIT_FIELD(status_b, i8),
        UNIT_FIELD(status_c, i8),
        UNIT_FIELD(status_d, i8),
        UNIT_FIELD(coupled, i8),
        UNIT_FIELD(state2, i8),
        UNIT_FIELD(state2_value, i32),
        UNIT_FIELD(steering_lock, u32),
        {"steering.valid",
         {offsetof(ins_unit_record, steering) + offsetof(ins_steering_record, valid), FieldKind::i32}},
        STEERING_FIELD(track),
        STEERING_FIELD(distance),
        STEERING_FIELD(time),
        STEERING_FIELD(side),
        STEERING_FIELD(cross_track),
        UNIT_FIELD(mode, i32),
        UNIT_FIELD(aux_value, i32),
    };
    return table;
}

#undef UNIT_FIELD
#undef STEERING_FIELD

class InsGauge {
public:
    InsGauge()
        : block_(static_cast<unsigned char*>(os_map_shared(INS_BLOCK_NAME, sizeof(ins_shared_block))))
    {
#if !defined(_WIN32)
        // The POSIX layer's name for the block under this run's prefix, removed at the end so
        // that no run leaves a block behind. (A Windows mapping goes with its last handle.)
        const char* prefix = getenv("PANELHOST_SHM_PREFIX");
        shm_name_ = std::string("/") + (prefix ? prefix : "") + INS_BLOCK_NAME;
#endif
    }
    ~InsGauge()
    {
        os_unmap_shared(block_, sizeof(ins_shared_block));
#if !defined(_WIN32)
        shm_unlink(shm_name_.c_str());
#endif
    }
    InsGauge(const InsGauge&) = delete;
    InsGauge& operator=(const InsGauge&) = delete;

    enum class State { present, absent, failing };
    State state = State::present;

    unsigned char* unit(int u) const
    {
        return block_ ? block_ + static_cast<size_t>(u) * sizeof(ins_unit_record) : nullptr;
    }

    // A request byte of 1 flips its state and is cleared; other values are left alone.
    void answer_requests()
    {
        if (state != State::present || !block_)
            return;
        for (int u = 0; u < INS_UNIT_COUNT; ++u) {
            answer(unit(u), offsetof(ins_unit_record, request_coupled), offsetof(ins_unit_record, coupled));
            answer(unit(u), offsetof(ins_unit_record, request_state2), offsetof(ins_unit_record, state2));
        }
    }

private:
    static void answer(unsigned char* record, size_t request, size_t state)
    {
        if (record[request] != 1)
            return;
        record[state] = record[state] != 0 ? 0 : 1;
        record[request] = 0;
    }

    unsigned char* block_;
    std::string shm_name_;
};

// The INS gauge of each live host; the host's own hooks hold it, so it goes with the host.
std::map<const PanelHost*, std::weak_ptr<InsGauge>>& gauges()
{
    static std::map<const PanelHost*, std::weak_ptr<InsGauge>> table;
    return table;
}

std::shared_ptr<InsGauge> gauge_of(const PanelHost& host)
{
    auto found = gauges().find(&host);
    return found == gauges().end() ? nullptr : found->second.lock();
}

// Unit and field of a command, or a message saying what is wrong.
struct FieldRef {
    unsigned char* at = nullptr;
    FieldKind kind = FieldKind::i8;
};

std::string locate(const PanelHost& host, const std::string& unit_text, const std::string& name,
                   FieldRef& ref)
{
    auto gauge = gauge_of(host);
    if (!gauge || !gauge->unit(0))
        return "the INS block \"" INS_BLOCK_NAME "\" could not be created";
    auto unit = parse_integer(unit_text);
    if (!unit || *unit < 0 || *unit >= INS_UNIT_COUNT)
        return "INS unit '" + unit_text + "' must be 0, 1 or 2";
    auto found = fields().find(name);
    if (found == fields().end()) {
        std::string known;
        for (const auto& [n, f] : fields())
            known += (known.empty() ? "" : ", ") + n;
        return "no INS field '" + name + "' (known: " + known + ")";
    }
    ref.at = gauge->unit(static_cast<int>(*unit)) + found->second.offset;
    ref.kind = found->second.kind;
    return {};
}

template <class T> void store(unsigned char* at, T value) { std::memcpy(at, &value, sizeof value); }
template <class T> T load(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::string preset(PanelHost& host, const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return "ins takes UNIT FIELD VALUE";
    FieldRef ref;
    if (std::string error = locate(host, args[0], args[1], ref); !error.empty())
        return error;
    if (ref.kind == FieldKind::f64) {
        auto v = parse_real(args[2]);
        if (!v)
            return "malformed INS value '" + args[2] + "'";
        store<double>(ref.at, *v);
        return {};
    }
    auto v = parse_integer(args[2]);
    const bool byte = ref.kind == FieldKind::i8 || ref.kind == FieldKind::u8;
    // A byte takes -128..255 (255 and -1 are the same byte), a 32-bit field its two's complement.
    const int64_t low = byte ? -128 : INT32_MIN, high = byte ? 255 : UINT32_MAX;
    if (!v || *v < low || *v > high)
        return "INS value '" + args[2] + "' does not fit the field " + args[1];
    if (byte)
        *ref.at = static_cast<uint8_t>(*v);
    else
        store<uint32_t>(ref.at, static_cast<uint32_t>(*v));
    return {};
}

std::string check(PanelHost& host, const std::vector<std::string>& args)
{
    if (args.size() != 4)
        return "expect ins takes UNIT FIELD OP VALUE";
    FieldRef ref;
    if (std::string error = locate(host, args[0], args[1], ref); !error.empty())
        return error;
    std::optional<bool> holds;
    std::string actual;
    if (ref.kind == FieldKind::f64) {
        auto expected = parse_real(args[3]);
        if (!expected)
            return "malformed value '" + args[3] + "'";
        const double v = load<double>(ref.at);
        holds = compare_reals(v, args[2], *expected);
        actual = std::to_string(v);
    } else {
        auto expected = parse_integer(args[3]);
        if (!expected)
            return "malformed value '" + args[3] + "'";
        // Each field in its own type: a signed byte of 255 reads -1, as the client reads it.
        int64_t v = 0;
        switch (ref.kind) {
        case FieldKind::i8: v = static_cast<int8_t>(*ref.at); break;
        case FieldKind::u8: v = *ref.at; break;
        case FieldKind::i32: v = load<int32_t>(ref.at); break;
        case FieldKind::u32: v = load<uint32_t>(ref.at); break;
        case FieldKind::f64: break;
        }
        holds = compare_integers(v, args[2], *expected);
        actual = std::to_string(v);
    }
    if (!holds)
        return "unknown comparison '" + args[2] + "' (one of == != < <= > >=)";
    return *holds ? std::string() : "INS unit " + args[0] + " " + args[1] + " is " + actual;
}

void install(PanelHost& host)
{
    static const bool language = [] {
        ScenarioRunner::add_command("ins", preset);
        ScenarioRunner::add_check("ins", check);
        return true;
    }();
    (void)language;

    auto gauge = std::make_shared<InsGauge>();
    for (auto it = gauges().begin(); it != gauges().end();)
        it = it->second.expired() ? gauges().erase(it) : std::next(it);
    gauges()[&host] = gauge;
    host.add_cycle_hook([gauge] { gauge->answer_requests(); });
    host.add_standin("ins", [gauge](const std::string& state) {
        gauge->state = state == "absent"    ? InsGauge::State::absent
                       : state == "present" ? InsGauge::State::present
                                            : InsGauge::State::failing;
        return true;
    });
}

const bool installed = register_standin_installer(install);

}  // namespace

}  // namespace panelhost
