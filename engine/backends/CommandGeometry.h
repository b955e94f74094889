#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// What every renderer computes alike from a draw command: where a quad's corners take their
// texels, the corners of a particle, the parts of a skeleton drawn without pictures, and colours.
// Corners run bottom-left, bottom-right, top-right, top-left in the node's space; texels are
// normalised with v down the picture's rows.

// `shown` of the picture (normalised, y up, as the node's space runs), mirrored by the flips.
std::array<Vec2, 4> quadTexels(const Rect& shown, bool flipX, bool flipY);

// A skeleton region's part of its page picture (w x h pixels), turned back as the packer turned
// it; a placeholder picture shows whole.
std::array<Vec2, 4> regionTexels(const SkeletonDrawing::Region& region, int width, int height, bool placeholder);

// A particle's unit quad round its position, and its texels.
inline constexpr std::array<Vec2, 4> kParticleCorners{Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f},
                                                      Vec2{-0.5f, 0.5f}};
inline constexpr std::array<Vec2, 4> kParticleTexels{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
// The transform that puts a particle's unit quad where it stands, under the command's `m`.
AffineTransform particleTransform(const AffineTransform& m, const ParticleDrawing::Particle& p);

// A skeleton without pictures: a translucent box, its frame (coloured rectangles in the node's
// space) and the animation's name centred over it.
struct SkeletonPlaceholder {
    struct Part {
        Rect area;
        Color4B color;
    };
    std::vector<Part> parts;
    LabelDrawing name;
};
// Nothing when the box has no area.
SkeletonPlaceholder skeletonPlaceholder(const DrawCommand& command);

std::uint8_t modulate(std::uint8_t a, std::uint8_t b);
// The command's colour and opacity.
Color4B colorOf(const DrawCommand& c);
// `own` times the command's colour and opacity.
Color4B tinted(const Color4B& own, const DrawCommand& c);

}  // namespace engine
