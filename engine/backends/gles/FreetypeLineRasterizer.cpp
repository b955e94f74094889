/*
 * Renders a line of UTF-8 text into one 8-bit coverage bitmap. line() gets its font from face(),
 * which keeps opened fonts and remembers paths that failed, and then works in two passes. The
 * first renders each glyph into a buffer of its own while a pen advances; the second, once the
 * line's width is known, merges the buffers into the output. The pen counts in 26.6 fixed point,
 * 64 units to a pixel.
 */
#include "engine/backends/gles/FreetypeLineRasterizer.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::gles {

namespace {

// Sizes keep eighths of a pixel, as label sizes are stepped elsewhere.
constexpr float kStepsPerPixel = 8;

// Rounds 26.6 up to whole pixels: 64 gives 1, 65 gives 2.
long ceil26(long v) {
    return (v + 63) >> 6;
}

// One glyph's coverage where the line puts it.
struct PlacedGlyph {
    // Can be negative, when a glyph's ink reaches left of the line's start.
    int x = 0;
    int y = 0;  // of its top row, down from the line box's top
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> alpha;
};

}  // namespace

FreetypeLineRasterizer::FreetypeLineRasterizer() {
    if (FT_Init_FreeType(&library_) != 0) {
        // A null library makes face() return null, and so line() false, for every font.
        library_ = nullptr;
        log("engine: FreeType cannot start; labels are not drawn");
    }
}

FreetypeLineRasterizer::~FreetypeLineRasterizer() {
    // Faces belong to the library and go before it: FT_Done_FreeType would free them itself and
    // leave these pointers dangling.
    for (auto& [path, f] : faces_) FT_Done_Face(f);
    if (library_) FT_Done_FreeType(library_);
}

FT_FaceRec_* FreetypeLineRasterizer::face(const std::string& path) {
    if (auto it = faces_.find(path); it != faces_.end()) return it->second;
    // A path that failed is not opened again, so its message is logged once.
    if (!library_ || failed_.count(path)) return nullptr;
    FT_Face opened = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &opened) != 0 || !FT_IS_SCALABLE(opened)) {
        // A font with bitmaps only does open, but never reaches `faces_`, so it is closed here.
        if (opened) FT_Done_Face(opened);
        failed_.insert(path);
        log("engine: font \"%s\" cannot be drawn with; its labels are not drawn", path.c_str());
        return nullptr;
    }
    faces_.emplace(path, opened);
    return opened;
}

bool FreetypeLineRasterizer::line(const std::string& fontPath, float pixelSize, const std::string& text,
                                  LineCoverage& out) {
    FT_Face f = face(fontPath);
    if (!f) return false;
    // For example 12.3 pixels become 98 eighths, or 12.25 pixels, or 784 in 26.6. The floor of 8
    // is an eighth of a pixel.
    const long size26 = std::max(8L, std::lround(std::round(pixelSize * kStepsPerPixel) / kStepsPerPixel * 64));
    if (FT_Set_Char_Size(f, 0, size26, 72, 72) != 0) return false;
    const FT_Fixed scale = f->size->metrics.y_scale;
    const long ascent = ceil26(FT_MulFix(f->ascender, scale));
    // FreeType's descender is normally negative, so subtracting it adds the part below the
    // baseline.
    const int height = static_cast<int>(std::max(1L, ceil26(FT_MulFix(f->ascender - f->descender, scale))));

    std::vector<PlacedGlyph> glyphs;
    long pen = 0;  // 26.6, from the line's start
    int right = 0;
    for (char32_t cp : decodeUtf8(text)) {
        // A character the font lacks has index 0, the font's own missing-glyph shape.
        const FT_UInt index = FT_Get_Char_Index(f, cp);
        if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = f->glyph;
        const long advance = (slot->linearHoriAdvance + 512) >> 10;  // 16.16 to 26.6
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The pen's fraction shifts the outline before rendering and its whole pixels go into
            // `g.x`: a pen at 100 shifts by 36 and adds 1.
            FT_Outline_Translate(&slot->outline, pen & 63, 0);
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0) {
                const FT_Bitmap& b = slot->bitmap;
                PlacedGlyph& g = glyphs.emplace_back();
                g.x = static_cast<int>(pen >> 6) + slot->bitmap_left;
                // `bitmap_top` counts upwards from the baseline, while rows here count down from
                // the box's top.
                g.y = static_cast<int>(ascent) - slot->bitmap_top;
                g.width = static_cast<int>(b.width);
                g.rows = static_cast<int>(b.rows);
                g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
                for (int y = 0; y < g.rows; ++y) {
                    // Rows lie `pitch` bytes apart, which may differ from the width, so they are
                    // copied one at a time.
                    const unsigned char* row = b.buffer + static_cast<long>(y) * b.pitch;
                    std::copy(row, row + g.width, g.alpha.begin() + static_cast<long>(y) * g.width);
                }
                right = std::max(right, g.x + g.width);
            }
        }
        pen += advance;
    }
    // Ink may pass the last advance, and a trailing space advances without ink; the wider of the
    // two counts.
    const int width = std::max(right, static_cast<int>(ceil26(pen)));
    if (width <= 0) return false;
    out.width = width;
    out.height = height;
    out.alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const PlacedGlyph& g : glyphs) {
        for (int y = 0; y < g.rows; ++y) {
            const int ty = g.y + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int tx = g.x + x;
                if (tx < 0 || tx >= width) continue;
                std::uint8_t& cell =
                    out.alpha[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)];
                // Where glyphs overlap the stronger coverage wins: 200 over 100 stays 200, and no
                // sum can overflow the byte.
                cell = std::max(
                    cell, g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)]);
            }
        }
    }
    return true;
}

}  // namespace engine::gles
