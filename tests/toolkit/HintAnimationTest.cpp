// The hint indicators on a screen of the running game: where the arrow and the ring are, frame
// by frame, as the activities show and hide them.
#include "Classes/base/Globals.h"
#include "Classes/toolkit/HintAnimation.h"
#include "ToolkitScenario.h"
#include "engine/core/Sprite.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::ByName;
using testsupport::PrintTo;
using toolkit_test::ToolkitScenario;

// There are two parking places, which differ in y alone. The arrow and the hand's copy go to the
// first, the hand and the ring to the second, so a check has to use the one that belongs to its
// sprite.
const engine::Vec2 kArrowParked{10000, 10000};
const engine::Vec2 kParked{10000, 100000};

class Hints : public ToolkitScenario {
protected:
    // Gives the test a fresh `HintAnimation` as a child of the running stage, so that its actions
    // advance with `frames()`.
    HintAnimation* openHints() {
        StageLayer* stage = openStage();
        HintAnimation* hints = HintAnimation::create();
        stage->addChild(hints);
        return hints;
    }
    // The hand and its copy show the same picture; the copy hangs from its top-left corner.
    static engine::Sprite* hand(const HintAnimation* hints, bool copy) {
        // The picture alone does not tell the two apart, so the anchor does: (0, 1) is the copy,
        // anything else the hand itself. Finding neither is recorded as a failure of the test.
        for (engine::Node* child : hints->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture()->getName() == "Common_HandIndication.png" &&
                (sprite->getAnchorPoint() == engine::Vec2{0, 1}) == copy)
                return sprite;
        }
        ADD_FAILURE() << "no hand" << (copy ? " copy" : "");
        return nullptr;
    }
    // Where the node stands after each of the next `count` frames.
    std::vector<engine::Vec2> positionsEachFrame(const engine::Node* node, int count) {
        // Each frame is run before the position is read, so entry 0 is the state after one frame
        // and entry n - 1 the state after n.
        std::vector<engine::Vec2> out;
        for (int i = 0; i < count; ++i) {
            frames(1);
            out.push_back(node->getPosition());
        }
        return out;
    }
};

::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected) {
    // Allows 0.01 on each axis for the rounding that builds up over many small moves, far less
    // than the half unit a bobbing arrow travels in a frame.
    if (std::abs(actual.x - expected.x) < 0.01f && std::abs(actual.y - expected.y) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << "), expected (" << expected.x
                                         << ", " << expected.y << ")";
}

// Each indicator is out of sight in its own way at the start: the hand and the ring are far off
// and transparent, the copy is invisible, the arrow is parked. The later tests rely on this state.
TEST_F(Hints, StartWithEveryIndicatorOutOfSight) {
    HintAnimation* hints = openHints();
    // The hand and the ring use the mean of the two window scales for both axes, while the arrow
    // takes `POSX` and `POSY` separately.
    const float u = (POSX + POSY) / 2;
    ASSERT_EQ(hints->getChildrenCount(), 4u);
    // The order of the children is checked too, as it decides which of two siblings with the same
    // z order is drawn on top.
    const std::vector<engine::Node*> inOrder{hand(hints, false), hints->getRing(), hand(hints, true),
                                             hints->getArrow()};
    EXPECT_EQ(hints->getChildren(), inOrder);
    for (engine::Node* faded : {inOrder[0], inOrder[1]}) {
        // This starting place is neither of the parking constants; the sprites move to `kParked`
        // once they have been hidden.
        EXPECT_EQ(faded->getPosition(), (engine::Vec2{1000000, 1000000}));
        EXPECT_EQ(faded->getOpacity(), 0);
        EXPECT_FLOAT_EQ(faded->getScaleX(), u);
        EXPECT_FLOAT_EQ(faded->getScaleY(), u);
    }
    EXPECT_FALSE(inOrder[2]->isVisible());
    EXPECT_EQ(hints->getArrow()->getPosition(), kArrowParked);
    EXPECT_FLOAT_EQ(hints->getArrow()->getScaleX(), POSX);
    EXPECT_FLOAT_EQ(hints->getArrow()->getScaleY(), POSY);
}

// The second call has to replace the first outright. If the first bob lived on, it would pull the
// arrow down from y 500 or add to the sideways move, and the checks on each frame would catch it.
TEST_F(Hints, AnArrowShownTwiceBobsOnceAtTheSecondPosition) {
    HintAnimation* hints = openHints();
    engine::Sprite* arrow = hints->getArrow();
    hints->ShowArrowHint({100, 200}, 0, 0, 0);
    frames(10);
    hints->ShowArrowHint({400, 500}, 90, 0, 2);
    // The move is even, 15 units in 30 frames or 0.5 a frame, which gives 400.5 after the first
    // frame, 415 after the 30th and 400 again after the 60th.
    const std::vector<engine::Vec2> at = positionsEachFrame(arrow, 60);

    // Placed and a frame into its bob on the first frame, 15 to the right half a second after
    // the call, back after a second.
    EXPECT_TRUE(near(at[0], {400.5f, 500}));
    EXPECT_TRUE(near(at[29], {415, 500}));
    EXPECT_TRUE(near(at[59], {400, 500}));
    for (const engine::Vec2& p : at) {
        EXPECT_FLOAT_EQ(p.y, 500);
        EXPECT_GE(p.x, 400 - 0.01f);
        EXPECT_LE(p.x, 415 + 0.01f);
    }
    EXPECT_EQ(arrow->getRotation(), 90);
    // One action left running means the first bob was stopped and not merely outweighed.
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(hints->getChildrenCount(), 4u);
}

// A direction code and the farthest point of its bob, relative to the target.
struct BobCase {
    std::string name;
    int direction;
    engine::Vec2 offset;
};

class ArrowBob : public Hints, public ::testing::WithParamInterface<BobCase> {};

TEST_P(ArrowBob, GoesToTheDirectionsOffsetAndBackEverySecond) {
    const BobCase& c = GetParam();
    HintAnimation* hints = openHints();
    const engine::Vec2 target{300, 300};
    hints->ShowArrowHint(target, -45, 0, c.direction);
    // 120 frames are two full bobs, so the second cycle also shows that the arrow does not drift
    // from its target.
    const std::vector<engine::Vec2> at = positionsEachFrame(hints->getArrow(), 120);
    // Where the arrow is the given time after the call, a frame every 1/60 s.
    const auto after = [&](double seconds) { return at[static_cast<size_t>(std::lround(seconds * 60)) - 1]; };

    // A quarter of a second is 15 frames, entry 14, where half the offset is reached: with code 0
    // and the target at y 300 that is 292.5, then 285 at the half second and 300 at the full one.
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_TRUE(near(after(cycle + 0.25), target + c.offset * 0.5f)) << "cycle " << cycle;
        EXPECT_TRUE(near(after(cycle + 0.5), target + c.offset)) << "cycle " << cycle;
        EXPECT_TRUE(near(after(cycle + 1.0), target)) << "cycle " << cycle;
    }
}

// The diagonal codes move the full 15 on both axes. A code outside 0 to 7 still places the arrow
// at the target but leaves it there without a bob.
INSTANTIATE_TEST_SUITE_P(Codes, ArrowBob,
                         ::testing::Values(BobCase{"Down", 0, {0, -15}}, BobCase{"Up", 1, {0, 15}},
                                           BobCase{"Right", 2, {15, 0}}, BobCase{"Left", 3, {-15, 0}},
                                           BobCase{"DownLeft", 4, {-15, -15}}, BobCase{"UpRight", 5, {15, 15}},
                                           BobCase{"DownRight", 6, {15, -15}}, BobCase{"UpLeft", 7, {-15, 15}},
                                           BobCase{"CodeEightStaysStill", 8, {0, 0}},
                                           BobCase{"NegativeCodeStaysStill", -1, {0, 0}}),
                         ByName());

struct DelayCase {
    std::string name;
    float delay;
    int hideAfterFrames;  // 0: not hidden
    int shownFrame;       // the first frame off the park, 0: never
    float bobbed;         // how far along its first move (a fraction) the arrow is in that frame
};

class ArrowDelay : public Hints, public ::testing::WithParamInterface<DelayCase> {};

// Watches 180 frames in all, whether or not the arrow is hidden on the way, so that an arrow
// turning up late would be seen.
TEST_P(ArrowDelay, KeepsTheArrowParkedUntilTheDelayHasPassed) {
    const DelayCase& c = GetParam();
    HintAnimation* hints = openHints();
    const engine::Vec2 target{200, 600};
    hints->ShowArrowHint(target, 0, c.delay, 3);
    std::vector<engine::Vec2> at;
    if (c.hideAfterFrames > 0) {
        at = positionsEachFrame(hints->getArrow(), c.hideAfterFrames);
        hints->HideArrowHint();
    }
    // The frames before and after the hide are joined into one list, in which frame n, counted
    // from the call, is entry n - 1.
    const std::vector<engine::Vec2> rest = positionsEachFrame(hints->getArrow(), 180 - c.hideAfterFrames);
    at.insert(at.end(), rest.begin(), rest.end());

    for (int frame = 1; frame <= 180; ++frame) {
        const engine::Vec2& p = at[static_cast<size_t>(frame - 1)];
        // With `shownFrame` 0 the arrow has to be parked in each of the 180 frames. Otherwise it
        // is parked up to the frame before, and its place is checked in that frame alone.
        if (c.shownFrame == 0 || frame < c.shownFrame) {
            EXPECT_EQ(p, kArrowParked) << "frame " << frame;
        } else if (frame == c.shownFrame) {
            EXPECT_TRUE(near(p, target + engine::Vec2{-15, 0} * c.bobbed)) << "frame " << frame;
        }
    }
}

// The frame is the delay times 60: 0.4 gives 24 and 2.3 gives 138, and the arrow stands exactly on
// its target then. Without a delay it has already made a thirtieth of its move in frame 1, 0.5 of
// 15. The last row hides it at frame 12, halfway to its showing.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowDelay,
                         ::testing::Values(DelayCase{"NoDelay", 0, 0, 1, 1 / 30.0f},
                                           DelayCase{"ShownAfterItsDelay", 0.4f, 0, 24, 0},
                                           DelayCase{"LongDelay", 2.3f, 0, 138, 0},
                                           DelayCase{"HiddenBeforeItsDelayIsNeverShown", 0.4f, 12, 0, 0}),
                         ByName());

// Hiding has to stop the bob as well as move the arrow, since a bob still running would carry it
// off the parking place within these 60 frames.
TEST_F(Hints, AHiddenArrowIsParkedAndStill) {
    HintAnimation* hints = openHints();
    hints->ShowArrowHint({100, 100}, 0, 0, 1);
    frames(20);
    hints->HideArrowHint();
    const std::vector<engine::Vec2> at = positionsEachFrame(hints->getArrow(), 60);
    for (const engine::Vec2& p : at) EXPECT_EQ(p, kArrowParked);
}

struct RingCase {
    std::string name;
    float delay;
    bool afterAHide;  // shown, hidden, then shown again
};

class Ring : public Hints, public ::testing::WithParamInterface<RingCase> {};

// The call itself sets the place, the transparency and the starting scale, so these are checked
// before a frame is run. The delay holds back the opacity alone.
TEST_P(Ring, IsInPlaceAtOnceTransparentUntilItsDelayThenFullyVisibleAndPulsing) {
    const RingCase& c = GetParam();
    HintAnimation* hints = openHints();
    engine::Sprite* ring = hints->getRing();
    // Leaves the ring as a hide does, parked and transparent, to show that a second showing starts
    // afresh and takes nothing over from the first.
    if (c.afterAHide) {
        hints->RoundHint_small({50, 50}, 0);
        frames(20);
        hints->HideRoundHint();
        EXPECT_EQ(ring->getOpacity(), 0);
        EXPECT_EQ(ring->getPosition(), kParked);
    }
    const engine::Vec2 spot{384, 700};
    hints->RoundHint_small(spot, c.delay);
    const float u = (POSX + POSY) / 2;
    EXPECT_EQ(ring->getPosition(), spot);
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_FLOAT_EQ(ring->getScale(), u * 0.5f);
    EXPECT_EQ(ring->getLocalZOrder(), 100000);
    EXPECT_TRUE(ring->isVisible());

    // Fully visible within 0.01 s of the delay, that is in the frame it passes.
    const int visibleFrame = static_cast<int>(std::lround(c.delay * 60)) + 1;
    // The ring turns from 0 to 255 in a single frame: with a delay of 0.2 that is frame 0.2 * 60 +
    // 1 = 13, and without one it is frame 1.
    for (int frame = 1; frame <= visibleFrame; ++frame) {
        frames(1);
        EXPECT_EQ(ring->getOpacity(), frame < visibleFrame ? 0 : 255) << "frame " << frame;
        EXPECT_EQ(ring->getPosition(), spot);
    }
    // Half a second on, the pulse runs between a tenth and four tenths of the design scale, a
    // cycle a second.
    frames(30 - visibleFrame);
    // The starting values lie outside the expected range on the far side, so both must be replaced
    // by real samples. The 120 frames cover two pulses.
    float smallest = u, largest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        smallest = std::min(smallest, ring->getScale());
        largest = std::max(largest, ring->getScale());
        EXPECT_EQ(ring->getOpacity(), 255);
    }
    EXPECT_NEAR(smallest, u * 0.1f, 0.01f);
    EXPECT_NEAR(largest, u * 0.4f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ring,
                         ::testing::Values(RingCase{"NoDelay", 0, false}, RingCase{"WithADelay", 0.2f, false},
                                           RingCase{"NoDelayAfterAHide", 0, true},
                                           RingCase{"WithADelayAfterAHide", 0.2f, true}),
                         ByName());

// Hides the arrow and the ring in mid-action, together with a hand that was never shown. The 30
// frames after the hide give anything still scheduled the time to show itself.
TEST_F(Hints, HideHintParksEverythingItCanShow) {
    HintAnimation* hints = openHints();
    hints->ShowArrowHint({100, 100}, 0, 0, 0);
    hints->RoundHint_small({200, 200}, 0);
    frames(20);
    // Moves the anchor off centre so that the check below proves `HideHint` puts it back, and does
    // not just find it where it was.
    hints->getArrow()->setAnchorPoint({0, 0});
    hints->HideHint();
    frames(30);

    for (engine::Node* faded :
         {static_cast<engine::Node*>(hand(hints, false)), static_cast<engine::Node*>(hints->getRing())}) {
        EXPECT_EQ(faded->getPosition(), kParked);
        EXPECT_EQ(faded->getOpacity(), 0);
    }
    // The hand's copy shares the arrow's parking place and not the hand's.
    EXPECT_EQ(hand(hints, true)->getPosition(), kArrowParked);
    EXPECT_EQ(hints->getArrow()->getPosition(), kArrowParked);
    EXPECT_EQ(hints->getArrow()->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    for (const engine::Node* child : hints->getChildren()) EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

}  // namespace
