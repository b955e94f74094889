// The round scene transition in the running game: the mask closing and opening, the swap at
// half the duration, input off meanwhile, and the incoming scene running at the end.
#include "Classes/toolkit/TransitionRoundFade.h"
#include "ToolkitScenario.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TraceText.h"
#include "support/TestSupport.h"

#include <cmath>
#include <string>

namespace {

using scenario::kFrame;
using testsupport::ByName;
using testsupport::PrintTo;
using toolkit_test::ToolkitScenario;

class RoundFade : public ToolkitScenario {
protected:
    // A scene of its own with a stage, that the transition hands over to.
    static engine::RefPtr<engine::Scene> incomingScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(StageLayer::create());
        // The RefPtr keeps the scene alive while no transition or director holds it yet.
        return scene;
    }
    // Finds the mask by the name of its picture, since the transition's other children are not
    // told apart by type alone. Gives null when there is none.
    static engine::Sprite* mask(const engine::Scene* transition) {
        for (engine::Node* child : transition->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture()->getName() == TransitionRoundFade::kMaskPicture) return sprite;
        }
        return nullptr;
    }
};

struct FadeCase {
    std::string name;
    float duration;
};

class RoundFadeRun : public RoundFade, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(RoundFadeRun, ClosesTheMaskSwapsTheScenesAtHalfTimeAndOpensItAgain) {
    const FadeCase& c = GetParam();
    openStage();
    // Held by the test, because the director lets the scene go during the transition and its state
    // is still checked at the end.
    const engine::RefPtr<engine::Scene> out = director().getRunningScene();
    const engine::RefPtr<engine::Scene> in = incomingScene();
    // The mask is a child of the transition and is still measured on the last frame, when the
    // incoming scene already runs. This reference keeps both alive until then.
    const engine::RefPtr<TransitionRoundFade> transition = TransitionRoundFade::create(c.duration, in.get());
    ASSERT_TRUE(transition);
    const double asked = now();
    director().replaceScene(transition.get());

    // The transition enters at the end of the next frame; its mask moves from the frame after.
    frames(1);
    ASSERT_EQ(director().getRunningScene(), transition.get());
    engine::Sprite* ring = mask(transition.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getLocalZOrder(), 2);
    EXPECT_EQ(ring->getPosition(), (engine::Vec2{384, 512}));
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());

    // Rounded rather than cut off, as 0.4f is not exact and a product just under 12 would become
    // 11. One second gives 30 frames, 0.4 s gives 12.
    const int half = static_cast<int>(std::lround(c.duration / 2 * 60));
    // Frame 0 is the state on entering, checked without running a frame. The last round, 2 * half,
    // is the end of the transition.
    for (int frame = 0; frame <= 2 * half; ++frame) {
        if (frame > 0) frames(1);
        // The swap belongs to the frame at half time itself: for one second, frame 29 still shows
        // the old scene and frame 30 the new.
        const bool swapped = frame >= half;
        EXPECT_EQ(in->isVisible(), swapped) << "frame " << frame;
        EXPECT_EQ(out->isVisible(), !swapped) << "frame " << frame;
        // Linear: 17 down to 1 over the first half, back to 17 over the second.
        const float closed = static_cast<float>(std::abs(frame - half)) / static_cast<float>(half);
        // With half = 30, frame 15 gives closed = 0.5 and a scale of 9, frame 30 gives 1, and
        // frame 60 is back at 17.
        EXPECT_NEAR(ring->getScaleX(), 1 + 16 * closed, 1e-3) << "frame " << frame;
        EXPECT_NEAR(ring->getScaleY(), 1 + 16 * closed, 1e-3) << "frame " << frame;
        // The last frame is left out because by then the incoming scene has taken over and input
        // is on again.
        if (frame < 2 * half) {
            EXPECT_EQ(director().getRunningScene(), transition.get()) << "frame " << frame;
            EXPECT_FALSE(director().getEventDispatcher().isEnabled()) << "frame " << frame;
        }
    }
    EXPECT_EQ(director().getRunningScene(), in.get());
    EXPECT_TRUE(in->isRunning());
    EXPECT_TRUE(in->isVisible());
    EXPECT_FALSE(out->isRunning());
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());

    // The duration counts from the entering, one frame after the request, and not from the
    // request.
    const double entered = asked + kFrame;
    const double ended = entered + c.duration;
    expectInOrder({{asked, "replace StageLayer TransitionRoundFade " + engine::shortestNumber(c.duration)},
                   {entered, "scene TransitionRoundFade"},
                   {ended, "scene StageLayer"}});
    // Checked apart from the scene lines, so the order of input and scene lines at the same moment
    // is left open.
    expectInOrder({{entered, "input off"}, {ended, "input on"}});
}

INSTANTIATE_TEST_SUITE_P(Durations, RoundFadeRun,
                         ::testing::Values(FadeCase{"OneSecondAsTheActivitiesUseIt", 1.0f},
                                           FadeCase{"AShorterOne", 0.4f}),
                         ByName());

TEST_F(RoundFade, DropsTouchesWhileItRuns) {
    openStage();
    director().replaceScene(TransitionRoundFade::create(1.0f, incomingScene().get()));
    // The first tap falls at 0.5 s, inside the one-second transition; the second at about 1.1 s,
    // after its end.
    play("wait 0.5\ntap 384 512\nwait 0.6\ntap 100 100");

    EXPECT_TRUE(startingWith("touch down 384 512").empty()) << dump();
    // The second tap shows that touches do reach the trace, so the missing first one was really
    // dropped.
    EXPECT_EQ(startingWith("touch down 100 100").size(), 1u) << dump();
}

}  // namespace
