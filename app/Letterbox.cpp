/*
 * Computes one scale for the game and strip together, then uses the resulting pixel rectangles to
 * turn window points back into design points.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vantaloo {

namespace {

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

Letterbox::Letterbox(const engine::Size& design, float stripHeight, int width, int height) : design_(design) {
    const double contentHeight = static_cast<double>(design.height) + stripHeight;
    // The tighter side decides. For a 768x1024 design with a 216 strip in a 1536x1240 window, the
    // scale is min(2, 1) = 1 and the game starts at x = 384.
    const double scale = std::max(0.0, std::min(width / static_cast<double>(design.width), height / contentHeight));
    const int w = rounded(design.width * scale);
    const int h = rounded(contentHeight * scale);
    const int x = (width - w) / 2;
    const int y = (height - h) / 2;
    const int gameHeight = rounded(design.height * scale);
    game_ = {x, y, w, gameHeight};
    // The strip takes what the rounded game height leaves, so there is no gap or overlap between
    // them.
    strip_ = {x, y + gameHeight, w, h - gameHeight};
}

std::optional<engine::Vec2> Letterbox::toDesign(int x, int y) const {
    if (x < game_.x || y < game_.y || x >= game_.x + game_.w || y >= game_.y + game_.h) return std::nullopt;
    return toDesignAtEdge(x, y);
}

engine::Vec2 Letterbox::toDesignAtEdge(int x, int y) const {
    // An empty game area would give the clamps an upper bound below the lower one and divide by
    // zero.
    if (game_.w <= 0 || game_.h <= 0) return {0, 0};
    const int cx = std::clamp(x, game_.x, game_.x + game_.w - 1);
    const int cy = std::clamp(y, game_.y, game_.y + game_.h - 1);
    // y is flipped: at scale 1 with a 1024 high design, the top row gives 1024 and the bottom row
    // 1.
    return {static_cast<float>((cx - game_.x) * static_cast<double>(design_.width) / game_.w),
            static_cast<float>(design_.height - (cy - game_.y) * static_cast<double>(design_.height) / game_.h)};
}

// A 768x1240 shape in 1920x1080 gives a scale of about 0.871, so 669x1080.
SDL_Point Letterbox::fittingSize(const engine::Size& design, float stripHeight, const SDL_Rect& usable) {
    const double contentHeight = static_cast<double>(design.height) + stripHeight;
    const double scale = std::min({1.0, usable.w / static_cast<double>(design.width), usable.h / contentHeight});
    return {rounded(design.width * scale), rounded(contentHeight * scale)};
}

}  // namespace vantaloo
