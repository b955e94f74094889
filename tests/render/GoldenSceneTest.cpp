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
    if (updatingGolden()) GTEST_SKIP() << "the expected pictures are being made";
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
