// The OpenGL ES 2 renderer drawn headless on Mesa's EGL: the golden scene against the SDL
// renderer's expected pictures within the same tolerance, its batches, the share picture's
// framebuffer, a context lost and made again, the textures a new scene lets go of, and a picture
// GL makes no texture of.
#include "GoldenScene.h"
#include "RenderTestSupport.h"
#include "SceneRig.h"

#include "engine/backends/gles/EglPbuffer.h"
#include "engine/backends/gles/GlesRenderTexturePainter.h"
#include "engine/backends/gles/GlesRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Label.h"
#include "engine/services/ProgressTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

using testsupport::ByName;
using testsupport::LogCapture;

// A context on a pbuffer of the picture's size, a renderer sampling as SDL's software renderer
// does (texel for pixel at the nearest), and the list drawn there.
class GlesCanvas {
public:
    GlesCanvas(int width, int height, const std::vector<std::string>& searchPaths)
        : pbuffer_(std::make_unique<gles::EglPbuffer>(width, height)) {
        paths_.setSearchPaths(searchPaths);
        renderer_ = std::make_unique<gles::GlesRenderer>(paths_, gles::GlesRenderer::Sampling::Nearest);
        renderer_->setTargetSize(width, height);
    }
    ~GlesCanvas() {
        pbuffer_->makeCurrent();
        renderer_.reset();
    }

    Picture draw(const DrawList& list, const Size& design) {
        renderer_->render(list, design);
        return {renderer_->targetWidth(), renderer_->targetHeight(), renderer_->readPixels()};
    }
    // The context goes as a phone's does with its surface, and a new one takes its place.
    void loseContext() {
        renderer_->contextLost();
        const int w = pbuffer_->width(), h = pbuffer_->height();
        pbuffer_.reset();
        pbuffer_ = std::make_unique<gles::EglPbuffer>(w, h);
    }
    bool ready() const { return pbuffer_->ready(); }
    // The thread is left without a context, where GL makes nothing.
    void releaseContext() { pbuffer_->release(); }
    gles::GlesRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<gles::EglPbuffer> pbuffer_;
    AssetPaths paths_;
    std::unique_ptr<gles::GlesRenderer> renderer_;

public:
    GlesCanvas(const GlesCanvas&) = delete;
    GlesCanvas& operator=(const GlesCanvas&) = delete;
};

// The golden tolerance, where a pixel may also match its neighbour in the expected picture: GL
// and SDL's software renderer rasterise the edges of a turned quad by different rules, so an
// edge may lie a pixel over (0.15 % of the pixels at the design size, 0.21 % at twice it). A
// changed colour or a shape that grows or shrinks still fails; a turn small enough to move
// edges by a pixel does not.
Comparison compareAllowingSlip(const Picture& actual, const Picture& expected) {
    Comparison c = compare(actual, expected, kGolden);
    if (!c.sameSize) return c;
    c.differing = unmatchedAllowingSlip(actual, expected, kGolden.channel);
    c.share = static_cast<double>(c.differing) / (2.0 * actual.width * actual.height);
    return c;
}

void expectMatchesGoldenAllowingSlip(const Picture& actual, const std::string& name) {
    const Comparison c = compareAllowingSlip(actual, goldenPicture(name));
    EXPECT_TRUE(c.sameSize);
    EXPECT_TRUE(c.within(kGolden)) << name << ": " << c.differing << " pixels (" << c.share * 100
                                   << " %) match no pixel at or next to theirs";
}

class GlesGoldenScene : public ::testing::Test {
protected:
    Picture draw(int width, int height) { return draw(scene_, width, height); }
    Picture draw(const GoldenScene& scene, int width, int height) {
        GlesCanvas canvas(width, height, searchPaths());
        EXPECT_TRUE(canvas.ready());
        return canvas.draw(scene.draw(), GoldenScene::kDesign);
    }
    std::vector<std::string> searchPaths() const { return {assets_.path().string(), kFontDir}; }

    TempDir assets_{"gles-golden"};
    GoldenScene scene_{assets_.path()};
};

TEST_F(GlesGoldenScene, MatchesTheSdlRenderersExpectedPicture) {
    if (updatingGolden()) GTEST_SKIP() << "the expected pictures are the SDL renderer's";
    expectMatchesGoldenAllowingSlip(draw(240, 320), "golden-scene");
}

TEST_F(GlesGoldenScene, StretchedOverTwiceTheSizeMatchesTheSdlRenderersExpectedPicture) {
    if (updatingGolden()) GTEST_SKIP() << "the expected pictures are the SDL renderer's";
    expectMatchesGoldenAllowingSlip(draw(480, 640), "golden-scene-2x");
}

// The comparison stays tight for this renderer: one thing changed fails it.
TEST_F(GlesGoldenScene, FailsTheComparisonWithOneThingChanged) {
    if (updatingGolden()) GTEST_SKIP() << "the expected pictures are the SDL renderer's";
    const std::pair<const char*, std::function<void(GoldenScene&)>> changes[] = {
        {"timer at 30 %", [](GoldenScene& s) { s.timer->setPercentage(30); }},
        {"translucent sprite at three quarters", [](GoldenScene& s) { s.translucent->setOpacity(192); }},
        {"arrow turned ten degrees further", [](GoldenScene& s) { s.arrow->setRotation(40); }},
    };
    for (const auto& [name, change] : changes) {
        GoldenScene changed(assets_.path());
        change(changed);
        const Comparison c = compareAllowingSlip(draw(changed, 240, 320), goldenPicture("golden-scene"));
        EXPECT_FALSE(c.within(kGolden)) << name << " passed: only " << c.share * 100 << " % of the pixels differ";
    }
}

// The share picture's way: the same list through a framebuffer object, read back top row first.
TEST_F(GlesGoldenScene, PaintsARenderTextureAsItDrawsTheSurface) {
    if (updatingGolden()) GTEST_SKIP() << "the expected pictures are the SDL renderer's";
    GlesCanvas canvas(16, 16, searchPaths());
    gles::GlesRenderTexturePainter painter(canvas.renderer());
    std::vector<std::uint8_t> rgba(240 * 320 * 4, 0);
    painter.paint(scene_.draw(), 240, 320, {0, 0, 0, 255}, rgba);
    expectMatchesGoldenAllowingSlip({240, 320, rgba}, "golden-scene");
    EXPECT_EQ(canvas.renderer().targetWidth(), 16) << "the surface's size comes back after the painting";
}

// Every texture went with the context; the next frame makes each again and draws the same.
TEST_F(GlesGoldenScene, DrawsTheSamePictureAfterTheContextIsLostAndMadeAgain) {
    GlesCanvas canvas(240, 320, searchPaths());
    const Picture before = canvas.draw(scene_.draw(), GoldenScene::kDesign);
    const std::size_t pictures = canvas.renderer().picturesLoaded();
    ASSERT_GT(pictures, 0u);
    canvas.loseContext();
    ASSERT_TRUE(canvas.ready());
    EXPECT_EQ(canvas.renderer().picturesLoaded(), 0u);
    const Picture after = canvas.draw(scene_.draw(), GoldenScene::kDesign);
    EXPECT_EQ(canvas.renderer().picturesLoaded(), pictures);
    EXPECT_EQ(after.rgba, before.rgba);
}

// A window draws the game and its caption strip into viewports of one target: each list stays
// in its own, the rest of the target as the clear left it.
TEST(GlesViewport, DrawsEachListIntoItsOwnPartOfTheTarget) {
    SceneRig game("viewport-game");
    game.scene->addChild(LayerColor::create({255, 0, 0, 255}));
    SceneRig strip("viewport-strip", {240, 40});
    strip.scene->addChild(LayerColor::create({0, 0, 255, 255}));
    GlesCanvas canvas(240, 400, game.searchPaths());
    gles::GlesRenderer& renderer = canvas.renderer();
    renderer.setViewport(60, 0, 120, 160);
    renderer.render(game.director.drawNow(), game.design);
    renderer.setViewport(0, 360, 240, 40);
    renderer.drawInViewport(strip.director.drawNow(), strip.design);
    const Picture p{240, 400, renderer.readPixels()};
    EXPECT_EQ(describe(p.at(120, 80)), describe({255, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(30, 80)), describe({0, 0, 0, 255})) << "left of the game";
    EXPECT_EQ(describe(p.at(120, 200)), describe({0, 0, 0, 255})) << "under the game";
    EXPECT_EQ(describe(p.at(120, 380)), describe({0, 0, 255, 255})) << "the strip";
}

// --- textures let go on a new scene -----------------------------------------------------

// Red a.png, blue b.png and green c.png, 8 x 8, drawn on a target of the design's size: a
// sprite at design (x, y) covers the pixel (x, 320 - y).
class GlesSceneChange : public ::testing::Test {
protected:
    GlesSceneChange() {
        writeSolid(rig_.asset("a.png"), 8, 8, {255, 0, 0, 255});
        writeSolid(rig_.asset("b.png"), 8, 8, {0, 0, 255, 255});
        writeSolid(rig_.asset("c.png"), 8, 8, {0, 255, 0, 255});
    }
    static Node* show(Scene* scene, Node* node, Vec2 at) {
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
    static Node* label(Scene* scene, const std::string& text, Vec2 at) {
        return show(scene, Label::createWithTTF(text, "DejaVuSans.ttf", 20), at);
    }
    Picture draw() { return canvas_.draw(rig_.director.drawNow(), rig_.design); }
    // The next scene, settled on screen.
    Scene* next() {
        Scene* scene = Scene::create();
        rig_.director.replaceScene(scene);
        rig_.director.mainLoop();
        return scene;
    }
    gles::GlesRenderer& renderer() { return canvas_.renderer(); }

    SceneRig rig_{"gles-release"};
    GlesCanvas canvas_{240, 320, rig_.searchPaths()};
};

TEST_F(GlesSceneChange, ListsOfOneSceneKeepEveryTextureDrawnSoFar) {
    Node* a = show(rig_.scene, Sprite::create("a.png"), {20, 20});
    show(rig_.scene, Sprite::create("b.png"), {60, 20});
    Node* one = label(rig_.scene, "one", {120, 200});
    draw();
    a->setVisible(false);
    one->setVisible(false);
    label(rig_.scene, "two", {120, 100});
    draw();
    EXPECT_EQ(renderer().picturesLoaded(), 2u);
    EXPECT_EQ(renderer().labelsLoaded(), 2u);
}

TEST_F(GlesSceneChange, TheFirstListOfANewSceneLetsGoOfWhatItDidNotDraw) {
    show(rig_.scene, Sprite::create("a.png"), {20, 20});
    show(rig_.scene, Sprite::create("b.png"), {60, 20});
    label(rig_.scene, "one", {120, 200});
    label(rig_.scene, "two", {120, 100});
    draw();
    Scene* scene = next();
    show(scene, Sprite::create("b.png"), {60, 20});
    label(scene, "two", {120, 100});
    draw();
    EXPECT_EQ(renderer().picturesLoaded(), 1u);
    EXPECT_EQ(renderer().labelsLoaded(), 1u);
}

// Reading ahead for the game, a scene made while another plays shows its first frame without
// reading a file or making a texture, its pictures drawn as read; past the next scene it keeps
// what the game holds.
TEST_F(GlesSceneChange, AReadingAheadRendererDrawsASceneMadeAheadWithoutReadingAFile) {
    renderer().readAheadFor(rig_.director.getTextureCache());
    show(rig_.scene, Sprite::create("a.png"), {20, 20});
    draw();
    Scene* scene = Scene::create();
    show(scene, Sprite::create("b.png"), {60, 20});
    Node* c = show(scene, Sprite::create("c.png"), {100, 20});
    c->setVisible(false);
    const long made = renderer().pictures().texturesMade();
    // A frame of the old scene looks ahead (and makes whatever the loader has read by then), and
    // the next makes the rest of their textures.
    draw();
    renderer().pictures().waitForReadAhead();
    draw();
    EXPECT_EQ(renderer().pictures().texturesMade() - made, 2);
    const long read = renderer().pictures().readWhileDrawing();
    rig_.director.replaceScene(scene);
    rig_.director.mainLoop();
    draw();
    c->setVisible(true);
    const Picture p = draw();
    EXPECT_EQ(renderer().pictures().readWhileDrawing(), read);
    EXPECT_EQ(renderer().pictures().texturesMade() - made, 2) << "none made while drawing them";
    EXPECT_EQ(renderer().picturesLoaded(), 2u) << "a.png let go";
    EXPECT_EQ(describe(p.at(60, 300)), describe({0, 0, 255, 255}));
    EXPECT_EQ(describe(p.at(100, 300)), describe({0, 255, 0, 255}));
}

// The texture name GL freed may be handed out again at once: each picture still shows its own.
TEST_F(GlesSceneChange, APictureLetGoIsMadeAgainWhenDrawnAgain) {
    show(rig_.scene, Sprite::create("a.png"), {20, 20});
    draw();
    Scene* scene = next();
    show(scene, Sprite::create("b.png"), {60, 20});
    draw();
    EXPECT_EQ(renderer().picturesLoaded(), 1u);
    show(scene, Sprite::create("c.png"), {100, 20});
    show(scene, Sprite::create("a.png"), {20, 20});
    const Picture p = draw();
    EXPECT_EQ(renderer().picturesLoaded(), 3u);
    EXPECT_EQ(describe(p.at(20, 300)), describe({255, 0, 0, 255})) << "a.png drawn again";
    EXPECT_EQ(describe(p.at(60, 300)), describe({0, 0, 255, 255})) << "b.png kept";
    EXPECT_EQ(describe(p.at(100, 300)), describe({0, 255, 0, 255})) << "c.png new";
}

// Names of the lost context mean nothing in the new one: a new scene there deletes only what
// the new context made, and what it draws stays drawn.
TEST_F(GlesSceneChange, AfterALostContextANewSceneLetsGoOfOnlyTheNewContextsTextures) {
    show(rig_.scene, Sprite::create("a.png"), {20, 20});
    show(rig_.scene, Sprite::create("b.png"), {60, 20});
    draw();
    canvas_.loseContext();
    ASSERT_TRUE(canvas_.ready());
    Scene* scene = next();
    show(scene, Sprite::create("b.png"), {60, 20});
    draw();
    const Picture p = draw();
    EXPECT_EQ(renderer().picturesLoaded(), 1u);
    EXPECT_EQ(describe(p.at(60, 300)), describe({0, 0, 255, 255}));
}

// A window draws its caption strip after the game: the strip's labels stay over a scene change.
TEST_F(GlesSceneChange, ALabelDrawnInAViewportAfterTheFrameStaysOverASceneChange) {
    SceneRig strip("gles-release-strip", {240, 40});
    label(strip.scene, "caption", {120, 20});
    label(rig_.scene, "one", {120, 200});
    draw();
    renderer().drawInViewport(strip.director.drawNow(), strip.design);
    label(next(), "two", {120, 100});
    draw();
    EXPECT_EQ(renderer().labelsLoaded(), 2u) << "the strip's and the new scene's";
}

// A render texture's list is of no scene: painted amid the game's frames, it lets go of none of
// the game's pictures.
TEST_F(GlesSceneChange, ARenderTexturePaintedAmidTheFramesLetsGoOfNothing) {
    show(rig_.scene, Sprite::create("a.png"), {20, 20});
    ASSERT_NE(rig_.director.drawNow().sceneNumber(), 0u);
    draw();
    DrawList share;
    DrawCommand& c = share.addCommand();
    c.picture = "c.png";
    c.size = {8, 8};
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
    gles::GlesRenderTexturePainter(renderer()).paint(share, 16, 16, {0, 0, 0, 255}, rgba);
    const Picture p = draw();
    EXPECT_EQ(renderer().picturesLoaded(), 2u);
    EXPECT_EQ(describe(p.at(20, 300)), describe({255, 0, 0, 255}));
}

// Without a context GL makes no texture: a picture is drawn as the placeholder, each failure
// said once in its own line, and the picture is not made again each time it is drawn.
TEST_F(GlesSceneChange, APictureGlMakesNoTextureOfIsThePlaceholderSaidOnce) {
    LogCapture log;
    canvas_.releaseContext();
    EXPECT_TRUE(renderer().pictures().get("a.png").placeholder);
    EXPECT_TRUE(renderer().pictures().get("a.png").placeholder);
    EXPECT_EQ(log.count("a.png\" cannot be made a texture; drawn as a placeholder"), 1);
    EXPECT_EQ(log.count("engine: placeholder picture cannot be made a texture"), 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

struct BatchRow {
    std::string name;
    std::function<void(SceneRig&)> build;
    int drawCalls;
};

class GlesBatches : public ::testing::TestWithParam<BatchRow> {};

// Consecutive quads of one texture and one blend mode go as one draw call; a change of either
// starts another.
TEST_P(GlesBatches, DrawConsecutiveQuadsOfOneTextureInOneCall) {
    const BatchRow& row = GetParam();
    SceneRig rig("batches");
    writeSolid(rig.asset("a.png"), 8, 8, {255, 0, 0, 255});
    writeSolid(rig.asset("b.png"), 8, 8, {0, 0, 255, 255});
    row.build(rig);
    GlesCanvas canvas(240, 320, rig.searchPaths());
    canvas.draw(rig.director.drawNow(), rig.design);
    EXPECT_EQ(canvas.renderer().drawCalls(), row.drawCalls);
}

void sprites(SceneRig& rig, int count, const std::function<std::string(int)>& picture) {
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create(picture(i));
        s->setPosition(static_cast<float>(10 + (i % 10) * 20), static_cast<float>(10 + (i / 10) * 20));
        rig.scene->addChild(s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, GlesBatches,
    ::testing::Values(
        BatchRow{"SixtySpritesOfOnePicture", [](SceneRig& r) { sprites(r, 60, [](int) { return "a.png"; }); }, 1},
        BatchRow{"SixtySpritesOfTwoPicturesInTurn",
                 [](SceneRig& r) { sprites(r, 60, [](int i) { return i % 2 ? "b.png" : "a.png"; }); }, 60},
        BatchRow{"ThirtyOfOneThenThirtyOfTheOther",
                 [](SceneRig& r) { sprites(r, 60, [](int i) { return i < 30 ? "a.png" : "b.png"; }); }, 2},
        BatchRow{"ColouredRectanglesShareOneTexture",
                 [](SceneRig& r) {
                     for (int i = 0; i < 5; ++i) r.scene->addChild(LayerColor::create({0, 200, 0, 128}, 20, 20));
                 },
                 1},
        BatchRow{"SpritesWhollyOffTheTargetCostNothing",
                 [](SceneRig& r) {
                     sprites(r, 3, [](int) { return "a.png"; });
                     for (Vec2 p : {Vec2{-20, 100}, Vec2{260, 100}, Vec2{100, 340}}) {
                         Sprite* s = Sprite::create("b.png");
                         s->setPosition(p);
                         r.scene->addChild(s);
                     }
                 },
                 1}),
    ByName());

}  // namespace
