// The systems core's services seen from the host: what it registers, binds and reads, and how
// many key events an update sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host_ids.h"
#include "panelhost/host.h"
#include "panelhost/platform.h"
#include "panelhost/tests/host_fixture.h"

namespace {

namespace fs = std::filesystem;

// ----- A recording host: the service table writes down every call -----------------------------

struct Recording {
    // Names are copied into strings, so they outlive the module's own text. The addresses are kept
    // for comparison and are not read through.
    std::vector<std::pair<std::string, void*>> registered;
    std::vector<uint32_t> registered_types;
    std::vector<std::string> unregistered;
    std::vector<std::string> bound;
    std::vector<ID> looked_up;
};

// Global because the service table takes plain functions, which have no argument to carry a
// recorder; a test has to clear it before use.
Recording recording;

void PANEL_CALL rec_register(void* var, uint32_t type, const char* name)
{
    recording.registered.emplace_back(name, var);
    recording.registered_types.push_back(type);
}
void PANEL_CALL rec_unregister(const char* name) { recording.unregistered.emplace_back(name); }
void PANEL_CALL rec_bind(MODULE_VAR* var, const char* name)
{
    recording.bound.emplace_back(name);
    var->var_ptr = nullptr;  // nobody owns it: inert
}
void PANEL_CALL rec_lookup(MODULE_VAR* var)
{
    recording.looked_up.push_back(var->id);
    var->var_value.n = 0.0;
}
void PANEL_CALL rec_key(ID, uint32_t) {}
int32_t PANEL_CALL rec_calc(const char*, double*) { return 0; }
void PANEL_CALL rec_handler(KEY_EVENT_HANDLER, void*) {}
void PANEL_CALL rec_element(ELEMENT_HEADER*) {}
void PANEL_CALL rec_install(ELEMENT_HEADER*, void*) {}
void PANEL_CALL rec_generate(ELEMENT_HEADER*, uint32_t) {}

// The entries go by position, and the compiler checks just their signatures: two services of the
// same type could change places unnoticed. One function fills several slots where the signature
// allows, so both lookup slots write to the same list.
PANELS recording_table = {rec_register, rec_unregister, rec_bind,    rec_lookup,   rec_lookup,
                          rec_key,      rec_calc,       rec_handler, rec_handler,  rec_element,
                          rec_install,  rec_element,    rec_element, rec_generate, rec_element,
                          rec_element};

// The module opened from a private copy, so its static data is fresh.
class RecordedModule {
public:
    explicit RecordedModule(const std::string& dir)
    {
        // The loader may hand back a library that is already open under the same file, with its
        // variables as they were; a copy under another name is loaded as a library of its own.
        const std::string file = panelhost::module_file_name("systems_core");
        const fs::path copy = fs::path(dir) / ("recorded_" + file);
        fs::copy_file(fs::path(COCKPIT_MODULE_DIR) / file, copy, fs::copy_options::overwrite_existing);
        std::string error;
        library_ = panelhost::Library::open(copy.string(), error);
        // A constructor can't use the ASSERT macros, which return from a void function, so a
        // failed step leaves gauge_ null and the test asks ready() before the first service.
        if (!library_)
            return;
        auto* imports = static_cast<IMPORT_TABLE*>(library_->symbol(IMPORT_TABLE_SYMBOL));
        auto* linkage = static_cast<GAUGESLINKAGE*>(library_->symbol(LINKAGE_SYMBOL));
        if (!imports || !linkage)
            return;
        // The table has to be in place before the first service call, because the module reaches
        // the host through it.
        imports->panels = &recording_table;
        gauge_ = linkage->gauge_header_ptr[0];
    }
    bool ready() const { return gauge_ != nullptr; }
    void service(int32_t id) { gauge_->gauge_callback(gauge_, id, 0); }

private:
    std::unique_ptr<panelhost::Library> library_;
    // Points into the opened library, so it is valid only while library_ holds that library open.
    GAUGEHDR* gauge_ = nullptr;
};

TEST(SystemsCoreServices, RegistersBindsReadsAndUnregisters)
{
    recording = {};
    const std::string dir = panelhost::make_temp_dir("systems-core-test");
    ASSERT_FALSE(dir.empty());
    {
        // The inner scope closes the library before its folder is removed; some platforms refuse
        // to delete a library that is still loaded.
        RecordedModule module(dir);
        ASSERT_TRUE(module.ready());

        module.service(PANEL_SERVICE_PRE_INSTALL);
        const auto& regs = recording.registered;
        ASSERT_EQ(regs.size(), 177u);
        EXPECT_EQ(regs.front().first, "l1_exp");
        EXPECT_EQ(regs.back().first, "vspd_num_exp");
        for (uint32_t type : recording.registered_types)
            EXPECT_EQ(type, (uint32_t)TYPE_UINT32);

        // 177 names, 176 integers: only the AC essential bus flag has two names, side by side.
        std::set<std::string> names;
        // Groups the names by the address registered for them, in order of registration. With 177
        // names on 176 addresses, exactly one address has two names, and the comparison below also
        // fixes which of them comes first.
        std::map<void*, std::vector<std::string>> by_integer;
        for (auto& [name, var] : regs) {
            names.insert(name);
            by_integer[var].push_back(name);
        }
        EXPECT_EQ(names.size(), 177u);
        EXPECT_EQ(by_integer.size(), 176u);
        for (auto& [var, shared] : by_integer) {
            if (shared.size() > 1) {
                EXPECT_EQ(shared, (std::vector<std::string>{"acemerbus_exp", "acessbus_exp"}));
            }
        }

        module.service(PANEL_SERVICE_POST_INSTALL);
        module.service(PANEL_SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(recording.bound,
                  (std::vector<std::string>{"at_pos", "fuel_ext1_exp", "fuel_ext2_exp"}));

        // Every update refreshes the same 30 tokens in one fixed (rising) order.
        module.service(PANEL_SERVICE_PRE_UPDATE);
        // A copy, since the list is cleared below. It holds the lookups since the test began, so
        // the count of 30 also shows that the install and initialize services looked up nothing.
        const std::vector<ID> first_update = recording.looked_up;
        EXPECT_EQ(first_update.size(), 30u);
        // Sorted still allows equal neighbours; together with the 30 distinct IDs checked next,
        // the order is strictly rising.
        EXPECT_TRUE(std::is_sorted(first_update.begin(), first_update.end()));
        EXPECT_EQ(std::set<ID>(first_update.begin(), first_update.end()).size(), 30u);
        recording.looked_up.clear();
        // The list was cleared before this draw, so the equality below also fails if the draw
        // looks up a token.
        module.service(PANEL_SERVICE_PRE_DRAW);
        module.service(PANEL_SERVICE_PRE_UPDATE);
        EXPECT_EQ(recording.looked_up, first_update);

        // The kill unregisters every name it registered, both names of the shared one included.
        module.service(PANEL_SERVICE_PRE_KILL);
        std::vector<std::string> registered_names, unregistered = recording.unregistered;
        for (auto& r : regs)
            registered_names.push_back(r.first);
        // The order of unregistering is left open, so both lists are sorted. Unlike sets, sorted
        // lists still differ when a name is unregistered twice.
        std::sort(registered_names.begin(), registered_names.end());
        std::sort(unregistered.begin(), unregistered.end());
        EXPECT_EQ(unregistered, registered_names);
    }
    panelhost::remove_tree(dir);
}

// ----- Key events of an update, counted in the substitute host --------------------------------

class SystemsCoreHost : public panelhost::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        load({"systems_core"});
        host_->set_token(TOKEN_ON_GROUND, 1.0);
        host_->set_token(TOKEN_POWER_AVAILABLE, 1.0);
        host_->update(2);  // first draw done: cold start on batteries
    }
    // Writes straight into the module's integer, without a check of the pointer, so the name must
    // be a registered one. The stages see the value at the next update.
    void set(const char* name, int32_t value) { *host_->named_variable(name) = value; }
    int sent(ID event)
    {
        int count = 0;
        // The comparison adds 0 or 1; an event sent with a value other than 0 is not counted.
        for (auto& k : host_->action_key_events())
            count += k.event == event && k.value == 0;
        return count;
    }
    void one_update()
    {
        // Starts a new list of key events, so that sent() counts those of this one update.
        host_->begin_action();
        host_->update(1);
    }
    void all_batteries_off()
    {
        set("bat1_exp", 0);
        set("bat2_exp", 0);
        set("bat3_exp", 0);
    }
};

// Off events add up by cause, one for the switch being off and one for dead buses: 0 + 1 = 1 with
// the switch on, 1 + 1 = 2 with it off. An on event needs both the switch and power.
struct PanelLightsCase {
    const char* what;
    bool dc_powered;
    int32_t panel_lights_sw;
    int lights_on_events;   // EVENT_PANEL_LIGHTS_ON
    int lights_off_events;  // EVENT_PANEL_LIGHTS_OFF
};

TEST_F(SystemsCoreHost, PanelLightEventsEveryUpdate)
{
    const PanelLightsCase cases[] = {
        {"DC powered, switch on", true, 1, 1, 0},
        {"DC powered, switch off", true, 0, 0, 1},
        {"both DC buses dead, switch on", false, 1, 0, 1},
        {"both DC buses dead, switch off: off twice", false, 0, 0, 2},
    };
    for (const PanelLightsCase& c : cases) {
        SCOPED_TRACE(c.what);
        set("bat1_exp", c.dc_powered ? 1 : 0);
        set("bat2_exp", c.dc_powered ? 1 : 0);
        set("bat3_exp", c.dc_powered ? 1 : 0);
        set("panel_lights_sw", c.panel_lights_sw);
        // Three updates with unchanged switches show that the events are repeated each time and
        // not sent on a change alone.
        for (int update = 0; update < 3; ++update) {
            one_update();
            // Checked first, because the counts mean nothing unless the batteries gave the bus the
            // state that the case names.
            ASSERT_EQ(var("dcessbus_exp"), c.dc_powered ? 1 : 0);
            EXPECT_EQ(sent(EVENT_PANEL_LIGHTS_ON), c.lights_on_events);
            EXPECT_EQ(sent(EVENT_PANEL_LIGHTS_OFF), c.lights_off_events);
        }
    }
}

TEST_F(SystemsCoreHost, HostRadioPowerAskedEveryUpdateWhileOffWithDcPower)
{
    for (int update = 0; update < 3; ++update) {
        // Set again before each update, so that each one starts with the radio power off, whatever
        // the toggle of the update before did to the token.
        host_->set_token(TOKEN_RADIO_POWER, 0.0);
        one_update();
        EXPECT_EQ(sent(EVENT_RADIO_POWER_TOGGLE), 1);
        EXPECT_EQ(var("rad1_exp"), 0);
    }
    all_batteries_off();
    // This update lets the buses lose their power, and its events are not checked; the count is
    // taken from the next one, which starts without DC power and with the token at 0 again.
    one_update();
    host_->set_token(TOKEN_RADIO_POWER, 0.0);
    one_update();
    EXPECT_EQ(sent(EVENT_RADIO_POWER_TOGGLE), 0);
}

TEST_F(SystemsCoreHost, HostCheckWhileTokenReadsZero)
{
    host_->set_token(TOKEN_HOST_CHECK, 0.0);
    one_update();
    EXPECT_EQ(sent(EVENT_HOST_CHECK), 1);
    // With 2.0 instead of 1.0, the test also shows that the check does not wait for exactly 1.
    host_->set_token(TOKEN_HOST_CHECK, 2.0);
    one_update();
    EXPECT_EQ(sent(EVENT_HOST_CHECK), 0);
}

}  // namespace
