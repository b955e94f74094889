// The side-panel activities' closing: once the last task is done the countdown stops, so a
// player who finishes in the countdown's last seconds is not told to try again while the
// closing plays before the success popup.
#include "Scenario.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An activity's scripted win with a wait put in before its last task, so that its closing starts
// a second before the countdown ends, 60 s after the story is dismissed at 10 s.
struct LateFinish {
    const char* name;
    int activity;
    const char* lastTask;  // the comment that opens the script's last task
    double wait;
    double closingDelay;  // from the closing to the success popup
};

void PrintTo(const LateFinish& c, std::ostream* os) {
    *os << c.name;
}

std::string lateWin(const LateFinish& c) {
    std::ifstream in(std::string(VANTALOO_SCRIPTS_DIR) + "/phase" + std::to_string(c.activity) + "-win.script");
    std::ostringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    const size_t at = script.find(c.lastTask);
    if (at == std::string::npos) return "";
    return script.insert(at, "wait " + std::to_string(c.wait) + "\n");
}

class ClosingTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<LateFinish> {};

TEST_P(ClosingTest, AClosingStartedBeforeTheCountdownEndsWins) {
    const LateFinish& c = GetParam();
    const std::string script = lateWin(c);
    ASSERT_FALSE(script.empty()) << c.lastTask;
    launch();
    play(script + "wait 8");
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    // The popup came after the countdown's end: without the stop it would have lost.
    const double countdownEnds = 70;
    EXPECT_GT(success[0], countdownEnds) << dump();
    EXPECT_LT(success[0] - c.closingDelay, countdownEnds) << dump();
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty()) << dump();
    EXPECT_TRUE(plays("Try again.mp3").empty()) << dump();
}

INSTANTIATE_TEST_SUITE_P(
    LastSeconds, ClosingTest,
    ::testing::Values(LateFinish{"Bedroom", 1, "# The dress over the pyjamas", 42, 2.5},
                      LateFinish{"FootCare", 4, "# The nail cutter on each long nail", 29.25, 3},
                      LateFinish{"MakeUp", 9, "# Fifty strokes of the lipstick", 50.4, 2.5}),
    [](const ::testing::TestParamInfo<LateFinish>& c) { return std::string(c.param.name); });

}  // namespace
