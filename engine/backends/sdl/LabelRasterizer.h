#pragma once

#include "engine/backends/LabelComposer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine::sdl {

// Draws labels with SDL_ttf, composed by the engine's label composer. Fonts stay open while the
// rasterizer lives.
class LabelRasterizer : public LineRasterizer {
public:
    LabelRasterizer();
    ~LabelRasterizer() override;
    LabelRasterizer(const LabelRasterizer&) = delete;
    LabelRasterizer& operator=(const LabelRasterizer&) = delete;

    // The label in `tint` (times its text colour) at `pixelsPerPoint`; an image without pixels
    // when there is nothing to show or the font cannot be drawn with (logged once a font).
    LabelImage rasterize(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint);

    bool line(const std::string& fontPath, float pixelSize, const std::string& text, LineCoverage& out) override;

private:
    TTF_Font* font(const std::string& path, float pixelSize);

    bool ready_ = false;
    std::map<std::pair<std::string, long>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine::sdl
