#pragma once

#include <SDL.h>

#include <array>
#include <vector>

namespace engine::sdl {

// Quads clipped before SDL sees them. SDL's software renderer works over the whole of what it
// is given: a copy that reaches past the target is scaled whole into a scratch surface first
// (a 1280-pixel mask at 17 times: 1.8 GB), and its triangle code is not made for coordinates in
// the millions (docs/performance.md).

// One axis of a copy: the quad covers [start, start + length) on screen and shows the texels
// [first, first + count) of its picture.
struct CopySpan {
    float start = 0;
    float length = 0;
    int first = 0;
    int count = 0;
};

// The copies, along one axis, that show on the target's [0, extent) what the whole span shows
// there: a span on the target stays as it is; one that reaches past it keeps the texels that
// reach the target. A filtered texel blends with its neighbours, so the texels keep their
// whole extent and may reach past the target by up to a texel; a texel drawn nearest is one
// colour, so the first and last texels are cut to the target and copied on their own, and
// every copy lies on the target. `mirrored`: the span shows its last texel first. Empty when
// nothing of the span reaches the target.
struct CopyParts {
    std::array<CopySpan, 3> part;
    int count = 0;
};
CopyParts clipCopySpan(const CopySpan& span, bool mirrored, bool nearest, float extent);

// The part of a triangle inside `area`, as a convex polygon of 3 to 7 vertices, their texture
// coordinates and colours interpolated with their positions (exact: both are affine over the
// triangle); empty when none of it is inside, or a vertex is not a finite point.
void clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_FRect& area,
                  std::vector<SDL_Vertex>& polygon);

}  // namespace engine::sdl
