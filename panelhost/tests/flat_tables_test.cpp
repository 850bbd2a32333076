// The host's lookups indexed once (tokens in a flat table, element states laid out at load,
// procedure addresses kept while their library is held) keep the edge cases of the lookups they
// replaced, and a long action's logs stay bounded while the checks still find what was sent.
#include "host_fixture.h"

#include <cmath>

#include "host/host_ids.h"

namespace panelhost::testing {
namespace {

// Ids inside the flat table, at its edges and beyond it, up to the largest a module may name.
TEST_F(HostTest, EveryTokenIdKeepsItsValueAndIsNotedWhenRead)
{
    const ID ids[] = {0, TOKEN_TICK, 4095, 4096, 4097, 65535, 0x10000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
    for (ID id : ids) {
        SCOPED_TRACE(id);
        if (id != TOKEN_TICK) {
            EXPECT_EQ(host_->token(id).n, 0.0);
        }
        host_->set_token(id, 1000.0 + id % 977);
        MODULE_VAR var{};
        var.id = id;
        host_->lookup(&var);
        EXPECT_EQ(var.var_value.n, 1000.0 + id % 977);
        EXPECT_TRUE(host_->tokens_read().count(id));
    }
    // A far id looked up before anyone set it reads 0, and stays unset.
    MODULE_VAR unset{};
    unset.id = 0xABCDEF01;
    unset.var_value.n = -5.0;
    host_->lookup(&unset);
    EXPECT_EQ(unset.var_value.n, 0.0);
    EXPECT_EQ(host_->token(0xABCDEF01).n, 0.0);
    // BCD far tokens keep the upper half clear too.
    host_->set_token_bcd(0xFFFFFFF0, 0x1234);
    EXPECT_EQ(host_->token(0xFFFFFFF0).d, 0x1234u);
}

// A reloaded module is a fresh copy at new addresses: its elements get states of their own,
// drawn from its fresh data, not the states of the copy that went.
TEST_F(HostTest, AReloadedModulesElementsAreWalkedAfresh)
{
    load({"probe_gauge"});
    std::string error;
    ASSERT_TRUE(host_->click("probe_gauge", "FLAG switch upper", MOUSE_LEFT_CLICK, false, error)) << error;
    host_->update(1);
    ASSERT_NE(host_->element("probe_gauge", "FLAG light"), nullptr);
    EXPECT_EQ(host_->element("probe_gauge", "FLAG light")->value[0], 1.0);
    ASSERT_TRUE(host_->unload("probe_gauge"));
    load({"probe_gauge"});
    const ElementState* fresh = host_->element("probe_gauge", "FLAG light");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->has[0]);  // not drawn yet
    host_->update(2);
    fresh = host_->element("probe_gauge", "FLAG light");
    EXPECT_EQ(fresh->value[0], 0.0);  // the fresh copy's switch is off
    EXPECT_EQ(var("probe_walks"), 2);  // the meter's callback, once a cycle
    EXPECT_NEAR(host_->element("probe_gauge", "drum tenths")->value[1], 0.7, 1e-9);  // below the meter
}

// The gauge with routines walks its own tree through the services: the same states.
TEST_F(HostTest, ATreeWalkedThroughTheServicesFindsTheSameStates)
{
    load({"probe_routines"});
    host_->update(3);
    EXPECT_EQ(var("probe_walks"), 3);
    const ElementState* drum = host_->element("probe_routines", "drum tenths");
    ASSERT_NE(drum, nullptr);
    EXPECT_NEAR(drum->value[1], 0.7, 1e-9);
}

// The sound module is freed with the last module holding it and taken again at the next load:
// the procedure addresses (the module's, and the stand-in's own way to the host's log) are
// found anew, and the calls arrive.
TEST_F(HostTest, ALibraryLoadedAgainHasItsProceduresFoundAnew)
{
    auto play_logged = [&] {
        std::string error;
        EXPECT_TRUE(host_->click("probe_gauge", "FLAG switch upper", MOUSE_LEFT_CLICK, false, error)) << error;
        host_->begin_action();
        host_->update(1);
        return host_->action_sound_log().any([](const SoundRecord& s) {
            return s.call == SoundCall::play && s.path == "sound\\probe_hum.wav" && s.restarted;
        });
    };
    load({"probe_gauge"});
    EXPECT_TRUE(play_logged());
    ASSERT_TRUE(host_->unload("probe_gauge"));
    load({"probe_gauge"});
    EXPECT_TRUE(play_logged());
    // Held by a second module all the while, the library stays and its addresses with it.
    load({"probe_twin"});
    ASSERT_TRUE(host_->unload("probe_gauge"));
    load({"probe_gauge"});
    EXPECT_TRUE(play_logged());
}

// A delivery calls the handlers registered when it began, in place: one unregistered by an
// earlier handler still hears the event, one registered by it waits for the next, and an event
// sent nested after the change reaches the list as it is then.
TEST_F(HostTest, AHandlerListChangedDuringADeliveryIsTheListOfItsStart)
{
    load({"key_handler_probe"});
    host_->crew_key_event(EVENT_AP_ON, 0);
    // first: AP_ON and the nested AP_OFF; second: AP_ON only; third: the nested AP_OFF only.
    EXPECT_EQ(var("keyprobe_first"), 2);
    EXPECT_EQ(var("keyprobe_second"), 1);
    EXPECT_EQ(var("keyprobe_third"), 1);
    host_->crew_key_event(EVENT_AP_ON, 0);
    // The second is gone; the third hears the nested AP_OFF and then the AP_ON.
    EXPECT_EQ(var("keyprobe_first"), 4);
    EXPECT_EQ(var("keyprobe_second"), 1);
    EXPECT_EQ(var("keyprobe_third"), 3);
    // Unloaded, none of its handlers is called again: no nested AP_OFF follows.
    ASSERT_TRUE(host_->unload("key_handler_probe"));
    host_->begin_action();
    host_->crew_key_event(EVENT_AP_ON, 0);
    ASSERT_EQ(host_->action_key_events().size(), 1u);
    EXPECT_EQ(host_->action_key_events()[0].event, EVENT_AP_ON);
}

// A long action keeps the first records in order, then each different record once more, then
// only counts.
TEST_F(HostTest, ALongActionsKeyLogIsBoundedAndStillAnswers)
{
    const size_t ordered = KeyEventLog::ordered_bound;
    const size_t distinct = KeyEventLog::distinct_bound;
    host_->begin_action();
    for (size_t i = 0; i < 3 * ordered; ++i)
        host_->crew_key_event(EVENT_AP_ON, static_cast<uint32_t>(i % 16));
    const KeyEventLog& keys = host_->action_keys();
    EXPECT_EQ(keys.count(), 3 * ordered);
    EXPECT_EQ(keys.in_order().size(), ordered);
    EXPECT_FALSE(keys.complete());
    EXPECT_EQ(keys.later().size(), 16u);  // the sixteen values, each once
    host_->crew_key_event(EVENT_AP_OFF, 77);
    EXPECT_TRUE(keys.any([](const KeyEventRecord& k) { return k.event == EVENT_AP_OFF && k.value == 77; }));
    EXPECT_EQ(keys.later().size(), 17u);
    // Past the bound of different records, new ones are only counted as lost.
    for (size_t i = 0; i < distinct + 10; ++i)
        host_->crew_key_event(EVENT_AP_OFF, static_cast<uint32_t>(1000 + i));
    EXPECT_EQ(keys.later().size(), distinct);
    EXPECT_EQ(keys.lost(), distinct + 10 - (distinct - 17));
    EXPECT_EQ(keys.count(), 3 * ordered + 1 + distinct + 10);
    // A whole log is kept when asked for one, as the verbose report does.
    host_->keep_whole_logs(true);
    host_->begin_action();
    for (size_t i = 0; i < 2 * ordered; ++i)
        host_->crew_key_event(EVENT_AP_ON, 1);
    EXPECT_TRUE(host_->action_keys().complete());
    EXPECT_EQ(host_->action_key_events().size(), 2 * ordered);
}

}  // namespace
}  // namespace panelhost::testing
