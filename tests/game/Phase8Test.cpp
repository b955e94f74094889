// Activity 8, the outfit choice, reached from the level screen and played by taps on the
// garments sliding down the rail, against its own game timer.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_8.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using scenario::kFrame;

// The layer keeps its shape on a tall screen: its points, unlike the level screen's, are window
// points.

const std::vector<std::string> kPraise = {"Good colour.mp3", "Good going.mp3", "Nice dress.mp3",
                                          "That's a beautiful pattern.mp3", "Wow,, nice choice.mp3"};
const std::string kWarning = "No, it's not so good.mp3";
// A garment tapped this far above its foot is out of reach of every older garment.
constexpr float kNearTop = 250;

class Phase8Test : public activities::ActivityScenario<Phase_8, 8> {
protected:
    // From the launch through the level screen and picture 8 to the story dismissed, the first
    // garment entering; returns when it did. Play goes on 1.45 s later, when the first garment's
    // top is at the schedule's tap point.
    double openActivity() {
        enterActivity();
        play("tap " + activities::kAnywhere);
        const double started = startingWith("touch down").back().time;
        play("wait 1.45");
        return started;
    }
    // The garment made n-th, as the game published it; nullptr before it is made.
    const engine::Node* garment(int n) const {
        return vantaloo::SceneView(*engine::Director::getInstance()).target("garment " + std::to_string(n));
    }
    int garmentsMade() const {
        return static_cast<int>(vantaloo::SceneView(*engine::Director::getInstance()).targets("garment ").size());
    }
    // Garment n's foot on the rail.
    float foot(int n) const { return garment(n)->getPositionY(); }
    // The good garments are drawn as pictures 1 to 3, the bad ones as 4 to 6.
    bool good(int n) const {
        const std::string& picture = vantaloo::SceneView::picture(garment(n));
        return picture >= "Phase8_Cloth1.png" && picture <= "Phase8_Cloth3.png";
    }
    // A tap across the middle of garment n, at this height on the window.
    std::string tapAt(int n, float y) const {
        const engine::Rect box = vantaloo::SceneView::box(garment(n));
        return "tap " + activities::windowPoint({box.origin.x + box.size.width / 2, y}) + "\n";
    }
    // The same, this far above its foot.
    std::string tapOn(int n, float aboveFoot) const { return tapAt(n, foot(n) + aboveFoot); }
    size_t goodTaps() const { return timesOf("log \"Done\"").size(); }
    float gameTimer() const { return percentShown("Phase6_Timelapse1.png"); }
    bool ended() const { return !plays("PopUp Window Entry.mp3").empty(); }
    bool succeeded() const { return !plays("PhaseCompleteParticle.mp3").empty(); }

    // The scripts' schedule: one garment a second, each 1.45 s after it entered, the good ones
    // tapped near their top until `count` are. Returns the bar as each tap is made, when the
    // flights of the taps before it have ended.
    std::vector<float> tapGoodOnSchedule(int count) {
        std::vector<float> bars;
        for (int n = 1; static_cast<int>(bars.size()) < count && !ended() && garment(n); ++n) {
            if (!good(n)) {
                play("frames 60");
                continue;
            }
            play(tapOn(n, kNearTop));
            bars.push_back(overlayBar());
            play("frames 59");
        }
        return bars;
    }
    // The oldest garment of the kind that can be tapped now, well inside the tap window; 0: none.
    int tappable(bool goodOne) const {
        for (int n = 1; n <= garmentsMade(); ++n)
            if (good(n) == goodOne && garment(n)->getNumberOfRunningActions() == 1 && foot(n) > 200 && foot(n) < 690)
                return n;
        return 0;
    }
    // Taps the oldest garment of the kind near its top as soon as there is one, unless the game
    // ends first; returns when.
    double tapFirst(bool goodOne) {
        while (!ended()) {
            if (const int n = tappable(goodOne)) {
                play(tapOn(n, kNearTop));
                return now();
            }
            play("frames 1");
        }
        return now();
    }
    std::vector<double> praises() const {
        std::vector<double> times;
        for (const std::string& voice : kPraise)
            for (double t : plays(voice)) times.push_back(t);
        std::sort(times.begin(), times.end());
        return times;
    }
};

// The scripted win, from the launch through the menus: twenty good garments, then the timer.
TEST_F(Phase8Test, TwentyGoodTapsWhenTheTimerRunsOutWin) {
    playScript("phase8-win.script");
    findActivity();
    EXPECT_EQ(goodTaps(), 20u);
    EXPECT_TRUE(timesOf("log \"Not Done\"").empty());
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    const double started = startingWith("log \"ClothCounter===1\"").front().time;
    EXPECT_NEAR(success[0], started + 59, 2 * kFrame);
    EXPECT_FLOAT_EQ(gameTimer(), 0.0f);
    EXPECT_NEAR(overlayBar(), 20 * 2.63, 1e-3);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_FALSE(activity->touchListener()->isEnabled());
}

// The scripted loss, from the launch through the menus: bad taps until one ends the game.
TEST_F(Phase8Test, ABadTapThatBringsTheTimerBelowTwoPercentEndsTheGameAtOnce) {
    playScript("phase8-lose.script");
    findActivity();
    const std::vector<double> wrong = plays("wrong tap.mp3");
    ASSERT_EQ(wrong.size(), 18u) << dump();
    const std::vector<double> opened = plays("PopUp Window Entry.mp3");
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_NEAR(opened[0], wrong.back(), 2 * kFrame);
    EXPECT_FALSE(succeeded());
    EXPECT_LT(gameTimer(), 2.0f);
    EXPECT_EQ(goodTaps(), 0u);
}

struct EndCase {
    int goodTaps;
    bool byBadTaps;  // else by the timer
    bool wins;
};

class Phase8EndTest : public Phase8Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Phase8EndTest, EighteenGoodTapsWinWhenTheGameEnds) {
    const EndCase c = GetParam();
    const double started = openActivity();
    tapGoodOnSchedule(c.goodTaps);
    ASSERT_EQ(goodTaps(), static_cast<size_t>(c.goodTaps)) << dump();
    if (c.byBadTaps) {
        while (!ended()) {
            // Between 7 and 8.67 % a bad tap would leave the game to the next tick of the timer.
            const float left = gameTimer();
            const int n = left >= 7 && left < 8.67f ? 0 : tappable(false);
            if (n) play(tapOn(n, kNearTop));
            play("frames 1");
        }
        const std::vector<double> opened = plays("PopUp Window Entry.mp3");
        ASSERT_EQ(opened.size(), 1u) << dump();
        const double lastBad = plays("wrong tap.mp3").back();
        EXPECT_LT(lastBad, started + 58);
        EXPECT_NEAR(opened[0], c.wins ? lastBad + 2 : lastBad, 2 * kFrame);
    } else {
        play("wait " + std::to_string(started + 61.5 - now()));
        const std::vector<double> opened = plays("PopUp Window Entry.mp3");
        ASSERT_EQ(opened.size(), 1u) << dump();
        EXPECT_NEAR(opened[0], started + 59 + (c.wins ? 2 : 0), 2 * kFrame);
    }
    EXPECT_EQ(succeeded(), c.wins);
    EXPECT_EQ(goodTaps(), static_cast<size_t>(c.goodTaps));
}

INSTANTIATE_TEST_SUITE_P(Phase8, Phase8EndTest,
                         ::testing::Values(EndCase{17, false, false}, EndCase{18, false, true},
                                           EndCase{17, true, false}, EndCase{18, true, true}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             return std::to_string(param.param.goodTaps) + "GoodTapsThen" +
                                    (param.param.byBadTaps ? "BadTaps" : "TheTimer");
                         });

TEST_F(Phase8Test, OfTwoOverlappingGarmentsOnlyTheOlderReacts) {
    openActivity();
    while (foot(1) > 650) play("frames 1");
    ASSERT_LT(foot(2), 840);
    play(tapOn(2, 10) + "frames 1");
    EXPECT_EQ(garment(1)->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(garment(2)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(timesOf("log \"Done\"").size() + timesOf("log \"Not Done\"").size(), 1u) << dump();
}

TEST_F(Phase8Test, AShakingGarmentIgnoresTapsUntilItsShakeIsOver) {
    openActivity();
    while (!tappable(false) || foot(tappable(false)) < 400) play("frames 1");
    const int shaken = tappable(false);
    // Between the older garment's top and the newer one's foot, the finger is on this one only.
    const auto onItsOwn = [&] { return tapOn(shaken, 140) + "frames 1\n"; };
    play(onItsOwn() + "wait 0.3");
    play(onItsOwn() + "wait 0.4");
    EXPECT_EQ(timesOf("log \"Not Done\"").size(), 1u) << dump();
    play(onItsOwn());
    EXPECT_EQ(timesOf("log \"Not Done\"").size(), 2u) << dump();
    EXPECT_TRUE(timesOf("log \"Done\"").empty());
}

TEST_F(Phase8Test, AGarmentThatHasFlownOffStaysParkedOutOfPlay) {
    openActivity();
    tapFirst(true);
    ASSERT_EQ(timesOf("log \"Done\"").size(), 1u) << dump();
    play("wait 1.5");
    int flown = 0;
    for (int n = 1; n <= garmentsMade(); ++n)
        if (garment(n)->getLocalZOrder() == 50) flown = n;
    ASSERT_NE(flown, 0);
    EXPECT_EQ(garment(flown)->getPosition().x, 100000);
    EXPECT_EQ(garment(flown)->getPosition().y, 100000);
    EXPECT_EQ(garment(flown)->getNumberOfRunningActions(), 0u);
}

TEST_F(Phase8Test, AGarmentAboveOrBelowTheTapWindowIsIgnored) {
    openActivity();
    // The newest garment's foot is still above 850: a tap on it alone does nothing.
    const int newest = garmentsMade();
    ASSERT_GT(foot(newest), 860);
    play(tapAt(newest, 1010) + "frames 1");
    // The first garment's foot has gone below 130; a tap low on it, under the next one's foot.
    while (foot(1) > 120) play("frames 1");
    ASSERT_GT(foot(2), 280);
    play(tapAt(1, 270) + "frames 1");
    EXPECT_TRUE(timesOf("log \"Done\"").empty()) << dump();
    EXPECT_TRUE(timesOf("log \"Not Done\"").empty()) << dump();
}

TEST_F(Phase8Test, PraiseAndWarningShareOneThreeSecondLock) {
    openActivity();
    // A bad garment to tap now, and a good one high enough to be tapped 1.2 s later.
    const auto goodHigh = [&] {
        for (int n = 1; n <= garmentsMade(); ++n)
            if (good(n) && foot(n) > 600 && foot(n) < 690) return true;
        return false;
    };
    while (!tappable(false) || !goodHigh()) play("frames 1");
    const double warned = tapFirst(false);
    // A good tap whose flight ends more than 2 s after the warning, and before the lock is free.
    play("wait 1.2");
    std::vector<double> goodTaps = {tapFirst(true)};
    ASSERT_LT(goodTaps.front(), warned + 1.9) << dump();
    while (now() < warned + 4.5) {
        play("frames 1");
        goodTaps.push_back(tapFirst(true));
    }
    ASSERT_EQ(plays(kWarning).size(), 1u) << dump();
    const std::vector<double> praised = praises();
    ASSERT_FALSE(praised.empty()) << dump();
    EXPECT_GT(praised.front(), warned + 3 - kFrame / 2);
    // The first flight to end once the lock is free is praised.
    double firstAfter = 0;
    for (double t : goodTaps)
        if (t + 1 > warned + 3 - kFrame / 2) {
            firstAfter = t + 1;
            break;
        }
    EXPECT_NEAR(praised.front(), firstAfter, 2 * kFrame);
}

TEST_F(Phase8Test, TheBarFillsByTwoPointSixThreeAGoodTapUntilNinetyEightThenToTheFull) {
    options.seed = 1;
    openActivity();
    constexpr int kTaps = 39;
    const std::vector<float> before = tapGoodOnSchedule(kTaps);
    ASSERT_EQ(before.size(), static_cast<size_t>(kTaps)) << "seed 1 gives fewer good garments than the test needs";
    play("wait 1.1");
    EXPECT_NEAR(before[37], 97.31f, 1e-3);
    EXPECT_NEAR(before[38], 99.94f, 1e-3);
    EXPECT_FLOAT_EQ(overlayBar(), 100.0f);
}

TEST_F(Phase8Test, TheTwoRailsStayOneHeightApartAndNeverBothLeaveTheScreen) {
    openActivity();
    play("wait 20");
    int lines = 0;
    int aOnTop = 0;
    for (const scenario::Event& e : startingWith("log \"")) {
        float a = 0;
        float b = 0;
        if (std::sscanf(e.text.c_str(), "log \"%f   ,%f  \"", &a, &b) != 2) continue;
        ++lines;
        EXPECT_NEAR(std::fabs(a - b), 1024, 0.01) << e.time;
        EXPECT_TRUE((a > -1024 && a < 1024) || (b > -1024 && b < 1024)) << e.time;
        if (a > b) ++aOnTop;
    }
    EXPECT_GT(lines, 20 * 60);
    // Each rail has been put on top of the other.
    EXPECT_GT(aOnTop, 0);
    EXPECT_LT(aOnTop, lines);
}

}  // namespace
