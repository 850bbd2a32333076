// The soak's own promises: what it clicks, that a seed gives the same run, and what the host
// tells it about stand-ins and tokens.
#include <tuple>

#include "host/host_ids.h"
#include "host_fixture.h"
#include "panelhost/soak.h"

namespace panelhost::testing {
namespace {

using Clicked = std::set<std::tuple<std::string, std::string, std::string>>;

TEST_F(HostTest, SoakClicksEveryLabelledAreaWithExactlyTheEventsItsFlagsAccept)
{
    load({"probe_gauge"});
    SoakRandom random(3);
    Soak soak(*host_, random);
    std::string failure;
    // The first cycles sweep every (area, event) pair once; no refused event is ever given.
    ASSERT_TRUE(soak.run(9, failure)) << failure;
    const Clicked expected = {
        {"probe_gauge", "CHIME button", "left"},  {"probe_gauge", "COUNT knob", "left"},
        {"probe_gauge", "COUNT knob", "repeat"},  {"probe_gauge", "COUNT knob", "right"},
        {"probe_gauge", "COUNT knob", "wheeldown"}, {"probe_gauge", "COUNT knob", "wheelup"},
        {"probe_gauge", "FLAG switch lower", "left"}, {"probe_gauge", "FLAG switch upper", "left"},
        {"probe_gauge", "GUARD", "move"},
    };
    EXPECT_EQ(soak.clicked(), expected);
    EXPECT_EQ(var("probe_guard"), 1);  // the move reached the module
    EXPECT_TRUE(soak.unlabelled_areas().empty());
}

// What a run leaves in the probe and the host, to compare two runs by.
std::vector<double> outcome_of(uint64_t seed)
{
    const std::string root = make_temp_dir("panelhost-soak-test");
    const std::string start = current_dir();
    std::filesystem::create_directories(root + "/work");
    change_dir(root + "/work");
    std::vector<double> out;
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        std::string failure;
        SoakRandom random(seed);
        Soak soak(host, random);
        bool setup_error = false;
        EXPECT_TRUE(soak.load({"probe_gauge", "probe_twin"}, failure, setup_error)) << failure;
        EXPECT_TRUE(soak.run(400, failure)) << failure;
        for (const char* name : {"probe_count", "probe_flag", "probe_keys_seen", "probe_last_key",
                                 "probe_connected", "probe_updates", "probe_target"})
            out.push_back(*host.named_variable(name));
        for (ID token : host.tokens_read())
            out.push_back(host.token(token).n);
        out.push_back(static_cast<double>(soak.inputs()));
    }
    change_dir(start);
    remove_tree(root);
    return out;
}

TEST(Soak, TheSameSeedGivesTheSameRunInAFreshHost)
{
    const auto first = outcome_of(42);
    const auto again = outcome_of(42);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)  // NaN tokens compare by their text
        EXPECT_EQ(std::to_string(first[i]), std::to_string(again[i])) << "value " << i;
}

// The keyboard stand-in installs itself into every host, as the INS and simulator-data ones do.
TEST_F(HostTest, StandinNamesAreTheBuiltInOnesAndEveryAddedOneOnce)
{
    host_->add_standin("ins", [](const std::string&) { return true; });
    host_->add_standin("simdata", [](const std::string&) { return true; });
    EXPECT_EQ(host_->standin_names(), (std::vector<std::string>{"ins", "keyboard", "simdata", "sound", "tcas"}));
}

TEST_F(HostTest, TokensReadAreThoseTheModulesLookedUp)
{
    load({"probe_gauge"});
    EXPECT_TRUE(host_->tokens_read().empty());
    host_->update(1);
    // The probe refreshes these at pre-update; its tick needle's source is the tick too.
    EXPECT_EQ(host_->tokens_read(), (std::set<ID>{TOKEN_TICK, TOKEN_PANEL_LIGHTS, TOKEN_ADF1_FREQUENCY,
                                                  TOKEN_POWER_AVAILABLE}));
}

}  // namespace
}  // namespace panelhost::testing
