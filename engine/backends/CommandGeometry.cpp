#include "engine/backends/CommandGeometry.h"

#include "engine/services/FontLibrary.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Color4B kSkeletonBox{70, 130, 180, 110};
constexpr Color4B kSkeletonFrame{70, 130, 180, 255};
constexpr float kSkeletonFrameWidth = 2;
constexpr float kSkeletonNameSize = 20;

}  // namespace

std::array<Vec2, 4> quadTexels(const Rect& shown, bool flipX, bool flipY) {
    float u0 = shown.getMinX(), u1 = shown.getMaxX();
    // Picture rows run top first: the node's y up is the texture's v down.
    float v0 = 1 - shown.getMinY(), v1 = 1 - shown.getMaxY();
    if (flipX) u0 = 1 - u0, u1 = 1 - u1;
    if (flipY) v0 = 1 - v0, v1 = 1 - v1;
    return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

std::array<Vec2, 4> regionTexels(const SkeletonDrawing::Region& region, int width, int height, bool placeholder) {
    // The page's corners clockwise from its top-left. The packer turns a region
    // counter-clockwise (as the atlas format has it); turned by k quarters, the region's own
    // top-left lies at page corner -k.
    const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
    const Rect r = placeholder ? Rect{0, 0, w, h} : region.source;
    const float u0 = r.getMinX() / w, u1 = r.getMaxX() / w;
    const float v0 = r.getMinY() / h, v1 = r.getMaxY() / h;
    const std::array<Vec2, 4> page{Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
    const int turns = ((region.degrees / 90) % 4 + 4) % 4;
    const int shift = (4 - turns) % 4;
    // The quad's corners bottom-left, bottom-right, top-right, top-left are the picture's
    // corners 3, 2, 1, 0 clockwise from its top-left.
    static constexpr std::array<int, 4> kPictureCorner{3, 2, 1, 0};
    std::array<Vec2, 4> texels;
    for (size_t k = 0; k < 4; ++k) texels[k] = page[static_cast<size_t>((kPictureCorner[k] + shift) % 4)];
    return texels;
}

AffineTransform particleTransform(const AffineTransform& m, const ParticleDrawing::Particle& p) {
    return m * AffineTransform::translation(p.position.x, p.position.y) *
           AffineTransform::rotationClockwise(p.rotation) * AffineTransform::scaling(p.size, p.size);
}

SkeletonPlaceholder skeletonPlaceholder(const DrawCommand& c) {
    const float w = c.size.width, h = c.size.height;
    if (!(w > 0) || !(h > 0) || !c.skeleton) return {};
    SkeletonPlaceholder out;
    const Color4B box = tinted(kSkeletonBox, c), frame = tinted(kSkeletonFrame, c);
    out.parts.push_back({{0, 0, w, h}, box});
    const float t = std::min({kSkeletonFrameWidth, w / 2, h / 2});
    for (const Rect& side :
         {Rect{0, 0, w, t}, Rect{0, h - t, w, t}, Rect{0, t, t, h - 2 * t}, Rect{w - t, t, t, h - 2 * t}})
        out.parts.push_back({side, frame});
    LabelDrawing& name = out.name;
    name.text = c.skeleton->animation.empty() ? "(no animation)" : c.skeleton->animation;
    name.fontPath = FontLibrary::shared().fallbackPath();
    name.fontSize = kSkeletonNameSize;
    name.dimensions = c.size;
    name.hAlign = TextHAlign::Center;
    name.vAlign = TextVAlign::Center;
    return out;
}

std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

Color4B colorOf(const DrawCommand& c) {
    return {c.color.r, c.color.g, c.color.b, c.opacity};
}

Color4B tinted(const Color4B& own, const DrawCommand& c) {
    return {modulate(own.r, c.color.r), modulate(own.g, c.color.g), modulate(own.b, c.color.b),
            modulate(own.a, c.opacity)};
}

}  // namespace engine
