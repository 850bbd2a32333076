// The N1 rating laws, each over a table of outside air temperatures and altitudes, flown through
// the substitute host: the crew presses the rating button, the host reports the air data, one
// update later n1_exp holds the target in tenths of a percent, truncated toward zero.
//
// The expected values are worked out by hand from the rating laws (base = 0.19 T, folded about
// the knee 8.8 by 0.3 beyond it, + 0.0005 A + 0.0192 + 108.6), so a row's comment shows the sum.
#include <string>

#include "host/host_ids.h"
#include "panelhost/tests/host_fixture.h"

namespace {

struct RatingCase {
    const char* button;  // the rating's push-button
    double celsius;      // outside air temperature
    double feet;         // altitude
    int32_t n1_exp;      // expected target, tenths of a percent
    const char* sum;     // how the target comes about
};

const RatingCase rating_cases[] = {
    // TO: the base.
    {"TO", 15, 0, 1114, "2.85 + 0.0192 + 108.6 = 111.4692"},
    {"TO", -40, 0, 1010, "-7.6 + 0.0192 + 108.6 = 101.0192"},
    {"TO", 30, 5000, 1168, "5.7 + 2.5192 + 108.6 = 116.8192"},
    {"TO", 46, 0, 1173, "8.74 (below the knee) + 108.6192 = 117.3592"},
    {"TO", 46.5, 0, 1174, "8.8 - 0.035 x 0.3 = 8.7895; 117.4087"},
    {"TO", 50, 0, 1172, "8.8 - 0.7 x 0.3 = 8.59; 117.2092"},
    {"TO", 15, 40000, 1314, "2.85 + 20.0192 + 108.6 = 131.4692"},
    // FLX TO with flex 45: base - (45 - max(T, 18)) x 0.46.
    {"FLX TO", 15, 0, 990, "111.4692 - (45 - 18) x 0.46 = 99.0492"},
    {"FLX TO", 10, 0, 980, "110.5192 - 12.42 = 98.0992"},
    {"FLX TO", -40, 5000, 910, "103.5192 - 12.42 = 91.0992"},
    {"FLX TO", 30, 0, 1074, "114.3192 - 6.9 = 107.4192"},
    {"FLX TO", 45, 0, 1171, "flex not above T: the TO target 117.1692"},
    {"FLX TO", 50, 0, 1172, "flex below T: the TO target 117.2092"},
    // GA, MCT, CL: the base less 1.3, 4 and 10.
    {"GA", 15, 0, 1101, "111.4692 - 1.3 = 110.1692"},
    {"GA", -5, 5000, 1088, "-0.95 + 2.5192 + 108.6 - 1.3 = 108.8692"},
    {"MCT", 15, 0, 1074, "111.4692 - 4 = 107.4692"},
    {"MCT", -30, 20000, 1089, "-5.7 + 10.0192 + 108.6 - 4 = 108.9192"},
    {"CL", 15, 0, 1014, "111.4692 - 10 = 101.4692"},
    {"CL", -50, 31000, 1046, "-9.5 + 15.5192 + 108.6 - 10 = 104.6192"},
    // CR: (T + 40) x 0.2 + 91 + (A - 15000) x 0.00068.
    {"CR", 15, 0, 918, "11 + 91 - 10.2 = 91.8"},
    {"CR", -40, 0, 808, "0 + 91 - 10.2 = 80.8: exactly 808, not 807"},
    {"CR", -56, 37000, 1027, "-3.2 + 91 + 14.96 = 102.76"},
    {"CR", -20, 25000, 1018, "4 + 91 + 6.8 = 101.8"},
    {"CR", -40, -164937, -313, "91 - 122.35716 = -31.35716: toward zero, not -314"},
};

class N1Computer : public panelhost::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        host_->own("rad3_exp", 1);
        host_->own("instr_lights", 1);
        host_->set_token(TOKEN_POWER_AVAILABLE, 1.0);
        load({"n1_computer"});
        host_->update();  // the first draw
    }

    void press(const std::string& button)
    {
        std::string error;
        ASSERT_TRUE(host_->click("n1_computer", button, MOUSE_LEFT_CLICK, false, error)) << error;
    }
};

TEST_F(N1Computer, EachRatingOverTemperaturesAndAltitudes)
{
    for (const RatingCase& c : rating_cases) {
        press(c.button);
        host_->set_token(TOKEN_OUTSIDE_AIR_TEMPERATURE, c.celsius / 256.0);
        host_->set_token(TOKEN_ALTITUDE, c.feet);
        host_->update();
        EXPECT_EQ(var("n1_exp"), c.n1_exp)
            << c.button << " at " << c.celsius << " C, " << c.feet << " ft: " << c.sum;
    }
}

// The rating published with the target, one value for each button.
TEST_F(N1Computer, PublishesTheRatingInForce)
{
    const struct {
        const char* button;
        int32_t mode;
    } buttons[] = {{"TO", 1}, {"FLX TO", 2}, {"GA", 3}, {"MCT", 4}, {"CL", 5}, {"CR", 6}};
    for (const auto& b : buttons) {
        press(b.button);
        host_->update();
        EXPECT_EQ(var("n1_mode_exp"), b.mode) << b.button;
    }
}

// The flex temperature counts in the FLX TO law at once, within 18..55.
TEST_F(N1Computer, FlexTemperatureButtonsFeedTheLaw)
{
    const struct {
        const char* button;
        int32_t n1_exp;  // at 10 C (18 in the flex term), sea level: 110.5192 - (flex - 18) x 0.46
        const char* sum;
    } steps[] = {
        {"flex +10", 934, "flex 55: 110.5192 - 17.02 = 93.4992"},
        {"flex +1", 934, "flex stays 55"},
        {"flex -10", 980, "flex 45: 110.5192 - 12.42 = 98.0992"},
        {"flex -1", 985, "flex 44: 110.5192 - 11.96 = 98.5592"},
        {"flex -10", 1031, "flex 34: 110.5192 - 7.36 = 103.1592"},
        {"flex -10", 1077, "flex 24: 110.5192 - 2.76 = 107.7592"},
        {"flex -10", 1105, "flex 18, not 14: no flex term, 110.5192"},
        {"flex +1", 1100, "flex 19: 110.5192 - 0.46 = 110.0592"},
    };
    press("FLX TO");
    host_->set_token(TOKEN_OUTSIDE_AIR_TEMPERATURE, 10 / 256.0);
    host_->set_token(TOKEN_ALTITUDE, 0);
    for (const auto& s : steps) {
        press(s.button);
        host_->update();
        EXPECT_EQ(var("n1_exp"), s.n1_exp) << s.button << ": " << s.sum;
    }
}

}  // namespace
