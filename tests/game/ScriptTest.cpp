// The runner's script and command line: what each line means, and every way a line is refused;
// what the runner reads and where a window keeps the game's store.
#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/Trace.h"
#include "app/UserDataDirectory.h"
#include "engine/services/Engine.h"
#include "support/TestSupport.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace vantaloo;
using testsupport::ByName;
using testsupport::PrintTo;
using Kind = ScriptCommand::Kind;

// The checks go by position in the parsed list, so a command added to the script or taken out of
// it shifts every index after it.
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
    // Eighteen lines make sixteen commands: the empty line and the one that holds only a comment
    // give none.
    ASSERT_EQ(s.commands.size(), 16u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 3);
    // The comment behind the tap's numbers is cut off before the arguments are counted; otherwise
    // its words would make the tap one with too many numbers.
    EXPECT_EQ(c[2].kind, Kind::Tap);
    EXPECT_EQ(c[2].line, 3);
    EXPECT_EQ(c[2].x, 10);
    EXPECT_EQ(c[2].y, 20);
    EXPECT_EQ(c[3].line, 6);
    EXPECT_EQ(c[4].x, -3);
    EXPECT_EQ(c[4].y, 4.5);
    EXPECT_EQ(c[6].kind, Kind::Drag);
    // The drag goes from (1, 2) to (3, 4), and frames holds its number of moves, the field that
    // the frames command uses for its count.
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
    // hasText, rather than the text itself, tells a callback given no argument from one that was
    // given some.
    EXPECT_FALSE(c[12].hasText);
    EXPECT_EQ(c[13].text, "two words");
    // The space between the words is kept, while the spaces around them and the carriage return
    // are dropped, so a script with CRLF line ends reads the same.
    EXPECT_EQ(c[14].name, "shot.png");
    EXPECT_EQ(c[15].kind, Kind::Dump);
}

// Each bound is inclusive: the values here sit on the limits, and the Bounds cases below step just
// past them, as with frames 216000 here and 216001 there. A limit that changes has to change in
// both places.
TEST(Script, TakesEachBoundAndEveryDecimalForm) {
    const ParsedScript s = parseScript(
        "wait 3600\n"
        "frames 216000\n"
        "drag -768 -1024 1536 2048 3600\n"
        "tilt -16 16 0\n"
        "tap .5 5.\n"
        "move +3 -3.5e-1\n"
        "up 1E2 0\n",
        "s");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 7u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].seconds, 3600);
    // At 60 frames a second, 216000 frames last 3600 seconds, as long as the longest wait.
    EXPECT_EQ(c[1].frames, 216000);
    EXPECT_EQ(c[2].frames, 3600);
    EXPECT_EQ(c[2].x, -768);
    EXPECT_EQ(c[2].y2, 2048);
    EXPECT_EQ(c[3].x, -16);
    // Digits may be left out on one side of the decimal point, though not on both: a point alone
    // is among the refused numbers below.
    EXPECT_EQ(c[4].x, 0.5);
    EXPECT_EQ(c[4].y, 5);
    EXPECT_EQ(c[5].x, 3);
    // The comparison is exact, so "-3.5e-1" has to parse to the same double as the literal -0.35,
    // not just to one near it.
    EXPECT_EQ(c[5].y, -0.35);
    EXPECT_EQ(c[6].x, 100);
}

// One script and the refusal it must give. The error is compared whole, so a change to the
// parser's wording or to its file and line prefix has to be made in these cases too.
struct BadLine {
    std::string name;
    std::string script;
    std::string error;
};

// The three tables below, Lines, Bounds and Quoting, all run through the one test body of this
// suite.
class ScriptRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRefuses, TheWholeScriptNamingTheFirstBadLine) {
    // The name is only a label for the message, since the text is passed in directly; it is the
    // "f.script" that starts each expected error.
    const ParsedScript s = parseScript(GetParam().script, "f.script");
    EXPECT_EQ(s.error, GetParam().error);
    EXPECT_TRUE(s.commands.empty());
}

// The kind of refusal depends on how far a line gets. "wait -1" is a valid number outside its
// range, but "frames -2" is a bad number, because a frame count takes digits only. "dump x" is
// refused for its count of arguments, not for the word x.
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

// Each count and duration has a bound, coordinates lie on or near the window, numbers are decimal.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ScriptRefuses,
    ::testing::Values(
        BadLine{"WaitPastItsBound", "wait 3600.01\n", "f.script:1: wait is at most 3600 seconds"},
        BadLine{"WaitForEver", "wait 1e15\n", "f.script:1: wait is at most 3600 seconds"},
        BadLine{"WaitOfAnAge", "wait 1e300\n", "f.script:1: wait is at most 3600 seconds"},
        BadLine{"FramesPastItsBound", "frames 216001\n", "f.script:1: frames is at most 216000"},
        BadLine{"FramesPastALong", "frames 9223372036854775807\n", "f.script:1: frames is at most 216000"},
        BadLine{"FramesPastEveryLong", "frames 99999999999999999999999\n", "f.script:1: frames is at most 216000"},
        BadLine{"DragPastItsBound", "drag 0 0 1 1 3601\n", "f.script:1: drag is at most 3600 moves"},
        BadLine{"DragOfABillion", "drag 0 0 1 1 1000000000\n", "f.script:1: drag is at most 3600 moves"},
        BadLine{"Hexadecimal", "wait 0x10\n", "f.script:1: bad number \"0x10\""},
        BadLine{"HexadecimalFloat", "tap 0x1p3 0\n", "f.script:1: bad number \"0x1p3\""},
        BadLine{"InfinityWord", "wait infinity\n", "f.script:1: bad number \"infinity\""},
        BadLine{"NanWord", "tilt nan 0 0\n", "f.script:1: bad number \"nan\""},
        BadLine{"PastADouble", "tap 1e400 0\n", "f.script:1: bad number \"1e400\""},
        BadLine{"ExponentWithoutDigits", "wait 1e\n", "f.script:1: bad number \"1e\""},
        BadLine{"PointAlone", "wait .\n", "f.script:1: bad number \".\""},
        BadLine{"TapPastTheRight", "tap 1536.5 0\n", "f.script:1: tap needs points within x -768..1536, y -1024..2048"},
        BadLine{"DownPastTheBottom", "down 0 -1024.5\n",
                "f.script:1: down needs points within x -768..1536, y -1024..2048"},
        BadLine{"DragEndPastTheTop", "drag 0 0 0 2049 5\n",
                "f.script:1: drag needs points within x -768..1536, y -1024..2048"},
        BadLine{"TiltPastItsRange", "tilt 0 -16.5 0\n", "f.script:1: tilt is at most 16 g on each axis"}),
    ByName());

// A word quoted in a refusal is printable and at most 40 bytes long, whatever the script holds.
INSTANTIATE_TEST_SUITE_P(
    Quoting, ScriptRefuses,
    ::testing::Values(BadLine{"ControlBytes", "wait 0.5\n\x1b]0;owned\x07\x1b[2J\x1b[31mtap 1 1\n",
                              "f.script:2: unknown command \"\\x1b]0;owned\\x07\\x1b[2J\\x1b[31mtap\""},
                      BadLine{"BytesPastAscii", "caf\xc3\xa9\n", "f.script:1: unknown command \"caf\\xc3\\xa9\""},
                      BadLine{"QuoteAndBackslash", "fl\"y\\\n", "f.script:1: unknown command \"fl\\\"y\\\\\""},
                      BadLine{"InABadNumber", "wait 1\x07\n", "f.script:1: bad number \"1\\x07\""},
                      BadLine{"InACallback", "host \x1b[2J\n", "f.script:1: unknown host callback \"\\x1b[2J\""},
                      BadLine{"FortyBytesWhole", std::string(40, 'w') + "\n",
                              "f.script:1: unknown command \"" + std::string(40, 'w') + "\""},
                      BadLine{"LongerCut", std::string(1000000, 'w') + "\n",
                              "f.script:1: unknown command \"" + std::string(40, 'w') + "\"... (1000000 bytes)"},
                      BadLine{"LongNumberCut", "tap 1" + std::string(100, '0') + "x 0\n",
                              "f.script:1: bad number \"1" + std::string(39, '0') + "\"... (102 bytes)"}),
    ByName());

// The file name is escaped like a quoted word: the ESC byte comes out as the four characters \x1b.
// Printed raw, it would start a terminal control sequence.
TEST(Script, TheFileNameOfARefusalIsPrintable) {
    EXPECT_EQ(parseScript("fly\n", "dir/\x1b[2J.script").error, "dir/\\x1b[2J.script:1: unknown command \"fly\"");
}

// Only a regular file within the size cap is read as a script: a pipe would block the open, a
// device or a huge file would fill memory.
class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite's name is part of the path because Directories, derived from this fixture, has
        // a test with the same name as one here; without it the two would share a directory.
        dir_ = fs::path(::testing::TempDir()) / (std::string(info->test_suite_name()) + "-" + info->name());
        // The path is the same on every run, so files left by a run that was cut short would
        // otherwise still be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // remove_all does not follow symbolic links, so the link to /dev/null goes and the device
    // stays.
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the path is returned. Binary mode keeps the size
        // equal to the text's, which the tests at the cap rely on.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(ScriptFile, IsReadUpToItsCap) {
    // "dump\n" is 5 bytes long, so the filler brings the file to exactly kMaxScriptBytes, which is
    // still accepted. The filler is one long comment, which leaves dump as the only command.
    const ParsedScript s = loadScript(write("at-cap.script", "dump\n" + std::string(kMaxScriptBytes - 5, '#')));
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.commands.size(), 1u);
}

TEST_F(ScriptFile, AnythingElseIsRefusedWithTheReason) {
    // One byte past the cap. As nothing but a comment it would parse without error, so only its
    // size can get it refused.
    const std::string large = write("large.script", std::string(kMaxScriptBytes + 1, '#'));
    // A link puts a device under dir_ without creating a device node, which takes special
    // privileges.
    fs::create_symlink("/dev/null", dir_ / "device.script");
    // Nothing ever writes to this pipe, so an ordinary open for reading would wait for ever and
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.script").c_str(), 0600), 0);
    // The reasons are literal text: 1048576 has to follow kMaxScriptBytes if the cap changes, and
    // "No such file or directory" is the system's own wording for a missing file.
    const std::pair<std::string, std::string> cases[] = {
        {dir_.string(), "not a regular file"},
        {(dir_ / "device.script").string(), "not a regular file"},
        {(dir_ / "pipe.script").string(), "not a regular file"},
        {large, "larger than 1048576 bytes"},
        {(dir_ / "none.script").string(), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        const ParsedScript s = loadScript(path);
        EXPECT_EQ(s.error, path + ": cannot read the script (" + reason + ")");
        EXPECT_TRUE(s.commands.empty());
    }
}

// The start-up logs before the runner has opened the trace's output; those lines come first.
TEST(Trace, AnOutputSetLateGetsTheLinesKeptBeforeIt) {
    double now = 0;
    // The clock is a callable that reads now by reference, so assigning to now moves the trace's
    // time.
    Trace trace([&] { return now; });
    trace.add("log \"store set aside\"");
    std::ostringstream out;
    trace.setOutput(&out);
    now = 0.5;
    trace.add("flush");
    // The first line keeps the time at which it was added, 0.000, not the time at which the output
    // was set.
    EXPECT_EQ(out.str(), "0.000 log \"store set aside\"\n0.500 flush\n");
}

TEST(Trace, StampsHaveThreeDecimalsAndFrameSumsRoundTheSameWay) {
    double t = 0;
    for (int i = 0; i < 12; ++i) t += 1.0 / 60.0;  // twelve frames: 0.2 with float error
    EXPECT_EQ(Trace::stamp(t), "0.200");
    EXPECT_EQ(Trace::stamp(0), "0.000");
    // One frame is 16.67 ms, which rounds up to 17.
    EXPECT_EQ(Trace::stamp(1.0 / 60.0), "0.017");
    EXPECT_EQ(Trace::stamp(61.5), "61.500");
    // As printf's "%.3f" writes the rounded time, through two hours of frames and beyond.
    t = 0;
    // The longest text is that of 1e300: 301 digits, the point, three decimals and the terminating
    // null make 306 bytes.
    char printed[400];
    // 500000 frames come to about 8333 seconds. The time is summed frame by frame, not multiplied
    // out, so it carries the float error that such a sum gathers.
    for (int i = 0; i < 500000; ++i, t += 1.0 / 60.0) {
        // Rounding to whole milliseconds comes first because std::round takes halves away from
        // zero: 0.0025 s is 2.5 ms, becomes 3 ms and prints as "0.003". printf then has no half
        // left to decide.
        std::snprintf(printed, sizeof printed, "%.3f", std::round(t * 1000.0) / 1000.0);
        // ASSERT stops at the first mismatch, where EXPECT could report up to half a million of
        // them.
        ASSERT_EQ(Trace::stamp(t), printed) << i;
    }
    // The edges of the format: negative zero, which printf writes as "-0.000", halves of a
    // millisecond, a half far from zero, and 1e300, whose milliseconds fit no 64-bit integer.
    for (const double s : {-0.0, 0.0005, 0.0015, 0.0025, 1e9 + 0.0005, 1e15, 1e300}) {
        std::snprintf(printed, sizeof printed, "%.3f", std::round(s * 1000.0) / 1000.0);
        EXPECT_EQ(Trace::stamp(s), printed) << s;
    }
}

struct OptionCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

// Looks at the error alone; whether accepted values reach the options is checked by
// CommandLine.KeepsTheValues.
class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AreAcceptedOrRefusedWithAReason) {
    EXPECT_EQ(parseOptions(GetParam().args).error, GetParam().error);
}

// Refused words are quoted as in scripts: "--" and 100 letters make 102 bytes, of which the first
// 40 are shown, the dashes and 38 letters. A bare --autoplay does not take the next word as its
// value, so "--autoplay --monkey 5" is refused as a combination. "+5" is refused although it reads
// as a number within the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(
        OptionCase{"All",
                   {"--headless", "--script", "s", "--trace", "-", "--seed", "7", "--lang", "fr", "--assets", "a",
                    "--data", "d"},
                   ""},
        OptionCase{"Help", {"--help"}, ""}, OptionCase{"Placeholders", {"--placeholders", "--assets", "a"}, ""},
        OptionCase{"Unknown", {"--fast"}, "unknown option \"--fast\""},
        OptionCase{"MissingValue", {"--script"}, "--script needs a value"},
        OptionCase{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number >= 0, not \"-1\""},
        OptionCase{"SeedWithLetters", {"--seed", "12ab"}, "--seed needs a whole number >= 0, not \"12ab\""},
        OptionCase{"UnknownWithControlBytes", {"--\x1b[2J"}, "unknown option \"--\\x1b[2J\""},
        OptionCase{"UnknownCut",
                   {"--" + std::string(100, 'f')},
                   "unknown option \"--" + std::string(38, 'f') + "\"... (102 bytes)"},
        OptionCase{"SeedWithABell", {"--seed", "1\x07"}, "--seed needs a whole number >= 0, not \"1\\x07\""},
        OptionCase{"RendererGles", {"--renderer", "gles"}, ""},
        OptionCase{"RendererUnknown", {"--renderer", "vulkan"}, "--renderer takes sdl or gles, not \"vulkan\""},
        OptionCase{"MixHeadless", {"--headless", "--mix-audio", "m.wav"}, ""},
        OptionCase{"MixInAWindow", {"--mix-audio", "m.wav"}, "--mix-audio needs --headless"},
        OptionCase{"Monkey", {"--headless", "--monkey", "200000", "--seed", "3"}, ""},
        OptionCase{"AutoplayToWin", {"--autoplay=win"}, ""},
        OptionCase{
            "MonkeyOfNoEvents", {"--monkey", "0"}, "--monkey needs a number of events from 1 to 1000000000, not \"0\""},
        OptionCase{"MonkeyWithASign",
                   {"--monkey", "+5"},
                   "--monkey needs a number of events from 1 to 1000000000, not \"+5\""},
        OptionCase{"MonkeyPastItsBound",
                   {"--monkey", "1000000001"},
                   "--monkey needs a number of events from 1 to 1000000000, not \"1000000001\""},
        OptionCase{"MonkeyWithAScript",
                   {"--monkey", "5", "--script", "s"},
                   "--autoplay, --monkey and --script cannot be used together"},
        OptionCase{"MonkeyWithTheAutoplayer",
                   {"--autoplay", "--monkey", "5"},
                   "--autoplay, --monkey and --script cannot be used together"}),
    ByName());

// What --assets and --data name is checked before the game starts.
class Directories : public ScriptFile {};

TEST_F(Directories, AMissingDataDirectoryIsMadeAndAPackIsADirectory) {
    RunnerOptions o;
    o.assets = dir_.string();
    // Neither "new" nor "data" exists yet, so the parent has to be made along with the directory
    // itself.
    o.data = (dir_ / "new" / "data").string();
    // An empty string means that the directories were accepted, as with the errors of the parsers
    // above.
    EXPECT_EQ(prepareDirectories(o), "");
    EXPECT_TRUE(fs::is_directory(o.data));
}

TEST_F(Directories, AnythingElseIsRefusedWithTheReason) {
    const std::string file = write("file", "");
    // Each helper sets one option and leaves the other at its default, so a refusal can only come
    // from the path under test.
    const auto assets = [](const std::string& p) {
        RunnerOptions o;
        o.assets = p;
        return o;
    };
    const auto data = [](const std::string& p) {
        RunnerOptions o;
        o.data = p;
        return o;
    };
    // The last two cases fail at different steps. The file itself exists and is found not to be a
    // directory; the path below it does not exist, and making it fails with the system's "Not a
    // directory", hence the capital letter.
    const std::pair<RunnerOptions, std::string> cases[] = {
        {assets((dir_ / "none").string()), "--assets " + (dir_ / "none").string() + ": no such directory"},
        {assets(file), "--assets " + file + ": not a directory"},
        {data(file), "--data " + file + ": not a directory"},
        {data(file + "/data"), "--data " + file + "/data: cannot be made (Not a directory)"},
    };
    for (const auto& [options, error] : cases) EXPECT_EQ(prepareDirectories(options), error);
}

// The counterpart of the Options cases, which compare only errors: an option that was accepted but
// never stored would pass there and fail here.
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

// A file is looked for in --assets, then in the game pack's directories in order, then in the
// placeholder pack; --placeholders leaves the game pack out.
TEST(AssetSearch, GoesFromTheGivenPackThroughTheGamePackToThePlaceholders) {
    // The fields are the placeholder pack, the manifest and the game pack's directories, in the
    // order in which ScenarioTest::launch fills them.
    const Session::Assets assets{"placeholders", "", {"pictures", "skeletons"}};
    // The session is built but never launched, so its constructor alone has to set the search
    // paths. The lambda returns them by value, so the list outlives the session, which is
    // destroyed on return.
    const auto searched = [&assets](const std::vector<std::string>& args) {
        Session session(parseOptions(args).options, assets);
        return session.engine().director().getAssetPaths().searchPaths();
    };
    using Dirs = std::vector<std::string>;
    EXPECT_EQ(searched({"--headless"}), (Dirs{"pictures", "skeletons", "placeholders"}));
    EXPECT_EQ(searched({"--headless", "--assets", "mine"}), (Dirs{"mine", "pictures", "skeletons", "placeholders"}));
    EXPECT_EQ(searched({"--headless", "--placeholders"}), (Dirs{"placeholders"}));
    // --placeholders takes out both game pack directories but not the one given with --assets,
    // which still comes first.
    EXPECT_EQ(searched({"--headless", "--placeholders", "--assets", "mine"}), (Dirs{"mine", "placeholders"}));
}

// Shared by the data and the pictures suites, which pass the same two inputs to different
// functions.
struct DataHomeCase {
    std::string name;
    // nullptr stands for a variable that is not set. An unset, an empty and a relative value all
    // lead to the home directory instead.
    const char* xdg;  // the XDG variable: XDG_DATA_HOME, XDG_PICTURES_DIR
    const char* home;
    // Empty when neither the variable nor the home directory gives a place.
    std::string directory;
};

class UserData : public ::testing::TestWithParam<DataHomeCase> {};

// Both ways end in a "vantaloo" directory: "/data/me" gives "/data/me/vantaloo", and without a
// usable variable "/home/me" gives "/home/me/.local/share/vantaloo".
TEST_P(UserData, FollowsTheXdgBaseDirectories) {
    EXPECT_EQ(userDataDirectory(GetParam().xdg, GetParam().home), GetParam().directory);
}

// The relative "data" is ignored rather than joined to the working directory, as the XDG base
// directory rules ask; otherwise the store would move with the place the game is started from.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserData,
    ::testing::Values(DataHomeCase{"XdgDataHome", "/data/me", "/home/me", "/data/me/vantaloo"},
                      DataHomeCase{"NoXdgDataHome", nullptr, "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"EmptyXdgDataHome", "", "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"RelativeXdgDataHome", "data", "/home/me", "/home/me/.local/share/vantaloo"},
                      DataHomeCase{"NoHome", nullptr, "", ""}),
    ByName());

class UserPictures : public ::testing::TestWithParam<DataHomeCase> {};

// Unlike the data directory, this one is used as it is: "/pics" stays "/pics", with no directory
// of the game's own added below it.
TEST_P(UserPictures, AreInTheXdgPicturesDirectoryElseTheHomes) {
    EXPECT_EQ(userPicturesDirectory(GetParam().xdg, GetParam().home), GetParam().directory);
}

// NoHome passes an empty variable here and an unset one in the data cases; both give an empty
// result, not a path at the root such as "/Pictures".
INSTANTIATE_TEST_SUITE_P(Cases, UserPictures,
                         ::testing::Values(DataHomeCase{"XdgPicturesDir", "/pics", "/home/me", "/pics"},
                                           DataHomeCase{"NoXdgPicturesDir", nullptr, "/home/me", "/home/me/Pictures"},
                                           DataHomeCase{"RelativeXdgPicturesDir", "pics", "/home/me",
                                                        "/home/me/Pictures"},
                                           DataHomeCase{"NoHome", "", "", ""}),
                         ByName());

}  // namespace
