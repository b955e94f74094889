#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pictures a renderer makes for itself, as side x side RGBA bytes, rows top first.

// What a missing or unreadable picture shows: magenta with a dark frame and cross.
constexpr int kPlaceholderSide = 64;
std::vector<std::uint8_t> placeholderPixels();

// A soft white dot: particles whose picture cannot be had (a description may carry its picture
// inside itself, which the drawing does not pass on) still look like particles.
constexpr int kDotSide = 32;
std::vector<std::uint8_t> dotPixels();

}  // namespace engine
