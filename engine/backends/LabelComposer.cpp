/*
 * Turns a label's description into an RGBA image, and into the key that image can be cached under.
 * Text is laid out in points, each line is rasterised at the scaled size, and a pixel rectangle is
 * grown around the lines and their shadow. Text and shadow stay separate planes of float coverage
 * over that rectangle until a last pass colours and blends them. Layout has y up and the planes
 * have y down, so vertical values change sign on the way in and again on the way out.
 */
#include "engine/backends/LabelComposer.h"

#include "engine/backends/CommandGeometry.h"
#include "engine/core/Log.h"
#include "engine/services/FontLibrary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

int roundToInt(float v) {
    return static_cast<int>(std::lround(v));
}

// One pass of a running mean `radius` each side along rows (stride 1) or columns.
void boxBlur(std::vector<float>& v, int width, int height, int radius, bool rows) {
    const int length = rows ? width : height;
    const int lines = rows ? height : width;
    const auto at = [&](int line, int i) -> float& {
        return rows ? v[static_cast<size_t>(line) * static_cast<size_t>(width) + static_cast<size_t>(i)]
                    : v[static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(line)];
    };
    // A copy of the line, since the results overwrite v while the window still has to subtract the
    // original values behind it.
    std::vector<float> in(static_cast<size_t>(length));
    // The divisor stays the same at the ends of a line, so whatever lies outside counts as zero
    // and coverage fades towards the edge.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) in[static_cast<size_t>(i)] = at(line, i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) sum += in[static_cast<size_t>(i)];
        }
        for (int i = 0; i < length; ++i) {
            at(line, i) = sum * scale;
            // Moves the window from i to i + 1, which keeps the cost of a cell independent of the
            // radius. At i = 5 with radius 2 the window holds cells 3 to 7: cell 3 leaves and cell
            // 8 enters.
            const int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= in[static_cast<size_t>(leaving)];
            if (entering < length) sum += in[static_cast<size_t>(entering)];
        }
    }
}

struct PlacedLine {
    LineCoverage coverage;
    int x = 0;  // pixels, y down, from the label's origin
    int y = 0;
};

}  // namespace

LabelImage composeLabel(const LabelDrawing& d, Color3B tint, float s, LineRasterizer& lines) {
    // Written as !(s > 0) so that a NaN is refused along with zero and negative values.
    if (d.text.empty() || !(s > 0) || !(d.fontSize > 0)) return {};
    const TextLayout layout = FontLibrary::shared().layout(d.fontPath, d.fontSize, d.text, d.dimensions.width);
    if (layout.lines.empty()) return {};
    const float pixelSize = d.fontSize * s;
    // A glyph taller than the largest label could not be shown anyway.
    if (!(pixelSize <= static_cast<float>(kMaxLabelSide))) {
        log("engine: labels of %g pixels a line not drawn (at most %d)", static_cast<double>(pixelSize), kMaxLabelSide);
        return {};
    }

    // A dimension of zero sets no box on that axis: the text's own extent stands in, and alignment
    // then has no spare room to share out.
    const float boxWidth = d.dimensions.width > 0 ? d.dimensions.width : layout.width;
    const float boxHeight = d.dimensions.height > 0 ? d.dimensions.height : layout.height;
    // Height of the text's top edge above the label's origin, y up. In a box 100 high, text 40
    // high starts at 100 for the top, 70 for the centre and 40 for the bottom.
    float blockTop = boxHeight;
    if (d.vAlign == TextVAlign::Center) blockTop = (boxHeight + layout.height) / 2;
    if (d.vAlign == TextVAlign::Bottom) blockTop = layout.height;

    // The lines in pixels with y down from the label's origin; extents of the text.
    std::vector<PlacedLine> placed;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // A blank line draws nothing but keeps its gap, because the position below comes from i
        // and not from the number of lines placed.
        if (layout.lines[i].empty()) continue;
        LineCoverage coverage;
        if (!lines.line(d.fontPath, pixelSize, layout.lines[i], coverage) || coverage.width <= 0) continue;
        float left = 0;
        if (d.hAlign == TextHAlign::Center) left = (boxWidth - layout.lineWidths[i]) / 2;
        if (d.hAlign == TextHAlign::Right) left = boxWidth - layout.lineWidths[i];
        // Worked out from i each time, so that rounding to pixels does not add up: with blockTop
        // 0, a line height of 10.4 and s = 1, the second and third lines start at 10 and 21, not
        // 10 and 20.
        const float top = blockTop - static_cast<float>(i) * layout.lineHeight;
        PlacedLine& line =
            placed.emplace_back(PlacedLine{std::move(coverage), roundToInt(left * s), roundToInt(-top * s)});
        minX = std::min(minX, line.x);
        minY = std::min(minY, line.y);
        maxX = std::max(maxX, line.x + line.coverage.width);
        maxY = std::max(maxY, line.y + line.coverage.height);
    }
    if (placed.empty()) return {};

    int shadowX = 0, shadowY = 0, blur = 0;
    if (d.shadow) {
        shadowX = roundToInt(d.shadowOffset.width * s);
        shadowY = roundToInt(-d.shadowOffset.height * s);
        blur = std::max(0, roundToInt(static_cast<float>(d.shadowBlur) * s));
        const int textMinX = minX, textMinY = minY, textMaxX = maxX, textMaxY = maxY;
        // The rectangle becomes the union of the text and its blurred shadow: text from x = 0 to
        // 100 with a shadow moved by 3 and blurred by 4 needs -1 to 107.
        minX = std::min(textMinX, textMinX + shadowX - blur);
        minY = std::min(textMinY, textMinY + shadowY - blur);
        maxX = std::max(textMaxX, textMaxX + shadowX + blur);
        maxY = std::max(textMaxY, textMaxY + shadowY + blur);
    }
    const int width = maxX - minX, height = maxY - minY;
    // Checked before the planes are allocated, as their size grows with width times height. An
    // empty rectangle is passed over without a log line.
    if (width <= 0 || height <= 0 || width > kMaxLabelSide || height > kMaxLabelSide) {
        if (width > kMaxLabelSide || height > kMaxLabelSide)
            log("engine: label of %d x %d pixels not drawn (at most %d a side)", width, height, kMaxLabelSide);
        return {};
    }

    // Glyph coverage 0-1, then the shadow's: the same, moved and blurred.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<float> text(count, 0.0f);
    for (const PlacedLine& line : placed) {
        const LineCoverage& c = line.coverage;
        for (int y = 0; y < c.height; ++y) {
            const size_t out = static_cast<size_t>(line.y - minY + y) * static_cast<size_t>(width);
            const size_t in = static_cast<size_t>(y) * static_cast<size_t>(c.width);
            for (int x = 0; x < c.width; ++x) {
                // Subtracting minX and minY keeps the index inside the plane, since the extents
                // took in each placed line. Where lines overlap, the larger coverage wins, so a
                // cell cannot exceed 1 as a sum could.
                float& cell = text[out + static_cast<size_t>(line.x - minX + x)];
                cell = std::max(cell, static_cast<float>(c.alpha[in + static_cast<size_t>(x)]) / 255.0f);
            }
        }
    }

    std::vector<float> shadow;
    if (d.shadow) {
        shadow.assign(count, 0.0f);
        for (int y = 0; y < height; ++y) {
            // Each shadow cell looks back by the offset to the text cell it comes from; one whose
            // source lies outside the plane stays at 0.
            const int from = y - shadowY;
            if (from < 0 || from >= height) continue;
            for (int x = 0; x < width; ++x) {
                const int fromX = x - shadowX;
                if (fromX < 0 || fromX >= width) continue;
                shadow[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    text[static_cast<size_t>(from) * static_cast<size_t>(width) + static_cast<size_t>(fromX)];
            }
        }
        // Two box passes each way come close enough to a Gaussian for a soft shadow.
        if (blur > 0) {
            // Half the blur, because two passes spread coverage by twice the radius: a blur of 8
            // gives radius 4 and reaches 8 pixels, the margin added to the extents.
            const int radius = std::max(1, blur / 2);
            for (int pass = 0; pass < 2; ++pass) {
                boxBlur(shadow, width, height, radius, true);
                boxBlur(shadow, width, height, radius, false);
            }
        }
    }

    // Text over shadow, straight alpha.
    const Color4B ink{modulate(d.textColor.r, tint.r), modulate(d.textColor.g, tint.g), modulate(d.textColor.b, tint.b),
                      d.textColor.a};
    const Color4B& shade = d.shadowColor;
    LabelImage image;
    image.width = width;
    image.height = height;
    // The area starts at its lower edge with y up, hence -maxY: pixel rows -10 to 30 at s = 2
    // start at -15 points and are 20 points high.
    image.area = {static_cast<float>(minX) / s, static_cast<float>(-maxY) / s, static_cast<float>(width) / s,
                  static_cast<float>(height) / s};
    image.rgba.assign(count * 4, 0);
    for (size_t i = 0; i < count; ++i) {
        const float at = text[i] * static_cast<float>(ink.a) / 255.0f;
        // The shadow counts only for what the text lets through. Text at 0.5 over a full, opaque
        // shadow gives as = 0.5 and a = 1, so white text on black comes out as 128.
        const float as = shadow.empty() ? 0.0f : shadow[i] * static_cast<float>(shade.a) / 255.0f * (1 - at);
        const float a = at + as;
        // Keeps the division in mix from dividing by zero; the pixel stays transparent black from
        // the assign above.
        if (a <= 0) continue;
        const auto mix = [&](std::uint8_t textPart, std::uint8_t shadowPart) {
            return static_cast<std::uint8_t>(
                std::lround((static_cast<float>(textPart) * at + static_cast<float>(shadowPart) * as) / a));
        };
        std::uint8_t* p = &image.rgba[i * 4];
        p[0] = mix(ink.r, shade.r);
        p[1] = mix(ink.g, shade.g);
        p[2] = mix(ink.b, shade.b);
        p[3] = static_cast<std::uint8_t>(std::lround(std::min(a, 1.0f) * 255.0f));
    }
    return image;
}

namespace {

// The drawing's numbers as their bytes: exact, and cheap enough for every label of every frame.
template <class T>
void appendBytes(std::string& key, const T& value) {
    // These bytes follow the machine's own layout, so a key is for lookups in memory, not for
    // storing. Values that compare equal but differ in bits, such as 0.0 and -0.0, give different
    // keys.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// The font path (which holds no NUL), a NUL, the numbers in a fixed size, then the text.
void labelKey(std::string& key, const LabelDrawing& d, Color3B tint, float pixelsPerPoint) {
    key.assign(d.fontPath);
    key += '\0';
    // The numbers may hold zero bytes themselves, so a key has to be compared by its whole length,
    // not as a C string.
    for (const float v : {d.fontSize, d.dimensions.width, d.dimensions.height, d.shadowOffset.width,
                          d.shadowOffset.height, pixelsPerPoint})
        appendBytes(key, v);
    for (const int v : {static_cast<int>(d.hAlign), static_cast<int>(d.vAlign), d.shadow ? 1 : 0, d.shadowBlur})
        appendBytes(key, v);
    for (const std::uint8_t v : {d.textColor.r, d.textColor.g, d.textColor.b, d.textColor.a, d.shadowColor.r,
                                 d.shadowColor.g, d.shadowColor.b, d.shadowColor.a, tint.r, tint.g, tint.b})
        appendBytes(key, v);
    // Needs no terminator: it comes last, and what stands between it and the NUL has a fixed size.
    key += d.text;
}

}  // namespace engine
