/*
 * Reads a text atlas line by line into pages and their regions. parse sorts lines by shape alone:
 * blank, without a colon (a name) or with one (a setting). AtlasReader remembers whether a page or
 * region is open, which decides what a name starts and where a setting goes. finishRegion has to
 * run before the open region changes, because it fills in what that region's settings left out.
 * The first bad value ends the parse with an error and no atlas.
 */
#include "engine/services/SkeletonAtlas.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

// The result points into the caller's text and lives no longer than it. Dropping the carriage
// return makes files with CRLF line ends read the same, as getline removes just the line feed.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t comma = s.find(',', at);
        // Empty parts are kept, so "1,,2" gives three parts and numbers refuses it instead of
        // reading two values.
        parts.push_back(trim(s.substr(at, comma == s.npos ? s.npos : comma - at)));
        if (comma == s.npos) return parts;
        at = comma + 1;
    }
}

// Exactly `count` comma-separated finite numbers.
bool numbers(std::string_view value, size_t count, float* out) {
    const auto parts = splitCommas(value);
    if (parts.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        const auto [ptr, ec] = std::from_chars(parts[i].data(), end, out[i]);
        // The whole part must be used up, so "12px" fails; from_chars accepts "inf" and "nan",
        // hence the last test. Values before a bad one are already written to out, so callers pass
        // a local array.
        if (ec != std::errc() || ptr != end || !std::isfinite(out[i])) return false;
    }
    return true;
}

bool degreesOf(std::string_view value, int& degrees) {
    if (value == "true") {
        degrees = 90;
        return true;
    }
    if (value == "false") {
        degrees = 0;
        return true;
    }
    float d = 0;
    if (!numbers(value, 1, &d) || std::fabs(d) > 360.0f || std::fmod(d, 90.0f) != 0.0f) return false;
    // The % operator keeps the sign, so a full turn is added before the second one: -90 becomes
    // 270, and 360 becomes 0.
    degrees = (static_cast<int>(d) % 360 + 360) % 360;
    return true;
}

// Reads one "key: value" line into the page or region being read.
class AtlasReader {
public:
    AtlasReader(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions) : pages_(pages), regions_(regions) {}

    void blank() {
        inPage_ = false;
        inRegion_ = false;
    }

    void name(std::string_view n) {
        // The first name at the start or after a blank line opens a page; further names are
        // regions of that page.
        if (!inPage_) {
            pages_.push_back(AtlasPage{std::string(n), {}, {}, {}, {}, "none"});
            inPage_ = true;
            inRegion_ = false;
            return;
        }
        AtlasRegion region;
        region.name = std::string(n);
        region.page = pages_.size() - 1;
        regions_.push_back(region);
        inRegion_ = true;
        hasOriginal_ = false;
    }

    // False when the value does not fit the key.
    bool setting(std::string_view key, std::string_view value) {
        // Needs an open page, which parse checks first: back() on an empty vector is undefined.
        return inRegion_ ? regionSetting(regions_.back(), key, value) : pageSetting(pages_.back(), key, value);
    }

    bool inPage() const { return inPage_; }

    // A region that gave no untrimmed size is its own original.
    void finishRegion() {
        if (inRegion_ && !hasOriginal_) regions_.back().original = regions_.back().bounds.size;
    }

private:
    static bool pageSetting(AtlasPage& page, std::string_view key, std::string_view value) {
        float v[2];
        if (key == "size") {
            if (!numbers(value, 2, v)) return false;
            page.size = Size{v[0], v[1]};
        } else if (key == "format") {
            page.format = std::string(value);
        } else if (key == "filter") {
            const auto parts = splitCommas(value);
            if (parts.size() != 2) return false;
            page.minFilter = std::string(parts[0]);
            page.magFilter = std::string(parts[1]);
        } else if (key == "repeat") {
            page.repeat = std::string(value);
        }
        return true;
    }

    bool regionSetting(AtlasRegion& r, std::string_view key, std::string_view value) {
        float v[4];
        if (key == "xy") {
            if (!numbers(value, 2, v)) return false;
            r.bounds.origin = Vec2{v[0], v[1]};
        } else if (key == "size") {
            if (!numbers(value, 2, v)) return false;
            r.bounds.size = Size{v[0], v[1]};
        } else if (key == "bounds") {
            if (!numbers(value, 4, v)) return false;
            r.bounds = Rect{v[0], v[1], v[2], v[3]};
        } else if (key == "orig") {
            if (!numbers(value, 2, v)) return false;
            r.original = Size{v[0], v[1]};
            hasOriginal_ = true;
        } else if (key == "offset") {
            if (!numbers(value, 2, v)) return false;
            r.offset = Vec2{v[0], v[1]};
        } else if (key == "offsets") {
            if (!numbers(value, 4, v)) return false;
            r.offset = Vec2{v[0], v[1]};
            // "offsets: 2,3,100,120" places the trimmed part 2 right and 3 up in an original of
            // 100 x 120.
            r.original = Size{v[2], v[3]};
            hasOriginal_ = true;
        } else if (key == "rotate") {
            return degreesOf(value, r.degrees);
        } else if (key == "index") {
            // A float holds whole numbers of this size exactly, so the cast loses nothing.
            if (!numbers(value, 1, v) || v[0] != std::floor(v[0]) || std::fabs(v[0]) > 1e6f) return false;
            r.index = static_cast<int>(v[0]);
        }
        return true;
    }

    std::vector<AtlasPage>& pages_;
    std::vector<AtlasRegion>& regions_;
    bool inPage_ = false;
    bool inRegion_ = false;
    bool hasOriginal_ = false;
};

}  // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text, std::string& error) {
    SkeletonAtlas atlas;
    AtlasReader reader(atlas.pages_, atlas.regions_);
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        // Trimming removes the indentation, so the reader's state, not the layout, tells a region
        // from a page. The view points into raw, which the next getline overwrites; what is kept
        // must be copied.
        const std::string_view line = trim(raw);
        const size_t colon = line.find(':');
        if (line.empty()) {
            // Has to come before blank(), which closes the region and would turn this call into a
            // no-op.
            reader.finishRegion();
            reader.blank();
        } else if (colon == line.npos) {
            reader.finishRegion();
            reader.name(line);
        } else if (!reader.inPage()) {
            error = "line " + std::to_string(lineNo) + ": a setting before any page name";
            return std::nullopt;
        } else {
            const std::string_view key = trim(line.substr(0, colon));
            if (!reader.setting(key, trim(line.substr(colon + 1)))) {
                error = "line " + std::to_string(lineNo) + ": bad \"" + std::string(key) + "\" value";
                return std::nullopt;
            }
        }
    }
    // The last region may end with the text instead of a blank line. If a blank line did close it,
    // this does nothing.
    reader.finishRegion();
    if (atlas.pages_.empty()) {
        error = "no pages";
        return std::nullopt;
    }
    return atlas;
}

const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    // The pointer returned goes into regions_, so it must not outlive this atlas.
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
