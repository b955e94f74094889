// Activity 9, the make-up, reached from the level screen and played through its tools.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_9.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "engine/core/Sprite.h"
#include "engine/services/SkeletonAnimation.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::moves;
using scenario::kFrame;

class Phase9Test : public activities::ToolPanelScenario<Phase_9, 9> {
protected:
    std::string home(int tool) { return target("tool " + std::to_string(tool)); }
    // Tool k taken from the panel, its tip seen: where the finger goes for the tip to lie on
    // the named task's rectangle.
    std::string take(int tool, const std::string& name) { return under(name, feelTip(tool)); }
    // The mascara's strokes so far, as it counts them in the log.
    size_t strokes() const { return startingWith("log \"EyeLashOpcEyeLashOpc =").size(); }
    std::string playing() const { return character()->getCurrent(0)->getAnimationName(); }
    std::string queued() const {
        const engine::TrackEntry* next = character()->getCurrent(0)->next;
        return next ? next->getAnimationName() : "";
    }
};

// The girl's animations come from the "01_" family until the mascara's tick stands, and from
// the plain family after it: the spray's happy end, what is queued after it, and the idle look
// drawn 8 s later.
struct Family {
    const char* name;
    bool mascaraFirst;
    const char* happy;
    const char* idle;
    const char* lookPrefix;  // of the idle look
};

void PrintTo(const Family& c, std::ostream* os) {
    *os << c.name;
}

class Phase9FamilyTest : public Phase9Test, public ::testing::WithParamInterface<Family> {};

TEST_P(Phase9FamilyTest, TheSprayEndsInTheFamilyOfTheMascarasTick) {
    const Family& c = GetParam();
    openActivity();
    if (c.mascaraFirst) {
        const std::string lashes = take(4, "eyelashes");
        play(moves(lashes, 25) + "up " + lashes + "\nwait 0.7");
    }
    EXPECT_EQ(ticked(4), c.mascaraFirst);
    const std::string face = take(3, "face");
    play(moves(face, 51));
    EXPECT_EQ(playing(), c.happy);
    EXPECT_EQ(queued(), c.idle);
    play("up " + face + "\nwait 8.1");
    EXPECT_EQ(playing().rfind(c.lookPrefix, 0), 0u) << playing();
    EXPECT_EQ(playing().rfind("01_", 0) == 0, !c.mascaraFirst) << playing();
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheMascara, Phase9FamilyTest,
                         ::testing::Values(Family{"SprayFirst", false, "01_Tool3_Happy", "01_Idle_EB", "01_"},
                                           Family{"MascaraFirst", true, "Tool3_Happy", "Idle_EB", ""}),
                         [](const ::testing::TestParamInfo<Family>& param) { return std::string(param.param.name); });

// How many strokes each counted task takes: one fewer leaves the tool in hand and its task open.
struct Strokes {
    const char* name;
    int tool;
    const char* target;
    int count;
};

void PrintTo(const Strokes& c, std::ostream* os) {
    *os << c.name;
}

class Phase9StrokesTest : public Phase9Test, public ::testing::WithParamInterface<Strokes> {};

TEST_P(Phase9StrokesTest, TheTaskIsDoneOnItsLastStroke) {
    const Strokes& c = GetParam();
    openActivity();
    const std::string finger = take(c.tool, c.target);
    play(moves(finger, c.count - 1));
    EXPECT_EQ(panel().toolInHand(), c.tool);
    EXPECT_EQ(panel().panelTool(c.tool)->getOpacity(), 255);
    play(moves(finger, 1) + "wait 0.6");
    EXPECT_EQ(panel().toolInHand(), 0);
    EXPECT_EQ(panel().panelTool(c.tool)->getOpacity(), 254);
    EXPECT_TRUE(panel().panelTool(c.tool)->isVisible());
    EXPECT_TRUE(ticked(c.tool));
}

INSTANTIATE_TEST_SUITE_P(SprayMascaraLipstick, Phase9StrokesTest,
                         ::testing::Values(Strokes{"Spray", 3, "face", 51}, Strokes{"Mascara", 4, "eyelashes", 25},
                                           Strokes{"Lipstick", 5, "lips", 50}),
                         [](const ::testing::TestParamInfo<Strokes>& param) { return std::string(param.param.name); });

// A working sound starts again only once it has played through, however often the tool strokes.
struct SoundLock {
    const char* name;
    int tool;
    const char* target;
    const char* sound;
    double lock;
};

void PrintTo(const SoundLock& c, std::ostream* os) {
    *os << c.name;
}

class Phase9SoundLockTest : public Phase9Test, public ::testing::WithParamInterface<SoundLock> {};

TEST_P(Phase9SoundLockTest, NoSecondSoundInsideTheLock) {
    const SoundLock& c = GetParam();
    openActivity();
    constexpr int kApart = 5;
    play(moves(take(c.tool, c.target), 45, kApart));
    const std::vector<double> sounds = plays(c.sound);
    ASSERT_GE(sounds.size(), 2u) << dump();
    for (size_t i = 1; i < sounds.size(); ++i) {
        EXPECT_GE(sounds[i] - sounds[i - 1], c.lock - kFrame / 2) << i;
        EXPECT_LE(sounds[i] - sounds[i - 1], c.lock + (kApart + 1) * kFrame) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(SprayAndLipstick, Phase9SoundLockTest,
                         ::testing::Values(SoundLock{"Spray", 3, "face", "spray long.mp3", 1.59},
                                           SoundLock{"Lipstick", 5, "lips", "lipstick Rubbing.mp3", 0.73}),
                         [](const ::testing::TestParamInfo<SoundLock>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Phase9Test, TheMascarasTwentiethStrokePlaysIdle2) {
    openActivity();
    const std::string lashes = take(4, "eyelashes");
    play(moves(lashes, 19));
    EXPECT_NE(playing(), "Idle2");
    play(moves(lashes, 1));
    EXPECT_EQ(playing(), "Idle2");
    EXPECT_EQ(queued(), "Idle_EB");
    EXPECT_EQ(strokes(), 20u);
}

TEST_F(Phase9Test, InputIsOffWhileTheBracesAreCarriedToThePlate) {
    openActivity();
    const std::string braces = take(1, "braces");
    const std::string glasses = home(2);
    play("move " + braces + "\nframes 1");
    const std::vector<double> picked = plays("twizzer pick.mp3");
    ASSERT_EQ(picked.size(), 1u) << dump();
    EXPECT_FALSE(inputOn());
    // A touch on the next tool meanwhile reaches nobody.
    const size_t downs = startingWith("touch down").size();
    play("up " + braces + "\nwait 0.4\ndown " + glasses + "\nframes 1\nup " + glasses + "\nwait 1.2");
    EXPECT_EQ(startingWith("touch down").size(), downs) << dump();
    EXPECT_EQ(panel().toolInHand(), 0);
    const std::vector<double> on = timesOf("input on");
    EXPECT_NEAR(on.back(), picked[0] + 1, kFrame);
    EXPECT_NEAR(plays("glass  piece put in plate.mp3").at(0), picked[0] + 1, kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(ticked(1));
    EXPECT_FLOAT_EQ(character()->findSlot("Clip/Smile")->color.a, 0.0f);
}

// The scripted win, from the launch through the menus: every tool on the girl's face in turn.
TEST_F(Phase9Test, AllFiveTasksWinWithTheCountdownStoppedAtTheClosing) {
    playScript("phase9-win.script");
    findActivity();
    for (int k = 1; k <= kToolCount; ++k) EXPECT_EQ(panel().panelTool(k)->getOpacity(), 254) << k;
    EXPECT_FLOAT_EQ(panel().tickMark(3)->getScaleX(), 0.97f);
    const double started = startingWith("touch down").at(2).time;
    // The last tick scales in for 0.5 s; the check sees it stand on the next frame.
    const double closing = plays("right tick.mp3").back() + 0.5 + kFrame;
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], closing + 2.5, kFrame);
    // The bar froze at the closing, not 2.5 s later with the success popup.
    const double left = 100 * (1 - (closing - started) / 60);
    EXPECT_NEAR(overlayBar(), left, 100 * kFrame / 60);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
}

// The scripted loss: the mascara still on the eyelashes when the countdown runs out.
TEST_F(Phase9Test, TheClockRunningOutPutsTheMascaraBackAndKeepsWhatWasDone) {
    playScript("phase9-lose.script");
    findActivity();
    const double started = startingWith("touch down").at(2).time;
    const std::vector<double> tryAgain = timesOf("log \"Try Again\"");
    ASSERT_EQ(tryAgain.size(), 1u) << dump();
    EXPECT_NEAR(tryAgain[0], started + 60, 2 * kFrame);
    EXPECT_EQ(panel().toolInHand(), 0);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(panel().panelTool(k)->isVisible()) << k;
    EXPECT_EQ(panel().inHandTool(4)->getPosition().x, kFarAway);
    EXPECT_FALSE(targetShown("tip"));
    for (int k : {1, 2}) {
        EXPECT_TRUE(ticked(k)) << k;
        EXPECT_EQ(panel().panelTool(k)->getOpacity(), 254) << k;
    }
    EXPECT_NEAR(character()->findSlot("Face_Dirt")->color.a, 0.6f, 1e-5f);
    EXPECT_EQ(strokes(), 10u);
    EXPECT_FALSE(ticked(3));
    EXPECT_TRUE(inputOn());
}

}  // namespace
