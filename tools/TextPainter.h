#pragma once

#include "PngCanvas.h"

#include <string>
#include <string_view>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tools {

// Draws labels on placeholder pictures with one FreeType face.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False when the font could not be opened; error() says why.
    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the text centred in the box at the largest pixel size up to maxSize at which it fits,
    // on two lines (broken at a space, '_' or '-' near the middle) when that reads larger. Draws
    // nothing when even the smallest legible size does not fit.
    void drawCentred(PngCanvas& canvas, std::string_view text, int x, int y, int w, int h, Rgba colour, int maxSize);

private:
    int width(std::u32string_view text, int size);
    int lineHeight(int size);
    // The largest size in [kMinSize, maxSize] at which every line fits the box, or 0.
    int fit(const std::u32string& a, const std::u32string& b, int w, int h, int maxSize);
    void drawLine(PngCanvas& canvas, std::u32string_view text, int x, int baseline, int size, Rgba colour);

    static constexpr int kMinSize = 6;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::string error_;
};

}  // namespace tools
