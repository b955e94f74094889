// Activity 7, the hand and nail care, reached from the level screen and played through its
// five tools and the nail-pattern sub-panel.
#include "Classes/activities/Phase_7.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "ToolStateScenario.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/services/ParticleSystem.h"

#include <array>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::moves;
using scenario::kFrame;

// The panel tools once the panel has slid in to x = 80, 3 x 44 below the reference screen.
const std::array<std::string, 5> kPanelTools = {at(79, 651), at(84, 524.5), at(79, 386), at(79, 247.5), at(88, 97)};
// The sponge 50 above the finger and the shower head 200 above it, both over the hand.
const std::string kOnHand = at(455, 300);
// Where the tape in hand meets strip n's arrow; the strips.
const std::array<std::string, 4> kTapeTargets = {at(400, 130), at(487, 130), at(400, -5), at(487, -5)};
constexpr std::array<engine::Vec2, 4> kStrips = {{{410, 158}, {477, 158}, {410, 28}, {477, 28}}};
const std::string kCreamDrop = at(399, 368);
const std::string kBlob = at(451, 311);
// The sub-panel's buttons and thumb places once it is up, at y = 45.
const std::string kNext = at(700, 16);
const std::string kPrevious = at(181, 16);
const std::string kClose = at(700, 115);
std::string thumbPlace(int place) {
    return at(250 + 96 * (place - 1), 24);
}

std::string pick(int k) {
    return "down " + kPanelTools[static_cast<size_t>(k - 1)] + "\nframes 1\n";
}
std::string lift(const std::string& point) {
    return "up " + point + "\nframes 1\n";
}
std::string tap(const std::string& point) {
    return "tap " + point + "\nframes 1\n";
}
std::string work(int k, const std::string& point, int count) {
    return pick(k) + moves(point, count) + lift(point);
}
std::string fluid() {
    return work(1, kOnHand, 84);
}
std::string rinse() {
    return work(2, kOnHand, 83);
}
std::string tape() {
    std::string script;
    for (size_t i = 0; i < kStrips.size(); ++i) {
        const std::string strip = at(kStrips[i].x, kStrips[i].y);
        const std::string pulled = at(kStrips[i].x, kStrips[i].y - 30);
        script += (i > 0 ? "wait 0.7\n" : "") + work(3, kTapeTargets[i], 2) + "down " + strip + "\nframes 1\n" +
                  moves(pulled, 1) + lift(pulled);
    }
    return script;
}
// The arrow stands a frame after the pick, so the second move meets it.
std::string cream() {
    return work(4, kCreamDrop, 2) + "wait 0.6\ndown " + kBlob + "\nframes 1\n" + moves(kBlob, 26) + lift(kBlob);
}
std::string openSubPanel() {
    return pick(5) + lift(kPanelTools[4]) + "wait 0.9\n";
}
std::string nails() {
    return openSubPanel() + tap(thumbPlace(2)) + "wait 0.5\n" + tap(kClose);
}

class Phase7Test : public toolstate::ToolStateScenario<Phase_7, 7> {
protected:
    std::string picture(const engine::Sprite* sprite) const { return sprite->getTexture()->getName(); }
    bool arrowShown(int n) const { return activity->hint(n)->getArrow()->getPosition().x < 10000; }
    bool onPage(int first) const {
        for (int l = 1; l <= Phase_7::kPatternCount; ++l)
            if (activity->thumb(l)->getScale() != (l >= first && l < first + 5 ? 1.0f : 0.0f)) return false;
        return true;
    }
};

TEST_F(Phase7Test, TheShowerBeforeTheFluidFollowsTheFingerAndDoesNothingElse) {
    openActivity();
    play(pick(2) + moves(kOnHand, 30));
    EXPECT_EQ(activity->toolState(), 2);
    EXPECT_EQ(activity->inHandTool(2)->getPositionY(), activity->touchPoint().y + 200);
    EXPECT_FALSE(arrowShown(1));
    EXPECT_TRUE(plays("Rinse it with water now.mp3").empty());
    EXPECT_EQ(activity->fluidCover()->getOpacity(), 0);
    play(lift(kOnHand) + "wait 0.35");
    EXPECT_FALSE(activity->inHandTool(2)->isVisible());
    EXPECT_EQ(activity->inHandTool(2)->getPosition(), activity->home(2));
    EXPECT_EQ(activity->showerSpray()->getPosition().x, kFarAway);
    EXPECT_FALSE(ticked(2));
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle);
}

struct CoverCase {
    const char* name;
    int tool;
    std::string before;  // the tasks that make the cover's task possible
    int completingMove;
    int opacityBefore;  // after the moves before the completing one
    int opacityAfter;
};

class Phase7CoverTest : public Phase7Test, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Phase7CoverTest, TheCoverCompletesOnItsMove) {
    const CoverCase& c = GetParam();
    openActivity();
    play(c.before);
    play(pick(c.tool) + moves(kOnHand, c.completingMove - 1));
    EXPECT_EQ(activity->fluidCover()->getOpacity(), c.opacityBefore);
    EXPECT_EQ(activity->toolState(), c.tool);
    play(moves(kOnHand, 1));
    EXPECT_EQ(activity->fluidCover()->getOpacity(), c.opacityAfter);
    EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle);
    play(lift(kOnHand) + "wait 0.35");
    EXPECT_TRUE(ticked(c.tool));
}

INSTANTIATE_TEST_SUITE_P(FluidAndRinse, Phase7CoverTest,
                         ::testing::Values(CoverCase{"fluid", 1, "", 84, 249, 255},
                                           CoverCase{"rinse", 2, fluid() + "wait 0.7\n", 83, 9, 0}),
                         [](const ::testing::TestParamInfo<CoverCase>& c) { return std::string(c.param.name); });

TEST_F(Phase7Test, TheThumbsChooseAPatternOnceAndTheirPagesTurn) {
    openActivity();
    play(openSubPanel());
    EXPECT_TRUE(onPage(6));
    EXPECT_EQ(plays("Choose a nail pattern!.mp3").size(), 1u) << dump();
    play(tap(thumbPlace(2)) + "wait 0.5");
    EXPECT_EQ(activity->selectedPattern(), 7);
    EXPECT_EQ(picture(activity->nailDesign()), "Phase7_NailUse7.png");
    EXPECT_TRUE(activity->nailDesign()->isVisible());
    // The chosen thumb again: nothing.
    play(tap(thumbPlace(2)) + "wait 0.5");
    EXPECT_EQ(plays("sub panel tap.mp3").size(), 1u) << dump();
    // The next page, whose first thumb swaps the pattern; the next button is then disabled.
    play(tap(kNext) + "wait 0.5\n" + tap(kNext) + "wait 0.5");
    EXPECT_TRUE(onPage(1));
    EXPECT_EQ(activity->nextPage()->getOpacity(), 150);
    EXPECT_EQ(activity->previousPage()->getOpacity(), 255);
    play(tap(thumbPlace(1)) + "wait 0.5");
    EXPECT_EQ(activity->selectedPattern(), 1);
    EXPECT_EQ(picture(activity->nailDesign()), "Phase7_NailUse1.png");
    EXPECT_EQ(plays("sub panel tap.mp3").size(), 2u) << dump();
    EXPECT_EQ(activity->thumb(7)->getOpacity(), 255);
    play(tap(kPrevious) + "wait 0.5");
    EXPECT_TRUE(onPage(6));
    EXPECT_EQ(activity->previousPage()->getOpacity(), 150);
    EXPECT_FALSE(ticked(5));
}

TEST_F(Phase7Test, TheSubPanelClosedBeforeAnyPatternOrByTheNailToolShowsNoTick) {
    openActivity();
    play(openSubPanel() + tap(kClose) + "wait 1");
    EXPECT_LT(activity->subPanel()->getPositionY(), 0);
    EXPECT_FALSE(ticked(5));
    play(openSubPanel() + tap(thumbPlace(3)) + "wait 0.5\n" + openSubPanel());
    EXPECT_LT(activity->subPanel()->getPositionY(), 0);
    EXPECT_EQ(activity->selectedPattern(), 8);
    EXPECT_FALSE(ticked(5));
    // Any other tool taken after a pattern was chosen finishes the nail art.
    play(pick(3));
    EXPECT_TRUE(ticked(5));
}

// Each task that may come last does; one success popup follows its tick by the second of the
// win test, and the tape's win test runs a second after its tick.
struct LastTask {
    const char* name;
    int tool;
    double tickToSuccess;
};

class Phase7OrderTest : public Phase7Test, public ::testing::WithParamInterface<LastTask> {};

TEST_P(Phase7OrderTest, OneSuccessPopupFollowsTheLastTick) {
    const LastTask& last = GetParam();
    openActivity();
    const std::array<std::string, 5> tasks = {fluid(), rinse(), tape(), cream(), nails()};
    for (int k = 1; k <= kToolCount; ++k)
        if (k != last.tool) play(tasks[static_cast<size_t>(k - 1)] + "wait 1");
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    play(tasks[static_cast<size_t>(last.tool - 1)]);
    const double ticked = untilTicked(last.tool, 2);
    play("wait 5");
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], ticked + last.tickToSuccess, 2 * kFrame);
    EXPECT_EQ(activity->tickMark(1)->getOpacity(), kMarked);
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, Phase7OrderTest,
                         ::testing::Values(LastTask{"rinse", 2, 1}, LastTask{"tape", 3, 2}, LastTask{"cream", 4, 1},
                                           LastTask{"nails", 5, 1}),
                         [](const ::testing::TestParamInfo<LastTask>& c) { return std::string(c.param.name); });

// The scripted win, from the launch through the menus: the five tasks in panel order.
TEST_F(Phase7Test, AllFiveTasksWinTheActivityASecondAfterTheNailTick) {
    playScript("phase7-win.script");
    findActivity();
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(ticked(k)) << k;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(activity->tapeStrip(n)->getOpacity(), 253) << n;
    EXPECT_FALSE(activity->dirt()->isVisible());
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    // The close button's tap, 0.41 s to the tick, a second to the popup.
    const double closed = startingWith("touch down").back().time;
    EXPECT_NEAR(success[0], closed + 0.41 + 1, 3 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty());
    // Each instruction once: "It's painful" as the last strip flew off, the others' windows past.
    for (const char* voice :
         {"Apply the fluid kept in container.mp3", "Rinse it with water now.mp3", "Remove those hairs.mp3",
          "Apply that cream gently.mp3", "Choose a nail pattern!.mp3", "It's painful.mp3", "Rub it properly.mp3"})
        EXPECT_EQ(plays(voice).size(), 1u) << voice;
}

// The scripted loss: the shower still in hand when the countdown runs out.
TEST_F(Phase7Test, TheCountdownRunningOutOpensTryAgainAndSendsTheShowerHome) {
    playScript("phase7-lose.script");
    findActivity();
    expectLostWithToolHome(2);
    EXPECT_EQ(activity->showerSpray()->getPosition().x, kFarAway);
}

}  // namespace
