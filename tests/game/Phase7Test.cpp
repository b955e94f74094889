// Activity 7, the hand and nail care, reached from the level screen and played through its
// five tools and the nail-pattern sub-panel.
#include "Classes/activities/Phase_7.h"
#include "Classes/toolkit/Markers.h"
#include "ToolStateScenario.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/services/ParticleSystem.h"

#include <array>
#include <string>
#include <vector>

namespace {

using activities::moves;
using scenario::kFrame;

std::string lift(const std::string& point) {
    return "up " + point + "\nframes 1\n";
}
std::string tap(const std::string& point) {
    return "tap " + point + "\nframes 1\n";
}

class Phase7Test : public toolstate::ToolStateScenario<Phase_7, 7> {
protected:
    std::string tool(int k) { return target("tool " + std::to_string(k)); }
    // Tool k taken from the panel, its tip seen: where the finger goes for the tip to lie on
    // the named target.
    std::string take(int k, const std::string& name) { return under(name, feelTip(k)); }
    // Tool k taken, `count` moves with its tip on the named target, let go there.
    void workOn(int k, const std::string& name, int count) {
        const std::string point = take(k, name);
        play(moves(point, count) + lift(point));
    }
    std::string pattern(int l) { return target("pattern " + std::to_string(l)); }
    bool arrowShown(int n) { return targetShown("arrow " + std::to_string(n)); }
    // Patterns first to first + 4 show their thumbs, the others none.
    bool onPage(int first) {
        for (int l = 1; l <= 10; ++l)
            if (targetNode("pattern " + std::to_string(l)).getScale() != (l >= first && l < first + 5 ? 1.0f : 0.0f))
                return false;
        return true;
    }
    // The pattern the nails show; empty while they show none.
    std::string nailsShow() const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes()) {
            const std::string& picture = vantaloo::SceneView::picture(node);
            if (picture.rfind("Phase7_NailUse", 0) == 0) return vantaloo::SceneView::shown(node) ? picture : "";
        }
        ADD_FAILURE() << "no nail pattern on the hand";
        return "";
    }
    // The shower's spray, parked far away while the shower is not in hand.
    bool sprayParked() const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes())
            if (const auto* spray = dynamic_cast<const engine::ParticleSystem*>(node))
                if (spray->getFileName() == "change_shower_new.plist") return spray->getPosition().x == kFarAway;
        ADD_FAILURE() << "no shower spray";
        return false;
    }

    // The tasks, each played from the panel to its tool's release.
    void fluid() { workOn(1, "hand", 84); }
    void rinse() { workOn(2, "fluid", 83); }
    void tape() {
        for (int n = 1; n <= 4; ++n) {
            if (n > 1) play("wait 0.7");
            workOn(3, "arrow " + std::to_string(n), 2);
            const engine::Vec2 strip = targetMiddle("strip " + std::to_string(n));
            const std::string pulled = activities::windowPoint({strip.x, strip.y - 30});
            play("down " + activities::windowPoint(strip) + "\nframes 1\n" + moves(pulled, 1) + lift(pulled));
        }
    }
    // The tube squeezed on its arrow, then the cream rubbed in by the finger.
    void cream() {
        workOn(4, "arrow 1", 2);
        play("wait 0.6");
        const std::string blob = target("cream");
        play("down " + blob + "\nframes 1\n" + moves(blob, 26) + lift(blob));
    }
    void task(int k) {
        const std::array<void (Phase7Test::*)(), 5> tasks = {&Phase7Test::fluid, &Phase7Test::rinse, &Phase7Test::tape,
                                                             &Phase7Test::cream, &Phase7Test::nails};
        (this->*tasks.at(static_cast<size_t>(k - 1)))();
    }
    void openSubPanel() { play("down " + tool(5) + "\nframes 1\n" + lift(tool(5)) + "wait 0.9"); }
    void nails() {
        openSubPanel();
        play(tap(pattern(7)) + "wait 0.5");
        play(tap(target("close")));
    }
};

TEST_F(Phase7Test, TheShowerBeforeTheFluidFollowsTheFingerAndDoesNothingElse) {
    openActivity();
    // The shower stands 200 layer points above the finger.
    const engine::Vec2 tip = feelTip(2);
    EXPECT_FLOAT_EQ(tip.x, 0);
    EXPECT_FLOAT_EQ(tip.y, menus::onWindowY(200) - menus::onWindowY(0));
    const std::string onHand = under("fluid", tip);
    play(moves(onHand, 30));
    EXPECT_TRUE(inHand(2));
    EXPECT_FALSE(targetShown("tool 2"));
    EXPECT_EQ(targetMiddle("tip"), targetMiddle("fluid"));
    EXPECT_FALSE(arrowShown(1));
    EXPECT_TRUE(plays("Rinse it with water now.mp3").empty());
    EXPECT_EQ(targetNode("fluid").getOpacity(), 0);
    play(lift(onHand) + "wait 0.35");
    EXPECT_FALSE(inHand(2));
    EXPECT_EQ(panel().inHandTool(2)->getPosition(), panel().home(2));
    EXPECT_TRUE(targetShown("tool 2"));
    EXPECT_TRUE(sprayParked());
    EXPECT_FALSE(ticked(2));
    EXPECT_TRUE(takes(1));
}

struct CoverCase {
    const char* name;
    int tool;
    const char* target;  // that the tool's tip works on
    bool afterFluid;     // the fluid task first, which makes rinsing possible
    int completingMove;
    int opacityBefore;  // after the moves before the completing one
    int opacityAfter;
};

class Phase7CoverTest : public Phase7Test, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Phase7CoverTest, TheCoverCompletesOnItsMove) {
    const CoverCase& c = GetParam();
    openActivity();
    if (c.afterFluid) {
        fluid();
        play("wait 0.7");
    }
    const std::string onHand = take(c.tool, c.target);
    play(moves(onHand, c.completingMove - 1));
    EXPECT_EQ(targetNode("fluid").getOpacity(), c.opacityBefore);
    EXPECT_TRUE(inHand(c.tool));
    // The completing move sends the tool home at once and frees the tools for the next.
    const size_t homeFlights = plays("panel Exit.mp3").size();
    play(moves(onHand, 1));
    EXPECT_EQ(targetNode("fluid").getOpacity(), c.opacityAfter);
    EXPECT_EQ(plays("panel Exit.mp3").size(), homeFlights + 1) << dump();
    play(lift(onHand) + "wait 0.35");
    EXPECT_FALSE(inHand(c.tool));
    EXPECT_TRUE(ticked(c.tool));
    EXPECT_TRUE(takes(3));
}

INSTANTIATE_TEST_SUITE_P(FluidAndRinse, Phase7CoverTest,
                         ::testing::Values(CoverCase{"fluid", 1, "hand", false, 84, 249, 255},
                                           CoverCase{"rinse", 2, "fluid", true, 83, 9, 0}),
                         [](const ::testing::TestParamInfo<CoverCase>& c) { return std::string(c.param.name); });

TEST_F(Phase7Test, TheThumbsChooseAPatternOnceAndTheirPagesTurn) {
    openActivity();
    openSubPanel();
    EXPECT_TRUE(onPage(6));
    EXPECT_EQ(plays("Choose a nail pattern!.mp3").size(), 1u) << dump();
    play(tap(pattern(7)) + "wait 0.5");
    EXPECT_EQ(nailsShow(), "Phase7_NailUse7.png");
    EXPECT_EQ(targetNode("pattern 7").getOpacity(), kMarked);
    // The chosen thumb again: nothing.
    play(tap(pattern(7)) + "wait 0.5");
    EXPECT_EQ(plays("sub panel tap.mp3").size(), 1u) << dump();
    // The next page, whose first thumb swaps the pattern; the next button is then disabled.
    play(tap(target("next page")) + "wait 0.5\n" + tap(target("next page")) + "wait 0.5");
    EXPECT_TRUE(onPage(1));
    EXPECT_EQ(targetNode("next page").getOpacity(), 150);
    EXPECT_EQ(targetNode("previous page").getOpacity(), 255);
    play(tap(pattern(1)) + "wait 0.5");
    EXPECT_EQ(nailsShow(), "Phase7_NailUse1.png");
    EXPECT_EQ(plays("sub panel tap.mp3").size(), 2u) << dump();
    EXPECT_EQ(targetNode("pattern 7").getOpacity(), 255);
    play(tap(target("previous page")) + "wait 0.5");
    EXPECT_TRUE(onPage(6));
    EXPECT_EQ(targetNode("previous page").getOpacity(), 150);
    EXPECT_FALSE(ticked(5));
}

TEST_F(Phase7Test, TheSubPanelClosedBeforeAnyPatternOrByTheNailToolShowsNoTick) {
    openActivity();
    EXPECT_EQ(nailsShow(), "");
    openSubPanel();
    EXPECT_TRUE(targetShown("close"));
    play(tap(target("close")) + "wait 1");
    EXPECT_FALSE(targetShown("close"));
    EXPECT_FALSE(ticked(5));
    openSubPanel();
    play(tap(pattern(8)) + "wait 0.5");
    openSubPanel();
    EXPECT_FALSE(targetShown("close"));
    EXPECT_EQ(nailsShow(), "Phase7_NailUse8.png");
    EXPECT_FALSE(ticked(5));
    // Any other tool taken after a pattern was chosen finishes the nail art.
    play("down " + tool(3) + "\nframes 1");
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
    for (int k = 1; k <= kToolCount; ++k) {
        if (k == last.tool) continue;
        task(k);
        play("wait 1");
    }
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty()) << dump();
    task(last.tool);
    const double ticked = untilTicked(last.tool, 2);
    play("wait 5");
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], ticked + last.tickToSuccess, 2 * kFrame);
    EXPECT_EQ(targetNode("tick 1").getOpacity(), kMarked);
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
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(targetNode("strip " + std::to_string(n)).getOpacity(), 253) << n;
    const engine::Node* dirt = withPicture("Phase7_Dirt.png");
    ASSERT_NE(dirt, nullptr);
    EXPECT_FALSE(dirt->isVisible());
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
    EXPECT_TRUE(sprayParked());
}

}  // namespace
