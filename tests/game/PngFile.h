#pragma once

// Pictures the game or the runner wrote, read back for a test to look at.

#include <png.h>

#include <filesystem>
#include <vector>

namespace scenario {

struct Png {
    png_uint_32 width = 0, height = 0;
    std::vector<png_byte> rgba;  // rows top to bottom
};

// The picture as RGBA; empty (0 x 0) when the file is not a PNG.
Png readPng(const std::filesystem::path& path);

}  // namespace scenario
