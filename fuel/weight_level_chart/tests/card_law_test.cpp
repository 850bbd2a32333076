// The gross-weight/flight-level card over a table of gross weights, flown through the substitute
// host: the host owns weight_exp, the card reads it at its next update and prints its three rows.
//
// Row 1 is the weight rounded up to the next 10,000 lb (an exact multiple goes up one step), in
// thousands; rows 2 and 3 are 10 and 20 less, never below 200; each row's flight level comes
// from the card's table, or is the weight's own figure outside it.
#include <string>

#include "panelhost/tests/host_fixture.h"

namespace {

struct CardCase {
    int32_t pounds;
    const char* rows[6];  // GW and FL of rows 1, 2, 3
    const char* working;
};

const CardCase card_cases[] = {
    {190000, {"200", "390", "200", "390", "200", "390"}, "190000 + 10000 = 200; both lower rows stop at 200"},
    {199999, {"200", "390", "200", "390", "200", "390"}, "190000 + 10000 = 200"},
    {200000, {"210", "390", "200", "390", "200", "390"}, "an exact multiple goes up: 210"},
    {225000, {"230", "390", "220", "390", "210", "390"}, "220000 + 10000 = 230"},
    {233000, {"240", "380", "230", "390", "220", "390"}, "240 is FL 380"},
    {243500, {"250", "370", "240", "380", "230", "390"}, "250 and 260 share FL 370"},
    {255555, {"260", "370", "250", "370", "240", "380"}, "260 / 370"},
    {265000, {"270", "360", "260", "370", "250", "370"}, "270 / 360"},
    {279999, {"280", "350", "270", "360", "260", "370"}, "280 / 350"},
    {281000, {"290", "340", "280", "350", "270", "360"}, "290 / 340"},
    {300000, {"310", "330", "300", "330", "290", "340"}, "300 and 310 share FL 330"},
    {315000, {"320", "320", "310", "330", "300", "330"}, "320 / 320"},
    {332000, {"340", "310", "330", "310", "320", "320"}, "330 and 340 share FL 310"},
    {341000, {"350", "300", "340", "310", "330", "310"}, "350 / 300"},
    {355000, {"360", "290", "350", "300", "340", "310"}, "360 / 290"},
    {365000, {"370", "370", "360", "290", "350", "300"}, "370 is off the table: its own figure"},
    {0, {" 10", " 10", "200", "390", "200", "390"}, "no gross weight: 0 + 10000 = 10, off the table"},
    {-15000, {"  0", "  0", "200", "390", "200", "390"}, "-15000 - (-5000) + 10000 = 0 (toward zero)"},
};

const char* const row_labels[6] = {"row 1 GW", "row 1 FL", "row 2 GW", "row 2 FL", "row 3 GW", "row 3 FL"};

class WeightLevelCard : public panelhost::testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        host_->own("weight_exp", 0);
        load({"weight_level_chart"});
        host_->update();  // the first draw
    }

    std::string text(const char* label)
    {
        const panelhost::ElementState* state = host_->element("weight_level_chart", label);
        EXPECT_NE(state, nullptr) << label;
        if (!state || state->text.empty())
            return "";
        return std::string(state->text.data());
    }
};

TEST_F(WeightLevelCard, RowsAndFlightLevelsOverGrossWeights)
{
    for (const CardCase& c : card_cases) {
        *host_->named_variable("weight_exp") = c.pounds;
        host_->update();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(text(row_labels[i]), c.rows[i]) << c.pounds << " lb, " << row_labels[i] << ": " << c.working;
    }
}

}  // namespace
