/*
 * Measures and wraps text with FreeType, without drawing it. The entry points take the mutex and
 * then call face(), the Locked helpers and wrapParagraph, which take no lock and rely on the
 * caller's. Faces are opened on first use and cached by path, each with its own cache of glyphs
 * and advances. Widths are summed in unscaled font units, so one open face serves every size.
 * Where no face can be used, sizes are estimated from the font size and the number of characters.
 */
#include "engine/services/FontLibrary.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kEstimatedAdvanceEm = 0.6f;
constexpr float kEstimatedLineHeightEm = 1.2f;
// Rounding in the sums of advances must not push a line that fits exactly onto the next one.
constexpr float kFitTolerance = 1e-3f;

}  // namespace

// An open face and what measuring has asked of it so far, in font units.
struct FontLibrary::Face {
    // Takes ownership: destroying this object closes the face, which has to happen while the
    // library is still running.
    explicit Face(FT_Face f) : face(f) {}
    ~Face() { FT_Done_Face(face); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_UInt glyph(char32_t cp) {
        auto it = glyphs.find(cp);
        // A character the font lacks gets index 0, the missing glyph, and is measured with that
        // glyph's advance.
        if (it == glyphs.end()) it = glyphs.emplace(cp, FT_Get_Char_Index(face, cp)).first;
        return it->second;
    }
    FT_Fixed advance(FT_UInt index) {
        auto it = advances.find(index);
        if (it == advances.end()) {
            FT_Fixed units = 0;
            // Unscaled, so the cached value holds for every size. A failure counts as width 0 and
            // is cached too.
            if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) != 0) units = 0;
            it = advances.emplace(index, units).first;
        }
        return it->second;
    }
    FT_Pos kerning(FT_UInt left, FT_UInt right) const {
        // Index 0 means a missing glyph and, in measureLocked, also "no character before this
        // one", so the first character gets no kerning.
        if (!FT_HAS_KERNING(face) || left == 0 || right == 0) return 0;
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
        return delta.x;
    }

    FT_Face face;
    std::unordered_map<char32_t, FT_UInt> glyphs;
    std::unordered_map<FT_UInt, FT_Fixed> advances;
};

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
        log("engine: FreeType failed to start (error %d); text sizes are estimates", error);
        return;
    }
    library_ = library;
}

FontLibrary::~FontLibrary() {
    faces_.clear();  // faces belong to the library and go first
    if (library_) FT_Done_FreeType(library_);
}

FontLibrary& FontLibrary::shared() {
    // Built on the first call; the language makes that safe when several threads arrive at once.
    static FontLibrary library;
    return library;
}

void FontLibrary::setFallbackPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    fallback_ = path;
}

std::string FontLibrary::fallbackPath() const {
    std::lock_guard lock(mutex_);
    return fallback_;
}

bool FontLibrary::noteFallback(const std::string& fontName) {
    std::lock_guard lock(mutex_);
    // The insertion succeeds only the first time a name is seen, so the caller gets true once per
    // name until clear().
    return fallbackNotes_.insert(fontName).second;
}

bool FontLibrary::canOpen(const std::string& path) {
    std::lock_guard lock(mutex_);
    return face(path) != nullptr;
}

size_t FontLibrary::openFaceCount() const {
    std::lock_guard lock(mutex_);
    // Paths that failed to open are cached as null entries and must not be counted.
    return static_cast<size_t>(
        std::count_if(faces_.begin(), faces_.end(), [](const auto& entry) { return entry.second != nullptr; }));
}

void FontLibrary::clear() {
    std::lock_guard lock(mutex_);
    // Closes every face, so a pointer from face() must not be kept after the lock is released.
    // Fonts that failed before get another try.
    faces_.clear();
    fallbackNotes_.clear();
}

float FontLibrary::measure(const std::string& path, float size, std::u32string_view text) {
    std::lock_guard lock(mutex_);
    return measureLocked(path, size, text);
}

float FontLibrary::lineHeight(const std::string& path, float size) {
    std::lock_guard lock(mutex_);
    return lineHeightLocked(path, size);
}

FontLibrary::Face* FontLibrary::face(const std::string& path) {
    if (!library_ || path.empty()) return nullptr;
    // A null entry records an earlier failure: it is returned without opening the file or logging
    // again.
    if (auto it = faces_.find(path); it != faces_.end()) return it->second.get();

    FT_Face opened = nullptr;
    const FT_Error error = FT_New_Face(library_, path.c_str(), 0, &opened);
    std::unique_ptr<Face> entry;
    if (error != 0) {
        log("engine: font \"%s\" cannot be read (FreeType error %d)", path.c_str(), error);
    } else if (!FT_IS_SCALABLE(opened) || opened->units_per_EM == 0) {
        log("engine: font \"%s\" is not a scalable font", path.c_str());
        // No Face owns it yet, so it has to be closed by hand.
        FT_Done_Face(opened);
    } else {
        entry = std::make_unique<Face>(opened);
    }
    return faces_.emplace(path, std::move(entry)).first->second.get();
}

float FontLibrary::measureLocked(const std::string& path, float size, std::u32string_view text) {
    // Written as a negation so that a NaN size is caught as well.
    if (!(size > 0) || text.empty()) return 0;
    Face* f = face(path);
    // Five characters at size 20 are estimated at 0.6 * 20 * 5 = 60.
    if (!f) return kEstimatedAdvanceEm * size * static_cast<float>(text.size());
    double units = 0;
    FT_UInt previous = 0;
    for (const char32_t cp : text) {
        const FT_UInt index = f->glyph(cp);
        units += static_cast<double>(f->kerning(previous, index) + f->advance(index));
        previous = index;
    }
    // With 2048 units to the em, a sum of 4096 at size 24 gives 48.
    return static_cast<float>(units * size / f->face->units_per_EM);
}

float FontLibrary::lineHeightLocked(const std::string& path, float size) {
    if (!(size > 0)) return 0;
    Face* f = face(path);
    if (!f) return kEstimatedLineHeightEm * size;
    // Some fonts leave the line distance out; their ascent and descent then make the line.
    int units = f->face->height;
    // FreeType gives the descender as a negative number below the baseline, so subtracting adds
    // it: 1900 - (-500) = 2400.
    if (units <= 0) units = f->face->ascender - f->face->descender;
    if (units <= 0) return kEstimatedLineHeightEm * size;
    return static_cast<float>(static_cast<double>(units) * size / f->face->units_per_EM);
}

TextLayout FontLibrary::layout(const std::string& path, float size, const std::string& text, float maxWidth) {
    std::lock_guard lock(mutex_);
    TextLayout out;
    out.lineHeight = lineHeightLocked(path, size);
    if (text.empty()) return out;
    // A width that is zero, negative, infinite or NaN means no wrapping; lines then break at
    // newlines only.
    const bool wrap = maxWidth > 0 && std::isfinite(maxWidth);

    const std::u32string all = decodeUtf8(text);
    size_t start = 0;
    // The <= lets a closing newline yield a last empty line: "a\n" gives "a" and "".
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view paragraph(all.data() + start, end - start);
        // Handles CRLF line ends, whose carriage return would otherwise be measured and shown as a
        // character.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
        if (wrap) {
            wrapParagraph(path, size, paragraph, maxWidth, out);
        } else {
            out.lines.push_back(encodeUtf8(paragraph));
            out.lineWidths.push_back(measureLocked(path, size, paragraph));
        }
        start = end + 1;
    }
    for (const float w : out.lineWidths) out.width = std::max(out.width, w);
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

// Greedy: each word goes on the current line when it fits, else it starts the next one; the
// spaces at a break are eaten, spaces that open the paragraph are kept.
void FontLibrary::wrapParagraph(const std::string& path, float size, std::u32string_view paragraph, float maxWidth,
                                TextLayout& out) {
    const float limit = maxWidth + kFitTolerance;
    std::u32string line;
    float lineWidth = 0;
    bool lineStarted = false;  // something (the paragraph's opening spaces included) is on the line
    bool firstLine = true;
    const auto emit = [&] {
        out.lines.push_back(encodeUtf8(line));
        out.lineWidths.push_back(lineWidth);
        line.clear();
        lineWidth = 0;
        lineStarted = false;
        firstLine = false;
    };
    // Puts the piece on the line when it fits, or when forced.
    const auto tryAppend = [&](std::u32string_view piece, bool force = false) {
        std::u32string candidate = line;
        candidate.append(piece);
        // The whole line is measured again, not just the piece, so that kerning across the join
        // counts. A refused piece leaves the line as it was.
        const float w = measureLocked(path, size, candidate);
        if (w > limit && !force) return false;
        line = std::move(candidate);
        lineWidth = w;
        lineStarted = true;
        return true;
    };

    size_t i = 0;
    std::u32string_view gap;  // the spaces before the next word
    while (i < paragraph.size()) {
        // Only the plain space is a break; tabs and other blanks are treated as part of a word.
        if (paragraph[i] == U' ') {
            const size_t spacesEnd = paragraph.find_first_not_of(U' ', i);
            gap = paragraph.substr(i, (spacesEnd == std::u32string_view::npos ? paragraph.size() : spacesEnd) - i);
            i += gap.size();
            continue;
        }
        size_t wordEnd = paragraph.find(U' ', i);
        if (wordEnd == std::u32string_view::npos) wordEnd = paragraph.size();
        const std::u32string_view word = paragraph.substr(i, wordEnd - i);
        i = wordEnd;

        // After a break within the paragraph the gap is dropped, so a continued line does not
        // begin with spaces.
        const bool keepGap = lineStarted || firstLine;
        std::u32string piece(keepGap ? gap : std::u32string_view());
        piece.append(word);
        gap = {};
        if (tryAppend(piece)) continue;
        // With room for five characters of equal width, "ab cd ef" fills the line with "ab cd".
        // Adding " ef" would make eight, so the line goes out and "ef" starts the next one without
        // its gap.
        if (lineStarted) emit();
        if (tryAppend(word)) continue;
        // A word wider than the box: as many characters a line as fit, at least one.
        for (size_t k = 0; k < word.size(); ++k) {
            const std::u32string_view ch = word.substr(k, 1);
            if (tryAppend(ch)) continue;
            if (lineStarted) emit();
            // Forced, so that a box narrower than one character still makes progress. The last
            // part of a split word stays open: at three characters a line, "abcdefg" emits "abc"
            // and "def", and "g" may be joined by the next word.
            tryAppend(ch, true);
        }
    }
    // Trailing spaces stay when they fit.
    if (!gap.empty() && (lineStarted || firstLine)) tryAppend(gap);
    // Sends out the last open line. An empty paragraph gets here with nothing on it and becomes a
    // blank line of width 0, which keeps its place in the height.
    emit();
}

}  // namespace engine
