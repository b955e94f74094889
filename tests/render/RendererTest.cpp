// The renderer over whole scenes: the frame's clear, exact fit, full affine transforms (skew
// included), colour and alpha modulation, the copy shortcut for axis-aligned quads, and
// pictures that are not there.
#include "RenderTestSupport.h"
#include "SceneRig.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlPictureCache.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Label.h"
#include "engine/services/ProgressTimer.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// A red 4 x 4 PNG that libpng has a word about: an sRGB chunk with no such rendering intent.
void writeRedWithAWarning(const std::filesystem::path& file) {
    writeSolid(file, 4, 4, {255, 0, 0, 255});
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string srgb = std::string("sRGB") + '\x09';
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(srgb.data()), 5));
    const std::string chunk = std::string{'\0', '\0', '\0', '\1'} + srgb +
                              std::string{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16),
                                          static_cast<char>(crc >> 8), static_cast<char>(crc)};
    bytes.insert(8 + 25, chunk);  // after the signature and the header chunk
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Renderer, ClearsToOpaqueBlack) {
    SceneRig rig("clear");
    const Picture p = rig.draw();
    ASSERT_EQ(p.width, 240);
    for (int y : {0, 160, 319}) {
        for (int x : {0, 120, 239}) EXPECT_EQ(describe(p.at(x, y)), describe({0, 0, 0, 255})) << x << ", " << y;
    }
}

// The design area covers the whole canvas, stretched on each axis alone.
TEST(Renderer, StretchesTheDesignAreaOverTheWholeOutput) {
    SceneRig rig("fit");
    LayerColor* quarter = LayerColor::create({255, 0, 0, 255}, 120, 160);
    quarter->setPosition(120, 0);  // the bottom-right quarter of the design
    rig.scene->addChild(quarter);
    const Picture p = rig.draw(90, 400);
    EXPECT_EQ(describe(p.at(50, 210)), describe({255, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(89, 399)), describe({255, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(40, 210)), describe({0, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(50, 190)), describe({0, 0, 0, 255}));
}

// --- full affine transforms --------------------------------------------------------------

struct ShapeRow {
    std::string name;
    Vec2 layerScale;
    float layerRotation;
    float spriteRotation;
    bool skewed;  // the rectangle's corners stop being right angles
};

// Where the sprite's corners land, worked out here from the contract: a layer scales and turns
// about its centre, a sprite about its anchor (its centre), positive degrees clockwise.
std::array<Vec2, 4> expectedCorners(const ShapeRow& row, Vec2 centre, Size sprite) {
    const auto turn = [](Vec2 v, float degrees) {
        const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
        return Vec2{v.x * c + v.y * s, -v.x * s + v.y * c};
    };
    std::array<Vec2, 4> out;
    const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{sprite.width, 0}, Vec2{sprite.width, sprite.height},
                                      Vec2{0, sprite.height}};
    for (size_t k = 0; k < 4; ++k) {
        Vec2 v = turn(corners[k] - Vec2{sprite.width / 2, sprite.height / 2}, row.spriteRotation);
        v = {v.x * row.layerScale.x, v.y * row.layerScale.y};
        out[k] = centre + turn(v, row.layerRotation);
    }
    return out;
}

// Signed distance of a point from a convex polygon given counter-clockwise: > 0 inside.
float insideBy(const std::array<Vec2, 4>& polygon, Vec2 p) {
    float least = 1e9f;
    for (size_t k = 0; k < 4; ++k) {
        const Vec2 a = polygon[k], b = polygon[(k + 1) % 4];
        const Vec2 edge = b - a;
        const float cross = edge.x * (p.y - a.y) - edge.y * (p.x - a.x);
        least = std::min(least, cross / edge.length());
    }
    return least;
}

class RendererShape : public ::testing::TestWithParam<ShapeRow> {};

// SDL's software triangles may put an edge up to about a pixel off the exact line; every pixel
// further inside must be filled, every pixel further outside left alone.
constexpr float kEdgeSlack = 1.5f;

TEST_P(RendererShape, DrawsTheQuadUnderItsWholeTransform) {
    const ShapeRow& row = GetParam();
    SceneRig rig("shape-" + row.name);
    writeSolid(rig.asset("White.png"), 100, 30, {255, 255, 255, 255});
    Layer* layer = Layer::create();
    layer->setScale(row.layerScale.x, row.layerScale.y);
    layer->setRotation(row.layerRotation);
    rig.scene->addChild(layer);
    Sprite* sprite = Sprite::create("White.png");
    sprite->setPosition(120, 160);
    sprite->setRotation(row.spriteRotation);
    layer->addChild(sprite);

    const std::array<Vec2, 4> corners = expectedCorners(row, {120, 160}, {100, 30});
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    const float cornerAngle = std::acos((e1.x * e2.x + e1.y * e2.y) / (e1.length() * e2.length())) / kDegrees;
    EXPECT_EQ(std::fabs(cornerAngle - 90) > 10, row.skewed) << "the corner is " << cornerAngle << " degrees";

    const Picture p = rig.draw();
    long wrongInside = 0, wrongOutside = 0, inside = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The pixel's centre in design points (y up).
            const float d = insideBy(corners, {static_cast<float>(x) + 0.5f, 320 - (static_cast<float>(y) + 0.5f)});
            const Color4B c = p.at(x, y);
            if (d > kEdgeSlack) {
                ++inside;
                if (c.r < 250) ++wrongInside;
            } else if (d < -kEdgeSlack && c.r > 5) {
                ++wrongOutside;
            }
        }
    }
    EXPECT_GT(inside, 900);
    EXPECT_EQ(wrongInside, 0);
    EXPECT_EQ(wrongOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Render, RendererShape,
                         ::testing::Values(ShapeRow{"SquashedLayerTurnedSprite", {1, 0.8f}, 0, 45, true},
                                           ShapeRow{"WidenedLayerTurnedSprite", {1.6f, 1}, 0, 60, true},
                                           ShapeRow{"TurnedLayerSquashedTurnedSprite", {1, 0.5f}, 20, -30, true},
                                           ShapeRow{"TurnedLayerOnly", {1, 1}, 30, 0, false},
                                           ShapeRow{"Untouched", {1, 1}, 0, 0, false}),
                         ByName());

// --- colour and alpha ----------------------------------------------------------------------

struct ModulationRow {
    std::string name;
    Color3B tint;
    std::uint8_t opacity;
    Color4B expected;  // over opaque blue (0, 0, 255)
};

class RendererModulation : public ::testing::TestWithParam<ModulationRow> {};

TEST_P(RendererModulation, TintsAndBlendsByTheNodesColourAndOpacity) {
    const ModulationRow& row = GetParam();
    SceneRig rig("modulation-" + row.name);
    writeSolid(rig.asset("White.png"), 60, 60, {255, 255, 255, 255});
    rig.scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* sprite = Sprite::create("White.png");
    sprite->setPosition(120, 160);
    sprite->setColor(row.tint);
    sprite->setOpacity(row.opacity);
    rig.scene->addChild(sprite);
    for (const bool copies : {true, false}) {
        const Picture p = rig.draw(0, 0, {copies});
        EXPECT_TRUE(near(p.at(120, 160), row.expected, 2))
            << (copies ? "copied: " : "as triangles: ") << describe(p.at(120, 160));
    }
}

INSTANTIATE_TEST_SUITE_P(Render, RendererModulation,
                         ::testing::Values(ModulationRow{"Opaque", {255, 255, 255}, 255, {255, 255, 255, 255}},
                                           ModulationRow{"Tinted", {255, 128, 0}, 255, {255, 128, 0, 255}},
                                           ModulationRow{"Half", {255, 255, 255}, 128, {128, 128, 255, 255}},
                                           ModulationRow{"TintedHalf", {255, 128, 0}, 128, {128, 64, 127, 255}},
                                           ModulationRow{"Invisible", {255, 255, 255}, 0, {0, 0, 255, 255}}),
                         ByName());

// --- the copy shortcut ------------------------------------------------------------------------

struct CopyRow {
    std::string name;
    std::function<void(SceneRig&)> build;
    int width;  // of the canvas
    int height;
};

class RendererCopies : public ::testing::TestWithParam<CopyRow> {};

// Neighbouring texels differ by at most 7 in a channel, so a texel that slipped by one stays
// within kSlipChannel. The four left columns are half transparent.
constexpr int kSlipChannel = 8;
void writePattern(const std::filesystem::path& file) {
    writePicture(file, 48, 32, [](int x, int y) {
        return Color4B{static_cast<unsigned char>(x * 5), static_cast<unsigned char>(y * 7),
                       static_cast<unsigned char>(255 - 3 * (x + y)), static_cast<unsigned char>(x < 4 ? 128 : 255)};
    });
}

// Axis-aligned quads drawn by SDL_RenderCopyF come out as the triangles draw them, but for
// SDL's software triangles sampling a texel a pixel early here and there (the copy is the
// exact one), and for rounding of blended colours.
TEST_P(RendererCopies, GiveThePixelsTheTrianglesGive) {
    const CopyRow& row = GetParam();
    SceneRig rig("copies-" + row.name);
    writePattern(rig.asset("Pattern.png"));
    rig.scene->addChild(LayerColor::create({30, 60, 30, 255}));
    row.build(rig);
    const Picture copied = rig.draw(row.width, row.height, {true});
    const Picture triangles = rig.draw(row.width, row.height, {false});
    EXPECT_EQ(unmatchedAllowingSlip(copied, triangles, kSlipChannel), 0);
}

// Telling apart what the comparison above lets through: the picture mirrored.
TEST(Renderer, CopiesAndTrianglesOfAMirroredPictureDoNotMatch) {
    SceneRig rig("copies-mirrored");
    writePattern(rig.asset("Pattern.png"));
    Sprite* s = Sprite::create("Pattern.png");
    s->setPosition(100, 100);
    rig.scene->addChild(s);
    const Picture copied = rig.draw(0, 0, {true});
    s->setFlippedX(true);
    const Picture mirrored = rig.draw(0, 0, {false});
    EXPECT_GT(unmatchedAllowingSlip(copied, mirrored, kSlipChannel), 1000);
}

// Unturned, unscaled and on whole points, a sprite shows its picture texel for pixel.
TEST(Renderer, AnUntouchedSpriteOnWholePointsShowsItsPictureExactly) {
    SceneRig rig("exact");
    writePattern(rig.asset("Pattern.png"));
    Sprite* s = Sprite::create("Pattern.png");
    s->setPosition(100, 100);  // the picture's top-left at pixel (76, 204)
    s->setOpacity(255);
    rig.scene->addChild(s);
    Picture pattern;
    ASSERT_TRUE(readPicture(rig.asset("Pattern.png"), pattern));
    const Picture p = rig.draw();
    long wrong = 0;
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 4; x < pattern.width; ++x) {  // the opaque part
            const Color4B want = pattern.at(x, y), got = p.at(76 + x, 204 + y);
            if (describe(want) != describe(got)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

Sprite* pattern(SceneRig& rig, float x, float y) {
    Sprite* s = Sprite::create("Pattern.png");
    s->setPosition(x, y);
    rig.scene->addChild(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Render, RendererCopies,
    ::testing::Values(CopyRow{"Plain", [](SceneRig& r) { pattern(r, 100, 100); }, 240, 320},
                      CopyRow{"FlippedX", [](SceneRig& r) { pattern(r, 100, 100)->setFlippedX(true); }, 240, 320},
                      CopyRow{"FlippedY", [](SceneRig& r) { pattern(r, 100, 100)->setFlippedY(true); }, 240, 320},
                      CopyRow{"FlippedBoth",
                              [](SceneRig& r) {
                                  Sprite* s = pattern(r, 100, 100);
                                  s->setFlippedX(true);
                                  s->setFlippedY(true);
                              },
                              240, 320},
                      CopyRow{"NegativeScale", [](SceneRig& r) { pattern(r, 100, 100)->setScale(-1, 1); }, 240, 320},
                      CopyRow{"UpsideDown", [](SceneRig& r) { pattern(r, 100, 100)->setScale(1, -1); }, 240, 320},
                      CopyRow{"DoubleSize", [](SceneRig& r) { pattern(r, 100, 100)->setScale(2); }, 240, 320},
                      CopyRow{"HalfPoint", [](SceneRig& r) { pattern(r, 100.5f, 100.5f); }, 240, 320},
                      CopyRow{"TranslucentTinted",
                              [](SceneRig& r) {
                                  Sprite* s = pattern(r, 100, 100);
                                  s->setOpacity(100);
                                  s->setColor({200, 255, 90});
                              },
                              240, 320},
                      CopyRow{"StretchedCanvas", [](SceneRig& r) { pattern(r, 100, 100); }, 300, 200},
                      CopyRow{"ColourRect",
                              [](SceneRig& r) {
                                  LayerColor* l = LayerColor::create({200, 30, 90, 150}, 70, 40);
                                  l->setPosition(30, 50);
                                  r.scene->addChild(l);
                              },
                              240, 320},
                      CopyRow{"Bar",
                              [](SceneRig& r) {
                                  ProgressTimer* bar = ProgressTimer::create(Sprite::create("Pattern.png"));
                                  bar->setType(ProgressTimer::Type::Bar);
                                  bar->setMidpoint({0, 0.5f});
                                  bar->setBarChangeRate({1, 0});
                                  bar->setPercentage(50);
                                  bar->setPosition(100, 100);
                                  r.scene->addChild(bar);
                              },
                              240, 320},
                      CopyRow{"Label",
                              [](SceneRig& r) {
                                  Label* l = Label::createWithTTF("Copy me", "DejaVuSans.ttf", 20);
                                  l->enableShadow({0, 0, 0, 255}, {2, -2}, 1);
                                  l->setPosition(120, 200);
                                  r.scene->addChild(l);
                              },
                              240, 320}),
    ByName());

// --- pictures let go ----------------------------------------------------------------------

// Lists of one scene keep every picture and label texture drawn so far; the first list of a new
// scene keeps what it shows and lets go of the rest, and a picture let go is read again when
// it is drawn again.
TEST(Renderer, ANewSceneLetsGoOfWhatItDoesNotShow) {
    SceneRig rig("release");
    writeSolid(rig.asset("a.png"), 8, 8, {255, 0, 0, 255});
    writeSolid(rig.asset("b.png"), 8, 8, {0, 0, 255, 255});
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    const auto add = [](Scene* scene, Node* node, Vec2 at) {
        node->setPosition(at);
        scene->addChild(node);
        return node;
    };
    const auto draw = [&] { renderer.render(rig.director.drawNow(), rig.design); };

    Node* a = add(rig.scene, Sprite::create("a.png"), {20, 20});
    add(rig.scene, Sprite::create("b.png"), {60, 20});
    Node* one = add(rig.scene, Label::createWithTTF("one", "DejaVuSans.ttf", 20), {120, 200});
    draw();
    a->setVisible(false);
    one->setVisible(false);
    add(rig.scene, Label::createWithTTF("two", "DejaVuSans.ttf", 20), {120, 100});
    draw();
    EXPECT_EQ(renderer.pictures().size(), 2u) << "one scene";
    EXPECT_EQ(renderer.labels().size(), 2u) << "one scene";

    Scene* next = Scene::create();
    add(next, Sprite::create("b.png"), {60, 20});
    add(next, Label::createWithTTF("two", "DejaVuSans.ttf", 20), {120, 100});
    rig.director.replaceScene(next);
    rig.director.mainLoop();
    draw();
    EXPECT_EQ(renderer.pictures().size(), 1u) << "the next scene";
    EXPECT_EQ(renderer.labels().size(), 1u) << "the next scene";

    add(next, Sprite::create("a.png"), {20, 20});
    draw();
    EXPECT_EQ(renderer.pictures().size(), 2u);
    const Picture p{240, 320, canvas.pixels()};
    EXPECT_EQ(describe(p.at(20, 300)), describe({255, 0, 0, 255})) << "drawn again";
}

// A window draws its caption strip beside the frame, and the share picture is painted mid-frame:
// lists of no scene, which must not make every frame look like a new scene.
TEST(Renderer, WhatIsDrawnBesideTheFrameLetsGoOfNothing) {
    SceneRig rig("beside");
    writeSolid(rig.asset("a.png"), 8, 8, {255, 0, 0, 255});
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    Scene* scene = Scene::create();
    Sprite* a = Sprite::create("a.png");
    a->setPosition({20, 20});
    scene->addChild(a);
    rig.director.replaceScene(scene);
    rig.director.mainLoop();
    ASSERT_NE(rig.director.drawNow().sceneNumber(), 0u);

    renderer.render(rig.director.drawNow(), rig.design);
    renderer.drawInViewport(DrawList{}, rig.design);
    EXPECT_EQ(renderer.pictures().size(), 1u) << "a strip beside the frame";
    renderer.renderOver(DrawList{}, rig.design, {0, 0, 0, 0});
    EXPECT_EQ(renderer.pictures().size(), 1u) << "a picture painted mid-frame";
    renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.pictures().size(), 1u) << "the next frame";
}

// --- pictures read ahead ------------------------------------------------------------------

// Told of the game's pictures, a renderer keeps past a new scene what the game still holds (a
// sprite the scene shows later), so it is not read again; without, it keeps what the first frame
// draws. Either way a picture no scene holds any more goes.
struct KeptRow {
    std::string name;
    bool readAhead;
    size_t keptByTheNextScene;  // of a.png (gone), b.png (shown) and c.png (held, hidden at first)
    long readWhenShown;         // files read while drawing the frame that shows c.png again
};

class RendererKeeps : public ::testing::TestWithParam<KeptRow> {};

TEST_P(RendererKeeps, WhatTheNextSceneHolds) {
    const KeptRow& row = GetParam();
    SceneRig rig("kept-" + row.name);
    for (const char* name : {"a.png", "b.png", "c.png"}) writeSolid(rig.asset(name), 8, 8, {255, 0, 0, 255});
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    if (row.readAhead) renderer.readAheadFor(rig.director.getTextureCache());
    const auto add = [](Scene* scene, const char* picture, Vec2 at) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    };
    const auto draw = [&] { renderer.render(rig.director.drawNow(), rig.design); };
    add(rig.scene, "a.png", {20, 20});
    add(rig.scene, "b.png", {60, 20});
    add(rig.scene, "c.png", {100, 20});
    draw();
    ASSERT_EQ(renderer.pictures().size(), 3u);

    Scene* next = Scene::create();
    add(next, "b.png", {60, 20});
    Sprite* c = add(next, "c.png", {100, 20});
    c->setVisible(false);
    rig.director.replaceScene(next);
    rig.director.mainLoop();  // the first scene goes, and with it what only it held
    draw();
    EXPECT_EQ(renderer.pictures().size(), row.keptByTheNextScene);

    c->setVisible(true);
    const long read = renderer.pictures().readWhileDrawing();
    draw();
    EXPECT_EQ(renderer.pictures().readWhileDrawing() - read, row.readWhenShown);
    EXPECT_EQ(describe(Picture{240, 320, canvas.pixels()}.at(100, 300)), describe({255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Render, RendererKeeps,
                         ::testing::Values(KeptRow{"WhatTheFirstFrameDraws", false, 1, 1},
                                           KeptRow{"WhatTheGameHolds", true, 2, 0}),
                         ByName());

// A scene built while another plays (as a transition's incoming scene is) has its pictures read
// by the loader and their textures made in the frames before it shows, so its first frame reads
// no file and makes no texture; it draws what a renderer reading nothing ahead draws, and a
// picture's word from libpng is logged when it is drawn, as then.
TEST(RendererReadAhead, LeavesTheFirstFrameOfASceneBuiltAheadNoFileToRead) {
    SceneRig rig("read-ahead");
    writeSolid(rig.asset("Old.png"), 8, 8, {0, 255, 0, 255});
    writeSolid(rig.asset("Wide.png"), 120, 40, {0, 0, 255, 255});
    writeSolid(rig.asset("Tall.png"), 30, 90, {255, 255, 0, 128});
    writeRedWithAWarning(rig.asset("Red.png"));
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    renderer.readAheadFor(rig.director.getTextureCache());
    Sprite* old = Sprite::create("Old.png");
    old->setPosition({20, 20});
    rig.scene->addChild(old);
    renderer.render(rig.director.drawNow(), rig.design);

    Scene* next = Scene::create();
    for (const auto& [picture, at] : {std::pair{"Wide.png", Vec2{120, 250}}, std::pair{"Tall.png", Vec2{60, 120}},
                                      std::pair{"Red.png", Vec2{200, 40}}}) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(at);
        sprite->setScale(2);
        next->addChild(sprite);
    }
    LogCapture log;
    const long made = renderer.pictures().texturesMade();
    // A frame of the old scene looks ahead (and makes whatever the loader has read by then), and
    // the next makes the rest of their textures.
    renderer.render(rig.director.drawNow(), rig.design);
    renderer.pictures().waitForReadAhead();
    renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.pictures().texturesMade() - made, 3);
    EXPECT_EQ(log.lines.size(), 0u) << "nothing is said of a picture not drawn yet";

    rig.director.replaceScene(next);
    rig.director.mainLoop();
    const long read = renderer.pictures().readWhileDrawing();
    renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.pictures().readWhileDrawing(), read);
    EXPECT_EQ(renderer.pictures().texturesMade() - made, 3) << "none made in the first frame that draws them";
    EXPECT_EQ(log.count("engine: picture \"Red.png\": sRGB"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    const Comparison same = compare(Picture{240, 320, canvas.pixels()}, rig.draw(), {});
    EXPECT_TRUE(same.sameSize);
    EXPECT_EQ(same.differing, 0);
}

// The frames before a scene shows make its textures at most a 1 024 x 1 024 picture's pixels a
// frame, one picture at least: three of 768 x 1 024 take a frame each, and a small one fits in
// beside the first; then nothing is left for the scene's first frame to make.
TEST(RendererReadAhead, MakesAFewTexturesAFrame) {
    SceneRig rig("made-ahead");
    for (const char* name : {"A.png", "B.png", "C.png"}) writeSolid(rig.asset(name), 768, 1024, {0, 0, 255, 255});
    writeSolid(rig.asset("D.png"), 8, 8, {255, 0, 0, 255});
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    renderer.readAheadFor(rig.director.getTextureCache());
    Scene* next = Scene::create();
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) next->addChild(Sprite::create(name));
    renderer.render(rig.director.drawNow(), rig.design);
    renderer.pictures().waitForReadAhead();
    std::vector<long> madeEachFrame;
    for (int frame = 0; frame < 4; ++frame) {
        const long made = renderer.pictures().texturesMade();
        renderer.render(rig.director.drawNow(), rig.design);
        madeEachFrame.push_back(renderer.pictures().texturesMade() - made);
    }
    EXPECT_EQ(madeEachFrame, (std::vector<long>{2, 1, 1, 0}));

    rig.director.replaceScene(next);
    rig.director.mainLoop();
    const long made = renderer.pictures().texturesMade();
    renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.pictures().texturesMade(), made);
    EXPECT_EQ(renderer.pictures().size(), 4u);
}

// A texture made ahead for a scene that never shows goes on the next new scene once the game
// lets go of its picture, as a picture drawn would; one the game still holds stays.
struct MadeAheadRow {
    std::string name;
    bool heldByTheGame;
    size_t madeAheadAfterTheNextScene;
};

class RendererMadeAhead : public ::testing::TestWithParam<MadeAheadRow> {};

TEST_P(RendererMadeAhead, IsLetGoAsAPictureDrawn) {
    const MadeAheadRow& row = GetParam();
    SceneRig rig("made-ahead-" + row.name);
    writeSolid(rig.asset("Never.png"), 8, 8, {0, 0, 255, 255});
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    renderer.readAheadFor(rig.director.getTextureCache());
    Scene* unshown = Scene::create();
    unshown->retain();
    unshown->addChild(Sprite::create("Never.png"));
    renderer.render(rig.director.drawNow(), rig.design);
    renderer.pictures().waitForReadAhead();
    renderer.render(rig.director.drawNow(), rig.design);
    ASSERT_EQ(renderer.pictures().madeAhead(), 1u);

    if (!row.heldByTheGame) unshown->release();
    rig.director.replaceScene(Scene::create());
    rig.director.mainLoop();
    renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.pictures().madeAhead(), row.madeAheadAfterTheNextScene);
    EXPECT_EQ(renderer.pictures().size(), 0u) << "never drawn";
    if (row.heldByTheGame) unshown->release();
}

INSTANTIATE_TEST_SUITE_P(Render, RendererMadeAhead,
                         ::testing::Values(MadeAheadRow{"LetGoByTheGame", false, 0},
                                           MadeAheadRow{"HeldByTheGame", true, 1}),
                         ByName());

// --- pictures that are not there ----------------------------------------------------------

struct MissingRow {
    std::string name;
    bool truncatedFile;   // a PNG cut short after its header, else no file at all
    long renderLogLines;  // what the renderer adds to the log over two frames
};

class RendererMissingPicture : public ::testing::TestWithParam<MissingRow> {};

TEST_P(RendererMissingPicture, IsDrawnAsAPlaceholderOfTheQuadsSize) {
    const MissingRow& row = GetParam();
    SceneRig rig("missing-" + row.name);
    if (row.truncatedFile) {
        writeSolid(rig.asset("Gone.png"), 80, 60, {255, 255, 255, 255});
        std::filesystem::resize_file(rig.asset("Gone.png"), 40);
    } else {
        rig.director.getAssetManifest().loadFromString(R"({"pictures": {"Gone.png": [80, 60]}})");
    }
    Sprite* sprite = Sprite::create("Gone.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(120, 160);  // covers x 80..160, y 130..190 of the design
    rig.scene->addChild(sprite);

    // The texture cache has said what it had to; the renderer tries each picture once.
    LogCapture log;
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    for (int frame = 0; frame < 2; ++frame) renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(static_cast<long>(log.lines.size()), row.renderLogLines);
    const Picture p{canvas.width(), canvas.height(), canvas.pixels()};
    // Magenta inside, a dark frame at its edges, nothing outside.
    EXPECT_EQ(describe(p.at(100, 160)), describe({255, 0, 255, 255}));
    EXPECT_LT(p.at(81, 160).g + p.at(81, 160).r, 100);
    EXPECT_EQ(describe(p.at(78, 160)), describe({0, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(162, 160)), describe({0, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(100, 127)), describe({0, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Render, RendererMissingPicture,
                         ::testing::Values(MissingRow{"Absent", false, 0}, MissingRow{"CutShort", true, 0}), ByName());

// A picture libpng has a word about (here an sRGB chunk with no such rendering intent) is drawn,
// and the word is a line of the engine's log, not libpng's own line on standard error.
TEST(RendererPictures, TellOfLibpngsWarningsInTheLog) {
    SceneRig rig("picture-warning");
    writeRedWithAWarning(rig.asset("Red.png"));

    sdl::OffscreenCanvas canvas(10, 10);
    LogCapture log;
    sdl::SdlPictureCache cache(canvas.renderer(), rig.director.getAssetPaths());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.get("Red.png").placeholder);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("engine: picture \"Red.png\": sRGB"), std::string::npos) << log.lines[0];
}

// What one renderer keeps decoded has a bound in all: past it a picture is a placeholder, with one
// log line.
TEST(RendererPictures, AreDecodedUpToTheBoundOfTheirCache) {
    SceneRig rig("picture-bound");
    for (const char* name : {"A.png", "B.png", "C.png"}) writeSolid(rig.asset(name), 100, 100, {255, 0, 0, 255});
    sdl::OffscreenCanvas canvas(10, 10);
    LogCapture log;
    sdl::SdlPictureCache cache(canvas.renderer(), rig.director.getAssetPaths(), 20000);
    EXPECT_FALSE(cache.get("A.png").placeholder);
    EXPECT_FALSE(cache.get("B.png").placeholder);
    EXPECT_TRUE(cache.get("C.png").placeholder);
    EXPECT_EQ(log.count("\"C.png\" not decoded"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
