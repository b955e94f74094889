/*
 * Draws lists into pixel buffers, moves such buffers to and from PNG files, and measures how far
 * two of them are apart. Everything meets in Picture: four bytes per pixel, row after row from the
 * top, the layout the canvas, the PNG writer and libpng's RGBA format share here. Failing to write
 * throws, failing to read returns false, and a mismatch comes back as numbers, so the calling test
 * decides what counts as a failure.
 */
#include "RenderTestSupport.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace rendertest {

namespace fs = std::filesystem;

// The caller keeps x and y inside the picture, as nothing is checked here. In a picture 240 wide,
// (3, 2) starts at byte (2 * 240 + 3) * 4 = 1932.
engine::Color4B Picture::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

engine::Color4B Picture::average(int x, int y, int w, int h) const {
    long sum[4] = {0, 0, 0, 0};
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            const engine::Color4B c = at(i, j);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
        }
    }
    // Adding n / 2 rounds to the nearest value instead of down: a sum of 7 over 4 pixels gives (7
    // + 2) / 4 = 2, not 1. The block must hold at least one pixel, since n is the divisor.
    const long n = static_cast<long>(w) * h;
    const auto mean = [&](long s) { return static_cast<unsigned char>((s + n / 2) / n); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
}

bool near(engine::Color4B actual, engine::Color4B expected, int slack) {
    return std::abs(actual.r - expected.r) <= slack && std::abs(actual.g - expected.g) <= slack &&
           std::abs(actual.b - expected.b) <= slack && std::abs(actual.a - expected.a) <= slack;
}

std::string describe(engine::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

Comparison compare(const Picture& actual, const Picture& expected, const Tolerance& tolerance) {
    Comparison result;
    result.sameSize = actual.width == expected.width && actual.height == expected.height &&
                      actual.rgba.size() == expected.rgba.size();
    // The loop below indexes both buffers by the length of `actual`, so it may only run on equal
    // sizes. The counts stay 0 here, yet within() still says no because it asks for sameSize
    // first.
    if (!result.sameSize) return result;
    const size_t pixels = actual.rgba.size() / 4;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k)
            worst = std::max(worst, std::abs(actual.rgba[p * 4 + k] - expected.rgba[p * 4 + k]));
        // A pixel is judged by its worst channel, so it counts once however many channels are off.
        // `largest` also takes in differences the tolerance lets through.
        result.largest = std::max(result.largest, worst);
        if (worst > tolerance.channel) ++result.differing;
    }
    result.share = pixels ? static_cast<double>(result.differing) / static_cast<double>(pixels) : 0.0;
    return result;
}

namespace {

// Looks for each pixel of `a` in the 3 x 3 block around its place in `b`, skipping neighbours
// beyond the border.
long unmatchedOneWay(const Picture& a, const Picture& b, int channel) {
    long unmatched = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const engine::Color4B c = a.at(x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
                    const engine::Color4B o = b.at(nx, ny);
                    found = std::abs(c.r - o.r) <= channel && std::abs(c.g - o.g) <= channel &&
                            std::abs(c.b - o.b) <= channel && std::abs(c.a - o.a) <= channel;
                }
            }
            if (!found) ++unmatched;
        }
    }
    return unmatched;
}

}  // namespace

long unmatchedAllowingSlip(const Picture& a, const Picture& b, int channel) {
    // One more than the pixel count keeps the result above 0 even when `a` has no pixels, so
    // different sizes can't pass as a match.
    if (a.width != b.width || a.height != b.height) return static_cast<long>(a.width) * a.height + 1;
    // Both directions are needed: a lone dot in `b` on a plain ground leaves every pixel of `a`
    // with a matching neighbour, and only the search from `b` finds it.
    return unmatchedOneWay(a, b, channel) + unmatchedOneWay(b, a, channel);
}

// The process id keeps test processes running side by side apart. Within one process the name must
// be unique among living TempDirs, because the constructor empties whatever is already at that
// path.
TempDir::TempDir(const std::string& name)
    : path_(fs::path(::testing::TempDir()) / ("vantaloo-render-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload taking an error code reports failure instead of throwing it, which a destructor
    // must not let out.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void writePicture(const fs::path& file, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& paint) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = paint(x, y);
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::string error;
    if (!engine::writePngFile(file.string(), width, height, 4, rgba.data(), error))
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

void writeSolid(const fs::path& file, int width, int height, engine::Color4B color) {
    writePicture(file, width, height, [&](int, int) { return color; });
}

bool readPicture(const fs::path& file, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // Set between the two libpng calls: the first fills in width and height from the header, the
    // second converts to this format, so a file without alpha reads back with alpha 255. If that
    // second step fails, `out` already has its new size.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

void savePicture(const fs::path& file, const Picture& picture) {
    std::string error;
    // The folder for pictures of failed comparisons need not exist before the first one is saved.
    fs::create_directories(file.parent_path());
    if (!engine::writePngFile(file.string(), picture.width, picture.height, 4, picture.rgba.data(), error))
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

Picture render(const engine::DrawList& list, const engine::Size& design, int width, int height,
               const std::vector<std::string>& searchPaths, const RenderOptions& options) {
    engine::AssetPaths paths;
    paths.setSearchPaths(searchPaths);
    engine::sdl::OffscreenCanvas canvas(width, height);
    engine::sdl::SdlRenderer renderer(canvas.renderer(), paths);
    // Has to come before render() to affect this drawing. Canvas and renderer are made anew on
    // each call, so two calls with different options share neither.
    renderer.setCopiesAxisAligned(options.copiesAxisAligned);
    renderer.render(list, design);
    // The size is the canvas's own and not the one asked for, which keeps it in step with the
    // pixels if the canvas could not be made.
    return {canvas.width(), canvas.height(), canvas.pixels()};
}

}  // namespace rendertest
