// The catalogue of host tokens and key events: well formed, and read back by name and number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/host_ids.h"

namespace {

template <typename Rows>
void expect_well_formed(const Rows& rows, const char* what)
{
    std::set<std::string> names;
    ID previous = 0;
    bool first = true;
    for (const auto& row : rows) {
        if (!first) {
            EXPECT_GT(row.number, previous) << what << " " << row.name << " is out of number order";
        }
        EXPECT_TRUE(names.insert(row.name).second) << what << " name " << row.name << " twice";
        EXPECT_STRNE(row.name, "") << what << " " << row.number;
        previous = row.number;
        first = false;
    }
}

TEST(HostIds, TokenRowsAscendWithUniqueNames) { expect_well_formed(host_token_rows, "token"); }

TEST(HostIds, EventRowsAscendWithUniqueNames) { expect_well_formed(key_event_rows, "event"); }

// The frequency and code tokens carry a 32-bit BCD integer; every other token is a float.
TEST(HostIds, ExactlyTheNineFrequencyAndCodeTokensAreBcd)
{
    const std::set<ID> bcd_tokens = {16, 18, 23, 24, 27, 38, 617, 870, 871};
    std::set<ID> marked;
    for (const host_token_row& row : host_token_rows)
        if (row.form == FORM_BCD)
            marked.insert(row.number);
    EXPECT_EQ(marked, bcd_tokens);
    for (ID token : bcd_tokens)
        EXPECT_TRUE(token_is_bcd(token)) << token;
    EXPECT_FALSE(token_is_bcd(TOKEN_ON_GROUND));
    EXPECT_FALSE(token_is_bcd(17));  // not catalogued: read as a float
}

TEST(HostIds, EveryRowIsFoundByItsNameAndByItsNumber)
{
    for (const host_token_row& row : host_token_rows) {
        EXPECT_EQ(host_token_by_name(row.name), &row) << row.name;
        EXPECT_EQ(host_token_by_number(row.number), &row) << row.number;
    }
    for (const key_event_row& row : key_event_rows) {
        EXPECT_EQ(key_event_by_name(row.name), &row) << row.name;
        EXPECT_EQ(key_event_by_number(row.number), &row) << row.number;
    }
}

TEST(HostIds, UnknownNamesAndNumbersFindNoRow)
{
    EXPECT_EQ(host_token_by_name("NO_SUCH_TOKEN"), nullptr);
    EXPECT_EQ(host_token_by_name(""), nullptr);
    EXPECT_EQ(host_token_by_name("on_ground"), nullptr);  // names are written as catalogued
    EXPECT_EQ(host_token_by_number(0), nullptr);
    EXPECT_EQ(key_event_by_name("NO_SUCH_EVENT"), nullptr);
    EXPECT_EQ(key_event_by_number(65536), nullptr);
    // A token's name is not an event's, nor the other way round, even where both share it.
    EXPECT_EQ(key_event_by_name("ON_GROUND"), nullptr);
    EXPECT_EQ(host_token_by_name("AP_ON"), nullptr);
}

}  // namespace
