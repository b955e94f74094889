#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <cstdint>

// Markers the game keeps on its nodes rather than in fields, read back where the rules need them.

// A node not in use is parked far away, where no bounding-box test can hit it.
inline constexpr float kFarAway = 100000;
inline constexpr engine::Vec2 kParked{kFarAway, kFarAway};

inline void park(engine::Node* node) {
    node->setPosition(kParked);
}

// Full opacity: a tool that can be picked, a button that can be pressed, a latch that is free.
inline constexpr std::uint8_t kUnmarked = 255;
// Just below it, which no one sees: a finished tool, a found object, a pressed button, a set latch.
inline constexpr std::uint8_t kMarked = 254;

inline bool isMarked(const engine::Node* node) {
    return node->getOpacity() != kUnmarked;
}
