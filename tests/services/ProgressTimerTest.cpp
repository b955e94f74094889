// Progress timers: the percentage kept within 0-100 for both kinds, a progress-to driving it
// on the virtual clock, and what a timer draws.
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/services/ProgressTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Infinity still has a place in the order of numbers, so it can be clamped to an end of the range.
// NaN compares false with everything, which is why it needs its own case below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using testsupport::ByName;
using testsupport::PrintTo;

// A running scene, a timer over a 362 x 30 picture in it, and the test's log lines.
class ProgressTimerTest : public ::testing::Test {
protected:
    // The members further down are already built when this body runs. The timer has to hang in the
    // running scene, because the director's frames are what carry its actions forward.
    ProgressTimerTest() {
        director.runWithScene(scene);
        scene->addChild(timer);
    }
    // The sink writes into `lines` through `this`, so it must be gone before the members are
    // destroyed. This body runs ahead of that.
    ~ProgressTimerTest() override { removeLogSink(sink); }

    size_t linesContaining(const std::string& text) const {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }
    // Draws the timer alone, under an identity transform, into a list that dies on return. The
    // copied command must therefore carry its progress data with it, since callers read `progress`
    // afterwards. An ASSERT cannot be used in a function that returns a value, so an empty list
    // yields a default command instead of an invalid index.
    DrawCommand drawn() const {
        DrawList list;
        timer->visit(list, AffineTransform::identity());
        EXPECT_EQ(list.commands().size(), 1u);
        return list.commands().empty() ? DrawCommand{} : list.commands()[0];
    }

    // Declaration order matters here: `lines` exists before the sink that fills it, and the sink
    // before the director and the nodes, so messages from their construction are caught too.
    std::vector<std::string> lines;
    int sink = addLogSink([this](const std::string& line) { lines.push_back(line); });
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
    // The sprite is only handed to the timer and never added to the scene.
    Sprite* sprite = Sprite::createWithTexture(Texture2D::create("Common_Progress.png", "", {362, 30}, true));
    ProgressTimer* timer = ProgressTimer::create(sprite);
};

// --- percentage -------------------------------------------------------------------------------

std::string typeName(const ::testing::TestParamInfo<ProgressTimer::Type>& info) {
    // Every type other than Radial gets the name Bar, so a third type needs its own branch to keep
    // the generated test names unique.
    return info.param == ProgressTimer::Type::Radial ? "Radial" : "Bar";
}

class ProgressTimerKinds : public ProgressTimerTest, public ::testing::WithParamInterface<ProgressTimer::Type> {};

TEST_P(ProgressTimerKinds, PercentageIsKeptWithinZeroAndHundred) {
    timer->setType(GetParam());
    EXPECT_EQ(timer->getType(), GetParam());
    struct Case {
        float asked;
        float kept;
    };
    // Values just past an end, such as 100.01 and -0.01, land exactly on it, while 98.334 comes
    // back unrounded. Infinity clamps like any large number.
    const Case cases[] = {{42.5f, 42.5f}, {-10, 0},    {0, 0},      {100, 100}, {100.01f, 100},
                          {250, 100},     {-0.01f, 0}, {kInf, 100}, {-kInf, 0}, {98.334f, 98.334f}};
    for (const Case& c : cases) {
        timer->setPercentage(c.asked);
        EXPECT_EQ(timer->getPercentage(), c.kept) << "asked " << c.asked;
        // The drawn command is checked as well as the getter, so both must show the clamped value.
        EXPECT_EQ(drawn().progress->percentage, c.kept) << "asked " << c.asked;
    }
    // The message is only evaluated on failure, when there is a first line to show. Clamping is
    // expected to be silent.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_P(ProgressTimerKinds, NaNLeavesThePercentageAndIsLogged) {
    timer->setType(GetParam());
    // Starting from 30 tells a kept value apart from a reset to 0 or a clamp to 100.
    timer->setPercentage(30);
    timer->setPercentage(kNaN);
    EXPECT_EQ(timer->getPercentage(), 30);
    EXPECT_EQ(linesContaining("NaN ignored"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Types, ProgressTimerKinds,
                         ::testing::Values(ProgressTimer::Type::Radial, ProgressTimer::Type::Bar), typeName);

// --- progress-to --------------------------------------------------------------------------------

struct ProgressToCase {
    const char* name;
    float from;
    float to;
    float seconds;
    // For a run from 50 to 150 this is 100.
    float end;  // where it stops, clamped
};

class ProgressTimerProgressTo : public ProgressTimerTest, public ::testing::WithParamInterface<ProgressToCase> {};

TEST_P(ProgressTimerProgressTo, DrivesThePercentageFrameByFrame) {
    const ProgressToCase c = GetParam();
    timer->setPercentage(c.from);
    timer->runAction(ProgressTo::create(c.seconds, c.to));
    // The tests count 60 frames to the second, so 0.5 seconds is 30 frames and a minute is 3600.
    const auto frames = static_cast<std::uint64_t>(std::lround(c.seconds * 60));

    driver.step(frames / 2);
    // From 40 to 90 the midpoint is 65; from 50 to 150 it is already 100. The small tolerance
    // below allows for rounding in the summed frame times.
    const float half = std::clamp(c.from + (c.to - c.from) * 0.5f, 0.0f, 100.0f);
    EXPECT_NEAR(timer->getPercentage(), half, 1e-2f) << "halfway";
    // Subtracting, rather than stepping half again, keeps an odd frame count whole. The end value
    // is then compared exactly.
    driver.step(frames - frames / 2);
    EXPECT_EQ(timer->getPercentage(), c.end);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    driver.step(5);
    EXPECT_EQ(timer->getPercentage(), c.end) << "stays when done";
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgressTimerProgressTo,
                         ::testing::Values(ProgressToCase{"CountdownOfAMinute", 100, 0, 60, 0},
                                           ProgressToCase{"RechargeOfFiveSeconds", 100, 0, 5, 0},
                                           ProgressToCase{"Filling", 0, 100, 1, 100},
                                           ProgressToCase{"FromTheMiddle", 40, 90, 0.5f, 90},
                                           ProgressToCase{"PastTheEndIsClamped", 50, 150, 1, 100}),
                         ByName());

TEST_F(ProgressTimerTest, StoppedCountdownFreezesWhereItIs) {
    timer->setPercentage(100);
    timer->runAction(ProgressTo::create(60, 0));
    driver.step(600);  // ten seconds of sixty
    timer->stopAllActions();
    const float frozen = timer->getPercentage();
    EXPECT_NEAR(frozen, 100.0f * 50 / 60, 1e-2f);
    // Had the countdown gone on, this further second would bring it from about 83.33 down to about
    // 81.67.
    driver.step(60);
    EXPECT_EQ(timer->getPercentage(), frozen);
}

// --- drawing and settings -------------------------------------------------------------------------

TEST_F(ProgressTimerTest, DrawsItsSpritesPictureWithItsSettings) {
    EXPECT_EQ(timer->getContentSize(), Size(362, 30));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial) << "radial unless set";
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setReverseDirection(true);
    timer->setPercentage(66);
    timer->setPosition(181, 46);
    sprite->setFlippedX(true);
    sprite->setColor({255, 0, 255});
    sprite->setOpacity(128);
    timer->setColor({255, 255, 0});

    const DrawCommand c = drawn();
    EXPECT_EQ(c.kind, DrawCommand::Kind::Progress);
    EXPECT_EQ(c.node, timer);
    EXPECT_EQ(c.picture, "Common_Progress.png");
    EXPECT_EQ(c.size, Size(362, 30));
    // The timer was visited with an identity parent, so the two agree only as long as the scene
    // adds no transform of its own.
    EXPECT_EQ(c.world.apply(Vec2{0, 0}), timer->convertToWorldSpace({0, 0}));
    EXPECT_TRUE(c.flipX);
    // Channel by channel, 255, 0, 255 multiplied by 255, 255, 0 and divided by 255 leaves 255, 0,
    // 0.
    EXPECT_EQ(c.color, (Color3B{255, 0, 0})) << "the timer's colour tints the sprite's";
    EXPECT_EQ(c.opacity, 128);
    ASSERT_NE(c.progress, nullptr);
    EXPECT_FALSE(c.progress->radial);
    EXPECT_EQ(c.progress->midpoint, Vec2(0, 0.5f));
    EXPECT_EQ(c.progress->barChangeRate, Vec2(1, 0));
    EXPECT_TRUE(c.progress->reverse);
    EXPECT_EQ(c.progress->percentage, 66);

    // `c` was taken at 66. Each draw needs its own copy of the progress values, or this change
    // would show through in the earlier command.
    timer->setPercentage(10);
    EXPECT_EQ(c.progress->percentage, 66) << "a drawn frame keeps what it drew";
    EXPECT_EQ(drawn().progress->percentage, 10);
}

TEST_F(ProgressTimerTest, MidpointAndRateStayWithinThePicture) {
    struct Case {
        Vec2 asked;
        Vec2 kept;
    };
    // Each component is clamped to 0-1 on its own, so {-1, 2} becomes {0, 1}.
    const Case cases[] = {{{0.25f, 0.75f}, {0.25f, 0.75f}}, {{-1, 2}, {0, 1}}, {{1.5f, -0.5f}, {1, 0}}};
    for (const Case& c : cases) {
        timer->setMidpoint(c.asked);
        timer->setBarChangeRate(c.asked);
        EXPECT_EQ(timer->getMidpoint(), c.kept);
        EXPECT_EQ(timer->getBarChangeRate(), c.kept);
    }
    // One non-finite component refuses the whole vector, and the {1, 0} of the last case stays.
    // Taking the finite 0 of the rate alone would have changed its x. This differs from the
    // percentage, where infinity is clamped.
    timer->setMidpoint({kNaN, 0});
    timer->setBarChangeRate({0, kInf});
    EXPECT_EQ(timer->getMidpoint(), cases[2].kept) << "a non-finite midpoint is ignored";
    EXPECT_EQ(timer->getBarChangeRate(), cases[2].kept);
    EXPECT_EQ(linesContaining("ignored"), 2u);
}

TEST_F(ProgressTimerTest, NoSpriteNoTimer) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(linesContaining("without a sprite"), 1u);
}

TEST_F(ProgressTimerTest, TimerKeepsItsSpriteAlive) {
    Sprite* held = timer->getSprite();
    ASSERT_EQ(held, sprite);
    driver.step(2);  // the autorelease pool lets go of the sprite; the timer has not
    // One reference is left, the timer's own.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(drawn().picture, "Common_Progress.png");
}

}  // namespace
