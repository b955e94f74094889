// Activity 4, the foot care, reached from the level screen and played through its tools.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_4.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/toolkit/Markers.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::moves;
using scenario::Event;
using scenario::kFrame;

// The failure panel's Replay, (panel width / 2 - 100, 70) on the panel at the window's centre.
const std::string kReplay = at(284, 332);

class Phase4Test : public activities::ToolPanelScenario<Phase_4, 4> {
protected:
    double timeOf(const std::string& event) const {
        const std::vector<double> times = timesOf(event);
        EXPECT_EQ(times.size(), 1u) << event << "\n" << dump();
        return times.empty() ? -1 : times[0];
    }

    std::string home(int tool) { return target("tool " + std::to_string(tool)); }
    bool arrowShown(int n) { return targetShown("arrow " + std::to_string(n)); }
    size_t logged(const std::string& line) const { return timesOf("log \"" + line + "\"").size(); }
    // Tool k picked, its tip seen, and moved onto the named target, where it is let go.
    void use(int tool, const std::string& name) {
        const std::string point = under(name, feelTip(tool));
        play("move " + point + "\nframes 1\nup " + point + "\nframes 1");
    }
};

// What each target says as its tool reaches it: spots 1 and 3 cry out, spot 2 does not; a germ
// squeals its own sound half a second later, germ 4 with germ 3's. Once dealt with, the target
// gets no arrow when its tool is picked again; the others do.
struct TargetSound {
    const char* name;
    int tool;
    int target;
    const char* sound;
    size_t plays;
    double after;  // seconds from the target's log line to the sound
};

void PrintTo(const TargetSound& c, std::ostream* os) {
    *os << c.name;
}

class Phase4TargetSoundTest : public Phase4Test, public ::testing::WithParamInterface<TargetSound> {};

TEST_P(Phase4TargetSoundTest, SaysWhatItsTargetSays) {
    const TargetSound& c = GetParam();
    openActivity();
    use(c.tool, std::string(c.tool == 1 ? "spot " : "germ ") + std::to_string(c.target));
    play("wait 1.5");
    const std::string line =
        std::string(c.tool == 1 ? "Which Pimple Gone == " : "Which GermsRemove Gone == ") + std::to_string(c.target);
    const double reached = timeOf("log \"" + line + "\"");
    const std::vector<double> said = plays(c.sound);
    ASSERT_EQ(said.size(), c.plays) << dump();
    if (c.plays == 1) {
        EXPECT_NEAR(said[0], reached + c.after, kFrame / 2) << dump();
    }
    play("wait 1\ndown " + home(c.tool) + "\nwait 0.3");
    ASSERT_EQ(panel().toolInHand(), c.tool);
    const int targets = c.tool == 1 ? 3 : 4;
    for (int n = 1; n <= targets; ++n) EXPECT_EQ(arrowShown(n), n != c.target) << n;
}

INSTANTIATE_TEST_SUITE_P(SpotsAndGerms, Phase4TargetSoundTest,
                         ::testing::Values(TargetSound{"Spot1", 1, 1, "Ouch! That's painful.mp3", 1, 0},
                                           TargetSound{"Spot2", 1, 2, "Ouch! That's painful.mp3", 0, 0},
                                           TargetSound{"Spot3", 1, 3, "Ouch! That's painful.mp3", 1, 0},
                                           TargetSound{"Germ1", 2, 1, "germ 1.mp3", 1, 0.5},
                                           TargetSound{"Germ2", 2, 2, "germ 2.mp3", 1, 0.5},
                                           TargetSound{"Germ3", 2, 3, "germ 3.mp3", 1, 0.5},
                                           TargetSound{"Germ4", 2, 4, "germ 3.mp3", 1, 0.5}),
                         [](const ::testing::TestParamInfo<TargetSound>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Phase4Test, AMudPatchRubbedFiftyTimesStillShowsAndTheFiftyFirstRubClearsIt) {
    openActivity();
    const std::string mud1 = under("mud 1", feelTip(4));
    play(moves(mud1, 50));
    EXPECT_TRUE(targetShown("mud 1"));
    EXPECT_EQ(targetNode("mud 1").getOpacity(), 5);
    EXPECT_EQ(logged("Which DustRemove Gone == 1"), 0u) << dump();
    play(moves(mud1, 1));
    EXPECT_FALSE(targetShown("mud 1"));
    EXPECT_EQ(logged("Which DustRemove Gone == 1"), 1u) << dump();
    // Rubbing on, the towel's sound starts at most once in 0.7 s.
    const std::vector<double> towel = plays("towel.mp3");
    ASSERT_EQ(towel.size(), 2u) << dump();
    EXPECT_NEAR(towel[1] - towel[0], 0.7, 2 * kFrame);
    EXPECT_EQ(panel().toolInHand(), 4);
}

TEST_F(Phase4Test, OneTowelStrokeClearsTwoOverlappingPatchesEachOnItsOwnCount) {
    openActivity();
    // Patch 2 laid over the right part of patch 1: their boxes share x 401-431.
    const engine::Vec2 first = targetNode("mud 1").getPosition();
    movableTarget("mud 2").setPosition(first.x + 60, first.y);
    const std::string firstOnly = at(350, 288);
    const std::string both = at(406, 288);
    play("down " + home(4) + "\nframes 1\n" + moves(firstOnly, 20) + moves(both, 31));
    EXPECT_FALSE(targetShown("mud 1"));
    EXPECT_TRUE(targetShown("mud 2"));
    EXPECT_EQ(targetNode("mud 2").getOpacity(), 255 - 31 * 5);
    play(moves(both, 20));
    EXPECT_FALSE(targetShown("mud 2"));
    EXPECT_TRUE(targetShown("mud 3"));
    EXPECT_EQ(panel().toolInHand(), 4);
    EXPECT_FALSE(ticked(4));
}

TEST_F(Phase4Test, AFinishedToolCannotBePickedThoughItLooksTheSame) {
    openActivity();
    const engine::Vec2 tip = feelTip(4);
    const std::string mud1 = under("mud 1", tip), mud2 = under("mud 2", tip), mud3 = under("mud 3", tip);
    play(moves(mud1, 51) + moves(mud2, 51) + moves(mud3, 51) + "up " + mud3 + "\nwait 0.6");
    EXPECT_TRUE(ticked(4));
    EXPECT_EQ(plays("So clean!!.mp3").size(), 1u) << dump();
    const size_t picks = plays("Otherbutton.mp3").size();
    play("down " + home(4) + "\nframes 1\nmove " + mud1 + "\nframes 1");
    EXPECT_EQ(panel().toolInHand(), 0);
    EXPECT_EQ(plays("Otherbutton.mp3").size(), picks);
    EXPECT_TRUE(panel().panelTool(4)->isVisible());
    EXPECT_EQ(panel().panelTool(4)->getOpacity(), 254);
    EXPECT_EQ(panel().inHandTool(4)->getPosition().x, kFarAway);
}

TEST_F(Phase4Test, TheNailCutterSnipsThreeTimesWithInputOffAndLeavesTheShortNail) {
    openActivity();
    use(5, "nail 1");
    const double cut = timeOf("log \"Which NailRemove Gone == 1\"");
    EXPECT_FALSE(inputOn());
    play("wait 1.1");
    const std::vector<Event> snips = effectPlays("Nail cutter.mp3");
    ASSERT_EQ(snips.size(), 3u) << dump();
    // The layer's sequence starts with the next frame.
    EXPECT_NEAR(snips[0].time, cut + kFrame, kFrame / 2);
    for (size_t i = 0; i < snips.size(); ++i) {
        EXPECT_NEAR(snips[i].time, snips[0].time + 0.34 * static_cast<double>(i), kFrame) << i;
        // Each snip is cut off as the next begins: "sound play ID ..." is stopped 0.34 s on.
        const std::string id = snips[i].text.substr(11, snips[i].text.find(' ', 11) - 11);
        const std::vector<double> stopped = timesOf("sound stop " + id);
        ASSERT_EQ(stopped.size(), 1u) << dump();
        EXPECT_NEAR(stopped[0] - snips[i].time, 0.34, kFrame) << i;
    }
    EXPECT_TRUE(inputOn());
    EXPECT_NEAR(timesOf("input on").back(), cut + 1, kFrame);
    EXPECT_EQ(withPicture("P4_Long_Nail_1.png"), nullptr);
    const engine::Node* shortNail = withPicture("P4_Small_Nail_1.png");
    ASSERT_NE(shortNail, nullptr);
    EXPECT_EQ(shortNail->getOpacity(), 254);
    EXPECT_TRUE(panel().panelTool(5)->isVisible());
}

// The scripted win, from the launch through the menus: every tool on its targets in turn.
TEST_F(Phase4Test, AllFiveTasksWinWithTheClosingVoiceAndTheSuccessPopupThreeSecondsLater) {
    playScript("phase4-win.script");
    findActivity();
    for (int k = 1; k <= kToolCount; ++k) EXPECT_EQ(panel().panelTool(k)->getOpacity(), 254) << k;
    EXPECT_FLOAT_EQ(panel().tickMark(3)->getScaleX(), 0.97f);
    for (int k : {1, 2, 4, 5}) EXPECT_FLOAT_EQ(panel().tickMark(k)->getScaleX(), 1.0f) << k;
    const std::vector<double> closing = plays("The Foot looks so good now.mp3");
    ASSERT_EQ(closing.size(), 1u) << dump();
    // The fifth tick scales in for 0.5 s; the check sees it stand on the next frame.
    EXPECT_NEAR(closing[0], plays("right tick.mp3").back() + 0.5, 2 * kFrame);
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], closing[0] + 3, kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
}

// The scripted loss: the towel still rubbing when the countdown runs out.
TEST_F(Phase4Test, TheClockRunningOutPutsTheTowelBackAndKeepsWhatWasDone) {
    playScript("phase4-lose.script");
    findActivity();
    const double started = startingWith("touch down").at(2).time;
    EXPECT_NEAR(timeOf("log \"Try Again\""), started + 60, 2 * kFrame);
    EXPECT_EQ(panel().toolInHand(), 0);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(panel().panelTool(k)->isVisible()) << k;
    EXPECT_EQ(panel().inHandTool(4)->getPosition().x, kFarAway);
    EXPECT_EQ(targetNode("tip").getPosition().x, kFarAway);
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(panel().panelTool(1)->getOpacity(), 254);
    EXPECT_EQ(targetNode("mud 1").getOpacity(), 255 - 20 * 5);
    EXPECT_FALSE(ticked(4));
    EXPECT_TRUE(inputOn());
    // Replay opens the activity afresh, as the level screen did.
    play("tap " + kReplay + "\nwait 1.5");
    EXPECT_EQ(timesOf("replace Phase_4 TransitionRoundFade 1").size(), 2u) << dump();
}

// The countdown runs out while the paste works on a germ with input off: the germ's own steps
// stop where they are, and input comes back for the popup's buttons.
TEST_F(Phase4Test, TheClockRunningOutWhileThePasteWorksStopsTheGermAndGivesInputBack) {
    const double started = openActivity();
    play("wait " + std::to_string(started + 59.5 - now()));
    use(2, "germ 1");
    EXPECT_FALSE(inputOn());
    play("wait 2");
    ASSERT_EQ(timesOf("log \"Try Again\"").size(), 1u) << dump();
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(targetShown("germ 1"));
    EXPECT_EQ(logged("Which GermsRemove Gone == 1"), 1u) << dump();
    EXPECT_EQ(panel().inHandTool(2)->getPosition().x, kFarAway);
    EXPECT_TRUE(panel().panelTool(2)->isVisible());
}

}  // namespace
