// The golden scene drawn offscreen and compared with its checked-in pictures, and proof that
// the comparison's tolerance is tight: the same scene with one thing changed must not pass.
//
// To make the expected pictures again after a deliberate change of the renderer, run
//   VANTALOO_UPDATE_GOLDEN=1 <build>/tests/render/render_tests --gtest_filter='GoldenScene*'
// then LOOK at tests/render/expected/*.png before keeping them. A failing comparison leaves
// the picture it got in <build>/tests/render/actual/.
#include "GoldenScene.h"
#include "RenderTestSupport.h"

#include "engine/core/DrawList.h"
#include "engine/core/Sprite.h"
#include "engine/services/ProgressTimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

using testsupport::ByName;
using testsupport::PrintTo;

// A pixel matches when each of its channels is within 32 of the expected picture's; up to
// 0.1 % of the pixels (77 of the 240 x 320) may differ by more. The channel margin absorbs
// rounding that differs between SDL's blitters and between FreeType builds on the glyphs'
// soft edges; the share leaves no room for anything that moves, turns or recolours a shape:
// turning the arrow 3 degrees further changes 0.25 % of the pixels, the timer at 30 % instead
// of 25 % 0.22 %.
constexpr Tolerance kGolden{32, 0.001};

bool updating() {
    const char* v = std::getenv("VANTALOO_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

void expectMatchesGolden(const Picture& actual, const std::string& name) {
    const fs::path expectedFile = fs::path(VANTALOO_RENDER_EXPECTED_DIR) / (name + ".png");
    if (updating()) {
        savePicture(expectedFile, actual);
        std::printf("wrote %s\n", expectedFile.c_str());
        return;
    }
    Picture expected;
    ASSERT_TRUE(readPicture(expectedFile, expected))
        << expectedFile << " cannot be read; make it with VANTALOO_UPDATE_GOLDEN=1 (see this file's header)";
    const Comparison c = compare(actual, expected, kGolden);
    if (!c.within(kGolden)) savePicture(fs::path(VANTALOO_RENDER_OUTPUT_DIR) / (name + ".png"), actual);
    EXPECT_TRUE(c.sameSize) << actual.width << " x " << actual.height << " against " << expected.width << " x "
                            << expected.height;
    EXPECT_TRUE(c.within(kGolden)) << name << ": " << c.differing << " pixels (" << c.share * 100
                                   << " %) differ by more than " << kGolden.channel << ", the largest by " << c.largest;
}

Picture goldenPicture(const std::string& name) {
    Picture p;
    EXPECT_TRUE(readPicture(fs::path(VANTALOO_RENDER_EXPECTED_DIR) / (name + ".png"), p)) << name;
    return p;
}

class GoldenSceneTest : public ::testing::Test {
protected:
    Picture draw(const DrawList& list, int width, int height) {
        return render(list, GoldenScene::kDesign, width, height, {assets_.path().string(), kFontDir});
    }
    Picture draw(int width = 240, int height = 320) { return draw(scene_.draw(), width, height); }

    TempDir assets_{"golden"};
    GoldenScene scene_{assets_.path()};
};

TEST_F(GoldenSceneTest, MatchesItsExpectedPicture) {
    expectMatchesGolden(draw(), "golden-scene");
}

// Exact fit over a window twice the design size: everything scales, labels are drawn sharp.
TEST_F(GoldenSceneTest, StretchedOverTwiceTheSizeMatchesItsExpectedPicture) {
    expectMatchesGolden(draw(480, 640), "golden-scene-2x");
}

TEST_F(GoldenSceneTest, DrawsTheSamePixelsEveryTime) {
    const Picture first = draw();
    const Picture second = draw();
    EXPECT_EQ(first.rgba, second.rgba);
}

struct ChangeRow {
    std::string name;
    std::function<void(GoldenScene&)> changeScene;
    std::function<void(DrawList&)> changeList;
};

class GoldenSceneChanged : public GoldenSceneTest, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(GoldenSceneChanged, FailsTheComparison) {
    if (updating()) GTEST_SKIP() << "the expected pictures are being made";
    const ChangeRow& row = GetParam();
    if (row.changeScene) row.changeScene(scene_);
    DrawList list = scene_.draw();
    if (row.changeList) row.changeList(list);
    const Comparison c = compare(draw(list, 240, 320), goldenPicture("golden-scene"), kGolden);
    EXPECT_TRUE(c.sameSize);
    EXPECT_FALSE(c.within(kGolden)) << row.name << " passed: only " << c.share * 100 << " % of the pixels differ";
}

// The particles' own command, drawn added to what is below them instead of blended over it.
void additiveSparks(DrawList& list) {
    DrawList changed;
    for (DrawCommand c : list.commands()) {
        if (c.kind == DrawCommand::Kind::Particles) {
            auto drawing = std::make_shared<ParticleDrawing>(*c.particles);
            drawing->additive = true;
            c.particles = drawing;
        }
        changed.setGlobalZ(c.globalZ);
        changed.add(c);
    }
    list = changed;
}

INSTANTIATE_TEST_SUITE_P(
    Render, GoldenSceneChanged,
    ::testing::Values(
        ChangeRow{"ArrowTurnedThreeDegreesFurther", [](GoldenScene& s) { s.arrow->setRotation(33); }, {}},
        ChangeRow{"SparksAdditive", {}, additiveSparks},
        ChangeRow{"TimerAtThirtyPercent", [](GoldenScene& s) { s.timer->setPercentage(30); }, {}},
        ChangeRow{"TranslucentSpriteAtThreeQuarters", [](GoldenScene& s) { s.translucent->setOpacity(192); }, {}}),
    ByName());

}  // namespace
