#pragma once

#include "engine/backends/LabelComposer.h"

#include <map>
#include <set>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine::gles {

// Lines of text straight from FreeType, for a renderer without a font library of its own, drawn
// as the SDL renderer's SDL_ttf draws them: light hinting, glyphs at fractional positions
// advanced by their light-hinted widths, no kerning, the line box from the font's ascent to its
// descent. Faces stay open while the rasteriser lives.
class FreetypeLineRasterizer : public LineRasterizer {
public:
    FreetypeLineRasterizer();
    ~FreetypeLineRasterizer() override;
    FreetypeLineRasterizer(const FreetypeLineRasterizer&) = delete;
    FreetypeLineRasterizer& operator=(const FreetypeLineRasterizer&) = delete;

    bool line(const std::string& fontPath, float pixelSize, const std::string& text, LineCoverage& out) override;

private:
    FT_FaceRec_* face(const std::string& path);

    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, FT_FaceRec_*> faces_;
    std::set<std::string> failed_;
};

}  // namespace engine::gles
