#pragma once

#include "engine/core/Utf8.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

// A text broken into lines, in points at one font size.
struct TextLayout {
    std::vector<std::string> lines;  // UTF-8, without the breaking "\n" or the spaces a wrap ate
    std::vector<float> lineWidths;
    float width = 0;   // the widest line
    float height = 0;  // lines x line height
    float lineHeight = 0;
};

// FreeType faces by file path, opened once and kept until the library goes away. Measuring
// uses the fonts' unhinted metrics in font units, scaled to the size (points = pixels), so a size is
// exact at any scale and does not depend on a rasteriser.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process's library, used by labels.
    static FontLibrary& shared();

    // The font a label uses when its own cannot be had (Debian's fonts-dejavu-core).
    static constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    void setFallbackPath(const std::string& path);
    std::string fallbackPath() const;
    // True the first time a font name is noted: labels say once per name that they fall back.
    bool noteFallback(const std::string& fontName);

    // True when the file is a scalable font FreeType reads. A file that fails is logged once
    // and not tried again.
    bool canOpen(const std::string& path);
    // Faces held open (failed paths not counted).
    size_t openFaceCount() const;
    // Closes every face and forgets failed paths and noted fallbacks.
    void clear();

    // Advance width of a line of text, kerning included; code points the font lacks advance by
    // its .notdef glyph. An unreadable (or empty) path estimates 0.6 em a code point.
    float measure(const std::string& path, float size, std::u32string_view text);
    // Distance from one baseline to the next; 1.2 em when the path is unreadable.
    float lineHeight(const std::string& path, float size);

    // Breaks text at "\n" and, when maxWidth > 0, at spaces so that each line fits maxWidth;
    // a word wider than maxWidth is broken between characters. An empty text has no lines.
    TextLayout layout(const std::string& path, float size, const std::string& text, float maxWidth);

private:
    struct Face;
    // The callers below hold mutex_.
    Face* face(const std::string& path);  // nullptr when unreadable
    float measureLocked(const std::string& path, float size, std::u32string_view text);
    float lineHeightLocked(const std::string& path, float size);
    void wrapParagraph(const std::string& path, float size, std::u32string_view paragraph, float maxWidth,
                       TextLayout& out);

    mutable std::mutex mutex_;
    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, std::unique_ptr<Face>> faces_;  // a null entry: the path failed
    std::set<std::string> fallbackNotes_;
    std::string fallback_ = kDefaultFallback;
};

}  // namespace engine
