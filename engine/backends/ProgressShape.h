#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <vector>

namespace engine {

// What part of its picture a progress timer shows, in the picture's normalised space (0-1 each
// way, origin at the bottom-left).

// A bar: the rectangle that grows from the midpoint. Along an axis whose change rate is r, the
// shown share is r * percentage + (1 - r): a rate of 0 keeps that axis whole.
Rect progressBarArea(const ProgressDrawing& drawing);

// A sweep round the midpoint, as a triangle fan: the midpoint, then the edge points from twelve
// o'clock round to the current angle (clockwise; counter-clockwise when reversed). Angles are
// those of the picture as it stands, `size` points wide and high, so a quarter is a right angle
// on any picture. Empty when nothing shows.
std::vector<Vec2> progressRadialFan(const ProgressDrawing& drawing, const Size& size);

}  // namespace engine
