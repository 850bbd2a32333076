// The published block holds exactly its 64 names: registered at load, 0 after the first draw,
// gone after unload.
#include <gtest/gtest.h>

#include <string>

#include "panelhost/host.h"
#include "panelhost/platform.h"

namespace {

// Spelled out by hand instead of shared with the module's own table, so a name dropped or
// misspelled there fails here.
const char* const published_names[] = {
    "dump_l", "dump_r", "afttrim", "trans_c2", "new_throt1", "new_throt2", "new_throt3",
    "new_throt4", "er_e1", "er_e2", "er_e3", "er_e4", "select_left", "select_right", "tank5a",
    "tank7a", "ttac", "cross_lr", "cross_rl", "ap1_hdg", "ap2_hdg", "ap1_trk", "ap2_trk",
    "fdadi", "ins", "ap1_master", "ap2_master", "eletrim", "pitch_hold", "new_ap_trim",
    "sim_pauze", "max_climb", "zaccel", "ap_speed", "ap_ias", "ias_acq", "ias_hold_att",
    "mach_hold", "mach_vr", "alt_num", "alt_num_hold", "alt_acq", "alt_hold", "max_cruise",
    "ias_hold_ap", "tmoat", "mach_hold_ap", "glide_hold", "acinput", "hturn", "uclc", "uclb",
    "lclc", "lclb", "ice_flag1", "ice_flag2", "rat", "gear_left", "gear_right", "gear_nose",
    "tick", "jett_left", "jett_right", "hdg_lock",
};

TEST(PublishedBlock, SixtyFourNamesZeroedAtFirstDrawAndGoneAtUnload)
{
    // The array's bytes divided by one pointer's bytes give the entry count, so a name added or
    // lost stops the build.
    static_assert(sizeof published_names / sizeof published_names[0] == 64);
    const std::string root = panelhost::make_temp_dir("published-block-test");
    {
        // The inner scope destroys the host before remove_tree deletes the directory it was given.
        panelhost::PanelHost host(COCKPIT_MODULE_DIR, root);
        std::string error;
        ASSERT_TRUE(host.load({"fsuipc_variables"}, error)) << error;
        for (const char* name : published_names) {
            int32_t* value = host.named_variable(name);
            // Fatal, because the next statement writes through the pointer.
            ASSERT_NE(value, nullptr) << name;
            *value = 0x5A5A;
        }
        // Every variable holds 0x5A5A by now, so a 0 read afterwards must come from the first draw
        // and not from registration.
        host.update();
        for (const char* name : published_names)
            EXPECT_EQ(*host.named_variable(name), 0) << name;
        // Unloading while the host still lives lets the loop below ask it whether each name has
        // gone.
        ASSERT_TRUE(host.unload("fsuipc_variables"));
        for (const char* name : published_names)
            EXPECT_FALSE(host.has_named_variable(name)) << name;
    }
    panelhost::remove_tree(root);
}

}  // namespace
