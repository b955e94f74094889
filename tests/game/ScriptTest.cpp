// The runner's script and command line: what each line means, and every way a line is refused;
// and where a window keeps the game's store.
#include "app/Options.h"
#include "app/Script.h"
#include "app/Trace.h"
#include "app/UserDataDirectory.h"
#include "support/TestSupport.h"

namespace {

using namespace vantaloo;
using testsupport::ByName;
using testsupport::PrintTo;
using Kind = ScriptCommand::Kind;

TEST(Script, EveryCommandReadsItsArguments) {
    const ParsedScript s = parseScript(
        "wait 1.5\n"
        "frames 3\n"
        "tap 10 20   # a comment\n"
        "\n"
        "   # a line of comment only\n"
        "down 1 2\nmove -3 4.5\nup 5 6\n"
        "drag 1 2 3 4 10\n"
        "key back\n"
        "tilt 0.5 -1 0\n"
        "background\nforeground\n"
        "host ScaleMyView 90\n"
        "host saveShareCallback\n"
        "host ScaleMyView   two words \r\n"
        "snapshot shot.png\n"
        "dump\n",
        "s");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 16u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].kind, Kind::Tap);
    EXPECT_EQ(c[2].line, 3);
    EXPECT_EQ(c[2].x, 10);
    EXPECT_EQ(c[2].y, 20);
    EXPECT_EQ(c[3].line, 6);
    EXPECT_EQ(c[4].x, -3);
    EXPECT_EQ(c[4].y, 4.5);
    EXPECT_EQ(c[6].kind, Kind::Drag);
    EXPECT_EQ(c[6].x2, 3);
    EXPECT_EQ(c[6].y2, 4);
    EXPECT_EQ(c[6].frames, 10);
    EXPECT_EQ(c[7].kind, Kind::KeyBack);
    EXPECT_EQ(c[8].z, 0);
    EXPECT_EQ(c[8].y, -1);
    EXPECT_EQ(c[9].kind, Kind::Background);
    EXPECT_EQ(c[10].kind, Kind::Foreground);
    EXPECT_EQ(c[11].name, "ScaleMyView");
    EXPECT_EQ(c[11].text, "90");
    EXPECT_TRUE(c[11].hasText);
    EXPECT_FALSE(c[12].hasText);
    EXPECT_EQ(c[13].text, "two words");
    EXPECT_EQ(c[14].name, "shot.png");
    EXPECT_EQ(c[15].kind, Kind::Dump);
}

struct BadLine {
    std::string name;
    std::string script;
    std::string error;
};

class ScriptRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRefuses, TheWholeScriptNamingTheFirstBadLine) {
    const ParsedScript s = parseScript(GetParam().script, "f.script");
    EXPECT_EQ(s.error, GetParam().error);
    EXPECT_TRUE(s.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRefuses,
    ::testing::Values(BadLine{"UnknownCommand", "wait 1\nfly 2\n", "f.script:2: unknown command \"fly\""},
                      BadLine{"CaseMatters", "Wait 1\n", "f.script:1: unknown command \"Wait\""},
                      BadLine{"WordForANumber", "tap ten 20\n", "f.script:1: bad number \"ten\""},
                      BadLine{"TrailingLetters", "wait 1s\n", "f.script:1: bad number \"1s\""},
                      BadLine{"NotFinite", "tilt inf 0 0\n", "f.script:1: bad number \"inf\""},
                      BadLine{"TooFewNumbers", "tap 1\n", "f.script:1: tap takes 2 numbers"},
                      BadLine{"TooManyNumbers", "wait 1 2\n", "f.script:1: wait takes 1 number"},
                      BadLine{"NegativeWait", "wait -1\n", "f.script:1: wait needs seconds >= 0"},
                      BadLine{"FractionalFrames", "frames 1.5\n", "f.script:1: bad number \"1.5\""},
                      BadLine{"NegativeFrames", "frames -2\n", "f.script:1: bad number \"-2\""},
                      BadLine{"DragWithoutMoves", "drag 1 2 3 4 0\n", "f.script:1: drag needs at least one move"},
                      BadLine{"OtherKey", "key home\n", "f.script:1: key takes one argument: back"},
                      BadLine{"UnknownCallback", "host Explode\n", "f.script:1: unknown host callback \"Explode\""},
                      BadLine{"HostWithoutName", "host\n", "f.script:1: host needs a callback name"},
                      BadLine{"SnapshotNotPng", "snapshot a.jpg\n", "f.script:1: snapshot file must end in .png"},
                      BadLine{"LaterLineAfterGoodOnes", "wait 1\ndump\n\ndump x\n",
                              "f.script:4: dump takes 0 numbers"}),
    ByName());

TEST(Script, AScriptThatCannotBeReadIsAnError) {
    const ParsedScript s = loadScript("/nonexistent/dir/s.script");
    EXPECT_EQ(s.error, "/nonexistent/dir/s.script: cannot read the script");
}

TEST(Trace, StampsHaveThreeDecimalsAndFrameSumsRoundTheSameWay) {
    double t = 0;
    for (int i = 0; i < 12; ++i) t += 1.0 / 60.0;  // twelve frames: 0.2 with float error
    EXPECT_EQ(Trace::stamp(t), "0.200");
    EXPECT_EQ(Trace::stamp(0), "0.000");
    EXPECT_EQ(Trace::stamp(1.0 / 60.0), "0.017");
    EXPECT_EQ(Trace::stamp(61.5), "61.500");
}

struct OptionCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AreAcceptedOrRefusedWithAReason) {
    EXPECT_EQ(parseOptions(GetParam().args).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(OptionCase{"All",
                                 {"--headless", "--script", "s", "--trace", "-", "--seed", "7", "--lang", "fr",
                                  "--assets", "a", "--data", "d"},
                                 ""},
                      OptionCase{"Help", {"--help"}, ""},
                      OptionCase{"Unknown", {"--fast"}, "unknown option \"--fast\""},
                      OptionCase{"MissingValue", {"--script"}, "--script needs a value"},
                      OptionCase{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number >= 0, not \"-1\""},
                      OptionCase{
                          "SeedWithLetters", {"--seed", "12ab"}, "--seed needs a whole number >= 0, not \"12ab\""}),
    ByName());

TEST(CommandLine, KeepsTheValues) {
    const RunnerOptions o =
        parseOptions({"--headless", "--script", "s", "--trace", "-", "--seed", "7", "--lang", "fr", "--data", "d"})
            .options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.language, "fr");
    EXPECT_EQ(o.data, "d");
}

struct DataHomeCase {
    std::string name;
    const char* xdgDataHome;
    const char* home;
    std::string directory;
};

class UserData : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserData, FollowsTheXdgBaseDirectories) {
    EXPECT_EQ(userDataDirectory(GetParam().xdgDataHome, GetParam().home), GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserData,
    ::testing::Values(DataHomeCase{"XdgDataHome", "/data/me", "/home/me", "/data/me/vantaloo"},
                      DataHomeCase{"NoXdgDataHome", nullptr, "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"EmptyXdgDataHome", "", "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"RelativeXdgDataHome", "data", "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"NoHome", nullptr, "", ""}),
    ByName());

}  // namespace
