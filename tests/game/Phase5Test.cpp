// Activity 5, the back spa, reached from the level screen and played through its five tools.
#include "Classes/activities/Phase_5.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "ToolStateScenario.h"
#include "engine/core/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::kAnywhere;
using activities::moves;
using activities::windowPoint;
using scenario::kFrame;

std::string lift(const std::string& point) {
    return "up " + point + "\nframes 1\n";
}
std::string rub(const std::string& point, int count) {
    return "down " + point + "\nframes 1\n" + moves(point, count) + lift(point);
}
std::string numbered(const char* kind, int n) {
    return std::string(kind) + " " + std::to_string(n);
}

class Phase5Test : public toolstate::ToolStateScenario<Phase_5, 5> {
protected:
    std::string pick(int k) { return "down " + target(numbered("tool", k)) + "\nframes 1\n"; }
    // Tool k taken from the panel, its tip seen: where the finger goes for the tip to lie on the
    // named target.
    std::string take(int k, const std::string& name) { return under(name, feelTip(k)); }
    // Tool k taken, its tip moved onto the named target once and let go there.
    void placeOn(int k, const std::string& name) {
        const std::string point = take(k, name);
        play(moves(point, 1) + lift(point));
    }
    void spot(int n) {
        placeOn(1, numbered("spot", n));
        play("wait 0.4");
    }
    // The spot remover's tip over the three red spots in one drag.
    void spots() {
        const engine::Vec2 tip = feelTip(1);
        std::string script;
        std::string spot;
        for (int n = 1; n <= 3; ++n) {
            spot = under(numbered("spot", n), tip);
            script += moves(spot, 1);
        }
        play(script + lift(spot));
    }
    // The tube or the bottle brought with its tip a little below the arrow that shows where its
    // drop goes, so that the arrow stands within the tool's picture; the arrow stands from the
    // frame after the pick on.
    void drop(int k) {
        const engine::Vec2 tip = feelTip(k);
        const std::string point = windowPoint(targetMiddle("arrow 1") - tip - engine::Vec2{0, 10});
        play(moves(point, 1) + lift(point));
    }
    void cream() { play(creamUpToItsLastStroke() + moves(target("cream"), 1) + lift(target("cream"))); }
    void oil() { play(oilUpToItsLastStroke() + moves(target("oil"), 1) + lift(target("oil"))); }
    // The drop and the rub up to its completing stroke, the finger still down; its script.
    std::string creamUpToItsLastStroke() {
        drop(2);
        return "wait 0.6\ndown " + target("cream") + "\nframes 1\n" + moves(target("cream"), 25);
    }
    std::string oilUpToItsLastStroke() {
        drop(4);
        return "wait 2.4\ndown " + target("oil") + "\nframes 1\n" + moves(target("oil"), 41);
    }
    // The tape's tip on strip n's arrow: the strip is stuck.
    void stick(int n) { placeOn(3, numbered("arrow", n)); }
    // Where strip n lies in the layer, whose points a pull is measured in.
    engine::Vec2 strip(int n) { return targetNode(numbered("strip", n)).getPosition(); }
    // Strip n stuck on its tuft, the tape out of the hand, and the arrow shown over the strip
    // where the pull begins.
    bool stuck(int n) {
        const engine::Node& s = targetNode(numbered("strip", n));
        return targetShown(numbered("strip", n)) && s.getOpacity() == kMarked && !inHand(3) && targetShown("arrow 1") &&
               targetMiddle("arrow 1").y > targetMiddle(numbered("strip", n)).y;
    }
    // Stuck strip n pulled 10 points down.
    std::string pull(int n) {
        const engine::Vec2 s = strip(n);
        return "down " + at(s) + "\nframes 1\n" + moves(at(s.x, s.y - 10), 1) + lift(at(s.x, s.y - 10));
    }
    void tape(int strips) {
        for (int n = 1; n <= strips; ++n) {
            if (n > 1) play("wait 0.7");
            stick(n);
            play(pull(n));
        }
    }
    void stones() {
        for (int n = 1; n <= 3; ++n) placeOn(5, numbered("back point", n));
    }
    void task(int k) {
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
    std::string picture(const std::string& name) { return vantaloo::SceneView::picture(&targetNode(name)); }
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
    const char* lies;  // the target of the cream or the oil
    float waitForIt;
    int completingMove;
};

class Phase5RubTest : public Phase5Test, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Phase5RubTest, TheRubCompletesOnItsMoveAndNotBefore) {
    const RubCase& c = GetParam();
    openActivity();
    drop(c.tool);
    const std::string lies = target(c.lies);
    play("wait " + std::to_string(c.waitForIt) + "\ndown " + lies + "\nframes 1\n" + moves(lies, c.completingMove - 1));
    EXPECT_TRUE(targetShown(c.lies));
    play(moves(lies, 1));
    EXPECT_FALSE(targetShown(c.lies));
    // Until the tick shows, 0.3 s later, no tool can be taken; then the next one can.
    play(lift(lies));
    EXPECT_FALSE(takes(1));
    EXPECT_FALSE(ticked(c.tool));
    play(lift(target("tool 1")) + "wait 0.35");
    EXPECT_TRUE(ticked(c.tool));
    EXPECT_TRUE(takes(1));
}

INSTANTIATE_TEST_SUITE_P(CreamAndOil, Phase5RubTest,
                         ::testing::Values(RubCase{"cream", 2, "cream", 0.6f, 26}, RubCase{"oil", 4, "oil", 2.4f, 42}),
                         [](const ::testing::TestParamInfo<RubCase>& c) { return std::string(c.param.name); });

TEST_F(Phase5Test, TheCreamTurnsOnItsFifthStrokeAndSoothesTheRednessAsItSpreads) {
    openActivity();
    drop(2);
    const std::string blob = target("cream");
    play("wait 0.6\ndown " + blob + "\nframes 1\n" + moves(blob, 4));
    EXPECT_EQ(picture("cream"), "Phase7_Tube2.png");
    play(moves(blob, 1));
    EXPECT_EQ(picture("cream"), "Phase7_Tube3.png");
    EXPECT_EQ(targetNode("cream").getTag(), 250);
    EXPECT_EQ(redBack(), 255 - 5 * 3);
    // Let go and taken up again, the rub goes on from where it was.
    play(lift(blob) + rub(blob, 20));
    EXPECT_FALSE(ticked(2));
    // Let go, the cream waits for a finger put down on it: one coming from beside rubs nothing.
    play("down " + kAnywhere + "\nframes 1\n" + moves(blob, 1) + lift(blob));
    EXPECT_TRUE(targetShown("cream"));
    EXPECT_EQ(targetNode("cream").getTag(), 230);
    play(rub(blob, 1) + "wait 0.35");
    EXPECT_TRUE(ticked(2));
    EXPECT_EQ(redBack(), 0);
}

// The whole tasks end with their last touch; the tool is free again 0.7 s later, and the
// stones' tick shows 3.3 s later.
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
    for (int k = 1; k <= kToolCount; ++k) {
        if (k == last.tool) continue;
        task(k);
        play("wait 3.5");
    }
    for (int k = 1; k <= kToolCount; ++k) {
        if (k == last.tool) continue;
        EXPECT_TRUE(ticked(k)) << k;
    }
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    task(last.tool);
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
    cream();
    play("wait 0.7");
    oil();
    play("wait 0.7");
    stones();
    play("wait 3.5");
    spot(1);
    spot(2);
    tape(3);
    play("wait 0.7");
    stick(4);
    play(pull(4));
    untilTicked(3, 1);
    // The tape's win test is a second away; the last spot ticks within it and wins first.
    spot(3);
    play("wait 0.5");
    ASSERT_TRUE(ticked(1));
    play("wait 6");
    EXPECT_EQ(plays("PhaseCompleteParticle.mp3").size(), 1u) << dump();
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
}

TEST_F(Phase5Test, TheStonesCannotBeTakenAfterTheThirdThoughTheirTickIsHidden) {
    openActivity();
    stones();
    const size_t taps = plays("main panel tap.mp3").size();
    play(pick(5) + moves(at(300, 600), 1));
    EXPECT_FALSE(ticked(5));
    EXPECT_EQ(plays("main panel tap.mp3").size(), taps);
    EXPECT_TRUE(handEmpty());
    EXPECT_EQ(plays("stone put.mp3").size(), 3u) << dump();
    play(lift(at(300, 600)) + "wait 3.5");
    EXPECT_TRUE(ticked(5));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(targetShown(numbered("back point", n))) << n;
}

TEST_F(Phase5Test, TheFourthPullShowsTheTapeTickAtOnceAndEachPullFlashesTheBody) {
    openActivity();
    tape(3);
    play("wait 0.7");
    stick(4);
    EXPECT_TRUE(stuck(4));
    // Pulled upwards or by 5 points, the strip stays.
    const engine::Vec2 s = strip(4);
    play("down " + at(s) + "\nframes 1\n" + moves(at(s.x, s.y + 20), 1) + moves(at(s.x, s.y - 5), 1) +
         lift(at(s.x, s.y - 5)));
    EXPECT_TRUE(stuck(4));
    play(pull(4) + "frames 1");
    EXPECT_EQ(body(), "Phase5_Body1.png");
    EXPECT_EQ(withPicture("Phase5_Hair4.png")->getOpacity(), 0);
    EXPECT_FALSE(ticked(3));
    untilTicked(3, 1);
    EXPECT_EQ(body(), "Phase5_Body.png");
    EXPECT_EQ(plays("Ouch.. It's painful.mp3").size() + plays("ouch! It hurts.mp3").size(), 4u) << dump();
}

// The spot remover's end comes half a second late; a tool taken meanwhile keeps its state.
TEST_F(Phase5Test, TheSpotsEndingLateLeavesAStripStuckMeanwhileToBePulled) {
    openActivity();
    spot(1);
    spot(2);
    placeOn(1, "spot 3");
    play("wait 0.34");
    stick(1);
    ASSERT_FALSE(ticked(1));
    ASSERT_TRUE(stuck(1));
    play("wait 0.6");
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(stuck(1));
    // While the pulled strip flies off, past the touch's short hold, no tool can be taken.
    play(pull(1) + "wait 0.4");
    EXPECT_FALSE(takes(2));
    play(lift(target("tool 2")) + "wait 0.3");
    EXPECT_EQ(targetNode("strip 1").getOpacity(), 253);
    EXPECT_TRUE(takes(2));
}

// A last task whose completing move comes 0.2 s before the countdown ends: the task's tick
// comes after the try-again popup opened, and that verdict stands.
struct LastMove {
    const char* name;
    int tool;
};

class Phase5LastMoveTest : public Phase5Test, public ::testing::WithParamInterface<LastMove> {
protected:
    // The last task up to its completing move, the finger still down on a rub; the script of
    // that move.
    std::string upToItsCompletingMove(int tool) {
        if (tool == 2) {
            play(creamUpToItsLastStroke());
            return moves(target("cream"), 1) + lift(target("cream"));
        }
        if (tool == 4) {
            play(oilUpToItsLastStroke());
            return moves(target("oil"), 1) + lift(target("oil"));
        }
        tape(3);
        play("wait 0.7");
        stick(4);
        return pull(4);
    }
};

TEST_P(Phase5LastMoveTest, ATaskEndingAsTheCountdownEndsLosesForGood) {
    const LastMove& last = GetParam();
    const double dismissed = openActivity();
    for (int k = 1; k <= kToolCount; ++k) {
        if (k == last.tool) continue;
        task(k);
        play("wait 3.5");
    }
    const std::string completingMove = upToItsCompletingMove(last.tool);
    play("wait " + std::to_string(dismissed + 61 - 0.2 - now()) + "\n" + completingMove + "wait 6");
    EXPECT_EQ(timesOf("log \"Try Again\"").size(), 1u) << dump();
    EXPECT_EQ(plays("Try again.mp3").size(), 1u) << dump();
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    EXPECT_TRUE(plays("welldone.mp3").empty()) << dump();
}

INSTANTIATE_TEST_SUITE_P(CreamOilAndStrip, Phase5LastMoveTest,
                         ::testing::Values(LastMove{"cream", 2}, LastMove{"oil", 4}, LastMove{"fourthStrip", 3}),
                         [](const ::testing::TestParamInfo<LastMove>& c) { return std::string(c.param.name); });

// The scripted win, from the launch through the menus: the five tasks in panel order.
TEST_F(Phase5Test, AllFiveTasksWinTheActivityASecondAfterTheStonesTick) {
    playScript("phase5-win.script");
    findActivity();
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(ticked(k)) << k;
    EXPECT_EQ(targetNode("tick 1").getOpacity(), kMarked);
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
