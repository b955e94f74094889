/*
 * Computes two square RGBA pictures by arithmetic alone, so that they can be had without reading a
 * file. Both functions walk their square row by row, write four bytes a pixel through one helper,
 * and keep nothing between calls.
 */
#include "engine/backends/GeneratedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kPlaceholderFrame = 3;

std::uint8_t* pixel(std::vector<std::uint8_t>& rgba, int side, int x, int y) {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
}

}  // namespace

std::vector<std::uint8_t> placeholderPixels() {
    const int side = kPlaceholderSide;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool frame = x < kPlaceholderFrame || y < kPlaceholderFrame || x >= side - kPlaceholderFrame ||
                               y >= side - kPlaceholderFrame;
            // The diagonals are x == y and x + y == 63; a distance below 2 makes each three pixels
            // wide along a row.
            const bool cross = std::abs(x - y) < 2 || std::abs(x + y - (side - 1)) < 2;
            const bool dark = frame || cross;
            std::uint8_t* p = pixel(rgba, side, x, y);
            p[0] = dark ? 40 : 255;
            p[1] = 0;
            p[2] = dark ? 40 : 255;
            p[3] = 255;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> dotPixels() {
    const int side = kDotSide;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    // 15.5 for a side of 32, between the two middle pixels, so the dot is symmetrical and its
    // brightest alpha is 232, not 255.
    const float centre = static_cast<float>(side - 1) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            // Corners lie at r = 1.41; unclamped, -0.41 squared would give them an alpha of 44.
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            std::uint8_t* p = pixel(rgba, side, x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a * a));
        }
    }
    return rgba;
}

}  // namespace engine
