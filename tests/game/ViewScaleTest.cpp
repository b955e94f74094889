// The vertical view scale: the host shrinks the running scene for its banner, and every scene
// after it comes in at the same ratio until the next launch.
#include "Classes/base/Globals.h"
#include "Classes/menus/MainScreen.h"
#include "Scenario.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "engine/services/Engine.h"

namespace {

using scenario::kFrame;
using scenario::ScenarioTest;

class ViewScale : public ScenarioTest {
protected:
    engine::Director& director() { return session().engine().director(); }
    engine::Scene* running() { return director().getRunningScene(); }
};

TEST_F(ViewScale, ScalePixels91ShrinksTheSceneFromTheTopOverHalfASecondAndKeepsTheRatio) {
    play("wait 1\nhost ScaleMyView 90\nframes 1");
    const double t = 1 + kFrame;
    expectInOrder({{t, "log \"Scale : 0.910000\""},
                   {t, "setting Scale_Ratio float 0.91"},
                   {t, "flush"},
                   {t, "log \"90 View Scale\""}});
    EXPECT_EQ(ScalePixels, 91.0f);
    EXPECT_EQ(running()->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f}));

    play("wait 0.25");
    EXPECT_GT(running()->getScaleY(), 0.91f);
    EXPECT_LT(running()->getScaleY(), 1.0f);
    play("wait 0.3");
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(running()->getScaleX(), 1.0f);

    // The next scene comes in at the ratio; the one it replaces stands at 1 again, its actions stopped.
    engine::RefPtr<engine::Scene> outgoing = running();
    outgoing->runAction(engine::ScaleTo::create(5.0f, 1.0f, 0.5f));
    director().replaceScene(MainScreen::createScene());
    play("frames 1");
    EXPECT_NE(running(), outgoing.get());
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(outgoing->getScaleY(), 1.0f);
    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);

    // A transition is an incoming scene, and so is the scene it hands over to.
    engine::RefPtr<engine::Scene> after = MainScreen::createScene();
    director().replaceScene(engine::TransitionFade::create(0.5f, after.get()));
    play("frames 1");
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
    play("wait 1");
    EXPECT_EQ(running(), after.get());
    EXPECT_FLOAT_EQ(after->getScaleY(), 0.91f);

    relaunch();
    play("wait 1");
    EXPECT_EQ(session().engine().settings().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
}

TEST_F(ViewScale, AScaleTheSceneAlreadyHasChangesNothingButTheLog) {
    play("wait 1\nhost ScaleMyView 99\nwait 1");
    EXPECT_EQ(timesOf("log \"Scale : 1.000000\"").size(), 1u) << dump();
    EXPECT_EQ(startingWith("setting Scale_Ratio").size(), 1u) << dump();  // the launch's own
    EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
}

TEST_F(ViewScale, TextThatIsNotADecimalNumberChangesNothing) {
    play("wait 1\nhost ScaleMyView ninety\nwait 1");
    EXPECT_TRUE(startingWith("log \"Scale :").empty()) << dump();
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
}

}  // namespace
