// The substitute host: it plays the host panel system's side of the interface for the
// deliverables, and nothing more. It loads modules, writes their service table, keeps the named
// variables and the host tokens, delivers key events, walks the element trees, calls mouse
// functions, and hosts the stand-ins for the outside modules.
//
// One host is active in a process at a time: the service table is a table of plain functions,
// so they reach the host through PanelHost::active().
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../host/panel.h"
#include "art.h"
#include "platform.h"

#if defined(_WIN32)
#define HOST_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace panelhost {

// A named variable's registration: the owner's integer, keyed by name and module.
struct Registration {
    std::string name;
    int module = 0;  // 0: the host itself (`own`); below 0: a stand-in
    int32_t* storage = nullptr;
};

struct KeyEventRecord {
    ID event = 0;
    uint32_t value = 0;
    std::string_view sender;  // a module's name (kept by the host for its whole life), or "crew"

    auto operator<=>(const KeyEventRecord&) const = default;
};

enum class SoundCall { play, stop, terminate };

struct SoundRecord {
    SoundCall call = SoundCall::play;
    std::string_view module;  // kept by the host for its whole life, like a key event's sender
    std::string path;
    std::string id;
    int loop = 0;
    bool restarted = false;  // a play that started a sound (false: already sounding, or a stop of a silent id)
};

// What one action did, for the checks that read it: every record in order up to a bound, then
// each different record once more (a set), so that a long `update N`, whose modules send the
// same few events over and over, holds a log of bounded size. Past `distinct_bound` different
// records in the set, new ones are only counted (lost): a check that does not find what it
// looks for then cannot tell, and says so.
template <class Record, class Less> class ActionLog {
public:
    static constexpr size_t ordered_bound = 1024;
    static constexpr size_t distinct_bound = 65536;

    void clear()
    {
        in_order_.clear();
        later_.clear();
        recent_.fill(nullptr);
        count_ = 0;
        lost_ = 0;
    }
    // Every record is kept in order (the verbose report prints them all).
    void keep_all(bool all) { keep_all_ = all; }
    bool full() const { return !keep_all_ && in_order_.size() >= ordered_bound; }
    void add(Record r)
    {
        ++count_;
        if (!full())
            in_order_.push_back(std::move(r));
        else if (later_.size() < distinct_bound)
            later_.insert(std::move(r));
        else if (!later_.count(r))
            ++lost_;
    }
    // The same, for a record that comes again and again: HASH picks a slot of recently kept
    // records, and one found there is only counted.
    void add_recurring(Record r, size_t hash)
    {
        if (!full())
            return add(std::move(r));
        const Record*& recent = recent_[slot(hash)];
        if (recent && *recent == r) {
            ++count_;
            return;
        }
        ++count_;
        if (later_.size() < distinct_bound)
            recent = &*later_.insert(std::move(r)).first;
        else if (auto found = later_.find(r); found != later_.end())
            recent = &*found;
        else
            ++lost_;
    }
    // For a caller that can tell from its own key whether a record is already kept, before it
    // builds one: past the bound, a KEY kept before is only counted (true). KEY_OF gives a
    // record's key; HASH picks the slot of recently found records that is tried first.
    template <class Key, class KeyOf> bool count_if_kept(const Key& key, size_t hash, KeyOf key_of)
    {
        if (!full())
            return false;
        const Record*& recent = recent_[slot(hash)];
        if (!recent || !(key_of(*recent) == key)) {
            auto found = later_.find(key);
            if (found == later_.end())
                return false;
            recent = &*found;
        }
        ++count_;
        return true;
    }

    const std::vector<Record>& in_order() const { return in_order_; }
    const std::set<Record, Less>& later() const { return later_; }
    uint64_t count() const { return count_; }
    bool complete() const { return count_ == in_order_.size(); }
    uint64_t lost() const { return lost_; }

    template <class Match> bool any(Match&& match) const
    {
        for (const Record& r : in_order_)
            if (match(r))
                return true;
        for (const Record& r : later_)
            if (match(r))
                return true;
        return false;
    }

private:
    std::vector<Record> in_order_;
    std::set<Record, Less> later_;
    std::array<const Record*, 256> recent_{};  // nodes of later_
    // The slot of a hash: its product with the golden ratio's fraction, top eight bits.
    static size_t slot(uint64_t hash) { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15u) >> 56); }
    uint64_t count_ = 0;
    uint64_t lost_ = 0;
    bool keep_all_ = false;
};

// Sound records told apart by what the checks read of them (not whether they restarted).
struct SoundKey {
    SoundCall call;
    int loop;
    std::string_view module;
    std::string_view path;
    std::string_view id;
    auto operator<=>(const SoundKey&) const = default;
};
inline SoundKey sound_key(const SoundRecord& r) { return {r.call, r.loop, r.module, r.path, r.id}; }
struct SoundLess {
    using is_transparent = void;
    bool operator()(const SoundRecord& a, const SoundRecord& b) const { return sound_key(a) < sound_key(b); }
    bool operator()(const SoundRecord& a, const SoundKey& b) const { return sound_key(a) < b; }
    bool operator()(const SoundKey& a, const SoundRecord& b) const { return a < sound_key(b); }
};
using KeyEventLog = ActionLog<KeyEventRecord, std::less<KeyEventRecord>>;
using SoundLog = ActionLog<SoundRecord, SoundLess>;

// What the element walk kept of one element: the value of each axis and a string's text.
struct ElementState {
    std::array<double, 3> value{};  // x (or the only value), y, angle
    std::array<bool, 3> has{};
    std::vector<char> text;  // host-owned buffer of a string element
};

// One element in the order the walk visits its gauge's tree: its state, and where its subtree
// ends in that order.
struct WalkStep {
    ELEMENT_HEADER* element;
    ElementState* state;
    size_t subtree_end;
};

// An icon with its state, as a draw checks it.
struct DrawnIcon {
    ELEMENT_ICON* icon;
    ElementState* state;
};

// One value the walk computes for an element, in the order the walk takes them: an element has
// one to three (x or its only value, y, angle); a string element is walked whole, its sources,
// text and value together.
struct PlannedAxis {
    enum class Kind : uint8_t { value, icon, string };
    // How the walk takes it: by its callback alone (no source, as nearly every lamp, needle and
    // drum), the same with an icon's check, the value its source holds (neither callback nor
    // source: an axis that does not move), or in general (a source to refresh, or a string).
    enum class Way : uint8_t { called_icon, called, held, general };
    ELEMENT_HEADER* element;
    ELEMENT_CALLBACK callback;  // as the element's record held it at load
    double* value;              // where the state keeps it
    MODULE_VAR* source;         // refreshed from the host before the callback, while it names one
    ElementState* state;
    double images;  // an icon's image count, as its bitmaps were read at load
    uint8_t slot;   // 0, 1 or 2: which of the state's values
    Kind kind;
    Way way;
};

// A gauge's whole tree as it is walked: every axis in walk order. The element records are the
// module's static tables: their callbacks and sources are read when the tree is laid out at
// load, as the tree itself is. An icon whose value lies within its images when it is updated
// is still drawable when the gauge is drawn (nothing but its own update changes its value, and
// its image count is its static table's, read at load with its bitmaps), so when the host walks
// and draws a gauge without routines, the draw looks again only at the icons the walk found
// outside their images, which may have been hidden since. A gauge with routines may draw after
// walking only part of its tree: each of its draws checks every icon.
struct GaugePlan {
    ELEMENT_HEADER* root = nullptr;
    std::vector<PlannedAxis> axes;
    std::vector<const PlannedAxis*> out_of_range;
    bool walked = false;  // every axis has a value (ElementState::has) since its first walk
};

struct Gauge {
    GAUGEHDR* header = nullptr;
    bool killed = false;  // had service 12
    bool routines = false;  // has_routines(), as loaded
    GaugePlan* plan = nullptr;  // its tree's walk
    bool has_routines() const;
    bool newer_form() const { return header->gauge_header_version >= GAUGE_HEADER_VERSION; }
};

using SoundingIds = std::map<std::string, bool, std::less<>>;

struct Module {
    std::string name;
    std::string_view log_name;  // the name as the action logs keep it
    int id = 0;
    std::unique_ptr<Library> library;
    IMPORT_TABLE* imports = nullptr;
    GAUGESLINKAGE* linkage = nullptr;
    std::vector<Gauge> gauges;
    std::map<std::string, const MOUSERECT*> areas;
    std::map<std::string, ELEMENT_HEADER*> elements;
    std::map<const ELEMENT_HEADER*, std::string> element_labels;
    // The element states, indexed once at load, when the host ties the trees: every gauge's
    // tree in walk order, so that a walk of a tree (or of a subtree, which is a stretch of that
    // order) goes down a flat list, and each element's state by address for everything else.
    // The trees are the module's static tables, laid out once: no service rewires one. A walk
    // from an element the load did not see, or of a tree cut at its depth limit, goes element
    // by element, each state found by address (an element met first there gets its state
    // then). A deque, so a state stays where it is.
    std::deque<ElementState> element_states;
    std::unordered_map<const ELEMENT_HEADER*, ElementState*> element_index;
    std::vector<WalkStep> walk_order;
    std::vector<size_t> gauge_roots;  // each gauge's first position in walk_order
    // The icons of each gauge's whole tree, the only elements a draw checks, in walk order.
    std::vector<std::vector<DrawnIcon>> gauge_icons;
    std::unordered_map<const ELEMENT_HEADER*, size_t> walk_start;  // an element's first position
    std::vector<GaugePlan> gauge_plans;  // the walk of each gauge's tree
    bool tree_cut = false;
    // The stretch of walk_order that walks ROOT's tree as it is now, if there is one.
    bool planned_walk(const ELEMENT_HEADER* root, const WalkStep*& first, const WalkStep*& last) const;
    // The icons of ROOT's tree, when ROOT is a gauge's root and its walk is planned.
    const std::vector<DrawnIcon>* planned_icons(const ELEMENT_HEADER* root) const;
    ElementState& state_of(const ELEMENT_HEADER* e);
    std::map<ID, Bitmap> bitmaps;  // every bitmap its elements name, read at load
    SoundingIds sounding;  // the sounds it has playing: id -> looping
};

// A check the host itself makes while it plays the host (an icon index outside its images).
struct HostFault {
    std::string module;
    std::string message;
};

// The effect of a key event on the host's tokens, from the meaning of the event.
enum class Reaction {
    toggle,     // token := token != 0 ? 0 : 1
    set_value,  // token := the event's value (signed)
    set_bcd,    // token := the event's value as a BCD integer in the low half
    set_const,  // token := arg
    step,       // token := clamp(token + arg, low, high)
    step_wrap,  // token := token + arg, wrapped into [low, high)
    set_scaled, // token := the event's value (signed) x arg
    toggle_to,  // token := token != 0 ? 0 : arg (a toggle whose set value is not 1)
    set_clamped,  // token := the event's value (signed), clamped to [low, high]
    swap,       // token and token number arg exchange their values
    bcd_step,   // one BCD field of the token (digits 4-bit digits from bit shift) := its
                // number + arg, wrapped into [low, high]; the other digits stay
    calc_step,  // the calculator's entry for expression := clamp(entry + arg, low, high), if
                // it has one (no token)
};

struct ReactionRule {
    ID event;
    ID token;
    Reaction kind;
    double arg = 0;
    double low = 0;
    double high = 0;
    int shift = 0;   // bcd_step: the lowest bit of the field
    int digits = 0;  // bcd_step: the field's digits
    const char* expression = nullptr;  // calc_step: the calculator entry it moves
};

// The key-event reactions of the host, as data (reactions.cpp).
const std::vector<ReactionRule>& reaction_table();

// The simulator-data module's offset memory, which scenarios preset and read.
struct SimDataStandin {
    enum class State { present, absent, failing };
    State state = State::present;
    std::array<uint8_t, 65536> memory{};
};

// The keyboard device (DirectInput's system keyboard) as the keyboard stand-in plays it: the
// keys the scenario holds down, and the interfaces and devices the modules have made.
struct KeyboardStandin {
    enum class State { present, absent, failing };
    State state = State::present;  // absent: no interface can be made; failing: reads fail
    std::array<uint8_t, 256> held{};  // by DirectInput key code, 0x80 while held
    struct Device {
        uintptr_t input = 0;    // the interface it was made from
        bool formatted = false;
        bool cooperating = false;
        bool acquired = false;
    };
    uintptr_t next_object = 1;
    std::set<uintptr_t> inputs;
    std::map<uintptr_t, Device> devices;
    bool any_acquired() const;
    bool all_released() const { return inputs.empty() && devices.empty(); }
};

class PanelHost;

// Stand-ins built into the host (panelhost/standins/) install themselves into every new host:
//   static const bool installed = register_standin_installer(install_my_standin);
using StandinInstaller = void (*)(PanelHost& host);
bool register_standin_installer(StandinInstaller installer);

class PanelHost {
public:
    // module_dir: where deliverables and the GaugeSound stand-in are found; test modules are
    // found after them in the fixtures folder beside it.
    // run_root: a private folder for this host's library copies and its system folder.
    PanelHost(std::string module_dir, std::string run_root);
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    static PanelHost* active();

    // ----- Driving the modules (what the real host does) -----------------------------------
    // Loads the deliverables together: 2 to all, then 3, then 4. Returns false with a message
    // when one can't be loaded; those loaded before it stay.
    bool load(const std::vector<std::string>& names, std::string& error);
    bool unload(const std::string& name);
    void unload_all();
    void service(int32_t id, const std::string& only_module = {});
    void update(int cycles = 1);
    void connect() { service(PANEL_SERVICE_CONNECT_TO_WINDOW); }
    void disconnect() { service(PANEL_SERVICE_DISCONNECT); }

    // ----- The crew and the scenario -------------------------------------------------------
    void crew_key_event(ID event, uint32_t value);
    // A mouse event on a labelled area. Fails (message) on an unknown module or label, or an
    // event the area's flags do not accept.
    bool click(const std::string& module, const std::string& label, FLAGS32 event,
               bool repeat, std::string& error);

    // Host-owned registration made before a load (`own`).
    void own(const std::string& name, int32_t value);
    // A stand-in's named variable, kept in the stand-in's storage under its own owner number
    // (below 0, never a module's or the host's), and its removal, which leaves binders inert.
    void register_standin_var(int owner, const std::string& name, int32_t* storage);
    void unregister_standin_var(int owner, const std::string& name);
    int32_t* named_variable(const std::string& name);  // the owner's integer, or null
    bool has_named_variable(const std::string& name) const;
    // Every registration by name, front() the owner (the listing prints a module's own).
    const std::map<std::string, std::vector<Registration>>& registrations() const { return names_; }

    VAR_VALUE token(ID id) const;
    // Every token a module has looked up (lookup_var, element sources) since the host began.
    std::set<ID> tokens_read() const;
    void set_token(ID id, double value);     // a float token
    void set_token_bcd(ID id, uint32_t bcd);  // a BCD token, upper half 0
    void set_calculator(const std::string& expression, double value);
    // Panel window N: toggled by the panel-window key event, all closed when the host starts.
    bool window_open(uint32_t window) const { return open_windows_.count(window) != 0; }

    // ----- What happened -------------------------------------------------------------------
    void begin_action();  // starts a new key-event and sound log
    // The last action's logs keep every record when asked (a report that prints them all),
    // otherwise a bounded log (ActionLog).
    void keep_whole_logs(bool all)
    {
        keep_whole_logs_ = all;
        action_keys_.keep_all(all);
        action_sounds_.keep_all(all);
    }
    const KeyEventLog& action_keys() const { return action_keys_; }
    const SoundLog& action_sound_log() const { return action_sounds_; }
    // The records kept in order (all of them, unless the action was longer than the bound).
    const std::vector<KeyEventRecord>& action_key_events() const { return action_keys_.in_order(); }
    const std::vector<SoundRecord>& action_sounds() const { return action_sounds_.in_order(); }
    // The calculator expressions the modules asked for during the last action, found or not.
    const std::set<std::string>& action_calculations() const { return action_calculations_; }
    std::vector<HostFault> take_faults();
    std::vector<std::string> take_messages();  // the host's log (calculator misses, dropped nesting)

    // Every service sent, as (module, gauge name, service id), while tracing is on.
    struct ServiceRecord {
        std::string module;
        std::string gauge;
        int32_t id;
    };
    void trace_services(bool on) { trace_services_ = on; }
    const std::vector<ServiceRecord>& service_trace() const { return service_trace_; }

    Module* module(const std::string& name);
    const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
    const ElementState* element(const std::string& module, const std::string& label,
                                const ELEMENT_HEADER** header = nullptr);

    // ----- Stand-ins -----------------------------------------------------------------------
    bool set_sound_present(bool present);
    bool sound_present() const { return sound_present_; }
    SimDataStandin& simdata() { return simdata_; }
    KeyboardStandin& keyboard() { return keyboard_; }
    // Stand-ins added by later work register here: NAME and a handler of absent/present/fail.
    void add_standin(const std::string& name, std::function<bool(const std::string&)> control);
    bool control_standin(const std::string& name, const std::string& state, std::string& error);
    // Every name control_standin knows: sound, simdata and those added with add_standin.
    std::vector<std::string> standin_names() const;

    // After every update cycle (the INS stand-in answers its requests here).
    void add_cycle_hook(std::function<void()> hook) { cycle_hooks_.push_back(std::move(hook)); }

    // Top-level windows that modules find by class (FindWindowExA) and message (SendMessageA).
    using WindowProc = std::function<intptr_t(uint32_t message, uintptr_t wparam, intptr_t lparam)>;
    void add_window(const std::string& class_name, WindowProc proc);
    void remove_window(const std::string& class_name);
    void* find_window(const char* class_name) const;
    intptr_t send_message(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

    // ----- The service table's side (called through the PANELS table) ---------------------
    void register_var(void* var, const char* name);
    void unregister_var(const char* name);
    void bind_var(MODULE_VAR* var, const char* name);
    void lookup(MODULE_VAR* var) const
    {
        if (var->id >= flat_tokens)
            return lookup_far(var);
        tokens_read_flat_[var->id] = true;
        var->var_value = tokens_[var->id];
    }
    void trigger_key_event(ID event, uint32_t value);
    int32_t calculator(const char* code, double* result);
    void register_key_handler(KEY_EVENT_HANDLER handler, void* user);
    void unregister_key_handler(KEY_EVENT_HANDLER handler, void* user);
    void walk_update(ELEMENT_HEADER* root);
    void walk_plot(ELEMENT_HEADER* root);
    void sound_call(SoundCall call, const char* path, const char* id, int loop);
    // A line a module writes to its log (os_log), kept with the host's own, under its name.
    void module_log(const char* text);

    const std::string& module_dir() const { return module_dir_; }
    const std::string& shm_prefix() const { return shm_prefix_; }

private:
    struct Binding {
        MODULE_VAR* var;
        std::string name;
        int owner;   // module id of the registration it was filled from
        int binder;  // module id of the binding record's module
    };
    struct KeyHandler {
        Module* module;
        KEY_EVENT_HANDLER handler;
        void* user;
        // Set when the handler is unregistered while events are being delivered: the deliveries
        // that began before still call it (they had it in their list), later ones do not, and
        // it leaves the list when the outermost delivery ends. A handler whose module is gone
        // is never called.
        uint64_t removed_at = UINT64_MAX;
        bool module_gone = false;
    };

    // Calls into a module, with the host knowing whose code runs.
    template <class F> void as_module(Module& m, F&& call);
    Module* current() const { return current_; }
    int current_id() const { return current_ ? current_->id : 0; }

    void step_calculator_entry(const ReactionRule& r);
    bool read_labels(Module& m, std::string& error);
    std::filesystem::path module_source(const std::string& name) const;
    std::unique_ptr<Module> open_module(const std::string& name, std::string& error);
    void send(Module& m, Gauge& g, int32_t id);
    void drop_registration(const std::string& name, int module);
    void drop_module_links(Module& m);
    void update_element(ElementState& s, ELEMENT_HEADER* e);
    void walk_planned(GaugePlan& plan);
    void plot_planned(Module& m, GaugePlan& plan);
    // In load order, the gauges that take services, for the services of every cycle, and the
    // gauges a cycle walks or whose routines it calls.
    struct ServiceTarget {
        Module* module;
        GAUGEHDR* header;
    };
    struct CycleTarget {
        Module* module;
        Gauge* gauge;
    };
    std::vector<ServiceTarget> service_targets_;
    std::vector<CycleTarget> cycle_targets_;
    void list_cycle_targets();
    void service_every_gauge(int32_t id);
    void plot_element(Module& m, const ElementState& s, ELEMENT_HEADER* e);
    void apply_reactions(ID event, uint32_t value);
    VAR_VALUE& token_slot(ID id);
    void lookup_far(MODULE_VAR* var) const;
    void drop_key_handlers(const std::function<bool(const KeyHandler&)>& which, bool module_gone);
    void toggle_panel_window(ID event, uint32_t value);

    std::string module_dir_;
    std::string run_root_;
    std::string system_dir_;
    std::string shm_prefix_;  // this host's shared blocks are named with it
    int next_module_id_ = 1;
    int load_count_ = 0;
    std::vector<std::unique_ptr<Module>> modules_;
    Module* current_ = nullptr;

    std::map<std::string, std::vector<Registration>> names_;  // front(): the owner
    std::deque<int32_t> host_storage_;
    std::vector<Binding> bindings_;
    // Tokens are small integers: a flat table, and a map for any other 32-bit id a module or
    // a scenario may name. Each with whether a module has looked it up.
    static constexpr ID flat_tokens = 4096;
    std::array<VAR_VALUE, flat_tokens> tokens_{};
    mutable std::array<bool, flat_tokens> tokens_read_flat_{};
    std::map<ID, VAR_VALUE> far_tokens_;
    mutable std::set<ID> far_tokens_read_;
    std::map<std::string, double> calculator_;
    std::set<uint32_t> open_windows_;
    std::vector<KeyHandler> key_handlers_;
    int key_depth_ = 0;
    uint64_t deliveries_ = 0;  // key-event deliveries begun
    bool handlers_removed_ = false;

    // Module names as the logs show them, kept for the host's life: a record outlives its
    // sender's unload.
    std::set<std::string, std::less<>> sender_names_;
    std::string_view sender_name(const std::string& name);

    KeyEventLog action_keys_;
    SoundLog action_sounds_;
    std::set<std::string> action_calculations_;
    // id -> looping, of the sounds played outside any module's code (a module keeps its own)
    SoundingIds unowned_sounding_;
    std::vector<HostFault> faults_;
    std::set<std::pair<std::string, std::string>> faults_this_action_;
    std::vector<std::string> messages_;
    uint64_t messages_dropped_ = 0;
    bool keep_whole_logs_ = false;
    void log_message(std::string text);

    bool sound_present_ = true;
    SimDataStandin simdata_;
    KeyboardStandin keyboard_;
    std::map<std::string, std::function<bool(const std::string&)>> standins_;
    std::vector<std::function<void()>> cycle_hooks_;
    std::map<std::string, std::unique_ptr<WindowProc>> windows_;
    std::map<std::string, void*> native_windows_;  // Win32: the real window of each class

    bool trace_services_ = false;
    std::vector<ServiceRecord> service_trace_;

    PanelHost* previous_active_ = nullptr;
};

}  // namespace panelhost
