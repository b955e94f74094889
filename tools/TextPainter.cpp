/*
 * Draws a text label centred in a box of a PngCanvas, as large as the box allows, using FreeType.
 * The text is decoded from UTF-8, measured on one line and, if it has a separator, on two; the
 * layout that allows the larger size is drawn glyph by glyph through the canvas's blend. All the
 * measuring and drawing shares one face whose current pixel size is mutable state, so each helper
 * sets the size before it reads metrics or loads glyphs.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>

namespace tools {

namespace {

// Invalid UTF-8 becomes '?': a label only has to be readable.
std::u32string decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // Catches a stray continuation byte, an impossible lead byte and a sequence cut off by the
        // end of the text, so the loop below can read its bytes without a bounds check.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask
        // 0x1f, leaving 3; the next byte makes it (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xc0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : U'?');
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

bool isBreak(char32_t c) {
    return c == U' ' || c == U'_' || c == U'-';
}

}  // namespace

TextPainter::TextPainter(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error_ = "FreeType cannot start";
        return;
    }
    // On failure the pointer is reset to null, which is how the destructor knows what there is to
    // release.
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        error_ = "cannot open the label font " + fontPath;
    }
}

TextPainter::~TextPainter() {
    // The face belongs to the library, so it has to go first.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

int TextPainter::width(std::u32string_view text, int size) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    long total = 0;
    for (char32_t c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) == 0) total += face_->glyph->advance.x;
    }
    // Advances are in 1/64 pixel; the sum is rounded up once at the end, so 130 units count as 3
    // pixels.
    return static_cast<int>((total + 63) >> 6);
}

int TextPainter::lineHeight(int size) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    return static_cast<int>((face_->size->metrics.ascender - face_->size->metrics.descender + 63) >> 6);
}

// Tries sizes from the largest down and returns the first at which the lines fit both ways, or 0
// if none does down to kMinSize. An empty b means a single line.
int TextPainter::fit(const std::u32string& a, const std::u32string& b, int w, int h, int maxSize) {
    const int lines = b.empty() ? 1 : 2;
    for (int size = maxSize; size >= kMinSize; --size) {
        if (lineHeight(size) * lines <= h && width(a, size) <= w && (b.empty() || width(b, size) <= w)) return size;
    }
    return 0;
}

void TextPainter::drawLine(PngCanvas& canvas, std::u32string_view text, int x, int baseline, int size, Rgba colour) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    // The pen stays in 1/64 pixel so that fractions of an advance add up along the line instead of
    // being lost at each glyph.
    long pen = static_cast<long>(x) << 6;
    for (char32_t c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face_->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(pen >> 6) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while canvas rows run downwards, hence the
        // subtraction.
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                canvas.blend(left + static_cast<int>(col), top + static_cast<int>(row), colour, line[col]);
            }
        }
        pen += glyph->advance.x;
    }
}

void TextPainter::drawCentred(PngCanvas& canvas, std::string_view text, int x, int y, int w, int h, Rgba colour,
                              int maxSize) {
    if (!ok() || w <= 0 || h <= 0 || text.empty()) return;
    const std::u32string whole = decode(text);
    int size = fit(whole, {}, w, h, maxSize);
    std::u32string first = whole, second;

    // Long names read better on two lines; break at the separator nearest the middle.
    size_t best = std::u32string::npos;
    // The first and last characters are left out so that neither half is empty. On a tie the
    // earlier separator stays.
    for (size_t i = 1; i + 1 < whole.size(); ++i) {
        if (!isBreak(whole[i])) continue;
        const auto distance = [&](size_t at) {
            return at > whole.size() / 2 ? at - whole.size() / 2 : whole.size() / 2 - at;
        };
        if (best == std::u32string::npos || distance(i) < distance(best)) best = i;
    }
    if (best != std::u32string::npos) {
        // A space is dropped at the break, but an underscore or hyphen stays on the first line:
        // "hero_idle_01" has its middle at 6 and breaks at 4, into "hero_" and "idle_01".
        std::u32string a = whole.substr(0, whole[best] == U' ' ? best : best + 1);
        std::u32string b = whole.substr(best + 1);
        // Two lines must allow a strictly larger size; this also rescues a name that fits on one
        // line at no size.
        if (const int twoLines = fit(a, b, w, h, maxSize); twoLines > size) {
            size = twoLines;
            first = std::move(a);
            second = std::move(b);
        }
    }
    if (size == 0) return;

    const int line = lineHeight(size);
    // Reads the metrics of the size that lineHeight has just set, so it has to follow that call.
    const int ascent = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    const int lines = second.empty() ? 1 : 2;
    const int top = y + (h - line * lines) / 2;
    drawLine(canvas, first, x + (w - width(first, size)) / 2, top + ascent, size, colour);
    if (!second.empty()) drawLine(canvas, second, x + (w - width(second, size)) / 2, top + line + ascent, size, colour);
}

}  // namespace tools
