// Activity 5, the back spa, reached from the level screen and played through its five tools.
#include "Classes/activities/Phase_5.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "ToolStateScenario.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"

#include <array>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::moves;
using scenario::kFrame;

// The panel tools once the panel has slid in to x = 80.
const std::array<std::string, 5> kPanelTools = {at(79, 783), at(84, 656.5), at(79, 518), at(79, 379.5), at(88, 229)};
std::string tool(int k) {
    return kPanelTools[static_cast<size_t>(k - 1)];
}
// The finger under which the spot remover's tip, 60 right and 160 above it, is on red spot n.
const std::array<std::string, 3> kSpots = {at(348, 139), at(485, 195), at(498, 339)};
// Where the tube and the bottle in hand meet the arrow, and where the cream and the oil lie.
const std::string kDrop = at(399, 430);
const std::string kBlob = at(478, 490);
const std::string kSpread = at(465, 432);
// Where the tape in hand meets strip n's arrow; the strips, and 10 points below them.
const std::array<std::string, 4> kTapeTargets = {at(415, 470), at(510, 470), at(425, 330), at(510, 330)};
constexpr std::array<engine::Vec2, 4> kStrips = {{{425, 495}, {490, 495}, {430, 395}, {490, 395}}};
// The finger under which the stone in hand, 50 above it, is on back point n.
const std::array<std::string, 3> kBackPoints = {at(453, 460), at(455, 359), at(458, 249)};

std::string pick(int k) {
    return "down " + tool(k) + "\nframes 1\n";
}
std::string lift(const std::string& point) {
    return "up " + point + "\nframes 1\n";
}
std::string spot(int n) {
    const std::string& s = kSpots[static_cast<size_t>(n - 1)];
    return pick(1) + moves(s, 1) + lift(s) + "wait 0.4\n";
}
std::string spots() {
    return pick(1) + moves(kSpots[0], 1) + moves(kSpots[1], 1) + moves(kSpots[2], 1) + lift(kSpots[2]);
}
// The arrow stands a frame after the pick, so the second move meets it.
std::string drop(int k) {
    return pick(k) + moves(kDrop, 2) + lift(kDrop);
}
std::string rub(const std::string& point, int count) {
    return "down " + point + "\nframes 1\n" + moves(point, count) + lift(point);
}
std::string cream() {
    return drop(2) + "wait 0.6\n" + rub(kBlob, 26);
}
std::string oil() {
    return drop(4) + "wait 2.4\n" + rub(kSpread, 42);
}
std::string stick(int n) {
    const std::string& target = kTapeTargets[static_cast<size_t>(n - 1)];
    return pick(3) + moves(target, 2) + lift(target);
}
std::string pull(int n) {
    const engine::Vec2& s = kStrips[static_cast<size_t>(n - 1)];
    return "down " + at(s.x, s.y) + "\nframes 1\n" + moves(at(s.x, s.y - 10), 1) + lift(at(s.x, s.y - 10));
}
std::string tape(int strips) {
    std::string script;
    for (int n = 1; n <= strips; ++n) script += (n > 1 ? "wait 0.7\n" : "") + stick(n) + pull(n);
    return script;
}
std::string stones() {
    std::string script;
    for (const std::string& point : kBackPoints) script += pick(5) + moves(point, 1) + lift(point);
    return script;
}
std::string task(int k) {
    switch (k) {
        case 1:
            return spots();
        case 2:
            return cream();
        case 3:
            return tape(4);
        case 4:
            return oil();
        default:
            return stones();
    }
}

class Phase5Test : public toolstate::ToolStateScenario<Phase_5, 5> {
protected:
    std::string picture(const engine::Sprite* sprite) const { return sprite->getTexture()->getName(); }
    // The red of the back, by its opacity; -1 when it is not there.
    int redBack() const {
        const engine::Node* red = withPicture("Phase5_RedBack.png");
        return red ? red->getOpacity() : -1;
    }
    // The picture the girl's body shows: flinching or at rest.
    std::string body() const {
        for (const char* shown : {"Phase5_Body1.png", "Phase5_Body.png"})
            if (withPicture(shown)) return shown;
        return "";
    }
};

struct RubCase {
    const char* name;
    int tool;
    std::string lies;  // where the cream or the oil lies
    float waitForIt;
    int completingMove;
    int rubbing;
};

class Phase5RubTest : public Phase5Test, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Phase5RubTest, TheRubCompletesOnItsMoveAndNotBefore) {
    const RubCase& c = GetParam();
    openActivity();
    play(drop(c.tool) + "wait " + std::to_string(c.waitForIt));
    play("down " + c.lies + "\nframes 1\n" + moves(c.lies, c.completingMove - 1));
    EXPECT_EQ(activity->toolState(), c.rubbing);
    play(moves(c.lies, 1));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kRubbedIn);
    play(lift(c.lies) + "wait 0.35");
    EXPECT_TRUE(ticked(c.tool));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle);
}

INSTANTIATE_TEST_SUITE_P(CreamAndOil, Phase5RubTest,
                         ::testing::Values(RubCase{"cream", 2, kBlob, 0.6f, 26, ToolStateActivity::kRubbingCream},
                                           RubCase{"oil", 4, kSpread, 2.4f, 42, Phase_5::kRubbingOil}),
                         [](const ::testing::TestParamInfo<RubCase>& c) { return std::string(c.param.name); });

TEST_F(Phase5Test, TheCreamTurnsOnItsFifthStrokeAndSoothesTheRednessAsItSpreads) {
    openActivity();
    play(drop(2) + "wait 0.6\ndown " + kBlob + "\nframes 1\n" + moves(kBlob, 4));
    EXPECT_EQ(picture(activity->creamBlob()), "Phase7_Tube2.png");
    play(moves(kBlob, 1));
    EXPECT_EQ(picture(activity->creamBlob()), "Phase7_Tube3.png");
    EXPECT_EQ(activity->creamBlob()->getTag(), 250);
    EXPECT_EQ(redBack(), 255 - 5 * 3);
    // Let go and taken up again, the rub goes on from where it was.
    play(lift(kBlob) + rub(kBlob, 20));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kCreamWaits);
    EXPECT_FALSE(ticked(2));
    play(rub(kBlob, 1) + "wait 0.35");
    EXPECT_TRUE(ticked(2));
    EXPECT_EQ(redBack(), 0);
}

// The scripts of whole tasks end with their last touch; the tool is free again 0.7 s later,
// and the stones' tick shows 3.3 s later.
// Each task may come last; the success popup follows its tick by the second of the win test,
// and the tape's win test runs a second after its tick.
struct LastTask {
    const char* name;
    int tool;
    double tickToSuccess;
};

class Phase5OrderTest : public Phase5Test, public ::testing::WithParamInterface<LastTask> {};

TEST_P(Phase5OrderTest, TheSuccessPopupFollowsTheLastTick) {
    const LastTask& last = GetParam();
    openActivity();
    for (int k = 1; k <= kToolCount; ++k)
        if (k != last.tool) play(task(k) + "wait 3.5");
    for (int k = 1; k <= kToolCount; ++k) {
        if (k == last.tool) continue;
        EXPECT_TRUE(ticked(k)) << k;
    }
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    play(task(last.tool));
    const double ticked = untilTicked(last.tool, 4);
    play("wait 3.5");
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], ticked + last.tickToSuccess, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, Phase5OrderTest,
                         ::testing::Values(LastTask{"spots", 1, 1}, LastTask{"cream", 2, 1}, LastTask{"tape", 3, 2},
                                           LastTask{"oil", 4, 1}, LastTask{"stones", 5, 1}),
                         [](const ::testing::TestParamInfo<LastTask>& c) { return std::string(c.param.name); });

TEST_F(Phase5Test, TheTapesLateWinTestAfterTheSpotsWonDoesNothing) {
    openActivity();
    play(cream() + "wait 0.7\n" + oil() + "wait 0.7\n" + stones() + "wait 3.5\n" + spot(1) + spot(2) + tape(3) +
         "wait 0.7\n" + stick(4) + pull(4));
    untilTicked(3, 1);
    // The tape's win test is a second away; the last spot ticks within it and wins first.
    play(spot(3) + "wait 0.5");
    ASSERT_TRUE(ticked(1));
    play("wait 6");
    EXPECT_EQ(plays("PhaseCompleteParticle.mp3").size(), 1u) << dump();
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
}

TEST_F(Phase5Test, TheStonesCannotBeTakenAfterTheThirdThoughTheirTickIsHidden) {
    openActivity();
    play(stones());
    const size_t taps = plays("main panel tap.mp3").size();
    play(pick(5) + moves(at(300, 600), 1));
    EXPECT_FALSE(ticked(5));
    EXPECT_EQ(plays("main panel tap.mp3").size(), taps);
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle);
    EXPECT_EQ(plays("stone put.mp3").size(), 3u) << dump();
    play(lift(at(300, 600)) + "wait 3.5");
    EXPECT_TRUE(ticked(5));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(targetShown("back point " + std::to_string(n))) << n;
}

TEST_F(Phase5Test, TheFourthPullShowsTheTapeTickAtOnceAndEachPullFlashesTheBody) {
    openActivity();
    play(tape(3) + "wait 0.7\n" + stick(4));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kStripStuck);
    // Pulled upwards or by 5 points, the strip stays.
    const engine::Vec2& s = kStrips[3];
    play("down " + at(s.x, s.y) + "\nframes 1\n" + moves(at(s.x, s.y + 20), 1) + moves(at(s.x, s.y - 5), 1) +
         lift(at(s.x, s.y - 5)));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kStripStuck);
    EXPECT_EQ(activity->tapeStrip(4)->getOpacity(), kMarked);
    play(pull(4) + "frames 1");
    EXPECT_EQ(body(), "Phase5_Body1.png");
    EXPECT_EQ(activity->hairTuft(4)->getOpacity(), 0);
    EXPECT_FALSE(ticked(3));
    untilTicked(3, 1);
    EXPECT_EQ(body(), "Phase5_Body.png");
    EXPECT_EQ(plays("Ouch.. It's painful.mp3").size() + plays("ouch! It hurts.mp3").size(), 4u) << dump();
}

// The spot remover's end comes half a second late; a tool taken meanwhile keeps its state.
TEST_F(Phase5Test, TheSpotsEndingLateLeavesAStripStuckMeanwhileToBePulled) {
    openActivity();
    play(spot(1) + spot(2) + pick(1) + moves(kSpots[2], 1) + lift(kSpots[2]) + "wait 0.34\n" + stick(1));
    ASSERT_FALSE(ticked(1));
    ASSERT_EQ(activity->toolState(), ToolStateActivity::kStripStuck);
    play("wait 0.6");
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kStripStuck);
    play(pull(1) + "wait 0.7");
    EXPECT_EQ(activity->tapeStrip(1)->getOpacity(), 253);
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle);
}

// A last task whose completing move comes 0.2 s before the countdown ends: the task's tick
// comes after the try-again popup opened, and that verdict stands.
struct LastMove {
    const char* name;
    int tool;
    std::string upToIt;  // the task up to its completing move, the finger still down
    std::string completingMove;
};

class Phase5LastMoveTest : public Phase5Test, public ::testing::WithParamInterface<LastMove> {};

TEST_P(Phase5LastMoveTest, ATaskEndingAsTheCountdownEndsLosesForGood) {
    const LastMove& last = GetParam();
    const double dismissed = openActivity();
    for (int k = 1; k <= kToolCount; ++k)
        if (k != last.tool) play(task(k) + "wait 3.5");
    play(last.upToIt);
    play("wait " + std::to_string(dismissed + 61 - 0.2 - now()) + "\n" + last.completingMove + "wait 6");
    EXPECT_EQ(timesOf("log \"Try Again\"").size(), 1u) << dump();
    EXPECT_EQ(plays("Try again.mp3").size(), 1u) << dump();
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    EXPECT_TRUE(plays("welldone.mp3").empty()) << dump();
}

INSTANTIATE_TEST_SUITE_P(
    CreamOilAndStrip, Phase5LastMoveTest,
    ::testing::Values(
        LastMove{"cream", 2, drop(2) + "wait 0.6\ndown " + kBlob + "\nframes 1\n" + moves(kBlob, 25), moves(kBlob, 1) + lift(kBlob)},
        LastMove{"oil", 4, drop(4) + "wait 2.4\ndown " + kSpread + "\nframes 1\n" + moves(kSpread, 41),
                 moves(kSpread, 1) + lift(kSpread)},
        LastMove{"fourthStrip", 3, tape(3) + "wait 0.7\n" + stick(4), pull(4)}),
    [](const ::testing::TestParamInfo<LastMove>& c) { return std::string(c.param.name); });

// The scripted win, from the launch through the menus: the five tasks in panel order.
TEST_F(Phase5Test, AllFiveTasksWinTheActivityASecondAfterTheStonesTick) {
    playScript("phase5-win.script");
    findActivity();
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(ticked(k)) << k;
    EXPECT_EQ(activity->tickMark(1)->getOpacity(), kMarked);
    // The Play button and the level picture burst too, before the five tasks.
    const std::vector<double> bursts = plays("Tool Complate Particle.mp3");
    ASSERT_EQ(bursts.size(), 2u + 5u) << dump();
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], bursts.back() + 1, 2 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
    // Each instruction once, the stones' though they were taken three times.
    EXPECT_EQ(plays("Put those stones on the back points.mp3").size(), 1u);
}

// The scripted loss: the cream tube still in hand when the countdown runs out.
TEST_F(Phase5Test, TheCountdownRunningOutOpensTryAgainAndSendsTheToolInHandHome) {
    playScript("phase5-lose.script");
    findActivity();
    expectLostWithToolHome(2);
    EXPECT_TRUE(activity->overlay()->menuButtonShown());
}

}  // namespace
