// The substitute host's own decisions, where a scenario can't see them directly.
#include <cmath>
#include <cstring>

#include "host/host_ids.h"
#include "host_fixture.h"

namespace panelhost::testing {
namespace {

using Trace = std::vector<std::pair<std::string, int32_t>>;

// Reduces the host's service trace to (module, service id) pairs in the order sent, so a test can
// compare a whole sequence with one literal.
Trace trace_of(const PanelHost& host)
{
    Trace out;
    for (auto& r : host.service_trace())
        out.emplace_back(r.module, r.id);
    return out;
}

// Two gauges go through one load, and the interleaving is what matters: 2, 2, 3, 3, 4, 4 means one
// pass over the gauges for each service. Finishing one gauge before starting the next would read
// 2, 3, 4, 2, 3, 4.
TEST_F(HostTest, LoadSendsEachServiceToEveryGaugeBeforeTheNext)
{
    // Tracing has to be on before the load, because the services being checked are sent during it.
    host_->trace_services(true);
    load({"probe_gauge", "probe_twin"});
    EXPECT_EQ(trace_of(*host_), (Trace{{"probe_gauge", 2}, {"probe_twin", 2}, {"probe_gauge", 3},
                                       {"probe_twin", 3}, {"probe_gauge", 4}, {"probe_twin", 4}}));
}

TEST_F(HostTest, UpdateIsPreUpdateThenPreDrawToEveryGaugeAfterTheTick)
{
    load({"probe_gauge", "probe_twin"});
    host_->trace_services(true);
    host_->update(1);
    EXPECT_EQ(trace_of(*host_), (Trace{{"probe_gauge", 6}, {"probe_twin", 6}, {"probe_gauge", 10},
                                       {"probe_twin", 10}}));
    // The tick counts cycles: the load adds none, update(1) makes it 1, and update(2) adds two
    // more for 3.
    EXPECT_EQ(host_->token(TOKEN_TICK).n, 1.0);
    host_->update(2);
    EXPECT_EQ(host_->token(TOKEN_TICK).n, 3.0);
}

TEST_F(HostTest, UnloadSendsPreKillOnlyWhenTheGaugeHasNotHadIt)
{
    load({"probe_gauge"});
    host_->trace_services(true);
    // The gauge gets its pre-kill here, ahead of the unload, so the single 12 in the trace shows
    // that unload did not send a second one.
    host_->service(PANEL_SERVICE_PRE_KILL);
    ASSERT_TRUE(host_->unload("probe_gauge"));
    EXPECT_EQ(trace_of(*host_), (Trace{{"probe_gauge", 12}}));
    EXPECT_FALSE(host_->has_named_variable("probe_count"));

    // In the second round nobody sends pre-kill by hand, so unload must send it itself.
    load({"probe_gauge"});
    host_->trace_services(true);
    ASSERT_TRUE(host_->unload("probe_gauge"));
    // Only the last entry is compared: pre-kill has to be the final service, whatever the trace
    // holds before it.
    EXPECT_EQ(trace_of(*host_).back(), (std::pair<std::string, int32_t>{"probe_gauge", 12}));
    EXPECT_FALSE(host_->has_named_variable("probe_shared_alias"));
}

// probe_echo reads -1 while the gauge has no binding to probe_input, and 8 once it is bound to an
// input of 4.
TEST_F(HostTest, BindingIsLiteralUntilTheModuleBindsAgain)
{
    load({"probe_gauge"});
    host_->update(1);
    EXPECT_EQ(var("probe_echo"), -1);
    // The name appears after the binding was made: nothing was kept pending.
    host_->own("probe_input", 4);
    // An update alone must not look the name up again, so the echo stays at -1 although
    // probe_input now exists.
    host_->update(1);
    EXPECT_EQ(var("probe_echo"), -1);
    // Pre-initialize makes the gauge bind once more, and this time the name is there to be found.
    host_->service(PANEL_SERVICE_PRE_INITIALIZE);
    host_->update(1);
    EXPECT_EQ(var("probe_echo"), 8);
}

TEST_F(HostTest, UnregistrationRemovesOnlyTheCallersOwnRegistration)
{
    load({"probe_gauge", "probe_twin"});
    // The address is kept rather than the value, since another variable under the same name could
    // hold an equal count.
    int32_t* first = host_->named_variable("probe_count");
    host_->service(PANEL_SERVICE_PRE_KILL, "probe_twin");
    EXPECT_EQ(host_->named_variable("probe_count"), first);
    host_->service(PANEL_SERVICE_PRE_KILL, "probe_gauge");
    EXPECT_FALSE(host_->has_named_variable("probe_count"));
}

TEST_F(HostTest, SoundIdsAreKeptPerModule)
{
    load({"probe_gauge", "probe_twin"});
    std::string error;
    ASSERT_TRUE(host_->click("probe_gauge", "FLAG switch upper", MOUSE_LEFT_CLICK, false, error));
    ASSERT_TRUE(host_->click("probe_twin", "FLAG switch upper", MOUSE_LEFT_CLICK, false, error));
    // This update starts both hums, before the action whose sounds are examined.
    host_->update(1);
    ASSERT_TRUE(host_->click("probe_gauge", "FLAG switch lower", MOUSE_LEFT_CLICK, false, error));
    // The action begins after the click but before the update, since the gauge makes its sound
    // calls in the update.
    host_->begin_action();
    host_->update(1);
    // probe_gauge's stop of "hum" stops its own; the twin's "hum" keeps sounding.
    bool stopped = false, twin_restarted = true;
    // Both flags start at the failing answer, so a stop or a play missing from the log fails the
    // test just as a wrong one does.
    for (const SoundRecord& s : host_->action_sounds()) {
        if (s.call == SoundCall::stop && s.module == "probe_gauge")
            stopped = s.restarted;
        if (s.call == SoundCall::play && s.module == "probe_twin")
            twin_restarted = s.restarted;
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(twin_restarted);
}

TEST_F(HostTest, AModuleFileWithoutItsRecordsIsRefused)
{
    std::string error;
    EXPECT_FALSE(host_->load({"no_linkage"}, error));
    EXPECT_NE(error.find("exports no Linkage"), std::string::npos) << error;
    // A name that carries a path is turned down with a different message from that of a file
    // lacking its records.
    EXPECT_FALSE(host_->load({"../modules/probe_gauge"}, error));
    EXPECT_NE(error.find("no deliverable"), std::string::npos) << error;
    // A refused load leaves no module behind in the host.
    EXPECT_TRUE(host_->modules().empty());
}

TEST_F(HostTest, TokensAreZeroUntilSetAndBcdTokensKeepTheUpperHalfClear)
{
    EXPECT_EQ(host_->token(TOKEN_POWER_AVAILABLE).n, 0.0);
    host_->set_token(TOKEN_POWER_AVAILABLE, 1.0);
    EXPECT_EQ(host_->token(TOKEN_POWER_AVAILABLE).n, 1.0);
    host_->set_token(TOKEN_ALTITUDE, NAN);
    // NaN is unequal to itself, so isnan has to stand in for a comparison here.
    EXPECT_TRUE(std::isnan(host_->token(TOKEN_ALTITUDE).n));
    host_->set_token_bcd(TOKEN_ADF1_FREQUENCY, 0x2345);
    VAR_VALUE v = host_->token(TOKEN_ADF1_FREQUENCY);
    uint32_t halves[2];
    // Copying the bytes exposes both 32-bit halves of the value: the BCD integer in the first, and
    // the second, which must stay zero.
    std::memcpy(halves, &v, sizeof halves);
    EXPECT_EQ(halves[0], 0x2345u);
    EXPECT_EQ(halves[1], 0u);
}

// The radios' knob events step one BCD field of the standby frequency, wrapping inside the
// field's range and leaving the other digits and bits 16-31 as they were; the upper half stays 0.
TEST_F(HostTest, BcdStepMovesOneFieldAndWraps)
{
    struct Case {
        ID event;
        uint32_t before;
        uint32_t after;
    };
    // The megahertz field runs from 18 to 36, which is 19 values, so in the last row 50 steps to
    // 51 and wraps to 51 - 19 = 32. The fraction moves by 5: 02 becomes 07, and 95 would reach 100
    // and so returns to 00.
    const Case cases[] = {
        {EVENT_COM1_STANDBY_MHZ_UP, 0x1835, 0x1935},
        {EVENT_COM1_STANDBY_MHZ_UP, 0x3695, 0x1895},       // 136 up wraps to 118
        {EVENT_COM1_STANDBY_MHZ_DOWN, 0x1800, 0x3600},     // and 118 down to 136
        {EVENT_COM1_STANDBY_FRACTION_UP, 0x1895, 0x1800},  // no carry into the megahertz
        {EVENT_COM1_STANDBY_FRACTION_DOWN, 0x1800, 0x1895},
        {EVENT_COM1_STANDBY_FRACTION_UP, 0x11802, 0x11807},  // bits above the field stay
        {EVENT_COM1_STANDBY_MHZ_UP, 0x4A00, 0x3200},       // a non-BCD field (4, 10: 50) wraps into range
    };
    for (const Case& c : cases) {
        host_->set_token_bcd(TOKEN_COM1_STANDBY_FREQUENCY, c.before);
        host_->trigger_key_event(c.event, 0);
        VAR_VALUE v = host_->token(TOKEN_COM1_STANDBY_FREQUENCY);
        uint32_t halves[2];
        std::memcpy(halves, &v, sizeof halves);
        EXPECT_EQ(halves[0], c.after) << std::hex << c.before << " event " << std::dec << c.event;
        EXPECT_EQ(halves[1], 0u);
    }
}

// The second ADF is tuned in its calculator entry, stopped at the band's ends; a receiver the
// calculator has no entry for gets none.
TEST_F(HostTest, CalcStepTunesTheCalculatorEntry)
{
    const char* adf2 = "(A:ADF ACTIVE FREQUENCY:2,KHZ)";
    double result = -1.0;
    // No entry has been set yet, so the event must not create one, and the lookup after it still
    // misses.
    host_->trigger_key_event(EVENT_ADF2_HUNDREDS_UP, 0);
    EXPECT_EQ(host_->calculator(adf2, &result), 0);
    host_->take_messages();
    host_->set_calculator(adf2, 1750.0);
    host_->trigger_key_event(EVENT_ADF2_TENTHS_UP, 0);
    ASSERT_EQ(host_->calculator(adf2, &result), 1);
    EXPECT_DOUBLE_EQ(result, 1750.1);
    // 1750.1 + 100 would pass the top of the band, so the entry stops at 1799.9 instead of
    // wrapping as the COM fields do. At the other end, 150 - 100 = 50 stops at 100.
    host_->trigger_key_event(EVENT_ADF2_HUNDREDS_UP, 0);
    host_->calculator(adf2, &result);
    EXPECT_DOUBLE_EQ(result, 1799.9);
    host_->set_calculator(adf2, 150.0);
    host_->trigger_key_event(EVENT_ADF2_HUNDREDS_DOWN, 0);
    host_->calculator(adf2, &result);
    EXPECT_DOUBLE_EQ(result, 100.0);
}

TEST_F(HostTest, SwapExchangesActiveAndStandby)
{
    // The two values differ, so copying one way without the other would fail.
    host_->set_token_bcd(TOKEN_COM2_ACTIVE_FREQUENCY, 0x1835);
    host_->set_token_bcd(TOKEN_COM2_STANDBY_FREQUENCY, 0x2200);
    host_->trigger_key_event(EVENT_COM2_SWAP, 0);
    EXPECT_EQ(host_->token(TOKEN_COM2_ACTIVE_FREQUENCY).d, 0x2200u);
    EXPECT_EQ(host_->token(TOKEN_COM2_STANDBY_FREQUENCY).d, 0x1835u);
}

// The collision-avoidance display's names are there before any load, each 0; absent removes
// them, present brings them back at 0; it has no failing state. Someone else's unregistration
// of them keeps them and is logged.
TEST_F(HostTest, TcasStandinKeepsItsThreeNames)
{
    const char* names[] = {"RVQ_TCAS!IVSI.mode_index", "RVQ_TCAS!IVSI.range_index",
                           "RVQ_TCAS!IVSI.above_below"};
    for (const char* name : names) {
        ASSERT_NE(host_->named_variable(name), nullptr) << name;
        EXPECT_EQ(*host_->named_variable(name), 0);
    }
    *host_->named_variable(names[0]) = 3;
    host_->unregister_var(names[0]);
    EXPECT_EQ(*host_->named_variable(names[0]), 3);
    auto messages = host_->take_messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("does not own"), std::string::npos) << messages[0];

    std::string error;
    EXPECT_FALSE(host_->control_standin("tcas", "fail", error));
    EXPECT_NE(error.find("tcas"), std::string::npos) << error;
    ASSERT_TRUE(host_->control_standin("tcas", "absent", error)) << error;
    for (const char* name : names)
        EXPECT_FALSE(host_->has_named_variable(name)) << name;
    // The names return at 0, so the 3 written earlier does not survive the absence.
    ASSERT_TRUE(host_->control_standin("tcas", "present", error)) << error;
    for (const char* name : names) {
        ASSERT_NE(host_->named_variable(name), nullptr) << name;
        EXPECT_EQ(*host_->named_variable(name), 0);
    }
}

TEST_F(HostTest, CalculatorMissLeavesTheResultAndIsLogged)
{
    host_->set_calculator("(A:ADF Radial:2,degrees)", 123.0);
    // -7 is a marker no entry holds: a hit must overwrite it with 123, and a miss must leave it
    // alone.
    double result = -7.0;
    EXPECT_EQ(host_->calculator("(A:ADF Radial:2,degrees)", &result), 1);
    EXPECT_EQ(result, 123.0);
    result = -7.0;
    EXPECT_EQ(host_->calculator("(A:NOTHING)", &result), 0);
    EXPECT_EQ(result, -7.0);
    auto messages = host_->take_messages();
    // One message for two lookups: the hit logs nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("(A:NOTHING)"), std::string::npos);
}

}  // namespace
}  // namespace panelhost::testing
