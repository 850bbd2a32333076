/*
 * Runs gauge modules as a cockpit host would: it loads them, serves their calls, sends them the
 * cycle's services and walks their element trees. Modules reach it through a table of plain
 * functions and a few exported ones, both of which forward to the one active host; `as_module`
 * marks whose code is running, so variables, key handlers, sounds and log lines land with the
 * right owner. `open_module` checks a module, flattens its trees and plans its walks, and `load`
 * then sends the install services. Each cycle of `update` moves the tick, sends two services,
 * updates and checks the elements, and calls the hooks. Key events change tokens first and then
 * reach the registered handlers. Unloading cuts a module's links while its memory is still mapped,
 * because bindings and handlers point into it.
 */
#include "host.h"
#include "host/host_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "../host/host_ids.h"

namespace panelhost {

namespace {

// The host that the service table and the exported functions talk to. The constructor puts the new
// host here and the destructor puts the previous one back, so nested hosts must end in the reverse
// order of their creation.
PanelHost* active_host = nullptr;

// ----- The service table: plain functions that reach the active host ------------------------

void PANEL_CALL svc_register_var_by_name(void* var, uint32_t, const char* name)
{
    // The services take pointers straight from module code, so each one checks them and the active
    // host before going on; a call that fails the check does nothing.
    if (active_host && var && name)
        active_host->register_var(var, name);
}
void PANEL_CALL svc_unregister_var_by_name(const char* name)
{
    if (active_host && name)
        active_host->unregister_var(name);
}
void PANEL_CALL svc_initialize_var_by_name(MODULE_VAR* var, const char* name)
{
    if (active_host && var && name)
        active_host->bind_var(var, name);
}
void PANEL_CALL svc_lookup_var(MODULE_VAR* var)
{
    if (active_host && var)
        active_host->lookup(var);
}
void PANEL_CALL svc_trigger_key_event(ID event, uint32_t value)
{
    if (active_host)
        active_host->trigger_key_event(event, value);
}
int32_t PANEL_CALL svc_execute_calculator_code(const char* code, double* result)
{
    // Without a host, code or a place for the result the answer is 0, the same as for an
    // expression that has no entry.
    return active_host && code && result ? active_host->calculator(code, result) : 0;
}
void PANEL_CALL svc_register_key_event_handler(KEY_EVENT_HANDLER handler, void* user)
{
    if (active_host && handler)
        active_host->register_key_handler(handler, user);
}
void PANEL_CALL svc_unregister_key_event_handler(KEY_EVENT_HANDLER handler, void* user)
{
    if (active_host && handler)
        active_host->unregister_key_handler(handler, user);
}
// The host ties and walks the trees itself, so the install, generate and remaining list services
// have nothing to do. They still need entries, because a module calls through the table without
// asking whether a slot is filled.
void PANEL_CALL svc_element_list_nothing(ELEMENT_HEADER*) {}
void PANEL_CALL svc_element_list_install(ELEMENT_HEADER*, void*) {}
void PANEL_CALL svc_element_list_generate(ELEMENT_HEADER*, uint32_t) {}
void PANEL_CALL svc_element_list_update(ELEMENT_HEADER* root)
{
    if (active_host && root)
        active_host->walk_update(root);
}
void PANEL_CALL svc_element_list_plot(ELEMENT_HEADER* root)
{
    if (active_host && root)
        active_host->walk_plot(root);
}

// Filled by position: the order must be that of the members of `PANELS`, or a module would call
// the wrong service. `svc_lookup_var` stands in two slots on purpose of the layout, so both
// lookups refresh a variable in the same way.
PANELS service_table = {
    svc_register_var_by_name,     svc_unregister_var_by_name,
    svc_initialize_var_by_name,   svc_lookup_var,
    svc_lookup_var,               svc_trigger_key_event,
    svc_execute_calculator_code,  svc_register_key_event_handler,
    svc_unregister_key_event_handler,
    svc_element_list_nothing,     svc_element_list_install,
    svc_element_list_nothing,     svc_element_list_update,
    svc_element_list_generate,    svc_element_list_plot,
    svc_element_list_nothing,
};

// Element trees are static data of the module; a broken one must not hang the host.
constexpr int max_tree_depth = 64;

// Visits a tree depth first in next_element order, each element with its parent; a tree deeper
// than max_tree_depth (a broken table) is cut there.
template <class Visit>
void for_each_element(ELEMENT_HEADER* e, ELEMENT_HEADER* parent, int depth, Visit& visit)
{
    // The root has depth 0, so elements at depths 0 to 64 are visited and those at 65 are not.
    // `tie_tree` uses the same test, which keeps the two walks to the same elements.
    if (!e || depth > max_tree_depth)
        return;
    visit(e, parent);
    // The children are an array of pointers ended by a null one; a leaf may have no array at all.
    for (ELEMENT_HEADER** child = e->next_element; child && *child; ++child)
        for_each_element(*child, e, depth + 1, visit);
}

// Ties a tree to its gauge as for_each_element visits it, and lays it out in walk order.
void tie_tree(Module& m, GAUGEHDR* gauge, ELEMENT_HEADER* e, ELEMENT_HEADER* parent, int depth)
{
    if (!e || depth > max_tree_depth)
        return;
    // These two fields are written into the module's own element records, so callbacks can find
    // their gauge and parent from the first call on.
    e->gauge_header = gauge;
    e->previous_element = parent;
    const size_t at = m.walk_order.size();
    // `emplace` keeps the first position of an element that is reached twice, so a walk started
    // from it takes its first place in the order.
    m.walk_start.emplace(e, at);
    m.walk_order.push_back(WalkStep{e, &m.state_of(e), 0});
    if (depth == max_tree_depth && e->next_element && *e->next_element)
        m.tree_cut = true;  // its children are out of the walk's reach
    for (ELEMENT_HEADER** child = e->next_element; child && *child; ++child)
        tie_tree(m, gauge, *child, e, depth + 1);
    // The entry is found again by index, because the recursion appends to `walk_order` and may
    // move it. A subtree is the half-open range from its element to `subtree_end`. For a root with
    // children A and B, where A has a child A1, the order is root 0, A 1, A1 2, B 3, and the ends
    // are 4, 3, 3 and 4.
    m.walk_order[at].subtree_end = m.walk_order.size();
}

// An element's callback, read from its field by bytes: the records are packed.
ELEMENT_CALLBACK callback_of(const void* field)
{
    ELEMENT_CALLBACK callback;
    std::memcpy(&callback, field, sizeof callback);
    return callback;
}

// An icon's value names one of its COUNT images; NaN and the infinities fail one of the two
// comparisons.
bool within_images(double v, double count) { return v >= 0.0 && v < count; }

// Every value the walk computes for element E, in the order it computes them, as
// VISIT(source, the element's callback field, slot, kind). A string element is one, its text and
// value together; a static image has none.
template <class Visit> void for_each_axis(ELEMENT_HEADER* e, Visit&& visit)
{
    using Kind = PlannedAxis::Kind;
    // Moving images, sliders and sprites share the field names of their x and y axes.
    auto x_and_y = [&](auto* n) {
        visit(n->source_x, &n->update_x, 0, Kind::value);
        visit(n->source_y, &n->update_y, 1, Kind::value);
    };
    // The slots are the indices into `ElementState::value`: 0 and 1 for x and y, 2 for a sprite's
    // third value, and 0 for an element with a single value. `plan_walks` and `update_element`
    // both go through this switch, so a planned and an unplanned walk fill the same slots in the
    // same order.
    switch (e->element_type) {
    case ELEMENT_TYPE_NEEDLE: {
        auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(e);
        visit(n->source_var, &n->update_cb, 0, Kind::value);
        break;
    }
    case ELEMENT_TYPE_ICON: {
        auto* n = reinterpret_cast<ELEMENT_ICON*>(e);
        visit(n->source_var, &n->update_cb, 0, Kind::icon);
        break;
    }
    case ELEMENT_TYPE_MOVING_IMAGE:
        x_and_y(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e));
        break;
    case ELEMENT_TYPE_SLIDER:
        x_and_y(reinterpret_cast<ELEMENT_SLIDER*>(e));
        break;
    case ELEMENT_TYPE_SPRITE: {
        auto* n = reinterpret_cast<ELEMENT_SPRITE*>(e);
        x_and_y(n);
        visit(n->source_0, &n->update_0, 2, Kind::value);
        break;
    }
    case ELEMENT_TYPE_STRING: {
        auto* n = reinterpret_cast<ELEMENT_STRING*>(e);
        // Only the first source is named here, to give the string its one place in the plan.
        // `update_element` refreshes all of a string's sources itself and never reaches this call
        // for one.
        visit(n->source_var[0], &n->update_cb, 0, Kind::string);
        break;
    }
    case ELEMENT_TYPE_STATIC_IMAGE:
    default:
        break;
    }
}

// The walk of every gauge's tree, axis by axis in the order update_element takes them: the host
// walks a gauge without routines down it every cycle, and a gauge with routines walks its whole
// tree down it through the element-list services. A module whose trees were cut at the depth
// limit keeps the element-by-element walk.
void plan_walks(Module& m)
{
    // Set before the early return below, since `update` chooses its path by this flag for modules
    // with cut trees as well.
    for (Gauge& g : m.gauges)
        g.routines = g.has_routines();
    if (m.tree_cut)
        return;
    // Each gauge keeps a pointer to its plan, and a vector that grew would move the plans. There
    // is at most one plan for each root, so this capacity is enough.
    m.gauge_plans.reserve(m.gauge_roots.size());  // the gauges point at their plans
    size_t root = 0;
    for (Gauge& g : m.gauges) {
        if (!g.header->elements_list || !g.header->elements_list[0])
            continue;
        // `gauge_roots` has an entry only for gauges that have a tree. The index therefore moves
        // on only after the test above, which keeps roots and gauges in step.
        const size_t first = m.gauge_roots[root++];
        GaugePlan& plan = m.gauge_plans.emplace_back();
        plan.root = m.walk_order[first].element;
        for (size_t at = first; at < m.walk_order[first].subtree_end; ++at) {
            ELEMENT_HEADER* e = m.walk_order[at].element;
            ElementState* state = m.walk_order[at].state;
            for_each_axis(e, [&](MODULE_VAR& source, const void* callback_field, uint8_t slot, PlannedAxis::Kind kind) {
                // The callback, the image count and the choice of way are copied into the plan
                // once, at load and before `ModuleInit` runs. A planned walk goes by these copies
                // and doesn't read the element's fields for them again.
                const ELEMENT_CALLBACK callback = callback_of(callback_field);
                const double images =
                    kind == PlannedAxis::Kind::icon ? reinterpret_cast<ELEMENT_ICON*>(e)->num_icons : 0;
                using Way = PlannedAxis::Way;
                // The way names the least work that gives the value. A string, or a source with a
                // token id, needs the general path with its lookup; a source with id 0 is either
                // held, when it has no callback and its stored number is the value, or called. A
                // called icon is kept apart from the other called axes because its result must
                // also be checked against its images.
                const Way way = kind == PlannedAxis::Kind::string || source.id != 0 ? Way::general
                                : !callback                                       ? Way::held
                                : kind == PlannedAxis::Kind::icon                 ? Way::called_icon
                                                                                  : Way::called;
                plan.axes.push_back(
                    PlannedAxis{e, callback, &state->value[slot], &source, state, images, slot, kind, way});
            });
        }
        g.plan = &plan;
    }
}

std::string hex(uint32_t v)
{
    std::ostringstream out;
    out << "0x" << std::hex << v;
    return out.str();
}

}  // namespace

std::vector<StandinInstaller>& standin_installers()
{
    // A static local is created at the first call, so installers can be registered while other
    // static objects are still being set up, whatever the order of that set-up.
    static std::vector<StandinInstaller> installers;
    return installers;
}

bool register_standin_installer(StandinInstaller installer)
{
    // The constructor runs the installers in this order, so one registered after a host was made
    // takes effect only from the next host on. The result is a constant true, which lets the call
    // stand as the initial value of a static variable.
    standin_installers().push_back(installer);
    return true;
}

bool Gauge::has_routines() const
{
    // One routine is enough to make the gauge walk its own tree. `plan_walks` keeps the answer in
    // `Gauge::routines`, so the cycle doesn't test six pointers for each gauge.
    return header->update_routine || header->draw_routine || header->install_routine ||
           header->initialize_routine || header->generate_routine || header->kill_routine;
}

PanelHost::PanelHost(std::string module_dir, std::string run_root)
    : module_dir_(std::move(module_dir)), run_root_(std::move(run_root))
{
    // Kept for the destructor, so that an outer host becomes active again when an inner one ends.
    previous_active_ = active_host;
    active_host = this;
    system_dir_ = run_root_ + "/system";
    std::error_code ec;
    std::filesystem::create_directories(system_dir_, ec);
    std::filesystem::create_directories(run_root_ + "/loaded", ec);
    set_env("PANELHOST_SYSTEM_DIR", system_dir_);
    use_library_dir(system_dir_);
    static int host_count = 0;
    // The process id keeps hosts of different processes apart and the count keeps apart those of
    // one process, so the destructor can remove shared blocks by prefix without touching another
    // host's. The second host of process 700 gets "panelhost700_2_".
    shm_prefix_ = "panelhost" + std::to_string(process_id()) + "_" + std::to_string(++host_count) + "_";
    set_env("PANELHOST_SHM_PREFIX", shm_prefix_);
    set_sound_present(true);
    // Installers come last: they receive this host and may count on its folders, environment
    // variables and sound library being set up already.
    for (StandinInstaller install : standin_installers())
        install(*this);
}

PanelHost::~PanelHost()
{
    // Modules go first, while this host is still the active one, because their kill and deinit
    // code may call services, sounds and windows. The sound library, windows and shared blocks
    // follow once no module is left to use them.
    unload_all();
    release_sound_standin(system_dir_);
    while (!windows_.empty())
        remove_window(windows_.begin()->first);
    remove_shared_blocks(shm_prefix_);
    active_host = previous_active_;
}

PanelHost* PanelHost::active() { return active_host; }

template <class F> void PanelHost::as_module(Module& m, F&& call)
{
    // The previous module is put back afterwards and not simply cleared, because calls nest: a
    // handler of module B may run inside an event that module A triggered, and A's later calls
    // must count as A's again.
    Module* previous = current_;
    current_ = &m;
    call();
    current_ = previous;
}

// ----- Loading --------------------------------------------------------------------------------

// The module's label table, held against its own gauges: a module is refused when two areas or
// two elements share a label, when a label names no area or element of its gauges, or when an
// area that takes an event carries no label (nobody could click it by name).
bool PanelHost::read_labels(Module& m, std::string& error)
{
    std::set<const MOUSERECT*> areas;  // the child areas of the module's gauges
    std::set<const MOUSERECT*> clickable;
    std::set<const ELEMENT_HEADER*> elements;
    for (Gauge& g : m.gauges) {
        if (g.newer_form() && g.header->mouse_rect) {
            int n = 0;
            // The bound of 4096 ends the loop on a table that lacks its end mark. Only child areas
            // can carry a label, and of these only the ones with both a function and flags can be
            // clicked.
            for (const MOUSERECT* r = g.header->mouse_rect; r->rect_type != MOUSE_RECT_EOL && n < 4096; ++r, ++n) {
                if (r->rect_type != MOUSE_RECT_CHILD)
                    continue;
                areas.insert(r);
                if (r->mouse_function && r->mouse_flags)
                    clickable.insert(r);
            }
        }
        if (g.header->elements_list) {
            auto keep = [&](ELEMENT_HEADER* e, ELEMENT_HEADER*) { elements.insert(e); };
            for_each_element(g.header->elements_list[0], nullptr, 0, keep);
        }
    }
    auto refuse = [&](const std::string& why) {
        error = "deliverable '" + m.name + "' refused: " + why;
        return false;
    };
    const auto* tables = static_cast<const PANEL_LABEL_TABLE*>(m.library->symbol(LABELS_SYMBOL));
    // The table of tables ends at an entry with neither areas nor elements. A module without the
    // symbol has no labels, which is accepted as long as none of its areas takes events.
    for (int t = 0; tables && t < 4096 && (tables[t].areas || tables[t].elements); ++t) {
        const PANEL_LABEL_TABLE& table = tables[t];
        for (int i = 0; i < table.count && i < 4096; ++i) {
            const char* label = table.labels[i];
            if (!label)
                continue;
            if (table.areas) {
                const MOUSERECT* r = table.areas + i;
                // Labels are matched by address, not by content: the labelled record must be the
                // very one that the gauge's own list holds, so a label on a copied or unused
                // record is refused.
                if (!areas.count(r))
                    return refuse("mouse-area label \"" + std::string(label) + "\" names no area of its gauges");
                if (!m.areas.emplace(label, r).second)
                    return refuse("two mouse areas are labelled \"" + std::string(label) + "\"");
            } else {
                ELEMENT_HEADER* e = table.elements[i];
                if (!e || !elements.count(e))
                    return refuse("element label \"" + std::string(label) + "\" names no element of its gauges");
                // `emplace` fails when the label is already there, which is how duplicates are
                // found. The rule is one target for each label; one element may still have several
                // labels, and `element_labels` then holds the last.
                if (!m.elements.emplace(label, e).second)
                    return refuse("two elements are labelled \"" + std::string(label) + "\"");
                m.element_labels[e] = label;
            }
        }
    }
    std::set<const MOUSERECT*> labelled;
    for (const auto& [label, r] : m.areas)
        labelled.insert(r);
    for (Gauge& g : m.gauges) {
        if (!g.newer_form() || !g.header->mouse_rect)
            continue;
        int index = 0;
        // Counted from 0 over all records of the list, including those that are no child area, so
        // the number in the message is the index in the module's own table.
        for (const MOUSERECT* r = g.header->mouse_rect; r->rect_type != MOUSE_RECT_EOL && index < 4096; ++r, ++index)
            if (clickable.count(r) && !labelled.count(r))
                return refuse("mouse area " + std::to_string(index) + " of gauge \"" +
                              std::string(g.header->gauge_name ? g.header->gauge_name : "") +
                              "\" takes events and carries no label");
    }
    return true;
}

// The build keeps its test modules (probes, broken and refused modules) in a fixtures folder
// beside the modules folder, so that the modules folder holds the deliverables alone. A name
// is looked for among the deliverables first, then among the fixtures.
std::filesystem::path PanelHost::module_source(const std::string& name) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path modules = fs::path(module_dir_);
    // For "build/modules/" the last part is empty, and `parent_path` gives "build/modules".
    // Without this step the parent taken below would be the modules folder itself, and the
    // fixtures would be looked for inside it.
    if (!modules.has_filename())  // given with a trailing separator
        modules = modules.parent_path();
    const fs::path deliverable = modules / module_file_name(name);
    if (fs::is_regular_file(deliverable, ec))
        return deliverable;
    const fs::path fixture = modules.parent_path() / "fixtures" / module_file_name(name);
    if (fs::is_regular_file(fixture, ec))
        return fixture;
    // An empty path means not found; `open_module` reports it.
    return {};
}

// On POSIX the bitmaps lie beside the module, in NAME.art/ (on Win32 they are the library's own
// resources and the folder is not read).
static std::filesystem::path art_folder(const std::filesystem::path& module_file, const std::string& name)
{
    return module_file.parent_path() / (name + ".art");
}

std::unique_ptr<Module> PanelHost::open_module(const std::string& name, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A bare name only: no folder part in either lane's path syntax.
    const fs::path source = name.empty() || name.find_first_of("/\\:") != std::string::npos
                                ? fs::path()
                                : module_source(name);
    if (source.empty()) {
        error = "no deliverable '" + name + "' in " + module_dir_;
        return nullptr;
    }
    // A fresh copy for every load: a reloaded module starts with fresh static data.
    const fs::path copy_dir = fs::path(run_root_) / "loaded" / std::to_string(++load_count_);
    // The count gives each load a folder and thus a path of its own. Loading one path twice would
    // hand back the library already in memory, with the static data the first load has changed.
    fs::create_directories(copy_dir, ec);
    const fs::path copy = copy_dir / module_file_name(name);
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + source.string() + ": " + ec.message();
        return nullptr;
    }
    std::string why;
    auto library = Library::open(copy.string(), why);
    if (!library) {
        error = "deliverable '" + name + "' cannot be loaded: " + why;
        return nullptr;
    }
    auto m = std::make_unique<Module>();
    m->name = name;
    m->id = next_module_id_++;
    m->imports = static_cast<IMPORT_TABLE*>(library->symbol(IMPORT_TABLE_SYMBOL));
    m->linkage = static_cast<GAUGESLINKAGE*>(library->symbol(LINKAGE_SYMBOL));
    // Both exports are needed: the host passes its services in through the import table and finds
    // the gauges through the linkage. The library is still held by the local variable here, so
    // returning closes it.
    if (!m->imports || !m->linkage) {
        error = "deliverable '" + name + "' exports no " +
                (m->imports ? std::string("Linkage") : std::string("ImportTable"));
        return nullptr;
    }
    if (m->linkage->ModuleID != MODULE_ID) {
        error = "deliverable '" + name + "' has module id " + hex(m->linkage->ModuleID);
        return nullptr;
    }
    // Moved into the module before `read_labels`, which asks `m.library` for the label table.
    m->library = std::move(library);
    m->imports->panels = &service_table;
    // The list ends at the first null header or at its full size. `plan_walks` works on these
    // entries, and the cycle lists later keep pointers to them, so the vector must not grow once
    // loading is done.
    for (int i = 0; i < LINKAGE_MAX_GAUGES && m->linkage->gauge_header_ptr[i]; ++i)
        m->gauges.push_back(Gauge{m->linkage->gauge_header_ptr[i]});

    if (!read_labels(*m, error))
        return nullptr;
    // The host draws every element from the module's own bitmaps: a module whose elements name
    // a bitmap it does not hold would draw nothing there, so it is refused.
    const std::vector<std::string> art = read_module_art(*m, art_folder(source, name).string());
    if (!art.empty()) {
        error = "deliverable '" + name + "' refused: " + art.front();
        for (size_t i = 1; i < art.size(); ++i)
            error += "; " + art[i];
        return nullptr;
    }
    // The host ties every element to its gauge and its parent, and gives it its state.
    for (Gauge& g : m->gauges)
        if (g.header->elements_list && g.header->elements_list[0]) {
            m->gauge_roots.push_back(m->walk_order.size());
            tie_tree(*m, g.header, g.header->elements_list[0], nullptr, 0);
        }
    // `gauge_icons` runs parallel to `gauge_roots`: entry n holds the icons under root n, which is
    // what `planned_icons` relies on when it returns a list by index.
    for (size_t root : m->gauge_roots) {
        auto& icons = m->gauge_icons.emplace_back();
        for (size_t at = root; at < m->walk_order[root].subtree_end; ++at)
            if (m->walk_order[at].element->element_type == ELEMENT_TYPE_ICON)
                icons.push_back(DrawnIcon{reinterpret_cast<ELEMENT_ICON*>(m->walk_order[at].element),
                                          m->walk_order[at].state});
    }
    plan_walks(*m);
    m->log_name = sender_name(name);
    // The module's first code runs here, after the service table is in place, the labels and
    // bitmaps have passed and the trees are tied. A refused module has returned earlier and gets
    // neither `ModuleInit` nor `ModuleDeinit`.
    as_module(*m, [&] {
        if (m->linkage->ModuleInit)
            m->linkage->ModuleInit();
    });
    return m;
}

[[gnu::always_inline]] inline void PanelHost::send(Module& m, Gauge& g, int32_t id)
{
    if (!g.newer_form() || !g.header->gauge_callback)
        return;  // the older form gets no services
    // Marked before the call. `unload` looks at the flag, so a gauge that a caller has already
    // sent this service through `service` isn't sent it a second time.
    if (id == PANEL_SERVICE_PRE_KILL)
        g.killed = true;
    if (trace_services_)
        service_trace_.push_back({m.name, g.header->gauge_name ? g.header->gauge_name : "", id});
    as_module(m, [&] { g.header->gauge_callback(g.header, id, 0); });
}

bool PanelHost::load(const std::vector<std::string>& names, std::string& error)
{
    std::vector<Module*> fresh;
    bool ok = true;
    for (const std::string& name : names) {
        std::string why;
        auto m = open_module(name, why);
        if (!m) {
            // The first reason is the one reported, but the remaining names are still tried. A
            // false result can therefore leave some of the modules loaded. A name given twice is
            // loaded twice, from two copies.
            if (ok)
                error = why;
            ok = false;
            continue;
        }
        fresh.push_back(m.get());
        modules_.push_back(std::move(m));
    }
    list_cycle_targets();
    // The services go out stage by stage: each new gauge gets the first before any gets the
    // second. Gauges that were loaded earlier aren't sent them again.
    for (int32_t id : {PANEL_SERVICE_PRE_INSTALL, PANEL_SERVICE_POST_INSTALL,
                       PANEL_SERVICE_PRE_INITIALIZE})
        for (Module* m : fresh)
            for (Gauge& g : m->gauges)
                send(*m, g, id);
    // The routines run after the three services, and a gauge's install routine before its
    // initialize routine.
    for (Module* m : fresh)
        for (Gauge& g : m->gauges)
            as_module(*m, [&] {
                if (g.header->install_routine)
                    g.header->install_routine(g.header->resource_handle);
                if (g.header->initialize_routine)
                    g.header->initialize_routine();
            });
    return ok;
}

void PanelHost::drop_module_links(Module& m)
{
    // The names are collected first, because `drop_registration` can erase an entry of `names_`
    // and would break the loop over it.
    std::vector<std::string> owned;
    for (auto& [name, regs] : names_)
        for (auto& r : regs)
            if (r.module == m.id)
                owned.push_back(name);
    for (auto& name : owned)
        drop_registration(name, m.id);
    // The module's own bound variables lie in its static data. If their bindings stayed, a later
    // `drop_registration` by their owner would write null into memory that is gone.
    std::erase_if(bindings_, [&](const Binding& b) { return b.binder == m.id; });
    drop_key_handlers([&](const KeyHandler& h) { return h.module == &m; }, true);
}

bool PanelHost::unload(const std::string& name)
{
    for (auto it = modules_.begin(); it != modules_.end(); ++it) {
        Module& m = **it;
        if (m.name != name)
            continue;
        // A gauge hears of its end before anything is taken from it: first the service, then its
        // kill routine, both with its variables and handlers still registered. The links go next,
        // then `ModuleDeinit` runs, and only after that is the module destroyed.
        for (Gauge& g : m.gauges) {
            if (!g.killed)
                send(m, g, PANEL_SERVICE_PRE_KILL);
            if (g.header->kill_routine)
                as_module(m, [&] { g.header->kill_routine(); });
        }
        drop_module_links(m);
        as_module(m, [&] {
            if (m.linkage->ModuleDeinit)
                m.linkage->ModuleDeinit();
        });
        modules_.erase(it);
        // The flat lists hold raw pointers to modules and gauges, so they must be rebuilt before
        // the next cycle reads them. `unload_all` passes the name stored in the module itself,
        // which is why `name` isn't read after the erase.
        list_cycle_targets();
        return true;
    }
    return false;
}

void PanelHost::unload_all()
{
    while (!modules_.empty())
        unload(modules_.front()->name);
}

void PanelHost::service(int32_t id, const std::string& only_module)
{
    for (auto& m : modules_)
        if (only_module.empty() || m->name == only_module)
            for (Gauge& g : m->gauges)
                send(*m, g, id);
}

void PanelHost::list_cycle_targets()
{
    // Rebuilt after each load and unload. The pointers hold while `modules_` changes, because it
    // owns its modules through pointers and moving those doesn't move the modules. A gauge with
    // neither routines nor a tree gets no cycle entry, since nothing would be done for it.
    service_targets_.clear();
    cycle_targets_.clear();
    for (auto& m : modules_)
        for (Gauge& g : m->gauges) {
            if (g.newer_form() && g.header->gauge_callback)
                service_targets_.push_back(ServiceTarget{m.get(), g.header});
            if (g.routines || (g.header->elements_list && g.header->elements_list[0]))
                cycle_targets_.push_back(CycleTarget{m.get(), &g});
        }
}

// A service every cycle sends to every gauge: what service() does for it, down a flat list.
void PanelHost::service_every_gauge(int32_t id)
{
    // The trace is written in `send`, so a traced run takes the slower path through `service`.
    if (trace_services_)
        return service(id);
    for (const ServiceTarget& t : service_targets_) {
        Module* previous = current_;
        current_ = t.module;
        if (GAUGE_CALLBACK callback = t.header->gauge_callback)
            callback(t.header, id, 0);
        current_ = previous;
    }
}

void PanelHost::update(int cycles)
{
    for (int c = 0; c < cycles; ++c) {
        // The tick moves before any gauge runs, so all gauges of one cycle read the same number.
        // After that each gauge gets the pre-update service before any gets pre-draw, and both
        // come before the first element is updated.
        token_slot(TOKEN_TICK).n += 1.0;
        service_every_gauge(PANEL_SERVICE_PRE_UPDATE);
        service_every_gauge(PANEL_SERVICE_PRE_DRAW);
        for (const CycleTarget& t : cycle_targets_) {
            Module* m = t.module;
            Gauge& g = *t.gauge;
            // The three paths do the same work at different cost. A planned gauge without routines
            // is walked along its flat plan and plotted only if an icon left its range; a gauge
            // with routines is driven through them; the rest, from modules with cut trees, take
            // the general walks.
            if (g.plan && !g.routines) {
                as_module(*m, [&] {
                    walk_planned(*g.plan);
                    if (!g.plan->out_of_range.empty())
                        plot_planned(*m, *g.plan);
                });
            } else if (g.routines) {
                // The gauge walks its own tree through the element-list services.
                as_module(*m, [&] {
                    if (g.header->update_routine)
                        g.header->update_routine();
                    // Generate, phase 0, comes before every draw.
                    if (g.header->generate_routine)
                        g.header->generate_routine(0);
                    if (g.header->draw_routine)
                        g.header->draw_routine();
                });
            } else {
                as_module(*m, [&] {
                    walk_update(g.header->elements_list[0]);
                    walk_plot(g.header->elements_list[0]);
                });
            }
        }
        // The hooks run after all the gauges, so they see the values of the finished cycle.
        for (auto& hook : cycle_hooks_)
            hook();
    }
}

// ----- Named variables ------------------------------------------------------------------------

void PanelHost::register_var(void* var, const char* name)
{
    // The vector keeps owners in order of arrival, and its first entry is the one that binders and
    // `named_variable` get. One module has at most one entry for a name: registering again
    // replaces the storage and keeps the place in the queue.
    auto& regs = names_[name];
    for (auto& r : regs)
        if (r.module == current_id()) {
            r.storage = static_cast<int32_t*>(var);
            return;
        }
    // A name already taken stays with its first owner; the newcomer waits behind it.
    regs.push_back(Registration{name, current_id(), static_cast<int32_t*>(var)});
}

// Only the caller's own registration is dropped; a name registered by another owner alone is
// kept, and the refusal is logged.
void PanelHost::unregister_var(const char* name)
{
    auto found = names_.find(name);
    // The message needs the name to be registered and the caller to be missing from its owners. A
    // name nobody holds is passed over without a word.
    if (found != names_.end() &&
        std::none_of(found->second.begin(), found->second.end(),
                     [&](const Registration& r) { return r.module == current_id(); }))
        messages_.push_back(std::string(current_ ? current_->name : "the host") + " unregistered " +
                            name + ", which it does not own: kept");
    drop_registration(name, current_id());
}

void PanelHost::register_standin_var(int owner, const std::string& name, int32_t* storage)
{
    auto& regs = names_[name];
    for (auto& r : regs)
        if (r.module == owner) {
            r.storage = storage;
            return;
        }
    regs.push_back(Registration{name, owner, storage});
}

void PanelHost::unregister_standin_var(int owner, const std::string& name)
{
    drop_registration(name, owner);
}

void PanelHost::drop_registration(const std::string& name, int module)
{
    auto found = names_.find(name);
    if (found == names_.end())
        return;
    auto& regs = found->second;
    for (auto r = regs.begin(); r != regs.end(); ++r) {
        if (r->module != module)
            continue;
        // Binders filled from this registration go inert, never dangle.
        std::erase_if(bindings_, [&](const Binding& b) {
            if (b.name != name || b.owner != module)
                return false;
            // The test also does the work: while a binding is picked for removal, its variable is
            // set to null. The variable isn't handed on to the next owner in the queue; its module
            // must bind again to get that one.
            b.var->var_ptr = nullptr;
            return true;
        });
        regs.erase(r);
        break;
    }
    // An empty list isn't left behind, so a name that is present has an owner.
    if (regs.empty())
        names_.erase(found);
}

void PanelHost::bind_var(MODULE_VAR* var, const char* name)
{
    // A variable has one binding at most. Without this a rebind to another name would leave the
    // old entry, and the end of the old owner would null a pointer that now belongs to the new
    // one.
    std::erase_if(bindings_, [&](const Binding& b) { return b.var == var; });
    auto found = names_.find(name);
    if (found == names_.end() || found->second.empty()) {
        var->var_ptr = nullptr;  // literal binding: nothing is kept pending
        return;
    }
    const Registration& owner = found->second.front();
    var->var_ptr = owner.storage;
    var->var_type = TYPE_UINT32;
    // The binding remembers both sides: the owner, so that its end makes the variable inert, and
    // the binder, so that its unloading removes the entry.
    bindings_.push_back(Binding{var, name, owner.module, current_id()});
}

void PanelHost::own(const std::string& name, int32_t value)
{
    // The address of the new element is registered and kept, so `host_storage_` must be a
    // container that leaves its elements in place when it grows.
    host_storage_.push_back(value);
    Module* previous = current_;
    // With no current module the name is registered as the host's own, even when `own` is called
    // from inside a module's call.
    current_ = nullptr;
    register_var(&host_storage_.back(), name.c_str());
    current_ = previous;
}

int32_t* PanelHost::named_variable(const std::string& name)
{
    auto found = names_.find(name);
    return found == names_.end() || found->second.empty() ? nullptr
                                                          : found->second.front().storage;
}

bool PanelHost::has_named_variable(const std::string& name) const
{
    auto found = names_.find(name);
    return found != names_.end() && !found->second.empty();
}

// ----- Tokens and the calculator --------------------------------------------------------------

VAR_VALUE& PanelHost::token_slot(ID id)
{
    // Low ids lie in a flat array and the others in a map. Asking for a high id here creates its
    // entry, so code that only reads goes through `token`.
    return id < flat_tokens ? tokens_[id] : far_tokens_[id];
}

VAR_VALUE PanelHost::token(ID id) const
{
    if (id < flat_tokens)
        return tokens_[id];
    // A token that was never set reads as 0 and isn't created by the reading.
    auto found = far_tokens_.find(id);
    VAR_VALUE zero;
    zero.n = 0.0;
    return found == far_tokens_.end() ? zero : found->second;
}

std::set<ID> PanelHost::tokens_read() const
{
    std::set<ID> read = far_tokens_read_;
    for (ID id = 0; id < flat_tokens; ++id)
        if (tokens_read_flat_[id])
            read.insert(id);
    return read;
}

void PanelHost::set_token(ID id, double value)
{
    VAR_VALUE v;
    v.n = value;
    // The whole value is replaced, so nothing of an earlier BCD value stays in its other half.
    token_slot(id) = v;
}

void PanelHost::set_token_bcd(ID id, uint32_t bcd)
{
    VAR_VALUE v;
    v.n = 0.0;  // upper half 0
    v.d = bcd;
    token_slot(id) = v;
}

void PanelHost::lookup_far(MODULE_VAR* var) const
{
    // The id is noted even when the token has no value, so `tokens_read` shows what the modules
    // ask for and not only what was set.
    far_tokens_read_.insert(var->id);
    var->var_value = token(var->id);
}

void PanelHost::set_calculator(const std::string& expression, double value)
{
    calculator_[expression] = value;
}

int32_t PanelHost::calculator(const char* code, double* result)
{
    // Noted before the search, so expressions without a result count as asked too. In that case
    // `*result` is left as the caller had it.
    action_calculations_.insert(code);
    auto found = calculator_.find(code);
    if (found == calculator_.end()) {
        log_message(std::string("calculator: no result for \"") + code + "\"");
        return 0;
    }
    *result = found->second;
    return 1;
}

// ----- Key events -----------------------------------------------------------------------------

void PanelHost::register_key_handler(KEY_EVENT_HANDLER handler, void* user)
{
    // Registering the same handler and user twice has no effect. An entry marked as removed
    // doesn't count as the same one, so a handler that unregisters and registers again during a
    // delivery gets a new entry at the end.
    for (auto& h : key_handlers_)
        if (h.module == current_ && h.handler == handler && h.user == user && h.removed_at == UINT64_MAX)
            return;
    key_handlers_.push_back(KeyHandler{current_, handler, user});
}

void PanelHost::unregister_key_handler(KEY_EVENT_HANDLER handler, void* user)
{
    drop_key_handlers([&](const KeyHandler& h) {
        return h.module == current_ && h.handler == handler && h.user == user;
    }, false);
}

// Outside a delivery the handlers leave the list at once; during one they are marked, and the
// outermost delivery removes them when it ends.
void PanelHost::drop_key_handlers(const std::function<bool(const KeyHandler&)>& which, bool module_gone)
{
    if (key_depth_ == 0) {
        std::erase_if(key_handlers_, which);
        return;
    }
    // Deliveries in progress walk the list by position, so nothing may be erased here.
    // `removed_at` holds the number of the newest delivery at the time of removal; the smaller
    // number wins if an entry is dropped twice. A vanished module also overrides an earlier mark,
    // because its handler must not be called even by the delivery under way.
    for (KeyHandler& h : key_handlers_) {
        if (h.removed_at != UINT64_MAX && !module_gone)
            continue;
        if (!which(h))
            continue;
        h.removed_at = std::min(h.removed_at, deliveries_);
        h.module_gone = h.module_gone || module_gone;
        handlers_removed_ = true;
    }
}

namespace {

// The reaction rows by event, each event's rows in the table's order, found by a binary search.
struct ReactionIndex {
    std::vector<const ReactionRule*> rows;
    ReactionIndex()
    {
        for (const ReactionRule& r : reaction_table())
            rows.push_back(&r);
        // The sort must be stable: rows of one event are applied one after another, and two rows
        // on the same token would end differently in another order. The index keeps pointers, so
        // the table must outlive it.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ReactionRule* a, const ReactionRule* b) { return a->event < b->event; });
    }
};

}  // namespace

// One BCD field of a frequency or code token stepped as the radio's knob steps it: the field's
// digits read as a number (a digit above 9 counts as its value), moved by the step and wrapped
// into the field's range; the digits outside the field keep their values, the upper half is 0.
static VAR_VALUE bcd_field_step(VAR_VALUE t, const ReactionRule& r)
{
    const int bits = 4 * r.digits;
    // A row whose field is empty or doesn't fit into 32 bits leaves the token unchanged.
    if (r.digits <= 0 || r.shift < 0 || r.shift + bits > 32)
        return t;
    // The full width is a case of its own, because shifting a 32-bit number by 32 is undefined.
    const uint32_t mask = (bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u)) << r.shift;
    int64_t number = 0;
    for (int i = r.digits - 1; i >= 0; --i)
        number = number * 10 + ((t.d >> (r.shift + 4 * i)) & 0xFu);
    const int64_t low = static_cast<int64_t>(r.low);
    const int64_t span = static_cast<int64_t>(r.high) - low + 1;
    if (low < 0 || span <= 0)
        return t;
    int64_t next = number + static_cast<int64_t>(r.arg);
    // Both ends belong to the range, hence the 1 in the span. Adding the span before the second
    // remainder brings a step below the low end back in from the top. With two digits at shift 8
    // and a range of 18 to 35, 0x3530 reads 35; a step of 1 gives 36, the remainder of 18 by 18 is
    // 0, and the result is 18, so 0x1830.
    next = low + ((next - low) % span + span) % span;
    uint32_t field = 0;
    for (int i = 0; i < r.digits; ++i, next /= 10)
        field |= static_cast<uint32_t>(next % 10) << (4 * i);
    const uint32_t low_half = (t.d & ~mask) | ((field << r.shift) & mask);
    VAR_VALUE out;
    out.n = 0.0;
    out.d = low_half;
    return out;
}

// A receiver the cockpit reads through the calculator is tuned in its entry; a receiver the
// scenario has given no value stays without one.
void PanelHost::step_calculator_entry(const ReactionRule& r)
{
    if (!r.expression)
        return;
    auto found = calculator_.find(r.expression);
    if (found == calculator_.end())
        return;
    const double next = found->second + r.arg;
    // Limits count only if the high one is above the low one; a row with equal limits steps
    // freely.
    found->second = r.high > r.low ? std::clamp(next, r.low, r.high) : next;
}

void PanelHost::apply_reactions(ID event, uint32_t value)
{
    static const ReactionIndex index;
    // Finds the event's first row; the loop then runs until the event number changes. An event
    // without rows does nothing here but still reaches the handlers.
    auto first = std::lower_bound(index.rows.begin(), index.rows.end(), event,
                                  [](const ReactionRule* r, ID e) { return r->event < e; });
    for (auto row = first; row != index.rows.end() && (*row)->event == event; ++row) {
        const ReactionRule& r = **row;
        // Taken before the token is looked up, because this kind works on a calculator entry, and
        // `token_slot` could create a token for it.
        if (r.kind == Reaction::calc_step) {
            step_calculator_entry(r);
            continue;
        }
        VAR_VALUE& t = token_slot(r.token);
        switch (r.kind) {
        case Reaction::toggle:
            t.n = t.n != 0.0 ? 0.0 : 1.0;
            break;
        case Reaction::set_value:
            // The event's value is unsigned but carries a signed number: 0xFFFFFFFF becomes -1.
            t.n = static_cast<double>(static_cast<int32_t>(value));
            break;
        case Reaction::set_bcd:
            t.n = 0.0;
            t.d = value;
            break;
        case Reaction::set_const:
            t.n = r.arg;
            break;
        case Reaction::step:
            t.n = std::clamp(t.n + r.arg, r.low, r.high);
            break;
        case Reaction::toggle_to:
            t.n = t.n != 0.0 ? 0.0 : r.arg;
            break;
        case Reaction::set_clamped:
            t.n = std::clamp(static_cast<double>(static_cast<int32_t>(value)), r.low, r.high);
            break;
        case Reaction::step_wrap: {
            // Here the high end is outside the range, unlike in `bcd_field_step`. From 0 to 360,
            // 355 stepped by 10 gives 365 and wraps to 5, while 5 stepped by -10 gives -5 and
            // wraps to 355. The inner remainder may be negative, which the added span corrects.
            double span = r.high - r.low;
            double v = t.n + r.arg;
            if (span > 0)
                v = r.low + std::fmod(std::fmod(v - r.low, span) + span, span);
            t.n = v;
            break;
        }
        case Reaction::set_scaled:
            t.n = static_cast<double>(static_cast<int32_t>(value)) * r.arg;
            break;
        case Reaction::swap:
            // For this kind `arg` is not an amount but the id of the other token, and the two
            // whole values change places.
            std::swap(t, token_slot(static_cast<ID>(r.arg)));
            break;
        case Reaction::bcd_step:
            t = bcd_field_step(t, r);
            break;
        case Reaction::calc_step:
            break;
        }
    }
}

// The panel windows are the host's own state, not a token: the event opens a closed window and
// closes an open one, whatever its number.
void PanelHost::toggle_panel_window(ID event, uint32_t value)
{
    if (event != EVENT_PANEL_WINDOW_TOGGLE)
        return;
    // `erase` tells whether the window was open: if it removed nothing, the window was closed and
    // is opened now.
    if (!open_windows_.erase(value))
        open_windows_.insert(value);
}

void PanelHost::trigger_key_event(ID event, uint32_t value)
{
    // Handlers may trigger events themselves, and two that answer each other would never end.
    // Eight levels run; the ninth is logged and dropped before it is recorded or changes a token.
    if (key_depth_ >= 8) {
        log_message("key event " + std::to_string(event) +
                            " nested deeper than 8: dropped");
        return;
    }
    const std::string_view sender = current_ ? current_->log_name : std::string_view("crew");
    action_keys_.add_recurring(KeyEventRecord{event, value, sender},
                               event * 2654435761u ^ value * 40503u ^
                                   (reinterpret_cast<uintptr_t>(sender.data()) >> 4));
    ++key_depth_;
    const uint64_t delivery = ++deliveries_;
    // The tokens and the windows change before the handlers are called, so a handler reads the
    // state after the event.
    apply_reactions(event, value);
    toggle_panel_window(event, value);
    // The handlers registered when the delivery began, by position: one registered by a
    // handler is appended and waits for the next event, one unregistered stays marked in place.
    const size_t registered = key_handlers_.size();
    for (size_t i = 0; i < registered; ++i) {
        // A copy, because a handler that registers another one makes the vector grow and could
        // move the entry while it is in use.
        const KeyHandler h = key_handlers_[i];
        // A handler unregistered in a delivery still gets the deliveries that had begun by then,
        // but no later one. If it is removed during delivery 6, nested in 5, both still reach it,
        // since 6 is less than neither, and delivery 7 skips it. A vanished module's handler is
        // skipped at once.
        if (h.module_gone || h.removed_at < delivery || !h.module)
            continue;
        as_module(*h.module, [&] { h.handler(event, value, h.user); });
    }
    --key_depth_;
    // Only the outermost delivery erases, when no loop over positions is running any more.
    if (key_depth_ == 0 && handlers_removed_) {
        std::erase_if(key_handlers_, [](const KeyHandler& h) { return h.removed_at != UINT64_MAX; });
        handlers_removed_ = false;
    }
}

void PanelHost::crew_key_event(ID event, uint32_t value)
{
    Module* previous = current_;
    // Without a current module the event is logged as the crew's, whoever's code led to this call.
    current_ = nullptr;
    trigger_key_event(event, value);
    current_ = previous;
}

// ----- Elements -------------------------------------------------------------------------------

namespace {

[[gnu::always_inline]] inline void refresh(PanelHost& host, MODULE_VAR& source)
{
    if (source.id != 0)
        host.lookup(&source);
}

[[gnu::always_inline]] inline double axis(PanelHost& host, ELEMENT_HEADER* e, MODULE_VAR& source,
                                          ELEMENT_CALLBACK callback)
{
    refresh(host, source);
    // The source is refreshed first, since the callback may read it. With a callback its result is
    // the value and the source only an input to it.
    return callback ? callback(e) : source.var_value.n;
}

}  // namespace

ElementState& Module::state_of(const ELEMENT_HEADER* e)
{
    // Creates the state at first use. `walk_order`, the plans and the icon lists keep pointers to
    // states, so `element_states` must not move its elements when it grows.
    auto [found, fresh] = element_index.emplace(e, nullptr);
    if (fresh)
        found->second = &element_states.emplace_back();
    return *found->second;
}

const std::vector<DrawnIcon>* Module::planned_icons(const ELEMENT_HEADER* root) const
{
    if (tree_cut)
        return nullptr;
    // Only a gauge's root has a list of icons; for an element further down the answer is null and
    // `walk_plot` goes on to the next way.
    for (size_t g = 0; g < gauge_roots.size(); ++g)
        if (walk_order[gauge_roots[g]].element == root)
            return &gauge_icons[g];
    return nullptr;
}

bool Module::planned_walk(const ELEMENT_HEADER* root, const WalkStep*& first, const WalkStep*& last) const
{
    if (tree_cut)
        return false;
    auto found = walk_start.find(root);
    if (found == walk_start.end())
        return false;
    // Any tied element can be the start, because its subtree is one unbroken piece of
    // `walk_order`.
    const size_t at = found->second;
    first = walk_order.data() + at;
    last = walk_order.data() + walk_order[at].subtree_end;
    return true;
}

[[gnu::always_inline]] inline void PanelHost::update_element(ElementState& s, ELEMENT_HEADER* e)
{
    if (e->element_type == ELEMENT_TYPE_STRING) {
        auto* n = reinterpret_cast<ELEMENT_STRING*>(e);
        for (auto& source : n->source_var)
            refresh(*this, source);
        // The host owns the text buffer: the declared length plus one.
        const size_t length = static_cast<size_t>(std::clamp(n->max_string_length, 0, 4096));
        if (s.text.size() == length + 1)
            std::memset(s.text.data(), 0, length + 1);
        else
            s.text.assign(length + 1, '\0');
        // Set at each update, before the callback, which writes its text through this pointer.
        // With a declared length of 8 the buffer has 9 bytes, all zero when the callback starts,
        // so a shorter text than last time leaves no old tail.
        n->string = s.text.data();
        s.value[0] = n->update_cb ? n->update_cb(e) : 0.0;
        s.has[0] = true;
        // Put back after the callback, in case it filled the buffer to its last byte; readers can
        // count on the end mark.
        s.text[length] = '\0';
        return;
    }
    for_each_axis(e, [&](MODULE_VAR& source, const void* callback, uint8_t slot, PlannedAxis::Kind) {
        s.value[slot] = axis(*this, e, source, callback_of(callback));
        s.has[slot] = true;
    });
}

// The element-list services reach the tree of the gauge whose code is running.
void PanelHost::walk_update(ELEMENT_HEADER* root)
{
    // Without a running module there is no telling whose states belong to the tree, so nothing is
    // walked.
    if (!current_)
        return;
    Module& m = *current_;
    // Hidden elements too, so an element can unhide itself.
    for (GaugePlan& plan : m.gauge_plans)
        if (plan.root == root)
            return walk_planned(plan);
    const WalkStep* first;
    const WalkStep* last;
    // Reached for a root that has no plan, such as an element below a gauge's root. Only when the
    // module's trees were cut, or the root isn't in the order, does the recursive walk do the
    // work.
    if (m.planned_walk(root, first, last)) {
        for (const WalkStep* step = first; step != last; ++step)
            update_element(*step->state, step->element);
        return;
    }
    auto update = [&](ELEMENT_HEADER* e, ELEMENT_HEADER*) { update_element(m.state_of(e), e); };
    for_each_element(root, nullptr, 0, update);
}

// An icon is reported once per action however often it is drawn (faults_this_action_).
namespace {

bool icon_drawable(const ElementState& s, const ELEMENT_ICON* icon)
{
    // A hidden icon isn't drawn, so its value can't be wrong for drawing, whatever it is.
    if (icon->header.image_flags & IMAGE_HIDDEN)
        return true;
    // Fractions pass: with 4 images 3.9 is inside, while 4.0 and -0.1 are outside.
    return within_images(s.value[0], icon->num_icons);
}

bool drawable(const ElementState& s, const ELEMENT_HEADER* e)
{
    return e->element_type != ELEMENT_TYPE_ICON || icon_drawable(s, reinterpret_cast<const ELEMENT_ICON*>(e));
}

}  // namespace

void PanelHost::plot_element(Module& m, const ElementState& s, ELEMENT_HEADER* e)
{
    if (drawable(s, e))
        return;
    auto* icon = reinterpret_cast<ELEMENT_ICON*>(e);
    const double v = s.value[0];
    // The real host would draw garbage here, or fail.
    auto label = m.element_labels.count(e) ? m.element_labels[e] : std::string("(unlabelled icon)");
    // The insert fails for an icon already reported since `begin_action`, so a fault that lasts
    // for hundreds of cycles gives one entry.
    if (!faults_this_action_.insert({m.name, label}).second)
        return;
    std::ostringstream why;
    why << "element \"" << label << "\" of " << m.name << ": image index " << v << " outside its "
        << icon->num_icons << " images";
    faults_.push_back(HostFault{m.name, why.str()});
}

void PanelHost::walk_plot(ELEMENT_HEADER* root)
{
    if (!current_)
        return;
    Module& m = *current_;
    // Only icons are checked when drawn.
    if (const auto* icons = m.planned_icons(root)) {
        for (const DrawnIcon& icon : *icons)
            if (!icon_drawable(*icon.state, icon.icon))
                plot_element(m, *icon.state, &icon.icon->header);
        return;
    }
    const WalkStep* first;
    const WalkStep* last;
    if (m.planned_walk(root, first, last)) {
        for (const WalkStep* step = first; step != last; ++step)
            if (!drawable(*step->state, step->element))
                plot_element(m, *step->state, step->element);
        return;
    }
    auto plot = [&](ELEMENT_HEADER* e, ELEMENT_HEADER*) { plot_element(m, m.state_of(e), e); };
    for_each_element(root, nullptr, 0, plot);
}

void PanelHost::walk_planned(GaugePlan& plan)
{
    using Way = PlannedAxis::Way;
    // The list belongs to one walk. It holds pointers into `plan.axes`, which stays unchanged
    // after planning.
    plan.out_of_range.clear();
    for (const PlannedAxis& a : plan.axes) {
        double v;
        if (a.way == Way::called_icon) {
            v = a.callback(a.element);
            *a.value = v;
        } else if (a.way == Way::called) {
            *a.value = a.callback(a.element);
            continue;
        } else if (a.way == Way::held) {
            *a.value = a.source->var_value.n;
            continue;
        } else if (a.kind == PlannedAxis::Kind::string) {
            // The string path refreshes all sources and handles the buffer, so the result isn't
            // written through `a.value` here.
            update_element(*a.state, a.element);
            continue;
        } else {
            v = axis(*this, a.element, *a.source, a.callback);
            *a.value = v;
            if (a.kind != PlannedAxis::Kind::icon)
                continue;
        }
        if (!within_images(v, a.images))
            plan.out_of_range.push_back(&a);
    }
    // The slots of a plan don't change, so marking them as filled once, after the first full walk,
    // is enough.
    if (!plan.walked) {
        for (const PlannedAxis& axis : plan.axes)
            axis.state->has[axis.slot] = true;
        plan.walked = true;
    }
}

void PanelHost::plot_planned(Module& m, GaugePlan& plan)
{
    for (const PlannedAxis* a : plan.out_of_range)
        if (!drawable(*a->state, a->element))
            plot_element(m, *a->state, a->element);
}

const ElementState* PanelHost::element(const std::string& module_name, const std::string& label,
                                       const ELEMENT_HEADER** header)
{
    Module* m = module(module_name);
    if (!m)
        return nullptr;
    auto found = m->elements.find(label);
    if (found == m->elements.end())
        return nullptr;
    if (header)
        *header = found->second;
    // An element that hasn't been updated yet still has a state, with its `has` flags telling that
    // no value was computed.
    return &m->state_of(found->second);
}

// ----- Mouse ----------------------------------------------------------------------------------

bool PanelHost::click(const std::string& module_name, const std::string& label, FLAGS32 event,
                      bool repeat, std::string& error)
{
    Module* m = module(module_name);
    if (!m) {
        error = "no module '" + module_name + "' is loaded";
        return false;
    }
    auto found = m->areas.find(label);
    if (found == m->areas.end()) {
        error = "no mouse area labelled \"" + label + "\" in " + module_name;
        return false;
    }
    const MOUSERECT* area = found->second;
    // A repeat is accepted by the area's repeat flag but passed on as a left click, so the
    // function sees the same event as at the first press.
    const FLAGS32 needed = repeat ? static_cast<FLAGS32>(MOUSE_REPEAT) : event;
    if (!(area->mouse_flags & needed) || !area->mouse_function) {
        error = "mouse area \"" + label + "\" of " + module_name + " does not accept " +
                hex(needed) + " (its flags are " + hex(area->mouse_flags) + ")";
        return false;
    }
    // The point is the area's centre, relative to the area.
    PIXPOINT point{area->w / 2, area->h / 2};
    const FLAGS32 passed = repeat ? static_cast<FLAGS32>(MOUSE_LEFT_CLICK) : event;
    as_module(*m, [&] { area->mouse_function(&point, passed); });
    return true;
}

// ----- Logs -----------------------------------------------------------------------------------

void PanelHost::begin_action()
{
    // Clears what is kept for each action. Messages and faults are not touched: they stay until
    // `take_messages` and `take_faults` fetch them.
    action_keys_.clear();
    action_sounds_.clear();
    action_calculations_.clear();
    faults_this_action_.clear();
}

// Unread messages are kept in full for a report that prints whole logs; otherwise a long
// action keeps the first ones and counts the rest, which the last message then gives.
void PanelHost::log_message(std::string text)
{
    if (keep_whole_logs_ || messages_.size() < KeyEventLog::ordered_bound) {
        messages_.push_back(std::move(text));
        return;
    }
    ++messages_dropped_;
}

std::vector<std::string> PanelHost::take_messages()
{
    // The exchange also resets the count, so the next batch starts from 0.
    if (messages_dropped_)
        messages_.push_back("... " + std::to_string(std::exchange(messages_dropped_, 0)) + " more messages");
    return std::exchange(messages_, {});
}

std::vector<HostFault> PanelHost::take_faults() { return std::exchange(faults_, {}); }

void PanelHost::module_log(const char* text)
{
    messages_.push_back((current_ ? current_->name : std::string("module")) + ": " + text);
}

Module* PanelHost::module(const std::string& name)
{
    for (auto& m : modules_)
        if (m->name == name)
            return m.get();
    return nullptr;
}

// ----- Stand-ins ------------------------------------------------------------------------------

bool PanelHost::set_sound_present(bool present)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path installed = fs::path(system_dir_) / sound_standin_file_name();
    if (!present) {
        // Marked absent before the file is removed, so the flag is false even if the removal
        // fails; the result tells about the file.
        sound_present_ = false;
        return remove_library_file(installed.string());
    }
    const fs::path built = fs::path(module_dir_) / sound_standin_file_name();
    if (!fs::is_regular_file(built, ec))
        return false;
    // One already installed is left as it is: copying over it would rewrite the file under the
    // library the modules hold loaded, and their next call would jump into rewritten pages.
    if (!fs::is_regular_file(installed, ec))
        fs::copy_file(built, installed, fs::copy_options::overwrite_existing, ec);
    sound_present_ = !ec;
    return sound_present_;
}

std::string_view PanelHost::sender_name(const std::string& name)
{
    // The text lives in the host's own set and not in the module, so the returned view still holds
    // after the module is unloaded. One name gives the same address each time, which the log
    // hashes build on.
    return *sender_names_.insert(name).first;
}

void PanelHost::sound_call(SoundCall call, const char* path, const char* id, int loop)
{
    const std::string_view module = current_ ? current_->log_name : std::string_view();
    const std::string_view id_text = id ? id : "";
    // Each module has its own ids, so two modules can loop the same id without affecting each
    // other. Calls made outside any module share one set.
    SoundingIds& sounding = current_ ? current_->sounding : unowned_sounding_;
    bool restarted = true;
    switch (call) {
    case SoundCall::play:
        if (loop) {
            // A looped id already sounding keeps sounding without a restart.
            auto found = sounding.find(id_text);
            // Only looped sounds are remembered. Play, play, stop, play of one looped id gives
            // restarted as true, false, true, true; in the stop's case it means that there was
            // something to stop.
            restarted = found == sounding.end() || !found->second;
            if (found == sounding.end())
                sounding.emplace(std::string(id_text), true);
            else
                found->second = true;
        }
        break;
    case SoundCall::stop:
        if (auto found = sounding.find(id_text); found != sounding.end()) {
            sounding.erase(found);
        } else {
            restarted = false;
        }
        break;
    case SoundCall::terminate:
        // The library's, not the caller's: every sound of every module stops.
        for (auto& m : modules_)
            m->sounding.clear();
        unowned_sounding_.clear();
        break;
    }
    // A long action logs each different call once past the bound: no copy for one already kept.
    const SoundKey key{call, loop, module, path ? path : "", id_text};
    // The module's name, path and id are mostly the same texts at the same addresses each time.
    const size_t hash = static_cast<size_t>(call) * 31 + static_cast<size_t>(loop) * 7 +
                        (reinterpret_cast<uintptr_t>(module.data()) >> 4) * 2654435761u +
                        (reinterpret_cast<uintptr_t>(key.path.data()) >> 3) * 40503u +
                        (reinterpret_cast<uintptr_t>(id_text.data()) >> 3);
    // The key only views the caller's texts. Strings are copied below, when the call is new to the
    // log or the log still takes every call.
    if (action_sounds_.count_if_kept(key, hash, sound_key))
        return;
    action_sounds_.add(SoundRecord{call, module, std::string(key.path), std::string(id_text), loop, restarted});
}

void PanelHost::add_standin(const std::string& name,
                            std::function<bool(const std::string&)> control)
{
    standins_[name] = std::move(control);
}

bool PanelHost::control_standin(const std::string& name, const std::string& state,
                                std::string& error)
{
    if (state != "absent" && state != "present" && state != "fail") {
        error = "stand-in state must be absent, present or fail, not '" + state + "'";
        return false;
    }
    if (name == "sound") {
        if (state == "fail") {
            error = "the sound stand-in has no failing state";
            return false;
        }
        if (!set_sound_present(state == "present")) {
            error = "the GaugeSound stand-in is not built in " + module_dir_;
            return false;
        }
        return true;
    }
    if (name == "simdata") {
        // The state is set even if no control is registered under this name, which is why simdata
        // is handled ahead of the general search.
        simdata_.state = state == "absent"    ? SimDataStandin::State::absent
                         : state == "present" ? SimDataStandin::State::present
                                              : SimDataStandin::State::failing;
        // The stand-in's window (standins/simdata_standin.cpp) follows the state.
        if (auto found = standins_.find(name); found != standins_.end())
            found->second(state);
        return true;
    }
    auto found = standins_.find(name);
    if (found == standins_.end()) {
        error = "no stand-in '" + name + "' (known: sound, simdata";
        for (auto& [n, c] : standins_)
            error += ", " + n;
        error += ")";
        return false;
    }
    if (!found->second(state)) {
        error = "stand-in '" + name + "' has no state '" + state + "'";
        return false;
    }
    return true;
}

std::vector<std::string> PanelHost::standin_names() const
{
    // These two are built in and need no registration; the set sorts the names and lists simdata
    // once even when it is registered as well.
    std::set<std::string> names = {"sound", "simdata"};
    for (auto& [name, control] : standins_)
        names.insert(name);
    return {names.begin(), names.end()};
}

// ----- Windows --------------------------------------------------------------------------------

void PanelHost::add_window(const std::string& class_name, WindowProc proc)
{
    // A second window of a class replaces the first, whose native window must be gone before its
    // procedure is.
    remove_window(class_name);
    auto& slot = windows_[class_name];
    // Held through a pointer so that its address stays put: the native window keeps it, and
    // `find_window` gives it out as the handle.
    slot = std::make_unique<WindowProc>(std::move(proc));
    native_windows_[class_name] = create_native_window(class_name, slot.get());
}

void PanelHost::remove_window(const std::string& class_name)
{
    auto native = native_windows_.find(class_name);
    if (native != native_windows_.end()) {
        // The native window goes first, because it holds a pointer to the procedure that is erased
        // below.
        destroy_native_window(native->second);
        native_windows_.erase(native);
    }
    windows_.erase(class_name);
}

void* PanelHost::find_window(const char* class_name) const
{
    if (!class_name)
        return nullptr;
    auto found = windows_.find(class_name);
    return found == windows_.end() ? nullptr : found->second.get();
}

intptr_t PanelHost::send_message(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    // The handle is compared with the live windows and called only on a match. One that belongs to
    // no window gives 0 and is never dereferenced.
    for (auto& [name, proc] : windows_)
        if (proc.get() == window)
            return (*proc)(message, wparam, lparam);
    return 0;
}

}  // namespace panelhost

// Reached by the stand-ins and the modules' POSIX layer inside the host's process.
HOST_EXPORT void panelhost_sound_call(int call,
                                                                            const char* path,
                                                                            const char* id,
                                                                            int loop)
{
    // These exports have plain C types, so the call arrives as a number and is turned back into
    // the host's enumeration here. Without an active host the call is dropped.
    if (auto* host = panelhost::PanelHost::active())
        host->sound_call(static_cast<panelhost::SoundCall>(call), path, id, loop);
}

HOST_EXPORT void panelhost_log(const char* text)
{
    if (auto* host = panelhost::PanelHost::active(); host && text)
        host->module_log(text);
}

HOST_EXPORT void* panelhost_find_window(const char* class_name,
                                                                             const char*)
{
    auto* host = panelhost::PanelHost::active();
    // The window title, the second argument, plays no part: windows are found by class name alone.
    return host ? host->find_window(class_name) : nullptr;
}

HOST_EXPORT intptr_t panelhost_send_message(
    void* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    auto* host = panelhost::PanelHost::active();
    return host ? host->send_message(window, message, wparam, lparam) : 0;
}
