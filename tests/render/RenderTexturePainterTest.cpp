// Render textures painted for real through the SDL painter, the offscreen canvas on its own,
// and the engine's PNG writer they both save with.
#include "RenderTestSupport.h"
#include "SceneRig.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderTexturePainter.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Layer.h"
#include "engine/core/PngWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

// Installs a painter for one test and puts the one before back.
class PainterInstalled {
public:
    // setPainter hands back the painter it replaces, which the destructor reinstalls. The painter
    // is not owned, so declare it before this guard: locals are destroyed in reverse order, and
    // the old painter is back before the new one goes.
    explicit PainterInstalled(RenderTexturePainter* painter) : previous_(RenderTexture::setPainter(painter)) {}
    ~PainterInstalled() { RenderTexture::setPainter(previous_); }
    PainterInstalled(const PainterInstalled&) = delete;
    PainterInstalled& operator=(const PainterInstalled&) = delete;

private:
    RenderTexturePainter* previous_;
};

// Both rows expect the same pixels, since the clear is opaque and reading an RGB file fills in
// alpha 255.
struct SaveRow {
    std::string name;
    bool rgbOnly;
};

class RenderTextureSaved : public ::testing::TestWithParam<SaveRow> {};

TEST_P(RenderTextureSaved, HoldsWhatWasDrawnIntoIt) {
    const SaveRow& row = GetParam();
    SceneRig rig("painter-" + row.name);
    writeSolid(rig.asset("Red.png"), 20, 10, {220, 40, 40, 255});
    sdl::SdlRenderTexturePainter painter(rig.director.getAssetPaths());
    PainterInstalled installed(&painter);

    RenderTexture* texture = RenderTexture::create(64, 48);
    ASSERT_NE(texture, nullptr);
    Sprite* sprite = Sprite::create("Red.png");
    sprite->setPosition(16, 24);  // covers x 6..26, y 19..29 of the texture, rows 19..29 from the top
    sprite->setRotation(90);      // turned: x 11..21, y 14..34
    // The clear colour is given in floats from 0 to 1, so this is the opaque blue {0, 0, 255, 255}
    // expected below.
    texture->beginWithClear(0, 0, 1, 1);
    texture->visit(sprite);
    texture->end();
    ASSERT_TRUE(texture->saveToFile("shot.png", rig.asset("").string(), row.rgbOnly));

    Picture saved;
    ASSERT_TRUE(readPicture(rig.asset("shot.png"), saved));
    ASSERT_EQ(saved.width, 64);
    ASSERT_EQ(saved.height, 48);
    // The probes tell a turned sprite from an unturned one: rows 17 and 31 lie within 14..34 but
    // outside 19..29, while x 8 lies within 6..26 but outside 11..21. Without the rotation the
    // first three would all fail.
    EXPECT_EQ(describe(saved.at(16, 17)), describe({220, 40, 40, 255}));
    EXPECT_EQ(describe(saved.at(16, 31)), describe({220, 40, 40, 255}));
    EXPECT_EQ(describe(saved.at(8, 24)), describe({0, 0, 255, 255}));
    EXPECT_EQ(describe(saved.at(60, 5)), describe({0, 0, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Render, RenderTextureSaved, ::testing::Values(SaveRow{"Rgb", true}, SaveRow{"Rgba", false}),
                         ByName());

// Over a transparent clear, what is drawn keeps its alpha and the rest stays clear.
TEST(RenderTexturePainter, KeepsTheClearAlphaWhereNothingIsDrawn) {
    SceneRig rig("painter-alpha");
    writeSolid(rig.asset("Red.png"), 20, 10, {220, 40, 40, 255});
    sdl::SdlRenderTexturePainter painter(rig.director.getAssetPaths());
    PainterInstalled installed(&painter);
    RenderTexture* texture = RenderTexture::create(40, 40);
    Sprite* sprite = Sprite::create("Red.png");
    sprite->setPosition(20, 20);
    texture->beginWithClear(0, 0, 0, 0);
    texture->visit(sprite);
    texture->end();
    // Saved with alpha (rgbOnly false), as an RGB file would read back opaque everywhere and the
    // last check could not hold.
    ASSERT_TRUE(texture->saveToFile("alpha.png", rig.asset("").string(), false));
    Picture saved;
    ASSERT_TRUE(readPicture(rig.asset("alpha.png"), saved));
    EXPECT_EQ(describe(saved.at(20, 20)), describe({220, 40, 40, 255}));
    // Only alpha is checked, because the colour of a fully transparent pixel is not seen.
    EXPECT_EQ(saved.at(2, 2).a, 0);
}

// --- the canvas on its own --------------------------------------------------------------------

struct SizeRow {
    std::string name;
    int width;
    int height;
};

class CanvasOfABadSize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(CanvasOfABadSize, IsNotMadeAndSaysSo) {
    const SizeRow& row = GetParam();
    TempDir dir("canvas-" + row.name);
    // Listening starts before the canvas is made, so the line its constructor logs is the first
    // one counted; the refused savePng adds the second.
    LogCapture log;
    sdl::OffscreenCanvas canvas(row.width, row.height);
    EXPECT_EQ(canvas.renderer(), nullptr);
    EXPECT_EQ(canvas.width(), 0);
    EXPECT_EQ(canvas.height(), 0);
    EXPECT_TRUE(canvas.pixels().empty());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(canvas.savePng((dir.path() / "x.png").string()));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
    // A renderer over no canvas draws nothing and does not crash.
    AssetPaths paths;
    sdl::SdlRenderer renderer(canvas.renderer(), paths);
    // The canvas handed this renderer a null SDL renderer, so getting past this call is the whole
    // check.
    renderer.render(DrawList{}, {10, 10});
}

// One side at a time is bad, and TooWide is a single pixel beyond the limit, so the other side
// can't be the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(Render, CanvasOfABadSize,
                         ::testing::Values(SizeRow{"NoWidth", 0, 10}, SizeRow{"NegativeHeight", 10, -1},
                                           SizeRow{"TooWide", sdl::OffscreenCanvas::kMaxSide + 1, 10}),
                         ByName());

TEST(OffscreenCanvas, SavesThePixelsItHolds) {
    SceneRig rig("canvas-save");
    // Covers the left half at full height: x 10 falls on the layer, x 200 on the black the frame
    // is cleared to.
    LayerColor* layer = LayerColor::create({10, 200, 30, 255}, 120, 320);
    rig.scene->addChild(layer);
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    renderer.render(rig.director.drawNow(), rig.design);
    ASSERT_TRUE(canvas.savePng(rig.asset("canvas.png").string()));
    Picture saved;
    ASSERT_TRUE(readPicture(rig.asset("canvas.png"), saved));
    // PNG is lossless, so the bytes must be equal without any tolerance.
    EXPECT_EQ(saved.rgba, canvas.pixels());
    EXPECT_EQ(describe(saved.at(10, 10)), describe({10, 200, 30, 255}));
    EXPECT_EQ(describe(saved.at(200, 10)), describe({0, 0, 0, 255}));
}

TEST(OffscreenCanvas, SavingWhereNoDirectoryIsFailsWithOneLine) {
    TempDir dir("canvas-nowhere");
    sdl::OffscreenCanvas canvas(8, 8);
    // Captured only from here on, so the single line counted is the one from saving. savePng does
    // not create the missing folder, unlike savePicture in the test support.
    LogCapture log;
    EXPECT_FALSE(canvas.savePng((dir.path() / "missing" / "x.png").string()));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has("not saved"));
}

// --- the PNG writer -----------------------------------------------------------------------

TEST(PngWriter, ReplacesAnOlderFileWhole) {
    TempDir dir("png-replace");
    const fs::path file = dir.path() / "p.png";
    writeSolid(file, 4, 4, {1, 2, 3, 255});
    // The second picture has another size, so leftovers of the first would show in the width and
    // height read back.
    writeSolid(file, 2, 3, {9, 8, 7, 255});
    Picture p;
    ASSERT_TRUE(readPicture(file, p));
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(describe(p.at(1, 2)), describe({9, 8, 7, 255}));
    // Exactly one entry in the directory means no temporary file was left next to the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A target that cannot be replaced stays as it was, and no partial file is left beside it.
TEST(PngWriter, LeavesNothingBehindWhenItCannotWrite) {
    TempDir dir("png-fail");
    const fs::path target = dir.path() / "taken.png";
    // A directory that isn't empty can't be replaced by a file, whatever rights the test runs
    // with; read-only permissions would not stop root.
    fs::create_directories(target / "inside");
    const std::uint8_t rgba[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(writePngFile(target.string(), 1, 1, 4, rgba, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The one entry is the directory itself, so the failed attempt left no file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(PngWriter, RefusesAPictureOfNoPixels) {
    TempDir dir("png-empty");
    std::string error;
    // The pixel pointer is null as well, so the width of 0 has to be refused before any pixel is
    // read.
    EXPECT_FALSE(writePngFile((dir.path() / "e.png").string(), 0, 5, 4, nullptr, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "e.png"));
}

}  // namespace
