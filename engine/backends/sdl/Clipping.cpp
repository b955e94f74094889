#include "engine/backends/sdl/Clipping.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

CopyParts clipCopySpan(const CopySpan& span, bool mirrored, bool nearest, float extent) {
    CopyParts out;
    const float end = span.start + span.length;
    if (!std::isfinite(span.start) || !std::isfinite(end) || !(span.length > 0) || span.count <= 0) return out;
    const float low = std::max(span.start, 0.0f), high = std::min(end, extent);
    if (!(low < high)) return out;
    if (low == span.start && high == end) {
        out.part[out.count++] = span;
        return out;
    }
    const float perTexel = span.length / static_cast<float>(span.count);
    // Texels counted from the span's start; the picture runs the other way when mirrored.
    const int from = std::clamp(static_cast<int>(std::floor((low - span.start) / perTexel)), 0, span.count - 1);
    const int to = std::clamp(static_cast<int>(std::ceil((high - span.start) / perTexel)), from + 1, span.count);
    const auto edge = [&](int k) { return span.start + static_cast<float>(k) * perTexel; };
    const auto copy = [&](int k0, int k1, float a, float b) {
        if (a < b)
            out.part[out.count++] = {a, b - a, mirrored ? span.first + span.count - k1 : span.first + k0, k1 - k0};
    };
    if (!nearest) {
        copy(from, to, edge(from), edge(to));
        return out;
    }
    // Cut edges and the texel edges next to them on whole pixels, so that the copies tile: a
    // pixel shows the texel under its centre.
    const float a = low == span.start ? low : std::round(low), b = high == end ? high : std::round(high);
    if (to - from == 1) {
        copy(from, to, a, b);
        return out;
    }
    const int inner0 = low == span.start ? from : from + 1, inner1 = high == end ? to : to - 1;
    const float x0 = inner0 == from ? a : std::round(edge(inner0)), x1 = inner1 == to ? b : std::round(edge(inner1));
    copy(from, inner0, a, x0);
    copy(inner0, inner1, x0, x1);
    copy(inner1, to, x1, b);
    return out;
}

namespace {

SDL_Vertex between(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    const auto mixByte = [t](Uint8 a, Uint8 b) {
        return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - static_cast<float>(a)) * t));
    };
    return {{mix(p.position.x, q.position.x), mix(p.position.y, q.position.y)},
            {mixByte(p.color.r, q.color.r), mixByte(p.color.g, q.color.g), mixByte(p.color.b, q.color.b),
             mixByte(p.color.a, q.color.a)},
            {mix(p.tex_coord.x, q.tex_coord.x), mix(p.tex_coord.y, q.tex_coord.y)}};
}

// Keeps the part of the polygon on the inner side of the line where the coordinate `along`
// (x or y) is `bound`: the side of larger values when `above`. New vertices lie on the line
// exactly.
void keepInside(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& scratch, float SDL_FPoint::*along,
                float bound, bool above) {
    const auto distance = [&](const SDL_Vertex& v) {
        return above ? v.position.*along - bound : bound - v.position.*along;
    };
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& p = polygon[i];
        const SDL_Vertex& q = polygon[(i + 1) % polygon.size()];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0) scratch.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            scratch.push_back(between(p, q, dp / (dp - dq)));
            scratch.back().position.*along = bound;
        }
    }
    polygon.swap(scratch);
}

}  // namespace

void clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_FRect& area,
                  std::vector<SDL_Vertex>& polygon) {
    polygon.assign({a, b, c});
    for (const SDL_Vertex& v : polygon) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
            polygon.clear();
            return;
        }
    }
    std::vector<SDL_Vertex> scratch;
    keepInside(polygon, scratch, &SDL_FPoint::x, area.x, true);
    keepInside(polygon, scratch, &SDL_FPoint::x, area.x + area.w, false);
    keepInside(polygon, scratch, &SDL_FPoint::y, area.y, true);
    keepInside(polygon, scratch, &SDL_FPoint::y, area.y + area.h, false);
    if (polygon.size() < 3) polygon.clear();
}

}  // namespace engine::sdl
