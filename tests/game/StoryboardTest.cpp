// The storyboard of a run's snapshots, drawn from the files of a snapshot directory.
#include "app/Storyboard.h"
#include "engine/core/PngReader.h"
#include "engine/core/PngWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A long run's sheet goes on in pages; each snapshot is shrunk to its cell, its colour kept.
TEST(Storyboard, OfManyShotsIsWrittenInPagesOfTwelveRows) {
    const fs::path dir = fs::temp_directory_path() / ("vantaloo-storyboard-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::uint8_t> red = [] {
        std::vector<std::uint8_t> rgba(768 * 1024 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
        return rgba;
    }();
    std::string error;
    ASSERT_TRUE(engine::writePngFile((dir / "shot.png").string(), 768, 1024, 4, red.data(), error)) << error;
    const std::vector<vantaloo::Storyboard::Shot> shots(97, {"shot.png", "MainScreen", 1.5});

    ASSERT_TRUE(vantaloo::Storyboard::write(shots, dir.string(), (dir / "storyboard.png").string()));
    struct Page {
        const char* file;
        int height;
    } pages[] = {{"storyboard.png", 12 * (256 + 40 + 8) + 8}, {"storyboard-2.png", 256 + 40 + 8 + 8}};
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        engine::PngPixels sheet;
        std::string warning;
        ASSERT_TRUE(engine::readPngFile((dir / page.file).string(), sheet, error, warning)) << error;
        EXPECT_EQ(sheet.width, 8 * (192 + 8) + 8);
        EXPECT_EQ(sheet.height, page.height);
        // The middle of the first cell is the snapshot's red.
        const std::uint8_t* p = &sheet.rgba[(static_cast<size_t>(8 + 128) * sheet.width + 8 + 96) * 4];
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{255, 0, 0}));
    }
    EXPECT_FALSE(fs::exists(dir / "storyboard-3.png"));
    fs::remove_all(dir);
}

}  // namespace
