// The shared encodings and conversions against the numbers the modules were written with.
#include <gtest/gtest.h>

#include "common/conversions.h"
#include "common/core_encodings.h"

namespace {

// Each working gives the very double the modules used to spell out, so no result moves by a bit.
TEST(Conversions, EachWorkingIsTheDecimalItReplaces)
{
    EXPECT_EQ(FEET_PER_METRE, 3.278688524590164);
    EXPECT_EQ(BATTERY_TENTHS_OF_A_VOLT_PER_COUNT, 0.018115942028985508);
    EXPECT_EQ(CABIN_ALTITUDE_SHARE, 0.20833333333333334);
}

// 500 ft/s is the 296.4 kt of the air-data readouts; 254 ft/s lifts off at 150 kt.
TEST(Conversions, GroundSpeedInKnots)
{
    EXPECT_EQ(feet_per_second_to_knots(500.0), 500.0 * 3600 * 0.305 / 1852);
    EXPECT_NEAR(feet_per_second_to_knots(500.0), 296.436285, 1e-6);
    EXPECT_NEAR(feet_per_second_to_knots(254.0), 150.589633, 1e-6);
    EXPECT_EQ(feet_per_second_to_knots(0.0), 0.0);
}

// 152.5 m is the 500-ft callout's height exactly; the product with the ratio is not.
TEST(Conversions, RadioHeightInFeetIsTheQuotient)
{
    EXPECT_EQ(feet_from_metres(152.5), 500.0);
    EXPECT_EQ(feet_from_metres(30.5), 100.0);
    EXPECT_EQ(feet_from_metres(0.305 * 1000), 1000.0);
    EXPECT_EQ(feet_from_metres(0.0), 0.0);
}

struct VoltsCase {
    double volts;
    int32_t tenths;
};

// The voltages the core and the DC power panel name, as the whole tenths the meters carry.
const VoltsCase volts_cases[] = {
    {0.0, 0},     {15.0, 150}, {23.1, 231}, {28.0, 280}, {28.5, 285},
    {28.8, 288},  {29.0, 290}, {29.2, 292}, {35.0, 350},
};

TEST(CoreEncodings, VoltagesAreWholeTenths)
{
    for (const VoltsCase& c : volts_cases)
        EXPECT_EQ(tenths_of_a_volt(c.volts), c.tenths) << c.volts << " V";
}

}  // namespace
