// Activity 6, the workout, reached from the level screen and played on the treadmill's buttons.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_6.h"
#include "Classes/toolkit/Markers.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/SkeletonAnimation.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using activities::at;
using scenario::kFrame;
using testsupport::PrintTo;

// The buttons' centres, 3 * 44 below their design height.
const std::string kLeft = at(118, 185 - 132);
const std::string kRight = at(666, 185 - 132);

const std::array<std::string, 5> kCheers = {"Go fast!!.mp3", "Good job!.mp3", "it's tiring.mp3",
                                            "yes, a bit more fast.mp3", "yes,, going good.mp3"};

class Phase6Test : public activities::ActivityScenario<Phase_6, 6> {
protected:
    // From the launch through the level screen and picture 6 to the story dismissed, and the
    // second after it in which the dimmer still counts; returns when the story was dismissed.
    double openActivity() {
        enterActivity();
        dismissStory();
        const double dismissed = startingWith("touch down").back().time;
        play("wait " + std::to_string(dismissed + 1.05 - now()));
        return dismissed;
    }

    // `count` steps as fast as taps go, the buttons in turn, left first.
    void steps(int count) {
        std::string script;
        for (int n = 0; n < count; ++n) script += "tap " + (tapped_++ % 2 == 0 ? kLeft : kRight) + "\nframes 1\n";
        play(script);
    }
    // Runs until the frame in which the dial emptied.
    void untilTheDialEmpties() {
        for (int frame = 0; frame < 61 * 60 && dial() > 0; ++frame) play("frames 1");
    }
    float dial() const { return percentShown("Phase6_Timelapse1.png"); }
    // Each step shows its count on the layer, rising and fading; the steps counted are the last
    // count shown, 0 before the first.
    int stepsShown() const {
        int shown = 0;
        for (const engine::Node* child : activity->getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child);
            const std::string text = label ? label->getString() : "";
            if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
                shown = std::stoi(text);
        }
        return shown;
    }
    const engine::Node& button(bool left) const { return targetNode(left ? "left" : "right"); }
    float buttonWidth(bool left) const { return vantaloo::SceneView::box(&button(left)).size.width; }
    const engine::Node& hand() const {
        const engine::Node* hand = withPicture("Common_HandIndication.png");
        if (!hand) throw std::runtime_error("no hand");
        return *hand;
    }
    // The drops emitting from the girl's head, by their description.
    bool dropsEmit(const std::string& description) const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes())
            if (const auto* drops = dynamic_cast<const engine::ParticleSystem*>(node))
                if (drops->getFileName() == description) return drops->isActive();
        ADD_FAILURE() << "no drops from " << description;
        return false;
    }
    std::vector<double> cheers() const {
        std::vector<double> times;
        for (const std::string& cheer : kCheers)
            for (double t : plays(cheer)) times.push_back(t);
        std::sort(times.begin(), times.end());
        return times;
    }
    const engine::TrackEntry* runnerClip() const { return character()->getCurrent(1); }

private:
    int tapped_ = 0;
};

// The result is taken as the dial empties; steps tapped before the dimmer shows still count.
struct DialEndRow {
    const char* name;
    int steps;      // before the dial empties
    int lateSteps;  // after, before the dimmer shows
    const char* verdict;
    const char* otherVerdict;
};

class Phase6DialEndTest : public Phase6Test, public ::testing::WithParamInterface<DialEndRow> {};

TEST_P(Phase6DialEndTest, TheStepsCountedWhenTheDialEmptiesDecide) {
    const DialEndRow& row = GetParam();
    const double dismissed = openActivity();
    steps(row.steps);
    untilTheDialEmpties();
    EXPECT_NEAR(now(), dismissed + 60, 2 * kFrame);
    EXPECT_TRUE(plays("PopUp Window Entry.mp3").empty()) << dump();
    steps(row.lateSteps);
    EXPECT_EQ(stepsShown(), row.steps + row.lateSteps);
    play("wait 3.5");
    EXPECT_EQ(plays(row.verdict).size(), 1u) << dump();
    EXPECT_TRUE(plays(row.otherVerdict).empty()) << dump();

    // Under the dimmer a tap counts nothing, and its release is still logged.
    play("tap " + kLeft + "\nframes 1\ntap " + kRight + "\nframes 1");
    EXPECT_EQ(stepsShown(), row.steps + row.lateSteps);
    EXPECT_EQ(timesOf("log \"Vec2(POSX*666,POSY*53)\"").size(), (row.steps + row.lateSteps) / 2 + 1) << dump();
}

INSTANTIATE_TEST_SUITE_P(Steps, Phase6DialEndTest,
                         ::testing::Values(DialEndRow{"OneHundredTwentyNineFail", 129, 0, "Try again.mp3",
                                                      "welldone.mp3"},
                                           DialEndRow{"OneHundredThirtyWin", 130, 0, "welldone.mp3", "Try again.mp3"},
                                           DialEndRow{"AStepInTheFrameBeforeTheFailureDimmerStillFails", 129, 1,
                                                      "Try again.mp3", "welldone.mp3"},
                                           DialEndRow{"StepsInTheTwoSecondsBeforeTheSuccessDimmerStillWin", 130, 20,
                                                      "welldone.mp3", "Try again.mp3"}),
                         testsupport::ByName());

// Whichever button is tapped first counts; from then on only the other one does.
struct FirstButtonRow {
    const char* name;
    bool left;
};

class Phase6FirstButtonTest : public Phase6Test, public ::testing::WithParamInterface<FirstButtonRow> {};

TEST_P(Phase6FirstButtonTest, TheFirstTapCountsAndTheSameButtonAgainOnlyBounces) {
    openActivity();
    const bool first = GetParam().left;
    const std::string& firstAt = first ? kLeft : kRight;
    const std::string& otherAt = first ? kRight : kLeft;
    const float restingWidth = buttonWidth(first);
    play("tap " + firstAt + "\nwait 0.3");
    EXPECT_EQ(stepsShown(), 1);
    EXPECT_EQ(button(first).getOpacity(), kMarked);
    EXPECT_EQ(button(!first).getOpacity(), kUnmarked);
    EXPECT_FLOAT_EQ(buttonWidth(first), restingWidth);
    play("tap " + firstAt + "\nframes 1");
    EXPECT_EQ(stepsShown(), 1);
    EXPECT_LT(buttonWidth(first), restingWidth) << "it bounces";
    EXPECT_EQ(plays("Tapbutton.mp3").size(), 2u) << dump();
    play("tap " + otherAt + "\nframes 1");
    EXPECT_EQ(stepsShown(), 2);
    EXPECT_EQ(button(first).getOpacity(), kUnmarked);
    EXPECT_EQ(button(!first).getOpacity(), kMarked);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Phase6FirstButtonTest,
                         ::testing::Values(FirstButtonRow{"Left", true}, FirstButtonRow{"Right", false}),
                         testsupport::ByName());

TEST_F(Phase6Test, TheHandBlinksUnderEachButtonInTurnUntilTheFirstStep) {
    const double dismissed = openActivity();
    play("wait " + std::to_string(dismissed + 1.2 - now()));
    EXPECT_FLOAT_EQ(hand().getPosition().x, 148);
    EXPECT_TRUE(hand().isVisible());
    play("wait " + std::to_string(dismissed + 1.65 - now()));
    EXPECT_FALSE(hand().isVisible());
    play("wait " + std::to_string(dismissed + 2.2 - now()));
    EXPECT_FLOAT_EQ(hand().getPosition().x, 692);
    EXPECT_TRUE(hand().isVisible());
    steps(1);
    play("wait 3");
    EXPECT_EQ(hand().getPosition(), kParked);
    EXPECT_EQ(hand().getNumberOfRunningActions(), 0);
}

TEST_F(Phase6Test, TheBarGrowsAThirdOfAPercentAStepAndFillsOnTheStepAfterReading99) {
    openActivity();
    EXPECT_FLOAT_EQ(overlayBar(), 0);
    steps(1);
    EXPECT_FLOAT_EQ(overlayBar(), 0.333f);
    steps(296);
    EXPECT_NEAR(overlayBar(), 297 * 0.333, 0.01);
    steps(1);
    EXPECT_NEAR(overlayBar(), 298 * 0.333, 0.01);
    EXPECT_GE(overlayBar(), 99);
    steps(1);
    EXPECT_FLOAT_EQ(overlayBar(), 100);
}

TEST_F(Phase6Test, CheersComeWithTheFirstStepAndThenNeverWithinFourSeconds) {
    openActivity();
    steps(300);
    const std::vector<double> times = cheers();
    ASSERT_EQ(times.size(), 3u) << dump();
    EXPECT_NEAR(times[0], startingWith("touch down").at(3).time, kFrame / 2);
    for (size_t n = 1; n < times.size(); ++n) {
        EXPECT_GE(times[n] - times[n - 1], 4.0 - 1e-6) << n;
        EXPECT_LE(times[n] - times[n - 1], 4.0 + 3 * kFrame) << n;
    }
}

TEST_F(Phase6Test, TheDropsRestartAtMostEveryFifthOfASecond) {
    openActivity();
    // The bursts of the descriptions last 0.3 s.
    play("tap " + kLeft + "\nwait 0.1\ntap " + kRight + "\nwait 0.15");
    EXPECT_TRUE(dropsEmit("White_Drops.plist"));
    play("wait 0.1");
    EXPECT_FALSE(dropsEmit("White_Drops.plist")) << "the step 0.1 s after did not restart them";
    EXPECT_FALSE(dropsEmit("White_DropsBlue.plist"));
    play("tap " + kLeft + "\nframes 1");
    EXPECT_TRUE(dropsEmit("White_Drops.plist"));
    EXPECT_TRUE(dropsEmit("White_DropsBlue.plist"));
}

TEST_F(Phase6Test, OneClipWaitsOnTrackOneWhileStepsKeepComing) {
    openActivity();
    EXPECT_EQ(runnerClip(), nullptr);
    steps(1);
    ASSERT_NE(runnerClip(), nullptr);
    EXPECT_EQ(runnerClip()->getAnimationName(), "Run");
    // Two seconds of steps: the clips hand over every 0.8 s, never more than one waiting, and
    // the step after a handover queues the next one.
    int handovers = 0;
    for (int n = 0; n < 60; ++n) {
        steps(1);
        const engine::TrackEntry* clip = runnerClip();
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_FALSE(clip->isComplete()) << n;
        if (!clip->next) {
            ++handovers;
            steps(1);
            ASSERT_NE(runnerClip()->next, nullptr) << n;
        }
        EXPECT_EQ(runnerClip()->next->next, nullptr) << n;
    }
    EXPECT_GE(handovers, 2);
    play("wait 2");
    EXPECT_TRUE(runnerClip()->isComplete());
    EXPECT_EQ(runnerClip()->next, nullptr);
    // The clip queued by the next step takes over at once.
    steps(1);
    EXPECT_FALSE(runnerClip()->isComplete());
    EXPECT_LT(runnerClip()->trackTime, 2 * kFrame);
}

// The scripted win, from the launch through the menus: 140 steps, then the dial empties.
TEST_F(Phase6Test, OneHundredFortyStepsWinWithTheSuccessPopupAsTheDialEmpties) {
    playScript("phase6-win.script");
    ASSERT_NO_FATAL_FAILURE(findActivity());
    EXPECT_EQ(stepsShown(), 140);
    const double dismissed = startingWith("touch down").at(2).time;
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], dismissed + 60, 2 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(plays("Try again.mp3").empty()) << dump();
    EXPECT_EQ(plays("PopUp Window Entry.mp3").size(), 1u) << dump();
}

// The scripted loss: a step every half second is too slow.
TEST_F(Phase6Test, AStepEveryHalfSecondLosesWithTheTryAgainPopupAsTheDialEmpties) {
    playScript("phase6-lose.script");
    ASSERT_NO_FATAL_FAILURE(findActivity());
    EXPECT_EQ(stepsShown(), 110);
    const double dismissed = startingWith("touch down").at(2).time;
    const std::vector<double> failure = plays("Try again.mp3");
    ASSERT_EQ(failure.size(), 1u) << dump();
    // The panel grows for a second and stands 0.2 s before its verdict.
    EXPECT_NEAR(failure[0], dismissed + 61.2, 3 * kFrame);
    EXPECT_TRUE(plays("welldone.mp3").empty()) << dump();
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
}

}  // namespace
