#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

// A label's pixels: its text over its shadow, in straight (not premultiplied) RGBA.
struct LabelImage {
    Rect area;  // what the pixels cover, in the label's own space (points, y up)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first
};

// Draws labels with SDL_ttf, laid out by the engine's font library so that lines, wrapping and
// alignment match the label's content size: each line starts where the engine's measured width
// puts it, one line height under the one before. Fonts stay open while the rasterizer lives.
class LabelRasterizer {
public:
    LabelRasterizer();
    ~LabelRasterizer();
    LabelRasterizer(const LabelRasterizer&) = delete;
    LabelRasterizer& operator=(const LabelRasterizer&) = delete;

    // The label in `tint` (times its text colour) at `pixelsPerPoint`; an image without pixels
    // when there is nothing to show or the font cannot be drawn with (logged once a font).
    LabelImage rasterize(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint);

private:
    TTF_Font* font(const std::string& path, float pixelSize);

    bool ready_ = false;
    std::map<std::pair<std::string, long>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine::sdl
