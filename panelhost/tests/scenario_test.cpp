// The scenario language's reader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host_fixture.h"
#include "panelhost/scenario.h"

namespace panelhost::testing {
namespace {

// Checks how scenario text becomes commands and how those commands act on a host. The first tests
// call the number and line readers directly, with no host. The rest go through the ScenarioRun
// fixture, which feeds text to a runner and then compares three things: the pass and fail counts,
// the report text and the state left in the host. Report wording and line numbers are matched
// literally, so a changed message or an added script line means changing the expectations too.
TEST(ScenarioNumbers, Integers)
{
    // 0xFFFFFFFF has to come back as the positive 64-bit value 4294967295, not wrapped to -1. The
    // twenty nines exceed the int64_t range and must give nullopt, not a clamped number.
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
    // The explicit length 3 keeps the NUL and the 9 in the string. Built from the bare literal, it
    // would stop at the NUL and be a valid "5".
    EXPECT_EQ(parse_integer(std::string("5\0" "9", 3)), std::nullopt);
}

TEST(ScenarioNumbers, Reals)
{
    EXPECT_EQ(parse_real("1.5"), 1.5);
    EXPECT_EQ(parse_real("-3"), -3.0);
    EXPECT_EQ(parse_real("1e3"), 1000.0);
    EXPECT_EQ(parse_real("0x10"), 16.0);
    // NaN is unequal to itself, so an EXPECT_EQ against it could not pass.
    EXPECT_TRUE(std::isnan(*parse_real("nan")));
    EXPECT_EQ(parse_real("-inf"), -INFINITY);
    EXPECT_EQ(parse_real("abc"), std::nullopt);
    EXPECT_EQ(parse_real("1.5x"), std::nullopt);
    EXPECT_EQ(parse_real(""), std::nullopt);
    EXPECT_EQ(parse_real(" 1.5"), std::nullopt);
    EXPECT_EQ(parse_real("1.5 "), std::nullopt);
    // Length 4 covers '1', the NUL, '.' and '5'; without it the reader would be given just "1".
    EXPECT_EQ(parse_real(std::string("1\0" ".5", 4)), std::nullopt);
}

TEST(ScenarioLines, WordsQuotesAndComments)
{
    std::vector<std::string> errors;
    auto lines = parse_scenario(
        "# a comment\n\nclick m \"BAT 1 upper\" left # trailing\n"
        "file a.txt \"x # y\\n\\\"z\\\"\"\n  update\t3\r\n",
        "t.scn", errors);
    // These two are ASSERTs because the lines below index into the result.
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"click", "m", "BAT 1 upper", "left"}));
    // One flag per word, parallel to words. It keeps a quoted word distinguishable once its quotes
    // are gone, as the refusal of an unquoted phase title needs.
    EXPECT_EQ(lines[0].quoted, (std::vector<bool>{false, false, true, false}));
    // Inside quotes a # is text, and the escapes have become a real newline and real quotes.
    EXPECT_EQ(lines[1].words[2], "x # y\n\"z\"");
    // Leading blanks and the carriage return before the newline are dropped, and a tab separates
    // words like a blank.
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"update", "3"}));
}

TEST(ScenarioLines, UnclosedQuoteIsReportedWithItsLine)
{
    std::vector<std::string> errors;
    auto lines = parse_scenario("update\nclick m \"BAT\n", "t.scn", errors);
    // Only the broken line is left out; the update before it is still returned.
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "t.scn:2: unclosed quote");
}

// Runs scenario text against the fixture's host and collects the report. The host and out_ both
// outlive a single run, so a test that runs twice has to clear what it does not want carried over.
class ScenarioRun : public HostTest {
protected:
    RunResult run(const std::string& text, bool verbose = false)
    {
        // The runner is new for each call. The name t.scn is just a label for the text: it starts
        // the messages and takes part in the include cycle check, though no such file is written.
        ScenarioRunner runner(RunOptions{COCKPIT_MODULE_DIR, "", verbose}, out_);
        return runner.run_text(*host_, text, "t.scn");
    }
    // A file beside the scenario (the working directory), for `include`.
    void write(const std::string& path, const std::string& text)
    {
        // A bare file name has an empty parent path, and there is then no folder to create.
        if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
            std::filesystem::create_directories(folder);
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before a run includes it.
        std::ofstream(path) << text;
    }
    // A run's counts and its whole report.
    void expect_run(const std::string& text, int passed, int failed, const std::string& report)
    {
        RunResult r = run(text);
        EXPECT_EQ(r.passed, passed) << out_.str();
        EXPECT_EQ(r.failed, failed) << out_.str();
        // The comparison is exact, so it also proves that nothing else was printed. It expects
        // out_ to be empty before the run.
        EXPECT_EQ(out_.str(), report);
    }
    bool reported(const std::string& text) const { return out_.str().find(text) != std::string::npos; }
    std::ostringstream out_;
};

TEST_F(ScenarioRun, FailedChecksNameFileLineExpectationAndActual)
{
    // The load succeeds but is not counted: passes come from expect lines, and without verbose a
    // passing one prints nothing.
    expect_run("load probe_gauge\nexpect probe_count == 8\nexpect probe_count == 7\n",
               1, 1,
               "t.scn:2: expected probe_count == 8: probe_count is 7\n");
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

// Keys by name and by code land on their DirectInput codes; a bad key or keyboard check fails.
TEST_F(ScenarioRun, KeysHeldByNameAndCode)
{
    // A single digit is a key name, so 0 is code 11 and 1 is code 2, while 02 is read as a code.
    // The nine words therefore hold eight different keys, since 1 and 02 are the same one. 0x100
    // is 256, one past the largest code a byte can hold.
    RunResult r = run("keys RALT A 0 1 NUM0 NUMMINUS ENTER 02 255\nexpect keyboard released\n"
                      "keys 0x100\nkeys SHIFT\nexpect keyboard held\n");
    EXPECT_EQ(r.passed, 1) << out_.str();
    EXPECT_EQ(r.failed, 3) << out_.str();
    const auto& held = host_->keyboard().held;
    for (int code : {184, 30, 11, 2, 82, 74, 28, 255})
        EXPECT_EQ(held[code], 0x80) << "code " << code;
    EXPECT_EQ(held[3], 0);  // "02" is the code 2, the main-row 1, not the 2 key
    int down = 0;
    for (uint8_t byte : held)
        down += byte != 0;
    EXPECT_EQ(down, 8);  // the failed `keys` lines left the keys as they were
    for (const char* message : {"t.scn:3:", "t.scn:4:", "t.scn:5: expect keyboard takes acquired or released"})
        EXPECT_NE(out_.str().find(message), std::string::npos) << message << "\n" << out_.str();
}

TEST_F(ScenarioRun, OffsetsAreLittleEndianInEverySize)
{
    // 0x11223344 is stored from 0x100 as 44 33 22 11, so the two bytes at 0x101 are 33 22 and read
    // as 0x2233. A two-byte -2 is FF FE as a number and must match both its unsigned and its
    // signed spelling. 1.25 and 0.5 are exact in binary, so == is reliable for them.
    RunResult r = run("offset 0x100 4 0x11223344\nexpect offset 0x100 1 == 0x44\n"
                      "expect offset 0x101 2 == 0x2233\noffset 0x200 2 -2\n"
                      "expect offset 0x200 2 == 0xFFFE\nexpect offset 0x200 2 == -2\n"
                      "offset 0x300 f64 1.25\nexpect offset 0x300 f64 == 1.25\n"
                      "offset 0x400 f32 0.5\nexpect offset 0x400 f32 == 0.5\n"
                      "offset 0x500 text \"KJFK\"\nexpect offset 0x500 text == \"KJFK\"\n"
                      "expect offset 0x504 1 == 0\n");
    EXPECT_EQ(r.failed, 0) << out_.str();
    EXPECT_EQ(r.passed, 8);
    // Looks at the host's memory directly, so a writer and reader that shared the same wrong byte
    // order would still be caught.
    EXPECT_EQ(host_->simdata().memory[0x103], 0x11);
}

TEST_F(ScenarioRun, FilesStayInTheWorkingDirectory)
{
    // Writing a file creates its folders. The absolute path on the last line is the one failure.
    RunResult r = run("file sub/dir/a.txt \"line 1\\nline 2\"\n"
                      "expect file sub/dir/a.txt equals \"line 1\\nline 2\"\n"
                      "expect file sub/dir/a.txt contains \"line 2\"\nexpect file b.txt missing\n"
                      "file /etc/x \"no\"\n");
    EXPECT_EQ(r.passed, 3);
    EXPECT_EQ(r.failed, 1);
}

TEST_F(ScenarioRun, RowChecksEachItemAtItsPosition)
{
    // Item 2 fails and item 4 names nobody's variable; items 1, 3 and 5 still count, and a comma
    // may stand alone or end the value.
    expect_run("load probe_gauge\n"
               "expect probe_count == 7, probe_flag == 1 , token 1 == 0, probe_nothing == 1, token ON_GROUND == 0\n",
               3, 2,
               "t.scn:2: item 2: expected probe_flag == 1: probe_flag is 0\n"
               "t.scn:2: item 4: no module has registered 'probe_nothing'\n");
}

// Unlike a row with a failing item, a malformed row counts none of its items: probe_count == 7
// would hold here, yet passed stays 0.
TEST_F(ScenarioRun, MalformedRowsAreOneFailure)
{
    const std::pair<const char*, const char*> cases[] = {
        {"expect probe_count == 7,\n", "t.scn:2: the row ends with a comma\n"},
        {"expect probe_count == 7, , probe_flag == 0\n", "t.scn:2: item 2 of the row is empty\n"},
    };
    for (auto& [line, message] : cases) {
        // The report is compared whole, so the previous case's text has to go first.
        out_.str("");
        RunResult r = run(std::string("load probe_gauge\n") + line);
        EXPECT_EQ(r.passed, 0) << line;
        EXPECT_EQ(r.failed, 1) << line;
        EXPECT_EQ(out_.str(), message);
        // The host is shared by both cases, and each script loads probe_gauge itself.
        host_->unload_all();
    }
}

TEST_F(ScenarioRun, IncludedLinesRunInPlaceFoundBesideTheIncludingFile)
{
    write("fixtures/names.inc", "# the host's names\nown probe_held 5\ninclude more/values.inc\n");
    write("fixtures/more/values.inc", "own probe_more 6\nexpect probe_held == 4\n");
    // The inner include is looked up from fixtures/, the folder of names.inc, not from the working
    // directory. Names owned two levels down are visible to t.scn afterwards, and the failure
    // inside the include joins the same totals. The chain in the message runs from the nearest
    // includer outwards.
    expect_run("include fixtures/names.inc\nexpect probe_held == 5, probe_more == 6\n",
               2, 1,
               "fixtures/more/values.inc:2: expected probe_held == 4: probe_held is 5"
               " (included from fixtures/names.inc:3, from t.scn:1)\n");
}

TEST_F(ScenarioRun, IncludeCyclesAndMissingFilesAreErrors)
{
    write("a.inc", "include b.inc\nown probe_a 1\n");
    write("b.inc", "include a.inc\n");
    // Only the include that closes the cycle is refused. a.inc carries on with its second line, so
    // probe_a exists and the last check passes.
    expect_run("include a.inc\ninclude nothing.inc\ninclude t.scn\nexpect probe_a == 1\n",
               1, 3,
               "b.inc:1: include 'a.inc' makes a cycle: that file is already running (included from a.inc:1, from t.scn:1)\n"
               "t.scn:2: cannot open included file 'nothing.inc'\n"
               "t.scn:3: include 't.scn' makes a cycle: that file is already running\n");
}

TEST_F(ScenarioRun, IncludesNestEightDeep)
{
    // t.scn includes d1.inc, ... d8.inc runs at the eighth level; its own include is refused.
    for (int i = 1; i <= 9; ++i)
        write("d" + std::to_string(i) + ".inc",
              "own probe_depth" + std::to_string(i) + " 1\ninclude d" + std::to_string(i + 1) + ".inc\n");
    // d9.inc does exist on disk, so its refusal comes from the depth and not from a missing file.
    // Its own line never runs, which makes the probe_depth9 check the second failure.
    RunResult r = run("include d1.inc\nexpect probe_depth8 == 1\nexpect probe_depth9 == 1\n");
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 2);
    EXPECT_TRUE(reported("d8.inc:2: include 'd9.inc' nests deeper than 8 files (included from d7.inc:2,"))
        << out_.str();
    EXPECT_TRUE(reported("t.scn:3: no module has registered 'probe_depth9'")) << out_.str();
}

TEST_F(ScenarioRun, RepeatedClickIsThatManyActionsReportedAsOne)
{
    // The count starts at 7; three wheel steps and two clicks make it 12. The second check on 12
    // shows that neither x0 nor the refused GUARD click changed it.
    RunResult r = run("load probe_gauge\nclick probe_gauge \"COUNT knob\" wheelup x3\n"
                      "click probe_gauge \"COUNT knob\" x2\nexpect probe_count == 12\n"
                      "click probe_gauge \"COUNT knob\" x0\nclick probe_gauge \"GUARD\" x4\n"
                      "expect probe_count == 12\n",
                      true);
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(r.failed, 2);
    const std::string report = out_.str();
    size_t wheel = 0;
    // Each repetition is echoed as a plain click without its count, so the line must occur three
    // times. Searching on from at + 1 finds the next occurrence instead of the same one again.
    for (size_t at = report.find("> click probe_gauge \"COUNT knob\" wheelup\n"); at != std::string::npos;
         at = report.find("> click probe_gauge \"COUNT knob\" wheelup\n", at + 1))
        ++wheel;
    EXPECT_EQ(wheel, 3u) << report;
    EXPECT_EQ(report.find("x3"), std::string::npos) << report;
    EXPECT_TRUE(reported("t.scn:5: click count x0 must be between x1 and x100000")) << report;
    // A click the area refuses fails once, not once a repetition.
    EXPECT_TRUE(reported("t.scn:6: mouse area \"GUARD\" of probe_gauge does not accept")) << report;
}

TEST_F(ScenarioRun, TokensAndKeyEventsByCatalogueName)
{
    // A check does not use up the event: the same send satisfies both its name and its number
    // 66036. After the second send, nokey holds for the first event, so key checks do not look
    // back over the whole run.
    RunResult r = run("load probe_gauge\ntoken ON_GROUND 1\nexpect token 60 == 1\nexpect token ON_GROUND == 1\n"
                      "send VERTICAL_SPEED_TARGET_SET -400\nexpect key VERTICAL_SPEED_TARGET_SET -400\n"
                      "expect key 66036\nexpect nokey AP_ON\nexpect probe_last_key == 66036\n"
                      "send AP_ON\nexpect key 65792\nexpect nokey VERTICAL_SPEED_TARGET_SET\n"
                      "token NO_SUCH_TOKEN 1\nsend NO_SUCH_EVENT\nexpect key NO_SUCH_EVENT\n",
                      true);
    EXPECT_EQ(r.passed, 8) << out_.str();
    EXPECT_EQ(r.failed, 3);
    EXPECT_TRUE(reported("t.scn:13: unknown host token 'NO_SUCH_TOKEN'\n")) << out_.str();
    EXPECT_TRUE(reported("t.scn:14: unknown key event 'NO_SUCH_EVENT'\n")) << out_.str();
    EXPECT_TRUE(reported("t.scn:15: unknown key event 'NO_SUCH_EVENT'\n")) << out_.str();
    // The verbose report names the event and gives its value signed.
    EXPECT_TRUE(reported("> send VERTICAL_SPEED_TARGET_SET -400\n    key 66036 VERTICAL_SPEED_TARGET_SET -400 from crew\n"))
        << out_.str();
    // A send without a value is reported with 0.
    EXPECT_TRUE(reported("    key 65792 AP_ON 0 from crew\n")) << out_.str();
}

TEST_F(ScenarioRun, ShowNamesTokensAndFailsOnAnUnregisteredName)
{
    // A show is never counted as a pass. With an unknown name it still prints the full line,
    // marking that name, and then adds one failure. Token 2 is printed by number alone.
    expect_run("load probe_gauge\ntoken ON_GROUND 1\nshow probe_count token ON_GROUND token 2\n"
               "show probe_count probe_nothing\n",
               0, 1,
               "  probe_count=7 token 60 ON_GROUND=1 token 2=0\n"
               "  probe_count=7 probe_nothing=(unregistered)\n"
               "t.scn:4: show: no module has registered 'probe_nothing'\n");
}

TEST_F(ScenarioRun, AFileWithoutCommandsIsAnError)
{
    for (const char* text : {"", "# a comment\n\n   # and another\n"}) {
        out_.str("");
        RunResult r = run(text);
        EXPECT_EQ(r.failed, 1) << text;
        // No line is to blame, so the message carries the file name without a line number.
        EXPECT_EQ(out_.str(), "t.scn: no command in the scenario file (it is empty, or only comments)\n");
    }
}

TEST_F(ScenarioRun, PhasesHeadTheReportAndGiveOneVerdictEach)
{
    expect_run("load probe_gauge\nexpect probe_count == 7\nphase \"Cold and dark\"\n"
               "expect probe_count == 7\nphase \"Take-off\"\nexpect probe_count == 8, probe_flag == 0\n"
               "update -1\nphase \"Cruise\"\nphase Landing\n",
               3, 3,
               "== Cold and dark ==\n== Take-off ==\n"
               "t.scn:6: item 1: expected probe_count == 8: probe_count is 7\n"
               "t.scn:7: update count must be between 0 and 10000000\n"
               "== Cruise ==\n"
               "t.scn:9: phase title must be in double quotes\n"
               "phase \"Cold and dark\": 1 check passed\n"
               "phase \"Take-off\": FAILED, 2 of 3 checks failed\n"
               "phase \"Cruise\": FAILED, 1 of 1 check failed\n");
}

}  // namespace
}  // namespace panelhost::testing
