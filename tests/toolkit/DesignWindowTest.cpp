// The toolkit on an engine of its own, where no game screen is needed: windows of other sizes
// than the design's, the formatting helper and the slot helpers.
#include "Classes/base/Globals.h"
#include "Classes/toolkit/CCImageChange.h"
#include "Classes/toolkit/CCSoundAction.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/SkeletonAnimation.h"
#include "support/TestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

// An engine on the placeholder pack with a running scene, its window of the given size.
class DesignWindow : public ::testing::Test {
protected:
    // Builds the engine, resets the game's globals, fixes the design resolution to the given size,
    // then puts a new scene in place and runs one frame before the test goes on. A test calls this
    // first: `director()`, `frame()`, `scene()` and `layer()` reach through pointers that are null
    // until then.
    void open(float width, float height) {
        engine::Engine::Options options;
        options.assetDirs = {VANTALOO_PACK_DIR};
        options.manifestPath = VANTALOO_MANIFEST;
        // The process id in the path keeps test binaries that run side by side from writing into
        // one another's directory.
        options.writableDir =
            (fs::temp_directory_path() / ("vantaloo-toolkit-" + std::to_string(::getpid()))).string() + "/";
        engine_ = std::make_unique<engine::Engine>(options);
        resetGlobals();
        director().setDesignResolutionSize(width, height, engine::ResolutionPolicy::ExactFit);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_.get());
        frame();
    }
    // Checks the log for each test of this fixture, so a test that provokes a missing asset on
    // purpose has to clear the captured lines before it ends. The scene reference is dropped while
    // the engine still exists, and the globals are reset so that the next test does not start from
    // this one's values.
    void TearDown() override {
        EXPECT_FALSE(log_.has("missing asset"));
        scene_ = nullptr;
        engine_.reset();
        resetGlobals();
    }
    engine::Director& director() { return engine_->director(); }
    void frame() { director().mainLoop(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    engine::Scene* scene() { return scene_.get(); }
    // Returns a new layer on each call, already added to the running scene, whose reference keeps
    // it alive in later frames.
    engine::Layer* layer() {
        engine::Layer* l = engine::Layer::create();
        scene()->addChild(l);
        return l;
    }

    // Declared ahead of `engine_`, so it is listening before `open()` builds the engine and is
    // destroyed after it.
    LogCapture log_;

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::RefPtr<engine::Scene> scene_;
};

// What the sprite is put on. The expected scales depend on it: the layer rows are stretched to the
// window, the sprite and node rows stay at 1.
enum class Parent { Layer, Sprite, Node };
enum class Overload { XY, Point, PointAndZ };

// One call of `createSprite`: the window's size, the parent, the overload used, and the scales the
// sprite must come out with.
struct SpriteCase {
    std::string name;
    float width, height;
    Parent parent;
    Overload overload;
    float scaleX, scaleY;
};

class CreateSprite : public DesignWindow, public ::testing::WithParamInterface<SpriteCase> {};

// Runs the three overloads through the same checks. The position must come back as it was passed,
// 120 by 340, whatever the window's size; it is the scale alone that follows the window, and that
// on a layer only.
TEST_P(CreateSprite, PlacesThePictureOnTheParentStretchedOnlyOnALayer) {
    const SpriteCase& c = GetParam();
    open(c.width, c.height);
    engine::Node* parent = nullptr;
    switch (c.parent) {
        case Parent::Layer:
            parent = layer();
            break;
        case Parent::Sprite:
            parent = engine::Sprite::create("Phase5_Body.png");
            break;
        case Parent::Node:
            parent = engine::Node::create();
            break;
    }
    scene()->addChild(parent);
    engine::Sprite* sprite = nullptr;
    switch (c.overload) {
        case Overload::XY:
            sprite = createSprite(parent, "Main_play.png", 120, 340);
            break;
        case Overload::Point:
            sprite = createSprite(parent, "Main_play.png", {120, 340});
            break;
        case Overload::PointAndZ:
            sprite = createSprite(parent, "Main_play.png", {120, 340}, 7);
            break;
    }

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getTexture()->getName(), "Main_play.png");
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{120, 340}));
    // The two overloads without a z argument must leave the order at 0.
    EXPECT_EQ(sprite->getLocalZOrder(), c.overload == Overload::PointAndZ ? 7 : 0);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY);
    // Owned by the parent once the frame's autoreleases are gone.
    frame();
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

// A landscape window is measured against 1024 by 768: 1280 / 1024 = 1.25 across and 720 / 768 =
// 0.9375 up. A portrait one is measured against 768 by 1024, so 1536 by 2048 gives 2 and 2, as
// does 2048 by 1536 lying down.
INSTANTIATE_TEST_SUITE_P(
    Windows, CreateSprite,
    ::testing::Values(SpriteCase{"WideLayer", 1280, 720, Parent::Layer, Overload::XY, 1.25f, 720.0f / 768},
                      SpriteCase{"WideLayerPoint", 1280, 720, Parent::Layer, Overload::Point, 1.25f, 720.0f / 768},
                      SpriteCase{"WideLayerWithZ", 1280, 720, Parent::Layer, Overload::PointAndZ, 1.25f, 720.0f / 768},
                      SpriteCase{"WideSprite", 1280, 720, Parent::Sprite, Overload::XY, 1, 1},
                      SpriteCase{"WideNode", 1280, 720, Parent::Node, Overload::PointAndZ, 1, 1},
                      SpriteCase{"LargeLandscapeLayer", 2048, 1536, Parent::Layer, Overload::Point, 2, 2},
                      SpriteCase{"LargePortraitLayer", 1536, 2048, Parent::Layer, Overload::Point, 2, 2},
                      SpriteCase{"DesignLayer", 768, 1024, Parent::Layer, Overload::Point, 1, 1}),
    ByName());

// A missing file still yields a usable sprite, 64 by 64, and is logged once. The log is emptied at
// the end because `TearDown` fails on any missing asset it finds there.
TEST_F(DesignWindow, CreateSpriteOfAMissingPictureShowsThePlaceholder) {
    open(768, 1024);
    engine::Sprite* sprite = createSprite(layer(), "No_such_picture.png", 10, 10);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{64, 64}));
    EXPECT_EQ(log_.count("missing asset \"No_such_picture.png\""), 1);
    log_.lines.clear();  // the one expected missing asset
}

// Starts a second pulse five frames into the first. Both must run out without leaving the button
// at a scale picked up in the middle of the other's swelling.
TEST_F(DesignWindow, TwoTapPulsesAtOnceEndAtTheUniformDesignScale) {
    open(1280, 720);
    engine::Sprite* button = createSprite(layer(), "Main_play.png", 640, 360);
    // The mean of the two window scales, (1.25 + 0.9375) / 2 = 1.09375. The button starts out
    // stretched unevenly by `createSprite` and ends with this value on both axes.
    const float design = (1.25f + 720.0f / 768) / 2;
    TapEffect(button);
    frames(5);
    TapEffect(button);
    // Two running actions show that the second tap neither stops the first pulse nor is swallowed
    // by it.
    EXPECT_EQ(button->getNumberOfRunningActions(), 2u);
    // The pulse swells past the design scale before it settles.
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        largest = std::max(largest, button->getScaleX());
    }
    EXPECT_GT(largest, design * 1.05f);
    // With the 30 frames above, this makes 35 since the second tap, by which time both pulses must
    // have ended.
    frames(5);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(button->getScaleX(), design);
    EXPECT_FLOAT_EQ(button->getScaleY(), design);
}

// Tells the two kinds of scaling apart in one window: the arrow and the burst take 1.25 by 0.9375,
// while the ring takes the mean, 1.09375, which keeps it round.
TEST_F(DesignWindow, HintsAndBurstsTakeTheDesignScaleOfAWideWindow) {
    open(1280, 720);
    HintAnimation* hints = HintAnimation::create();
    scene()->addChild(hints);
    EXPECT_FLOAT_EQ(hints->getArrow()->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(hints->getArrow()->getScaleY(), 720.0f / 768);
    EXPECT_FLOAT_EQ(hints->getRing()->getScaleX(), (1.25f + 720.0f / 768) / 2);

    ParticleSetup* particles = ParticleSetup::create();
    scene()->addChild(particles);
    // A delay of 0 still fires on the next frame and not inside the call, hence the `frame()`
    // before the children are counted. The point lies 10 from the window's right edge and must
    // come back unscaled.
    particles->ResetParticle(false, {1270, 10}, 0);
    frame();
    ASSERT_EQ(particles->getChildrenCount(), 1u);
    engine::Node* burst = particles->getChildren()[0];
    EXPECT_FLOAT_EQ(burst->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(burst->getScaleY(), 720.0f / 768);
    EXPECT_EQ(burst->getPosition(), (engine::Vec2{1270, 10}));
}

// A row gives the head's alpha before it is hidden; the value expected after showing is 1 in each
// of them.
struct SlotCase {
    std::string name;
    float alphaBefore;
};

class SlotAlpha : public DesignWindow, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotAlpha, HideThenShowRestoresFullOpacityAndKeepsTheAttachment) {
    open(768, 1024);
    engine::SkeletonAnimation* girl = engine::SkeletonAnimation::createWithJsonFile("Girl.json", "Girl.atlas");
    scene()->addChild(girl);
    engine::Slot* head = girl->findSlot("Head");
    ASSERT_NE(head, nullptr);
    // Taken as a copy, so that the later comparisons are with the name from before the calls and
    // not with the slot's current one.
    const std::string attachment = head->attachment;
    head->color.a = GetParam().alphaBefore;

    HideSlot(girl, "Head");
    EXPECT_EQ(head->color.a, 0);
    EXPECT_EQ(head->attachment, attachment);
    ShowSlot(girl, "Head");
    EXPECT_EQ(head->color.a, 1);
    EXPECT_EQ(head->attachment, attachment);
    // A slot that was not named must not be touched.
    EXPECT_EQ(girl->findSlot("Body")->color.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Alphas, SlotAlpha,
                         ::testing::Values(SlotCase{"Opaque", 1}, SlotCase{"Half", 0.5f}, SlotCase{"Hidden", 0},
                                           SlotCase{"AboveOne", 1.7f}),
                         ByName());

// An unknown slot name is survivable: each of the two calls logs one line, and the skeleton's
// slots keep their alpha of 1.
TEST_F(DesignWindow, ASlotTheSkeletonLacksIsLoggedAndChangesNothing) {
    open(768, 1024);
    engine::SkeletonAnimation* girl = engine::SkeletonAnimation::createWithJsonFile("Girl.json", "Girl.atlas");
    scene()->addChild(girl);
    HideSlot(girl, "Tail");
    ShowSlot(girl, "Tail");
    EXPECT_EQ(log_.count("has no slot \"Tail\""), 2);
    for (const engine::Slot& slot : girl->getSlots()) EXPECT_EQ(slot.color.a, 1) << slot.getName();
}

struct FormatCase {
    std::string name;
    std::string format;
    int value;
    std::string text;
};

// Needs no engine or window, so it is built on the plain parameterised test and not on
// `DesignWindow`.
class FormatedString : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatedString, IsWhatTheFormatMakesOfTheInteger) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(getFormatedString(c.format.c_str(), c.value), c.text);
}

// The last row makes 301 characters, 300 letters and the digit, so a result cut to a shorter fixed
// length would fail. `%02d` turns 7 into 07, and the negative row keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatedString,
    ::testing::Values(FormatCase{"LevelPicture", "Level_%d.png", 3, "Level_3.png"},
                      FormatCase{"TwoDigits", "P3_Book_%d.png", 12, "P3_Book_12.png"},
                      FormatCase{"WithABlank", "germ %d.mp3", 0, "germ 0.mp3"},
                      FormatCase{"Negative", "%d", -40, "-40"}, FormatCase{"Padded", "Phase_%02d", 7, "Phase_07"},
                      FormatCase{"LongerThanALine", std::string(300, 'a') + "%d", 5, std::string(300, 'a') + "5"}),
    ByName());

// Holds the copying call itself, so that `clone` and `reverse` go through the same checks.
struct CopyCase {
    std::string name;
    std::function<CCSoundAction*(const CCSoundAction&)> copy;
};

class SoundActionCopy : public DesignWindow, public ::testing::WithParamInterface<CopyCase> {};

// A sound has no backward form, so `reverse` is held to the same result as `clone`: a separate
// object with equal settings.
TEST_P(SoundActionCopy, IsANewActionWithTheSameFileDurationAndLoop) {
    open(768, 1024);
    CCSoundAction* original = CCSoundAction::create("camera click.mp3", 0.63f, 1);
    // Neither action is retained here, so the checks follow directly, with no frame run in
    // between.
    CCSoundAction* copy = GetParam().copy(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getFileName(), "camera click.mp3");
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.63f);
    // `getIDD()` gives back the third argument of `create`, the loop setting; `getID()` is a
    // different value, 0 on this copy, which has not been run.
    EXPECT_EQ(copy->getIDD(), 1);
    EXPECT_EQ(copy->getID(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Copies, SoundActionCopy,
                         ::testing::Values(CopyCase{"Clone", [](const CCSoundAction& a) { return a.clone(); }},
                                           CopyCase{"Reverse", [](const CCSoundAction& a) { return a.reverse(); }}),
                         ByName());

// The clone has to carry over both arguments of `create`, since a copy without the file would have
// no picture to change to.
TEST_F(DesignWindow, PictureChangeCloneKeepsFileAndDuration) {
    open(768, 1024);
    CCImageChange* copy = CCImageChange::create("Phase5_Body1.png", 0.2f)->clone();
    EXPECT_EQ(copy->getFileName(), "Phase5_Body1.png");
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.2f);
}

}  // namespace
