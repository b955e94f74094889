#include "engine/backends/ProgressShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The shown span [from, to] of one axis.
void barSpan(float midpoint, float rate, float share, float& from, float& to) {
    const float shown = rate * share + (1 - rate);
    from = midpoint - midpoint * shown;
    to = midpoint + (1 - midpoint) * shown;
}

// Where the ray from `from` (inside the w x h box or on its edge) along `direction` leaves the box.
Vec2 leaveBox(const Vec2& from, const Vec2& direction, float w, float h) {
    float t = std::numeric_limits<float>::infinity();
    if (direction.x > 0) t = std::min(t, (w - from.x) / direction.x);
    if (direction.x < 0) t = std::min(t, -from.x / direction.x);
    if (direction.y > 0) t = std::min(t, (h - from.y) / direction.y);
    if (direction.y < 0) t = std::min(t, -from.y / direction.y);
    if (!std::isfinite(t)) t = 0;
    return from + direction * std::max(t, 0.0f);
}

}  // namespace

Rect progressBarArea(const ProgressDrawing& drawing) {
    const float share = std::clamp(drawing.percentage, 0.0f, 100.0f) / 100;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    barSpan(drawing.midpoint.x, drawing.barChangeRate.x, share, x0, x1);
    barSpan(drawing.midpoint.y, drawing.barChangeRate.y, share, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Vec2> progressRadialFan(const ProgressDrawing& drawing, const Size& size) {
    const float share = std::clamp(drawing.percentage, 0.0f, 100.0f) / 100;
    const float w = size.width, h = size.height;
    if (share <= 0 || !(w > 0) || !(h > 0)) return {};
    const float sweep = share * kTurn;
    // +1 turns clockwise on a y-up picture; reversed timers mirror every angle.
    const float side = drawing.reverse ? -1.0f : 1.0f;
    const Vec2 centre{drawing.midpoint.x * w, drawing.midpoint.y * h};
    // The angle from twelve o'clock, in the sweep's direction, 0 up to a full turn.
    const auto angleOf = [&](const Vec2& p) {
        const Vec2 d = p - centre;
        float a = std::atan2(side * d.x, d.y);
        if (a < 0) a += kTurn;
        return a;
    };

    std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}};
    std::sort(corners.begin(), corners.end(), [&](const Vec2& a, const Vec2& b) { return angleOf(a) < angleOf(b); });

    std::vector<Vec2> fan;
    fan.reserve(7);
    fan.push_back(centre);
    fan.push_back(leaveBox(centre, {0, 1}, w, h));
    // A corner on the twelve o'clock ray (or under the midpoint) adds nothing to the fan.
    for (const Vec2& corner : corners) {
        const float a = angleOf(corner);
        if (a > 0 && a < sweep && corner != centre) fan.push_back(corner);
    }
    // sin and cos of whole quarters are not quite 0; from a midpoint on an edge, that would
    // send the ray along the edge out of the box at once.
    const auto clean = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
    fan.push_back(leaveBox(centre, {clean(side * std::sin(sweep)), clean(std::cos(sweep))}, w, h));
    for (Vec2& p : fan) p = {p.x / w, p.y / h};
    return fan;
}

}  // namespace engine
