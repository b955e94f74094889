#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA image in memory, rows top to bottom, written out as an 8-bit PNG. Drawing outside the
// image is clipped, so callers can place things without checking the edges.
class PngCanvas {
public:
    PngCanvas(int width, int height, Rgba fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba pixel(int x, int y) const;

    void fillRect(int x, int y, int w, int h, Rgba colour);
    // A frame of the given thickness just inside the rectangle.
    void frameRect(int x, int y, int w, int h, int thickness, Rgba colour);
    // Mixes colour into the pixel by coverage (0 leaves it, 255 replaces it).
    void blend(int x, int y, Rgba colour, std::uint8_t coverage);

    // False, with the reason in error, when the file cannot be written. The file holds no time
    // stamp or other varying chunk, so the same picture always gives the same bytes.
    bool save(const std::filesystem::path& path, std::string& error) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace tools
