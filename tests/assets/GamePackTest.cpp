// The game pack the build made, held against the manifest: every picture there at its manifest
// size (the sizes that decide hit tests among them), the game's own fonts, the mask's hole.
#include "engine/core/AssetManifest.h"
#include "engine/core/TextureCache.h"
#include "game/PngFile.h"
#include "generated/GamePackDirs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class GamePackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manifest_.load(VANTALOO_TEST_MANIFEST)); }

    // The file as the runner finds it: in the first of the game pack's directories that has it.
    static std::optional<fs::path> find(const std::string& name) {
        for (const std::string& dir : gamePackDirs()) {
            if (fs::is_regular_file(fs::path(dir) / name)) return fs::path(dir) / name;
        }
        return std::nullopt;
    }

    engine::AssetManifest manifest_;
};

TEST_F(GamePackTest, HoldsEveryPictureAtItsManifestSize) {
    for (const auto& [name, size] : manifest_.pictures()) {
        const std::optional<fs::path> file = find(name);
        ASSERT_TRUE(file) << name << " is in no directory of the game pack";
        engine::Size read;
        ASSERT_TRUE(engine::readPngSize(file->string(), read)) << *file << " is not a PNG";
        EXPECT_EQ(read, size) << name;
    }
}

TEST_F(GamePackTest, HoldsTheGamesOwnFonts) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const std::string& name : manifest_.fonts()) {
        const std::optional<fs::path> file = find(name);
        ASSERT_TRUE(file) << name << " is in no directory of the game pack";
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file->c_str(), 0, &face), 0) << name;
        EXPECT_TRUE(FT_IS_SCALABLE(face)) << name;
        // Not the placeholder pack's stand-in.
        EXPECT_STRNE(face->family_name, "DejaVu Sans") << name;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// Opaque black with a see-through hole of the manifest's radius at the centre.
TEST_F(GamePackTest, KeepsTheRoundMasksHole) {
    const scenario::Png mask = scenario::readPng(*find("Common_RoundMask.png"));
    ASSERT_EQ(mask.width, 1280u);
    const auto alpha = [&mask](unsigned x, unsigned y) { return mask.rgba[(y * mask.width + x) * 4 + 3]; };
    const unsigned c = mask.width / 2, radius = 40;
    EXPECT_EQ(alpha(c, c), 0);
    EXPECT_EQ(alpha(c + radius - 3, c), 0);
    EXPECT_EQ(alpha(c, c - radius + 3), 0);
    EXPECT_EQ(alpha(c + radius + 3, c), 255);
    EXPECT_EQ(alpha(0, 0), 255);
    EXPECT_EQ(alpha(mask.width - 1, mask.height - 1), 255);
    EXPECT_EQ(mask.rgba[0] + mask.rgba[1] + mask.rgba[2], 0);
}

}  // namespace
