// The switch and light helpers every panel is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/elements.h"
#include "common/switches.h"

namespace {

struct ImageCase {
    double position;
    double image;
};

// A three-image picture: positions it has no image for show the nearest end picture.
const ImageCase three_images[] = {
    {0.0, 0.0},
    {1.0, 1.0},
    {2.0, 2.0},
    {3.0, 2.0},
    {2147483647.0, 2.0},
    {-1.0, 0.0},
    {1.5, 1.0},
    {std::numeric_limits<double>::infinity(), 2.0},
    {-std::numeric_limits<double>::infinity(), 0.0},
    {std::numeric_limits<double>::quiet_NaN(), 0.0},
};

TEST(IconImage, KeptInsideTheIconsImages)
{
    ELEMENT_ICON icon = icon_element(0x100, {0, 0}, 3, nullptr);
    for (const ImageCase& c : three_images)
        EXPECT_EQ(icon_image(&icon.header, c.position), c.image) << "position " << c.position;
}

// A flag drawn from its source token: the token's value as far as the flag has pictures.
TEST(SourcePicture, TheSourceTokenKeptInsideTheImages)
{
    ELEMENT_ICON flag = icon_element(0x100, {0, 0}, 2, source_picture, nullptr, 769);
    for (const ImageCase& c : {ImageCase{0.0, 0.0}, ImageCase{1.0, 1.0}, ImageCase{7.0, 1.0},
                               ImageCase{-1.0, 0.0}, ImageCase{std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
        flag.source_var.var_value.n = c.position;
        EXPECT_EQ(source_picture(&flag.header), c.image) << "token " << c.position;
    }
}

TEST(IconImage, AnythingButAnIconHasOneImage)
{
    ELEMENT_NEEDLE needle = needle_element(0x100, {0, 0}, nullptr);
    EXPECT_EQ(icon_image(&needle.header, 5.0), 0.0);
    ELEMENT_ICON empty = icon_element(0x100, {0, 0}, 0, nullptr);
    EXPECT_EQ(icon_image(&empty.header, 5.0), 0.0);
}

TEST(VarIs, AnInertBindingSatisfiesNoCondition)
{
    MODULE_VAR inert{};
    EXPECT_FALSE(var_is(&inert, 0));
    EXPECT_FALSE(var_is(&inert, 1));
    int32_t owner = 0;
    MODULE_VAR live{};
    live.var_ptr = &owner;
    EXPECT_TRUE(var_is(&live, 0));
    owner = 2;
    EXPECT_FALSE(var_is(&live, 1));
}

MODULE_VAR bound_switch{};
int32_t own_position = 0;

TEST(SwitchTo, WritesItsPositionThroughALiveBindingOnly)
{
    switch_to<&bound_switch, 2>(nullptr, MOUSE_LEFT_CLICK);  // inert: nothing to write, no crash
    int32_t owner = 0;
    bound_switch.var_ptr = &owner;
    switch_to<&bound_switch, 2>(nullptr, MOUSE_LEFT_CLICK);
    EXPECT_EQ(owner, 2);
    switch_to<&own_position, 4>(nullptr, MOUSE_LEFT_CLICK);
    EXPECT_EQ(own_position, 4);
    bound_switch.var_ptr = nullptr;
}

struct SentEvent {
    ID event;
    uint32_t value;
};

std::vector<SentEvent> sent_events;

void PANEL_CALL record_key_event(ID event, uint32_t value) { sent_events.push_back({event, value}); }

TEST(SendOnClick, OneEventWithItsValuePerCall)
{
    PANELS panels{};
    panels.trigger_key_event = record_key_event;
    PANELS* const before = ImportTable.panels;
    ImportTable.panels = &panels;
    sent_events.clear();
    EXPECT_EQ((send_on_click<65698, 16384>(nullptr, MOUSE_LEFT_CLICK)), 0);
    EXPECT_EQ((send_on_click<65595>(nullptr, MOUSE_REPEAT)), 0);
    ImportTable.panels = before;
    ASSERT_EQ(sent_events.size(), 2u);
    EXPECT_EQ(sent_events[0].event, 65698u);
    EXPECT_EQ(sent_events[0].value, 16384u);
    EXPECT_EQ(sent_events[1].event, 65595u);
    EXPECT_EQ(sent_events[1].value, 0u);
}

TEST(Light, LitExactlyWhenOn)
{
    ELEMENT_ICON lamp = icon_element(0x100, {0, 0}, 2, nullptr);
    EXPECT_EQ(light(&lamp.header, true), 1.0);
    EXPECT_TRUE(lamp.header.image_flags & IMAGE_USE_BRIGHT);
    EXPECT_EQ(light(&lamp.header, false), 0.0);
    EXPECT_FALSE(lamp.header.image_flags & IMAGE_USE_BRIGHT);
    EXPECT_EQ(lamp.header.image_flags, IMAGE_FLAGS_DEFAULT);  // no other bit touched
}

// Lamp test and lit face read a bound variable: only a live integer 1 counts, so a face or a
// lamp whose owner is not loaded stays dark.
TEST(Light, LampTestAndLitFaceNeedALiveOne)
{
    struct Case {
        bool live;
        int32_t value;
        bool lit;
    };
    const Case cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}, {true, 2, false},
                          {true, FLOAT_ONE_BITS, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.live << " " << c.value);
        int32_t owner = c.value;
        MODULE_VAR var{};
        if (c.live)
            var.var_ptr = &owner;
        EXPECT_EQ(lamp_test(&var), c.lit);
        ELEMENT_ICON face = icon_element(0x100, {0, 0}, 2, nullptr);
        EXPECT_EQ(lit_face(&face.header, &var), c.lit ? 1.0 : 0.0);
        EXPECT_EQ((face.header.image_flags & IMAGE_USE_BRIGHT) != 0, c.lit);
    }
}

// A mode light of two images: lit at 1 or under the lamp test; a value another module wrote that
// the light has no image for shows the nearest image, dark.
TEST(ModeFlagLight, LitAtOneAndKeptInsideItsImages)
{
    struct Case {
        int32_t flag;
        bool lamp_test;
        double image;
        bool lit;
    };
    const Case cases[] = {
        {0, false, 0.0, false}, {1, false, 1.0, true},  {5, false, 1.0, false},
        {-3, false, 0.0, false}, {INT32_MIN, false, 0.0, false}, {0, true, 1.0, true},
        {7, true, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flag << " " << c.lamp_test);
        ELEMENT_ICON lamp = icon_element(0x100, {0, 0}, 2, nullptr);
        EXPECT_EQ(mode_flag_light(&lamp.header, c.flag, c.lamp_test), c.image);
        EXPECT_EQ((lamp.header.image_flags & IMAGE_USE_BRIGHT) != 0, c.lit);
    }
}

TEST(KnobStep, EachEventItsOwnStepAndNothingElse)
{
    const knob_steps half = {.left = -1, .right = -10, .wheel_up = -2, .wheel_down = 3};
    EXPECT_EQ(knob_step(MOUSE_LEFT_CLICK, half), -1);
    EXPECT_EQ(knob_step(MOUSE_RIGHT_CLICK, half), -10);
    EXPECT_EQ(knob_step(MOUSE_WHEEL_UP, half), -2);
    EXPECT_EQ(knob_step(MOUSE_WHEEL_DOWN, half), 3);
    EXPECT_EQ(knob_step(MOUSE_MOVE, half), 0);
    EXPECT_EQ(knob_step(MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK, half), 0);
}

}  // namespace
