#include "engine/core/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Most nodes are not turned: skip the trigonometry and keep their transform exact.
    if (degrees == 0.0f) return identity();
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A node scaled to zero has no inverse; map everything far away instead of dividing by 0.
        return {0, 0, 0, 0, 1e9f, 1e9f};
    }
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
    // Written out corner by corner, in the order a loop over the corners takes: the same
    // comparisons, so the same answer to the bit (signed zeros included), in half the instructions.
    const float minX = std::min(std::min(std::min(p0.x, p1.x), p2.x), p3.x);
    const float maxX = std::max(std::max(std::max(p0.x, p1.x), p2.x), p3.x);
    const float minY = std::min(std::min(std::min(p0.y, p1.y), p2.y), p3.y);
    const float maxY = std::max(std::max(std::max(p0.y, p1.y), p2.y), p3.y);
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
