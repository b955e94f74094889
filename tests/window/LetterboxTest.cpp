// The window's letterbox, for windows of every shape: the game and the strip below it keep their
// proportions, centred between black bars, and a window pixel reads back as the design point
// drawn there; the window's place kept in its file, and files this runner did not write ignored.
#include "app/Captions.h"
#include "app/Letterbox.h"
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestSupport.h"

namespace {

using testsupport::ByName;
using testsupport::PrintTo;
namespace fs = std::filesystem;

const engine::Size kDesign{768, 1024};

struct BoxRow {
    std::string name;
    int width, height;
    SDL_Rect game, strip;
};

class LetterboxRows : public ::testing::TestWithParam<BoxRow> {};

TEST_P(LetterboxRows, KeepsTheProportionsAndMapsBack) {
    const BoxRow& row = GetParam();
    const vantaloo::Letterbox box(kDesign, vantaloo::Captions::kStripHeight, row.width, row.height);
    EXPECT_TRUE(SDL_RectEquals(&box.game(), &row.game))
        << box.game().x << " " << box.game().y << " " << box.game().w << " " << box.game().h;
    EXPECT_TRUE(SDL_RectEquals(&box.strip(), &row.strip))
        << box.strip().x << " " << box.strip().y << " " << box.strip().w << " " << box.strip().h;
    // The game's corners, a pixel in, read back as its corners; the strip and the bars as nothing.
    const SDL_Rect& g = row.game;
    const auto topLeft = box.toDesign(g.x, g.y);
    ASSERT_TRUE(topLeft);
    EXPECT_NEAR(topLeft->x, 0, 1e-3);
    EXPECT_NEAR(topLeft->y, 1024, 1e-3);
    const auto bottomRight = box.toDesign(g.x + g.w - 1, g.y + g.h - 1);
    ASSERT_TRUE(bottomRight);
    EXPECT_NEAR(bottomRight->x, 768, 768.0 / g.w + 1e-3);
    EXPECT_NEAR(bottomRight->y, 0, 1024.0 / g.h + 1e-3);
    EXPECT_FALSE(box.toDesign(g.x + g.w / 2, row.strip.y));
    EXPECT_FALSE(box.toDesign(g.x - 1, g.y));
    EXPECT_FALSE(box.toDesign(g.x, g.y - 1));
    // Slid off into the strip, a finger stays on the game's bottom edge.
    EXPECT_NEAR(box.toDesignAtEdge(g.x + g.w / 2, row.strip.y + row.strip.h / 2).y, 0, 1024.0 / g.h + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxRows,
                         ::testing::Values(BoxRow{"DesignSize", 768, 1240, {0, 0, 768, 1024}, {0, 1024, 768, 216}},
                                           BoxRow{"HalfSizeWide", 1000, 620, {308, 0, 384, 512}, {308, 512, 384, 108}},
                                           BoxRow{"Tall", 384, 1000, {0, 190, 384, 512}, {0, 702, 384, 108}},
                                           BoxRow{"FullHd", 1920, 1080, {625, 0, 669, 892}, {625, 892, 669, 188}}),
                         ByName());

TEST(Letterbox, AFirstWindowFitsTheScreenAtTheGamesShapeAndNeverGrowsPastIt) {
    const auto fit = [](int w, int h) {
        return vantaloo::Letterbox::fittingSize(kDesign, vantaloo::Captions::kStripHeight, {0, 0, w, h});
    };
    EXPECT_EQ(fit(2560, 1440).x, 768);
    EXPECT_EQ(fit(2560, 1440).y, 1240);
    EXPECT_EQ(fit(1280, 620).x, 384);
    EXPECT_EQ(fit(1280, 620).y, 620);
}

TEST(WindowPlace, IsKeptAndAFileOfAnythingElseIsIgnored) {
    const fs::path file = fs::path(::testing::TempDir()) / "vantaloo-window-place";
    ASSERT_TRUE(vantaloo::saveWindowPlace(file.string(), {-20, 40, 900, 600}));
    const auto kept = vantaloo::loadWindowPlace(file.string());
    ASSERT_TRUE(kept);
    const SDL_Rect expected{-20, 40, 900, 600};
    EXPECT_TRUE(SDL_RectEquals(&*kept, &expected));
    for (const std::string text : {"", "1 2 3", "1 2 0 5", "1 2 3 -4", "1 2 3 4 5", "a b c d", "1 2 3 4x"}) {
        std::ofstream(file, std::ios::trunc) << text << "\n";
        EXPECT_FALSE(vantaloo::loadWindowPlace(file.string())) << text;
    }
    fs::remove(file);
    EXPECT_FALSE(vantaloo::loadWindowPlace(file.string()));
}

}  // namespace
