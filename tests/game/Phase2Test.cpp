// Activity 2, finding the stationery, reached from the level screen and played by taps in the
// room against its own clock on the overlay's bar.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_2.h"
#include "Classes/frame/UILayer.h"
#include "engine/core/EventListener.h"
#include "engine/services/Label.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using activities::at;
using scenario::kFrame;

// A bare spot of the wall: no piece, no button.
const std::string& kWall = activities::kAnywhere;

class Phase2Test : public activities::ActivityScenario<Phase_2, 2> {
protected:
    // From the launch through the level screen and picture 2 to the story dismissed; returns the
    // time the clock started. Play starts a second later, as the dimmer goes.
    double openActivity() {
        enterActivity();
        dismissStory();
        const double started = startingWith("touch down").back().time;
        play("wait 1.1");
        return started;
    }
    void waitUntil(double time) { play("wait " + std::to_string(time - now())); }
    // Half-way to the clock's next tick after the coming one, so that a short play sees no tick.
    void betweenTicks(double started) { waitUntil(started + std::floor(now() - started) + 1.5); }
    std::string onPiece(int i) { return target("piece " + std::to_string(i)); }
    // Taps piece i and waits for its vanish to end.
    void find(int i) { play("tap " + onPiece(i) + "\nwait 0.4"); }
    std::string wrongTaps(int count) {
        std::string script;
        for (int n = 0; n < count; ++n) script += "tap " + kWall + "\nwait 0.1\n";
        return script;
    }
    // When a result popup opened: its panel starts to grow with this sound.
    std::vector<double> popups() const { return plays("PopUp Window Entry.mp3"); }
    bool succeeded() const { return !plays("PhaseCompleteParticle.mp3").empty(); }
    // What the panel's count reads.
    std::string foundCount() const { return dynamic_cast<const engine::Label&>(targetNode("found count")).getString(); }
    bool ticked(int i) { return targetShown("tick " + std::to_string(i)); }
    const engine::Node& piece(int i) const { return targetNode("piece " + std::to_string(i)); }
    engine::Vec2 panelPicture(int i) const { return targetNode("panel piece " + std::to_string(i)).getPosition(); }
    engine::Vec2 tick(int i) const { return targetNode("tick " + std::to_string(i)).getPosition(); }
    // How much of its recharge the ring round the question button still shows.
    float recharge() const { return percentShown("Phase2_Round_timer.png"); }
};

// The scripted win, from the launch through the menus: the eight pieces tapped in turn.
TEST_F(Phase2Test, TheEighthFindShowsEightAndTheSuccessPopupOpensASecondLater) {
    playScript("phase2-win.script");
    findActivity();
    EXPECT_EQ(foundCount(), "8");
    for (int i = 1; i <= kPieceCount; ++i) {
        EXPECT_EQ(piece(i).getOpacity(), 0) << i;
        EXPECT_TRUE(ticked(i)) << i;
    }
    EXPECT_EQ(plays("sparkel.mp3").size(), 8u) << dump();
    const std::vector<double> ticks = plays("right tick.mp3");
    ASSERT_EQ(ticks.size(), 8u) << dump();
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], ticks.back() + 1.0, 2 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(plays("wrong tap.mp3").empty());
    EXPECT_FALSE(activity->touchListener()->isEnabled());
}

// The scripted loss, from the launch through the menus: wrong taps until one ends the game.
TEST_F(Phase2Test, AWrongTapThatBringsTheBarBelowTwoPercentEndsTheGameAtOnce) {
    playScript("phase2-lose.script");
    findActivity();
    const std::vector<double> wrong = plays("wrong tap.mp3");
    ASSERT_FALSE(wrong.empty()) << dump();
    const std::vector<double> opened = popups();
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_NEAR(opened[0], wrong.back(), 2 * kFrame);
    EXPECT_FALSE(succeeded());
    EXPECT_FLOAT_EQ(overlayBar(), 0.0f);
    // Eighteen of the nineteen taps: the last reaches a switched-off listener.
    EXPECT_EQ(wrong.size(), 18u);
    EXPECT_FALSE(activity->touchListener()->isEnabled());
}

TEST_F(Phase2Test, TheSixtiethTickOfTheClockOpensTheTryAgainPopup) {
    const double started = openActivity();
    find(1);
    waitUntil(started + 59.5);
    EXPECT_NEAR(overlayBar(), 100 - 59 * 1.66, 1e-3);
    EXPECT_TRUE(popups().empty());
    play("wait 1");
    const std::vector<double> opened = popups();
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_NEAR(opened[0], started + 60, 2 * kFrame);
    EXPECT_FALSE(succeeded());
    EXPECT_FLOAT_EQ(overlayBar(), 0.0f);
    EXPECT_EQ(foundCount(), "1");
}

TEST_F(Phase2Test, AWrongTapAtSixPointNinePercentEndsTheGameBeforeTheNextTick) {
    const double started = openActivity();
    // Seven wrong taps within a second: one voice, seven costs.
    play(wrongTaps(7));
    EXPECT_EQ(plays("wrong tap.mp3").size(), 7u);
    const size_t voices = plays("Try again.mp3").size() + plays("That's wrong.mp3").size() +
                          plays("No, That's not a stationery.mp3").size();
    EXPECT_EQ(voices, 1u) << dump();
    // 35 ticks of 1.66 and 35 for the taps.
    waitUntil(started + 35.5);
    EXPECT_NEAR(overlayBar(), 6.9, 1e-3);
    EXPECT_TRUE(popups().empty());
    play("tap " + kWall + "\nframes 2");
    const std::vector<double> opened = popups();
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_NEAR(opened[0], plays("wrong tap.mp3").back(), 2 * kFrame);
    EXPECT_LT(opened[0], started + 36);
    EXPECT_FALSE(succeeded());
}

TEST_F(Phase2Test, AHintTapDuringTheRechargeDoesNothingAndTheHintPicksOnlyThePieceLeft) {
    const double started = openActivity();
    for (int i = 1; i <= 7; ++i) find(i);
    const std::string question = target("question");
    play("tap " + question + "\nframes 1");
    EXPECT_EQ(timesOf("log \"Temp===7\"").size(), 1u) << dump();
    EXPECT_EQ(plays("hintparticle.mp3").size(), 1u);
    EXPECT_GT(recharge(), 99.0f);
    // Piece 8 swells a quarter of a second, and the ring runs down.
    play("wait 0.25");
    EXPECT_GT(piece(8).getScale(), 1.15f);
    EXPECT_LT(recharge(), 96.0f);

    betweenTicks(started);
    EXPECT_GT(recharge(), 0.0f);
    const float before = overlayBar();
    play("tap " + question + "\nframes 2");
    EXPECT_FLOAT_EQ(overlayBar(), before);
    EXPECT_EQ(plays("hintparticle.mp3").size(), 1u);
    EXPECT_EQ(startingWith("log \"Temp===").size(), 1u);
    EXPECT_TRUE(plays("wrong tap.mp3").empty());

    play("wait 4");
    EXPECT_FLOAT_EQ(recharge(), 0.0f);
    play("tap " + question + "\nframes 1");
    EXPECT_EQ(timesOf("log \"Temp===7\"").size(), 2u) << dump();
    EXPECT_EQ(plays("hintparticle.mp3").size(), 2u);
}

TEST_F(Phase2Test, PanelPictureIStaysWithTickIWhateverTheShuffle) {
    std::set<std::pair<float, float>> firstSlots;
    for (unsigned seed : {0u, 1u, 2u, 3u, 4u}) {
        options.seed = seed;
        if (seed != 0) relaunch();
        openActivity();
        std::set<std::pair<float, float>> slots;
        for (int i = 1; i <= kPieceCount; ++i) {
            const engine::Vec2 picture = panelPicture(i);
            EXPECT_FLOAT_EQ(tick(i).x, picture.x + 10) << seed << " " << i;
            EXPECT_FLOAT_EQ(tick(i).y, picture.y - 10) << seed << " " << i;
            slots.insert({picture.x, picture.y});
        }
        EXPECT_EQ(slots.size(), 8u) << seed;
        firstSlots.insert({panelPicture(1).x, panelPicture(1).y});
        find(5);
        for (int i = 1; i <= kPieceCount; ++i) EXPECT_EQ(ticked(i), i == 5) << seed << i;
    }
    EXPECT_GT(firstSlots.size(), 1u);
}

TEST_F(Phase2Test, OfTwoPiecesUnderTheFingerTheEarlierIsFoundFirstAndAFoundPieceCostsNothing) {
    const double started = openActivity();
    // The room has no overlapping pieces; piece 6 is laid over piece 4 for the test.
    movableTarget("piece 6").setPosition(piece(4).getPosition() + engine::Vec2{20, 10});
    const std::string both = at(piece(4).getPosition() + engine::Vec2{10, 5});
    play("tap " + both + "\nframes 1");
    EXPECT_NE(piece(4).getOpacity(), 255);
    EXPECT_EQ(piece(6).getOpacity(), 255);
    play("wait 0.4");
    EXPECT_TRUE(ticked(4));
    EXPECT_FALSE(ticked(6));
    play("tap " + both + "\nwait 0.4");
    EXPECT_TRUE(ticked(6));
    betweenTicks(started);
    const float before = overlayBar();
    play("tap " + both + "\nframes 2");
    EXPECT_FLOAT_EQ(overlayBar(), before);
    EXPECT_TRUE(plays("wrong tap.mp3").empty()) << dump();
    EXPECT_EQ(foundCount(), "2");
}

TEST_F(Phase2Test, ThePieceStillVanishingWhenTheClockRunsOutIsNotCounted) {
    const double started = openActivity();
    for (int i = 1; i <= 7; ++i) find(i);
    waitUntil(started + 59.85);
    play("tap " + onPiece(8) + "\nwait 1.5");
    const std::vector<double> opened = popups();
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_NEAR(opened[0], started + 60, 2 * kFrame);
    EXPECT_FALSE(succeeded());
    EXPECT_FALSE(ticked(8));
    EXPECT_EQ(foundCount(), "7");
}

TEST_F(Phase2Test, AWrongTapAfterTheLastFindCostsNothingFromTheStoppedClock) {
    const double started = openActivity();
    play(wrongTaps(7));
    for (int i = 1; i <= 7; ++i) find(i);
    waitUntil(started + 35.2);
    find(8);
    const float stopped = overlayBar();
    EXPECT_NEAR(stopped, 6.9, 1e-3);
    play("tap " + kWall + "\nwait 3");
    EXPECT_FLOAT_EQ(overlayBar(), stopped);
    EXPECT_EQ(popups().size(), 1u) << dump();
    EXPECT_TRUE(succeeded());
}

}  // namespace
