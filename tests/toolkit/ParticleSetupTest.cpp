// The reward burst on a screen of the running game: when it fires, where, and how often.
#include "Classes/base/Globals.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "ToolkitScenario.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/ParticleSystem.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace {

using scenario::kFrame;
using testsupport::ByName;
using testsupport::PrintTo;
using toolkit_test::ToolkitScenario;

// Has to match the file name in the trace letter for letter, spelling included, or no play would
// be found.
constexpr const char* kSound = "Tool Complate Particle.mp3";

// `firingFrame` is the delay in frames of 1/60 s, and 1 where the delay is 0.
struct BurstCase {
    std::string name;
    float delay;
    std::vector<engine::Vec2> points;  // one ResetParticle each, in the same moment
    int firingFrame;                   // counted from the calls
};

// Tests without a table use this fixture directly; `Burst` adds the rows to it.
class Bursts : public ToolkitScenario {};
class Burst : public Bursts, public ::testing::WithParamInterface<BurstCase> {};

// Follows one firing through the node tree and the sound trace, which must agree on a single
// burst.
TEST_P(Burst, FiresOnceAfterItsDelayAtTheNewestPoint) {
    const BurstCase& c = GetParam();
    StageLayer* stage = openStage();
    ParticleSetup* particles = ParticleSetup::create();
    stage->addChild(particles, 100);
    // Opening the stage has already used up virtual time, so the play is measured from here.
    const double start = now();
    for (const engine::Vec2& point : c.points) particles->ResetParticle(false, point, c.delay);

    // Nothing happens inside the calls, nor before the firing frame.
    for (int frame = 0; frame < c.firingFrame; ++frame) {
        // Checked ahead of each frame: pass 0 looks straight after the calls, and the last pass
        // ends by running the firing frame.
        EXPECT_EQ(particles->getChildrenCount(), 0u) << "frame " << frame;
        frames(1);
    }
    ASSERT_EQ(particles->getChildrenCount(), 1u);
    // A second more shows that the firing does not repeat and that the burst stays a child.
    frames(60);
    ASSERT_EQ(particles->getChildrenCount(), 1u);

    auto* burst = dynamic_cast<engine::ParticleSystem*>(particles->getChildren()[0]);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFileName(), "ToolCompleteParticle.plist");
    EXPECT_EQ(burst->getPosition(), c.points.back());
    EXPECT_EQ(burst->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(burst->getScaleX(), POSX);
    EXPECT_FLOAT_EQ(burst->getScaleY(), POSY);

    const std::vector<unsigned> ids = playIds(kSound);
    ASSERT_EQ(ids.size(), 1u) << dump();
    const std::vector<double> played = timesOf(playLine(ids[0], kSound, 0));
    ASSERT_EQ(played.size(), 1u) << dump();
    // The tolerance is far below a frame, so a sound one frame early or late fails.
    EXPECT_NEAR(played[0], start + c.firingFrame * kFrame, 0.001) << dump();
}

// 0.1 s is 6 frames, 0.2 s is 12 and 0.3 s is 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, Burst,
    ::testing::Values(BurstCase{"NoDelayFiresOnTheNextFrame", 0, {{300, 400}}, 1},
                      BurstCase{"TwoCallsBeforeTheFiringGiveOneBurstAtTheNewest", 0, {{300, 400}, {500, 100}}, 1},
                      BurstCase{"TapDelay", 0.1f, {{384, 512}}, 6}, BurstCase{"TargetDelay", 0.3f, {{10, 20}}, 18},
                      BurstCase{"AtTheWindowsCornerUnchanged", 0.2f, {{0, 1024}}, 12}),
    ByName());

// Calls replace one another only while a firing is pending. Here the first has fired long before
// the second call, so both bursts remain, oldest first.
TEST_F(Bursts, EachFiringAddsABurstOfItsOwn) {
    StageLayer* stage = openStage();
    ParticleSetup* particles = ParticleSetup::create();
    stage->addChild(particles, 100);
    particles->ResetParticle(false, {100, 100}, 0);
    frames(30);
    particles->ResetParticle(false, {200, 200}, 0);
    frames(1);

    ASSERT_EQ(particles->getChildrenCount(), 2u);
    EXPECT_EQ(particles->getChildren()[0]->getPosition(), (engine::Vec2{100, 100}));
    EXPECT_EQ(particles->getChildren()[1]->getPosition(), (engine::Vec2{200, 200}));
    EXPECT_EQ(playIds(kSound).size(), 2u) << dump();
}

// The firing was due after 30 frames and the scene goes after 10. The trace is asked, not
// `particles`, which may have been freed with its scene.
TEST_F(Bursts, APendingFiringIsDroppedWhenTheSceneIsLeft) {
    StageLayer* stage = openStage();
    ParticleSetup* particles = ParticleSetup::create();
    stage->addChild(particles, 100);
    particles->ResetParticle(false, {100, 100}, 0.5f);
    frames(10);
    director().replaceScene(engine::Scene::create());
    frames(60);
    EXPECT_TRUE(playIds(kSound).empty()) << dump();
}

}  // namespace
