// The scenario language's reader.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "host_fixture.h"
#include "panelhost/scenario.h"

namespace panelhost::testing {
namespace {

TEST(ScenarioNumbers, Integers)
{
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"12", 12},           {"-5", -5},          {"0x1F", 31},        {"0X10", 16},
        {"0xFFFFFFFF", 0xFFFFFFFFll}, {"", std::nullopt}, {"12a", std::nullopt},
        {"0x", std::nullopt}, {"--1", std::nullopt}, {"+3", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        // Blanks inside the word are not skipped, and a NUL does not end it early.
        {" 5", std::nullopt}, {"- 5", std::nullopt}, {"0x 5", std::nullopt}, {"5 ", std::nullopt},
        {"\t7", std::nullopt}, {"-0x-5", std::nullopt},
    };
    for (auto& [text, expected] : cases)
        EXPECT_EQ(parse_integer(text), expected) << text;
    EXPECT_EQ(parse_integer(std::string("5\0" "9", 3)), std::nullopt);
}

TEST(ScenarioNumbers, Reals)
{
    EXPECT_EQ(parse_real("1.5"), 1.5);
    EXPECT_EQ(parse_real("-3"), -3.0);
    EXPECT_EQ(parse_real("1e3"), 1000.0);
    EXPECT_EQ(parse_real("0x10"), 16.0);
    EXPECT_TRUE(std::isnan(*parse_real("nan")));
    EXPECT_EQ(parse_real("-inf"), -INFINITY);
    EXPECT_EQ(parse_real("abc"), std::nullopt);
    EXPECT_EQ(parse_real("1.5x"), std::nullopt);
    EXPECT_EQ(parse_real(""), std::nullopt);
    EXPECT_EQ(parse_real(" 1.5"), std::nullopt);
    EXPECT_EQ(parse_real("1.5 "), std::nullopt);
    EXPECT_EQ(parse_real(std::string("1\0" ".5", 4)), std::nullopt);
}

TEST(ScenarioLines, WordsQuotesAndComments)
{
    std::vector<std::string> errors;
    auto lines = parse_scenario(
        "# a comment\n\nclick m \"BAT 1 upper\" left # trailing\n"
        "file a.txt \"x # y\\n\\\"z\\\"\"\n  update\t3\r\n",
        "t.scn", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"click", "m", "BAT 1 upper", "left"}));
    EXPECT_EQ(lines[0].quoted, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(lines[1].words[2], "x # y\n\"z\"");
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"update", "3"}));
}

TEST(ScenarioLines, UnclosedQuoteIsReportedWithItsLine)
{
    std::vector<std::string> errors;
    auto lines = parse_scenario("update\nclick m \"BAT\n", "t.scn", errors);
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "t.scn:2: unclosed quote");
}

class ScenarioRun : public HostTest {
protected:
    RunResult run(const std::string& text)
    {
        ScenarioRunner runner(RunOptions{COCKPIT_MODULE_DIR, "", false}, out_);
        return runner.run_text(*host_, text, "t.scn");
    }
    std::ostringstream out_;
};

TEST_F(ScenarioRun, FailedChecksNameFileLineExpectationAndActual)
{
    RunResult r = run("load probe_gauge\nexpect probe_count == 8\nexpect probe_count == 7\n");
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(out_.str(), "t.scn:2: expected probe_count == 8: probe_count is 7\n");
}

TEST_F(ScenarioRun, BadCommandsCountAsFailuresAndTheRunGoesOn)
{
    RunResult r = run("load probe_gauge\nupdate -1\ntoken x 1\nset probe_count 1 2\n"
                      "click probe_gauge \"COUNT knob\" sideways\nexpect probe_count ~ 3\n"
                      "offset 65535 2 7\nfile ../escape \"x\"\nexpect probe_count == 7\n");
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 7) << out_.str();
    for (const char* message : {"t.scn:2:", "t.scn:3: unknown host token 'x'",
                                "t.scn:4: unexpected '2'", "t.scn:5: unknown mouse event 'sideways'",
                                "t.scn:6: unknown comparison '~'", "t.scn:7: offset 65535 (2 bytes)",
                                "t.scn:8: file path '../escape' must stay inside"})
        EXPECT_NE(out_.str().find(message), std::string::npos) << message << "\n" << out_.str();
}

TEST_F(ScenarioRun, OffsetsAreLittleEndianInEverySize)
{
    RunResult r = run("offset 0x100 4 0x11223344\nexpect offset 0x100 1 == 0x44\n"
                      "expect offset 0x101 2 == 0x2233\noffset 0x200 2 -2\n"
                      "expect offset 0x200 2 == 0xFFFE\nexpect offset 0x200 2 == -2\n"
                      "offset 0x300 f64 1.25\nexpect offset 0x300 f64 == 1.25\n"
                      "offset 0x400 f32 0.5\nexpect offset 0x400 f32 == 0.5\n"
                      "offset 0x500 text \"KJFK\"\nexpect offset 0x500 text == \"KJFK\"\n"
                      "expect offset 0x504 1 == 0\n");
    EXPECT_EQ(r.failed, 0) << out_.str();
    EXPECT_EQ(r.passed, 8);
    EXPECT_EQ(host_->simdata().memory[0x103], 0x11);
}

TEST_F(ScenarioRun, FilesStayInTheWorkingDirectory)
{
    RunResult r = run("file sub/dir/a.txt \"line 1\\nline 2\"\n"
                      "expect file sub/dir/a.txt equals \"line 1\\nline 2\"\n"
                      "expect file sub/dir/a.txt contains \"line 2\"\nexpect file b.txt missing\n"
                      "file /etc/x \"no\"\n");
    EXPECT_EQ(r.passed, 3);
    EXPECT_EQ(r.failed, 1);
}

}  // namespace
}  // namespace panelhost::testing
