// The master warning panel's lamp law over a table of draws: the frame shown and whether the draw
// counts a new caution, for each kind of lamp, with and without power and the lamp test.
#include <gtest/gtest.h>

#include "caution_law.h"

namespace {

const lamp_law oil_press = {1.0, COUNT_SHOWN, KEEPS_SHOWN, false};       // judged and kept by S
const lamp_law pitch_feel = {1.0, COUNT_SHOWN, KEEPS_CONDITION, false};  // judged by S, keeps V
const lamp_law hydrau = {1.0, COUNT_CONDITION, KEEPS_CONDITION, false};  // judged and kept by V
const lamp_law window = {1.0, COUNT_CONDITION, KEEPS_SHOWN, false};      // judged by V, keeps S
const lamp_law eng_egt = {0.0, COUNT_CONDITION, KEEPS_SHOWN, true};      // lit on frame 0, active low
const lamp_law probes = {0.0, COUNT_SHOWN, KEEPS_SHOWN, true};           // lit on frame 0
const lamp_law config = {1.0, NO_COUNT, KEEPS_SHOWN, false};

struct DrawCase {
    const char* lamp;
    const lamp_law* law;
    bool powered;
    bool lamp_test;
    double v;       // the lamp's condition
    double kept;    // what the lamp kept from its last draw
    double shown;   // expected frame
    bool counts;    // expected: a new caution
    double kept_after;
    const char* why;
};

const DrawCase draw_cases[] = {
    {"OIL PRESS", &oil_press, true, false, 1, 0, 1, true, 1, "comes on: S 1 after S 0"},
    {"OIL PRESS", &oil_press, true, false, 1, 1, 1, false, 1, "stays on: counted once"},
    {"OIL PRESS", &oil_press, true, true, 1, 0, 1, false, 1, "on under the test: no count, and none after"},
    {"OIL PRESS", &oil_press, false, false, 1, 0, 0, false, 0, "unpowered: dark frame, nothing to count"},
    {"PITCH FEEL", &pitch_feel, true, true, 1, 0, 1, false, 1, "keeps V: set during the test, no count after"},
    {"PITCH FEEL", &pitch_feel, true, true, 0, 0, 1, false, 0, "test alone keeps V 0: the test's end gives none"},
    {"HYDRAU", &hydrau, false, false, 1, 0, 0, true, 1, "judged by V: counts unpowered on a rising edge"},
    {"HYDRAU", &hydrau, false, false, 1, 1, 0, false, 1, "and only once"},
    {"WINDOW", &window, false, false, 1, 0, 0, true, 0, "keeps the dark S: counts on every unpowered draw"},
    {"WINDOW", &window, true, false, 1, 0, 1, true, 1, "power back: one more, then it keeps S 1"},
    {"WINDOW", &window, true, false, 1, 1, 1, false, 1, "lit and kept: no count"},
    {"ENG EGT", &eng_egt, true, false, 0, 1, 0, true, 0, "0 is the caution: lit frame 0 after dark 1"},
    {"ENG EGT", &eng_egt, false, false, 0, 1, 1, true, 1, "unpowered shows the dark frame 1, counts every draw"},
    {"ENG EGT", &eng_egt, true, true, 1, 1, 0, false, 0, "lamp test shows frame 0"},
    {"PROBES", &probes, true, false, 0, 1, 0, true, 0, "heat off: lit frame 0 after dark 1"},
    {"PROBES", &probes, true, false, 1, 1, 1, false, 1, "heat on: dark"},
    {"CONFIG", &config, true, false, 1, 0, 1, false, 0, "never counts, keeps nothing"},
};

TEST(CautionLaw, FrameAndCountOfOneDraw)
{
    for (const DrawCase& c : draw_cases) {
        const double shown = shown_frame(*c.law, c.powered, c.v, c.lamp_test);
        double kept = c.kept;
        uint32_t counter = 7;
        count_new_caution(*c.law, c.v, shown, c.lamp_test, &kept, &counter);
        EXPECT_EQ(shown, c.shown) << c.lamp << ": " << c.why;
        EXPECT_EQ(counter, c.counts ? 8u : 7u) << c.lamp << ": " << c.why;
        EXPECT_EQ(kept, c.kept_after) << c.lamp << ": " << c.why;
    }
}

// An unpowered panel counts for ever: the counter wraps, and the chime still sees the change.
TEST(CautionLaw, CounterWrapsAndStillChimes)
{
    uint32_t counter = UINT32_MAX;
    double kept = 0.0;
    count_new_caution(window, 1.0, shown_frame(window, false, 1.0, false), false, &kept, &counter);
    EXPECT_EQ(counter, 0u);
    EXPECT_TRUE(chime_due(UINT32_MAX, counter));
    EXPECT_FALSE(chime_due(counter, counter));
}

}  // namespace
