// Activity 1, the bedroom clean-up, reached from the level screen and played through its tools.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_1.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "engine/core/EventListener.h"
#include "engine/core/Sprite.h"
#include "engine/services/SkeletonAnimation.h"

#include <array>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::moves;
using scenario::kFrame;

// A point off the girl and off the hair, mud and teeth targets, so letting a tool go here counts
// as a miss and sends it home.
const std::string kNowhere = at(650, 950);

// Fixture for the five panel tools. The tests read progress from the alpha of the girl's skeleton
// slots and completion from the panel tool's opacity, which drops from 255 to 254 while the tool
// stays visible.
class Phase1Test : public activities::ToolPanelScenario<Phase_1, 1> {
protected:
    std::string home(int tool) { return target("tool " + std::to_string(tool)); }
    // Tool k taken from the panel, its tip seen: where the finger goes for the tip to lie on the
    // named target.
    std::string take(int tool, const std::string& name) { return under(name, feelTip(tool)); }
    // Tool k taken, `count` moves onto the named target, let go there, and back on the panel.
    void workOn(int tool, const std::string& name, int count) {
        // The point depends on where the tip hangs from the finger, so the tool has to be picked
        // up before any move can be aimed. The 0.7 s wait outlasts the half-second flight home.
        const std::string point = take(tool, name);
        play(moves(point, count) + "up " + point + "\nwait 0.7");
    }
    // The slot is dereferenced unchecked, so the name must exist in the skeleton. Alpha runs from
    // 1 for untouched to 0 for gone.
    float slotAlpha(const std::string& slot) const { return character()->findSlot(slot)->color.a; }
    bool arrowShown(int n) { return targetShown("arrow " + std::to_string(n)); }
    // The expectation does not stop the test, so the return line still has to guard against a null
    // bubble.
    bool bubbleShown(int n) const {
        const engine::Node* bubble = withPicture("P1_teeth_buble_" + std::to_string(n) + ".png");
        EXPECT_NE(bubble, nullptr) << n;
        return bubble && vantaloo::SceneView::shown(bubble);
    }
};

TEST_F(Phase1Test, TheCombsFiftyFirstMoveOverTheHairEndsTask2) {
    openActivity();
    const std::string hair = take(2, "hair");
    // Each move takes 0.02 from the alpha. Fifty moves nominally reach zero, yet a remainder above
    // zero is expected here, which is why one more move is needed.
    play(moves(hair, 50));
    EXPECT_GT(slotAlpha("01/Hair"), 0.0f);
    EXPECT_EQ(panel().panelTool(2)->getOpacity(), 255);
    // The finger is still down from the previous play, so this is the fifty-first move of the same
    // drag.
    play(moves(hair, 1) + "wait 0.6");
    EXPECT_FLOAT_EQ(slotAlpha("01/Hair"), 0.0f);
    EXPECT_EQ(panel().panelTool(2)->getOpacity(), 254);
    EXPECT_TRUE(ticked(2));
    // No "up" was played: finishing the task itself takes the comb out of the hand.
    EXPECT_EQ(panel().toolInHand(), 0);
    EXPECT_TRUE(panel().panelTool(2)->isVisible());
}

TEST_F(Phase1Test, ThirtyCombMovesLeaveTheHairAtPointFourAndTheNextDragGoesOnFromThere) {
    openActivity();
    workOn(2, "hair", 30);
    EXPECT_NEAR(slotAlpha("01/Hair"), 0.4f, 1e-6f);
    EXPECT_FALSE(ticked(2));
    // A new pick-up and a single move: 0.4 - 0.02 = 0.38, so the alpha carries over between drags
    // instead of starting again at 1.
    workOn(2, "hair", 1);
    EXPECT_NEAR(slotAlpha("01/Hair"), 0.38f, 1e-6f);
}

TEST_F(Phase1Test, EighteenTowelMovesCleanAPatchWhoseArrowNeverReturns) {
    openActivity();
    // Patch 1 is the slot "mud2", patch 2 the slot "mud1".
    const engine::Vec2 tip = feelTip(3);
    // Both points come from one feel of the tip, so the towel can pass from patch to patch without
    // being let go.
    const std::string mud1 = under("mud 1", tip);
    const std::string mud2 = under("mud 2", tip);
    // Each move takes 0.05: seventeen leave 0.15, and the eighteenth brings it to about 0.1, where
    // the patch is cleared to 0 at once.
    play(moves(mud1, 17));
    EXPECT_GT(slotAlpha("mud2"), 0.1f);
    EXPECT_TRUE(arrowShown(1));
    play(moves(mud1, 1));
    EXPECT_FLOAT_EQ(slotAlpha("mud2"), 0.0f);
    EXPECT_FALSE(arrowShown(1));
    // The clean patch is no longer rubbed; the next one is.
    play(moves(mud1, 3) + moves(mud2, 1) + "up " + mud2 + "\nwait 0.7");
    EXPECT_FLOAT_EQ(slotAlpha("mud2"), 0.0f);
    EXPECT_NEAR(slotAlpha("mud1"), 0.95f, 1e-6f);
    // Picking the towel up again brings the hint arrows back, but only for the three patches still
    // dirty, so the task has no tick yet.
    play("down " + home(3) + "\nwait 0.3");
    EXPECT_FALSE(arrowShown(1));
    for (int n : {2, 3, 4}) EXPECT_TRUE(arrowShown(n)) << n;
    EXPECT_FALSE(ticked(3));
}

TEST_F(Phase1Test, TheToothbrushBrushesForFourSecondsWithInputOffEvenWhenLiftedAtOnce) {
    openActivity();
    const std::string teeth = take(4, "teeth");
    // One move over the teeth starts the brushing, and the finger lifts a frame later; the log
    // line gives the start that the later times are measured from.
    play("move " + teeth + "\nframes 1\nup " + teeth + "\nframes 1");
    const std::vector<double> brushing = timesOf("log \"Teeth Brush\"");
    ASSERT_EQ(brushing.size(), 1u) << dump();
    EXPECT_FALSE(inputOn());
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(bubbleShown(n)) << n;
    // Frames have already passed since the brushing began, so the wait is worked out from now() to
    // stop 0.1 s short of the four seconds.
    play("wait " + std::to_string(brushing[0] + 3.9 - now()));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(panel().panelTool(4)->getOpacity(), 255);
    // This reaches about 4.6 s, past the end of the brushing and the tick's half-second scale-in.
    play("wait 0.7");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(ticked(4));
    EXPECT_EQ(panel().panelTool(4)->getOpacity(), 254);
    EXPECT_TRUE(panel().panelTool(4)->isVisible());
    EXPECT_FLOAT_EQ(slotAlpha("Normal/TeethDirt_1"), 0.0f);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(bubbleShown(n)) << n;
    const std::vector<double> on = timesOf("input on");
    ASSERT_FALSE(on.empty()) << dump();
    EXPECT_NEAR(on.back(), brushing[0] + 4, 2 * kFrame);
}

TEST_F(Phase1Test, PickingTheTweezersAgainAfterTheFirstNoteShowsOnlyTheSecondHint) {
    openActivity();
    // A single move is enough to remove a note; the other must stay untouched.
    workOn(1, "note 2", 1);
    EXPECT_FLOAT_EQ(slotAlpha("01/Note2"), 0.0f);
    EXPECT_FLOAT_EQ(slotAlpha("01/Note1"), 1.0f);
    play("wait 1");
    EXPECT_TRUE(inputOn());
    EXPECT_FALSE(ticked(1));
    play("down " + home(1) + "\nwait 0.3");
    EXPECT_EQ(panel().toolInHand(), 1);
    // The arrow numbers do not follow the slot numbers: with "01/Note2" gone it is arrow 1 that
    // stays hidden.
    EXPECT_FALSE(arrowShown(1));
    EXPECT_TRUE(arrowShown(2));
}

TEST_F(Phase1Test, AToolReleasedOutsideTheGirlFliesHomeInHalfASecondAndCanBePickedAgain) {
    openActivity();
    play("down " + home(5) + "\nframes 1\nmove " + kNowhere + "\nframes 1\nup " + kNowhere + "\nframes 1");
    const std::vector<double> off = timesOf("input off");
    ASSERT_FALSE(off.empty()) << dump();
    play("wait 0.6");
    const std::vector<double> on = timesOf("input on");
    ASSERT_FALSE(on.empty()) << dump();
    // Input is off for the length of the flight, so the gap between the two log times measures it.
    EXPECT_NEAR(on.back() - off.back(), 0.5, 2 * kFrame);
    // Each tool has two nodes: the one in the hand is parked far off screen once it is home, and
    // the one on the panel shows again.
    EXPECT_EQ(panel().inHandTool(5)->getPosition().x, kFarAway);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(panel().panelTool(k)->isVisible()) << k;
    EXPECT_FLOAT_EQ(slotAlpha("01/Pajama"), 1.0f);
    play("down " + home(5) + "\nframes 1");
    EXPECT_EQ(panel().toolInHand(), 5);
}

// The scripted win, from the launch through the menus: every tool on its targets in turn.
TEST_F(Phase1Test, AllFiveTasksWinTheActivityWithTheSuccessPopupTwoAndAHalfSecondsAfterTheLastTick) {
    playScript("phase1-win.script");
    // The script does its own launch and does not go through openActivity, so the activity must be
    // found before the panel and the character can be read.
    ASSERT_NO_FATAL_FAILURE(findActivity());
    EXPECT_FLOAT_EQ(slotAlpha("01/Dress"), 1.0f);
    EXPECT_FLOAT_EQ(slotAlpha("01/Pajama"), 0.0f);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_EQ(panel().panelTool(k)->getOpacity(), 254) << k;
    EXPECT_FLOAT_EQ(panel().tickMark(3)->getScaleX(), 0.97f);
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    // The dress is the last tool let go: the tick's scale-in of 0.5 s, then the 2.5 s wait.
    const double dressed = startingWith("touch up").back().time;
    EXPECT_NEAR(success[0], dressed + 3.0, 3 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
}

TEST_F(Phase1Test, TheClockRunningOutOpensTryAgainAndKeepsTheProgress) {
    const double started = openActivity();
    workOn(2, "hair", 30);
    workOn(1, "note 2", 1);
    play("wait 1");
    // The towel is deliberately not let go, so that the clock runs out with a tool in hand; the
    // checks below expect the hand empty and the tool back on the panel.
    play(moves(take(3, "mud 1"), 5));
    play("wait " + std::to_string(started + 61 - now()));
    const std::vector<double> tryAgain = timesOf("log \"Try Again\"");
    ASSERT_EQ(tryAgain.size(), 1u) << dump();
    EXPECT_NEAR(tryAgain[0], started + 60, 2 * kFrame);
    EXPECT_EQ(panel().toolInHand(), 0);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(panel().panelTool(k)->isVisible()) << k;
    EXPECT_FALSE(targetShown("tip"));
    EXPECT_NEAR(slotAlpha("01/Hair"), 0.4f, 1e-6f);
    // Five moves of 0.05 leave 0.75, the same value as before the clock ran out.
    EXPECT_NEAR(slotAlpha("mud2"), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(slotAlpha("01/Note2"), 0.0f);
    EXPECT_FLOAT_EQ(slotAlpha("01/Note1"), 1.0f);
}

}  // namespace
