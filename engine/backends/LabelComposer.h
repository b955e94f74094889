#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A label's pixels: its text over its shadow, in straight (not premultiplied) RGBA.
struct LabelImage {
    Rect area;  // what the pixels cover, in the label's own space (points, y up)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first
};

// One line of text as glyph coverage (0-255), rows top first: as high as the font's line box,
// the glyphs at fractional positions so that the line keeps the advances the engine measured.
struct LineCoverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// What turns one line into coverage: a font rasteriser of a backend.
class LineRasterizer {
public:
    virtual ~LineRasterizer() = default;
    // False when the line cannot be drawn (the font's failure is logged by the rasteriser).
    virtual bool line(const std::string& fontPath, float pixelSize, const std::string& text, LineCoverage& out) = 0;
};

// A label this many pixels a side is a broken one, not a design.
constexpr int kMaxLabelSide = 16384;

// The label in `tint` (times its text colour) at `pixelsPerPoint`, laid out by the engine's font
// library so that lines, wrapping and alignment match the label's content size: each line starts
// where the engine's measured width puts it, one line height under the one before. An image
// without pixels when there is nothing to show.
LabelImage composeLabel(const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint, LineRasterizer& lines);

// What tells two label images apart (the drawing, the tint and the scale), written into key so
// that a cache looking up every label of every frame reuses its room.
void labelKey(std::string& key, const LabelDrawing& drawing, Color3B tint, float pixelsPerPoint);

}  // namespace engine
