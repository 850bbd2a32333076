// A long flight in one action: the whole cockpit (every deliverable of the modules folder)
// flying for 200000 update cycles, three hours at 18 a second, as one `update 200000` runs
// them. The host's logs of that action are bounded, so the process's resident memory at the end
// is within a tenth of what it was after the first thousand cycles. A test of boundedness, not
// of speed.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_ids.h"
#include "panelhost/host.h"
#include "panelhost/whole_cockpit.h"

namespace panelhost {
namespace {

TEST(LongFlight, ResidentMemoryStaysWithinATenthOverTwoHundredThousandCycles)
{
    const std::string root = make_temp_dir("long-flight");
    ASSERT_FALSE(root.empty());
    std::filesystem::create_directories(root + "/work");
    const std::string start = current_dir();
    ASSERT_TRUE(change_dir(root + "/work"));
    {
        PanelHost host(COCKPIT_MODULE_DIR, root);
        const std::string error = prepare_cockpit(host, CockpitSituation::flying);
        ASSERT_EQ(error, "");
        ASSERT_FALSE(host.modules().empty());
        host.begin_action();
        host.update(1000);
        const long early = resident_kilobytes();
        ASSERT_GT(early, 0) << "no VmRSS in /proc/self/status";
        host.update(199000);
        const long late = resident_kilobytes();
        EXPECT_LE(late, early + early / 10) << "resident " << early << " kB after 1000 cycles, "
                                            << late << " kB after 200000";
        // The action's logs still answer for the whole action: the tick went round every cycle
        // and the cockpit's events are counted.
        EXPECT_EQ(host.token(TOKEN_TICK).n, 200000.0 + 2.0);  // and the two first draws
        EXPECT_GE(host.action_keys().count(), host.action_key_events().size());
        RecordProperty("resident_kB_after_1000", static_cast<int>(early));
        RecordProperty("resident_kB_after_200000", static_cast<int>(late));
        std::printf("resident memory: %ld kB after 1000 cycles, %ld kB after 200000; %llu key events logged, %zu kept in order\n",
                    early, late, static_cast<unsigned long long>(host.action_keys().count()),
                    host.action_key_events().size());
    }
    change_dir(start);
    remove_tree(root);
}

}  // namespace
}  // namespace panelhost
