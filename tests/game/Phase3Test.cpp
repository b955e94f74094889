// Activity 3, catching books, reached from the level screen and steered by tilting the device:
// a player in the test watches what falls between two frames and tilts, one frame at a time.
#include "ActivityScenario.h"
#include "Classes/activities/Phase_3.h"
#include "Classes/frame/UILayer.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/services/Engine.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using activities::kAnywhere;
using scenario::kFrame;

constexpr double kDial = 90;
constexpr float kStart = 384;
constexpr float kRightmost = 680;
constexpr float kLeftmost = 80;
constexpr float kStepPerG = 5;

// The geometry the player steers by. The catch box is 20 x 20 from (girl x, 93): her feet stand
// at 50 - 30 - 3 * 44 and her hands 205 above them. A book (70 x 90) meets it while its centre
// is from 55 left to 35 right of her x and from 48 to 158 high; a bomb (80 x 80) from 60 left to
// 40 right and from 53 to 153 high. Everything falls 1300 points in 6 s.
constexpr float kHands = 50 - 30 - 3 * 44 + 205;
constexpr float kFallPerFrame = 1300.0f / 360.0f;
struct Reach {
    float left, right, low, high;
};
constexpr Reach kBookReach{55, 35, 48, 158};
constexpr Reach kBombReach{60, 40, 53, 153};

struct Falling {
    const engine::Node* node;
    float x, y;
    bool bomb;
    const Reach& reach() const { return bomb ? kBombReach : kBookReach; }
    // The girl's x from which it is caught, narrowed (or widened, for a negative margin).
    float from(float margin) const { return x - reach().left + margin; }
    float to(float margin) const { return x + reach().right - margin; }
    // Frames from now until it is below her hands' reach.
    int framesLeft() const { return static_cast<int>(std::floor((y - reach().low - 4) / kFallPerFrame)); }
    // Frames from now until it is within it.
    int framesToReach() const { return std::max(0, static_cast<int>(std::ceil((y - reach().high) / kFallPerFrame))); }
};

class Phase3Test : public activities::ActivityScenario<Phase_3, 3> {
protected:
    // From the launch through the level screen and picture 3 to play. Returns when the story
    // was dismissed and play started.
    double openActivity() {
        enterActivity();
        return dismissStory() - kFrame;
    }
    float girlX() const { return character()->getPositionX(); }
    bool sensorOn() const { return engine::Engine::current()->device().isAccelerometerEnabled(); }
    float bookSlotAlpha() const { return character()->findSlot("Book_1")->color.a; }
    std::string animation() const { return character()->getCurrent(0)->getAnimationName(); }
    bool dialRuns() const { return percentShown("Phase6_Timelapse1.png") > 0; }
    // The blast the bomb sets off over her head; one that is not there ends the test at once.
    const engine::ParticleSystem& blast() const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes())
            if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node);
                particles && particles->getFileName() == "Bomb_Particle.plist")
                return *particles;
        throw std::runtime_error("no bomb blast in the running scene");
    }
    // The books caught so far: the game logs each catch. Counted on from the last look, as the
    // steering loops look every frame.
    int caught() {
        const std::vector<std::string>& all = lines();
        for (; linesCounted_ < all.size(); ++linesCounted_)
            if (all[linesCounted_].ends_with(" log \"Book Done\"")) ++caught_;
        return caught_;
    }
    // A falling object held past its removal, to be looked at after it has fallen out.
    engine::RefPtr<engine::Node> hold(const engine::Node* object) const {
        for (engine::Node* child : activity->getChildren())
            if (child == object) return engine::RefPtr<engine::Node>(child);
        ADD_FAILURE() << "not on the activity's layer";
        return {};
    }

    // What falls and can still be caught, lowest first.
    std::vector<Falling> falling() const {
        std::vector<Falling> out;
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const char* kind : {"book", "bomb"})
            for (const vantaloo::SceneView::NamedTarget& target : view.targets(kind)) {
                const engine::Node* object = target.node;
                if (target.name != kind || !object->isVisible()) continue;
                const Falling f{object, object->getPositionX(), object->getPositionY(), target.name == "bomb"};
                if (f.framesLeft() >= 0) out.push_back(f);
            }
        std::sort(out.begin(), out.end(), [](const Falling& a, const Falling& b) { return a.y < b.y; });
        return out;
    }

    // One frame with the device tilted so: the tilt the girl needs to step toward `x`, at most 1 g.
    void stepToward(float x) {
        const double wanted = std::clamp((x - girlX()) / kStepPerG, -1.0f, 1.0f);
        tilt(std::round(wanted * 100) / 100);
        play("frames 1");
    }
    void tilt(double x) {
        char line[64];
        std::snprintf(line, sizeof line, "tilt %g 0 -1\n", x);
        if (line == lastTilt_) return;
        lastTilt_ = line;
        play(line);
    }

    // Where the girl stands to catch the lowest book she can still reach; while she already
    // stands under it, as near the next one as she may.
    float chase() const {
        const std::vector<Falling> objects = falling();
        std::optional<Falling> target;
        std::optional<Falling> next;
        for (const Falling& f : objects) {
            if (f.bomb) continue;
            const float gap = std::max({0.0f, f.from(6) - girlX(), girlX() - f.to(6)});
            if (target) {
                next = f;
                break;
            }
            if (gap <= kStepPerG * static_cast<float>(f.framesLeft())) target = f;
        }
        if (!target) return girlX();
        const float aim = next ? next->x - 10 : target->x - 10;
        return std::clamp(aim, target->from(6), target->to(6));
    }
    // Where she stands to miss every book about to reach her hands.
    float dodge() const {
        std::vector<Falling> near;
        for (const Falling& f : falling())
            if (!f.bomb && f.framesToReach() < 40) near.push_back(f);
        const auto covered = [&](float x) {
            return std::any_of(near.begin(), near.end(),
                               [x](const Falling& f) { return x >= f.from(-6) && x <= f.to(-6); });
        };
        for (float d = 0; d <= kRightmost - kLeftmost; d += 1)
            for (float x : {girlX() - d, girlX() + d})
                if (x >= kLeftmost && x <= kRightmost && !covered(x)) return x;
        return girlX();
    }

    engine::Rect hands() const { return targetNode("hands").getBoundingBox(); }

    // A bomb and the book thrown 0.8 s after it, both falling where she can stand to be hit by
    // the bomb and then, stunned, to have the book pass through her hands; and that spot.
    struct BombThenBook {
        Falling bomb, book;
        float spot;
    };
    std::optional<BombThenBook> bombThenBook() const {
        const std::vector<Falling> objects = falling();
        for (const Falling& bomb : objects) {
            if (!bomb.bomb) continue;
            const int hit = bomb.framesToReach();
            for (const Falling& book : objects) {
                const float from = std::max(bomb.from(6), book.from(6));
                const float to = std::min(bomb.to(6), book.to(6));
                const bool duringStun = book.framesToReach() > hit + 2 && book.framesLeft() < hit + 115;
                const float spot = (from + to) / 2;
                if (!book.bomb && from < to && duringStun &&
                    std::abs(spot - girlX()) < kStepPerG * static_cast<float>(hit))
                    return BombThenBook{bomb, book, spot};
            }
        }
        return std::nullopt;
    }

    // Catches books until `books` are caught, then dodges them, until the dial has run out.
    void catchBooks(int books) {
        while (dialRuns()) stepToward(caught() < books ? chase() : dodge());
    }

private:
    std::string lastTilt_;
    std::size_t linesCounted_ = 0;
    int caught_ = 0;
};

// --- steering ------------------------------------------------------------------------------

struct HeldTilt {
    double tilt;
    float lowest, highest;  // where the girl may stand after 4 s of it
};

void PrintTo(const HeldTilt& held, std::ostream* os) {
    *os << "tilt " << held.tilt;
}

class Phase3Steering : public Phase3Test, public ::testing::WithParamInterface<HeldTilt> {};

// The bounds hold her before each step, so a held tilt stops her one step past them at most.
TEST_P(Phase3Steering, AHeldTiltMovesTheGirlFiveAStepPerGUntilTheBoundsHoldHer) {
    const HeldTilt held = GetParam();
    openActivity();
    play("tilt " + std::to_string(held.tilt) + " 0 -1\nframes 1");
    EXPECT_FLOAT_EQ(girlX(), kStart + kStepPerG * static_cast<float>(held.tilt));
    float furthest = girlX();
    for (int frame = 0; frame < 240; ++frame) {
        play("frames 1");
        furthest = held.tilt < 0 ? std::min(furthest, girlX()) : std::max(furthest, girlX());
    }
    EXPECT_GE(girlX(), held.lowest);
    EXPECT_LE(girlX(), held.highest);
    EXPECT_GE(furthest, held.lowest);
    EXPECT_LE(furthest, held.highest);
}

INSTANTIATE_TEST_SUITE_P(Tilts, Phase3Steering,
                         ::testing::Values(HeldTilt{0, kStart, kStart}, HeldTilt{1, kRightmost, kRightmost + 5},
                                           HeldTilt{-1, kLeftmost - 5, kLeftmost},
                                           HeldTilt{0.5, kRightmost, kRightmost + 2.5f},
                                           HeldTilt{-2.5, kLeftmost - 12.5f, kLeftmost}));

// --- the result ----------------------------------------------------------------------------

struct Result {
    int books;
    bool success;
};

void PrintTo(const Result& result, std::ostream* os) {
    *os << result.books << " books";
}

class Phase3Result : public Phase3Test, public ::testing::WithParamInterface<Result> {};

TEST_P(Phase3Result, FiftyBooksCaughtWhenTheDialEmptiesSucceedAndFortyNineFail) {
    const Result expected = GetParam();
    const double started = openActivity();
    catchBooks(expected.books);
    play("wait 3.5");
    EXPECT_EQ(caught(), expected.books);
    // The overlay's bar grows 1 % a book.
    EXPECT_FLOAT_EQ(overlayBar(), static_cast<float>(expected.books));
    EXPECT_FLOAT_EQ(percentShown("Phase6_Timelapse1.png"), 0.0f);
    EXPECT_FALSE(sensorOn());
    const std::vector<double> entry = plays("PopUp Window Entry.mp3");
    ASSERT_EQ(entry.size(), 1u) << dump();
    if (expected.success) {
        EXPECT_EQ(plays("PhaseCompleteParticle.mp3").size(), 1u);
        EXPECT_EQ(plays("welldone.mp3").size(), 1u);
        EXPECT_TRUE(plays("Try again.mp3").empty());
        EXPECT_NEAR(entry[0], started + kDial + 2, 2 * kFrame);
    } else {
        EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty());
        EXPECT_EQ(plays("Try again.mp3").size(), 1u);
        EXPECT_NEAR(entry[0], started + kDial, 2 * kFrame);
    }
    // Nothing falls after the popup, and nothing is caught.
    const size_t thrown = plays("throw.mp3").size();
    play("wait 5");
    EXPECT_EQ(plays("throw.mp3").size(), thrown);
    EXPECT_EQ(caught(), expected.books);
}

INSTANTIATE_TEST_SUITE_P(Threshold, Phase3Result, ::testing::Values(Result{50, true}, Result{49, false}));

// --- catching ------------------------------------------------------------------------------

TEST_F(Phase3Test, ACaughtBookIsHiddenAndCountedOnceThoughItFallsOnThroughHerHands) {
    openActivity();
    EXPECT_FLOAT_EQ(bookSlotAlpha(), 0.0f);
    while (caught() == 0 && dialRuns()) stepToward(chase());
    ASSERT_EQ(caught(), 1);
    const engine::Node* hidden = nullptr;
    for (const vantaloo::SceneView::NamedTarget& target :
         vantaloo::SceneView(*engine::Director::getInstance()).targets("book"))
        if (!target.node->isVisible()) hidden = target.node;
    ASSERT_NE(hidden, nullptr);
    const engine::RefPtr<engine::Node> book = hold(hidden);
    tilt(0);
    play("frames 12");
    EXPECT_TRUE(book->getBoundingBox().intersectsRect(hands()));
    EXPECT_FALSE(book->isVisible());
    EXPECT_EQ(caught(), 1);
    EXPECT_EQ(plays("object pick.mp3").size(), 1u);
    EXPECT_FLOAT_EQ(overlayBar(), 1.0f);
    EXPECT_FLOAT_EQ(bookSlotAlpha(), 1.0f);
}

TEST_F(Phase3Test, ABombEmptiesHerHandsAndStunsHerForTwoSecondsWithoutTouchingTheCount) {
    openActivity();
    std::optional<BombThenBook> pair;
    while (dialRuns() && !(caught() >= 2 && (pair = bombThenBook()))) stepToward(chase());
    ASSERT_TRUE(pair) << "no bomb falls near a book for this seed";
    const engine::RefPtr<engine::Node> book = hold(pair->book.node);
    const engine::RefPtr<engine::Node> bomb = hold(pair->bomb.node);
    const std::size_t blasts = plays("bomb blast.mp3").size();
    int count = caught();
    // The stun switches the sensor off.
    while (sensorOn()) {
        count = caught();
        stepToward(pair->spot);
    }
    EXPECT_GE(caught(), count);
    count = caught();
    const float stunnedAt = girlX();
    EXPECT_EQ(plays("bomb blast.mp3").size(), blasts + 1);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_FLOAT_EQ(bookSlotAlpha(), 0.0f);
    EXPECT_NE(animation().find("Sad"), std::string::npos) << animation();
    EXPECT_TRUE(blast().isActive());
    EXPECT_EQ(blast().getPosition(), (engine::Vec2{stunnedAt, kHands - 205 + 370}));

    // Tilted hard, she stays where she is while the book passes through her hands untested.
    tilt(1);
    play("frames 118");
    EXPECT_FALSE(sensorOn());
    EXPECT_FLOAT_EQ(girlX(), stunnedAt);
    EXPECT_TRUE(book->isVisible());
    EXPECT_LT(book->getPositionY(), kBookReach.low);
    EXPECT_EQ(caught(), count);
    EXPECT_EQ(animation(), "Sad_EB");

    play("frames 2");
    EXPECT_TRUE(sensorOn());
    EXPECT_EQ(animation(), "Idle_EB");
    play("frames 1");
    EXPECT_GT(girlX(), stunnedAt);
    // After a stun the idle looks come every 3 s.
    play("frames 180");
    EXPECT_NE(animation(), "Idle_EB");
}

TEST_F(Phase3Test, ABombInTheDialsLastTwoSecondsStunsHerForGood) {
    const double started = openActivity();
    // The last bomb is thrown 84 s into play and reaches her hands some 1.2 s before the end.
    while (now() < started + 84.1) stepToward(chase());
    const std::vector<Falling> objects = falling();
    const auto bomb = std::find_if(objects.rbegin(), objects.rend(), [](const Falling& f) { return f.bomb; });
    ASSERT_NE(bomb, objects.rend());
    const std::size_t blasts = plays("bomb blast.mp3").size();
    while (plays("bomb blast.mp3").size() == blasts) stepToward(bomb->x - 10);
    EXPECT_GT(now(), started + kDial - 2);
    const float stunnedAt = girlX();
    play("tilt 1 0 -1\nwait 5");
    EXPECT_EQ(plays("PopUp Window Entry.mp3").size(), 1u);
    EXPECT_FALSE(sensorOn());
    EXPECT_FLOAT_EQ(girlX(), stunnedAt);
    EXPECT_EQ(animation(), "Sad_EB");
}

// --- the sensor ----------------------------------------------------------------------------

// The sensor is switched off as the activity is left, so the next visit's story does not steer.
TEST_F(Phase3Test, LeftWhileTiltedTheActivityOpensAgainWithTheGirlStillUntilTheStoryEnds) {
    openActivity();
    play("tilt 1 0 -1\nwait 2.5");
    EXPECT_GT(girlX(), kStart);
    play("key back\nwait 4\ntap " + menus::levelPicture(3) + "\nwait 4");
    findActivity();
    EXPECT_FALSE(sensorOn());
    EXPECT_FLOAT_EQ(girlX(), kStart);
    // The reading of the frame in which the story ends already steps her.
    play("tap " + kAnywhere + "\nframes 2");
    EXPECT_TRUE(sensorOn());
    EXPECT_FLOAT_EQ(girlX(), kStart + 3 * kStepPerG);
}

// --- scripted plays ------------------------------------------------------------------------

TEST_F(Phase3Test, TheScriptedWinSteersUnderFiftyBooksAndMoreAndTheSuccessPopupStands) {
    playScript("phase3-win.script");
    findActivity();
    const double started = startingWith("touch down").back().time;
    EXPECT_GE(caught(), 50);
    EXPECT_FLOAT_EQ(overlayBar(), static_cast<float>(caught()));
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], started + kDial, 2 * kFrame);
    EXPECT_EQ(plays("welldone.mp3").size(), 1u);
    EXPECT_TRUE(plays("Try again.mp3").empty());
}

TEST_F(Phase3Test, TheScriptedLossHoldsTheDeviceLevelAndTheDialEmptiesShortOfFifty) {
    playScript("phase3-lose.script");
    findActivity();
    const double started = startingWith("touch down").back().time;
    EXPECT_LT(caught(), 50);
    EXPECT_FLOAT_EQ(girlX(), kStart);
    const std::vector<double> entry = plays("PopUp Window Entry.mp3");
    ASSERT_EQ(entry.size(), 1u) << dump();
    EXPECT_NEAR(entry[0], started + kDial, 2 * kFrame);
    EXPECT_EQ(plays("Try again.mp3").size(), 1u);
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty());
}

}  // namespace
