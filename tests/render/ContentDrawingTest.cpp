// What the richer nodes draw: labels laid out as the engine measures them, progress timers'
// shapes, particles and their blending, skeletons with and without atlas regions.
#include "RenderTestSupport.h"
#include "SceneRig.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/FontLibrary.h"
#include "engine/services/Label.h"
#include "engine/services/ProgressTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

// The box round the pixels that pass `lit`; empty (left > right) when none does.
struct Ink {
    // The sentinels make the first lit pixel set all four edges: one at (5, 7) gives left = right
    // = 5 and top = bottom = 7. Edges are inclusive, so a width is right - left + 1. Taking that
    // width of an empty Ink would overflow int, so check empty() first.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

// `lit` is any callable taking a pixel's colour, so each test can pick out its own ink by
// threshold or by channel. Rows count downwards from the top of the picture, unlike scene
// positions.
template <class Lit>
Ink inkOf(const Picture& p, Lit lit) {
    Ink ink;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (!lit(p.at(x, y))) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// All three channels must pass half brightness, so faint anti-aliased edges drop out and coloured
// drawing is not taken for text: a green shadow fails on red, and so does the skeleton box's frame
// (70, 130, 180).
bool whiteInk(Color4B c) {
    return c.r > 128 && c.g > 128 && c.b > 128;
}

// --- labels --------------------------------------------------------------------------------

constexpr float kBoxWidth = 200, kBoxHeight = 90;
// Size, text and box width go both to the drawn label and to the layout asked of FontLibrary; the
// comparison means something only while the two get the same values.
constexpr float kFontSize = 24;
const std::string kText = "Hello there";

// Draws the same text in the same box with only the alignment varying, so any movement of the ink
// comes from the alignment. The zero anchor puts the box's bottom-left corner at (20, 100).
Ink drawAligned(TextHAlign h, TextVAlign v) {
    SceneRig rig("label-align");
    Label* label = Label::createWithTTF(kText, "DejaVuSans.ttf", kFontSize, {kBoxWidth, kBoxHeight}, h, v);
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 100);
    rig.scene->addChild(label);
    return inkOf(rig.draw(), whiteInk);
}

// Moving the alignment moves the ink by exactly what the engine's measures say.
TEST(LabelDrawing, AlignsByTheEnginesMeasuredWidthAndHeight) {
    const TextLayout layout =
        FontLibrary::shared().layout(std::string(kFontDir) + "/DejaVuSans.ttf", kFontSize, kText, kBoxWidth);
    // The sums below hold for a single line. If the text wrapped, the ink's left edge would depend
    // on which line is the widest.
    ASSERT_EQ(layout.lines.size(), 1u);
    const Ink topLeft = drawAligned(TextHAlign::Left, TextVAlign::Top);
    const Ink centre = drawAligned(TextHAlign::Center, TextVAlign::Center);
    const Ink bottomRight = drawAligned(TextHAlign::Right, TextVAlign::Bottom);
    ASSERT_FALSE(topLeft.empty());
    // Spare room is the box less the measured text: a text 140 wide would leave 60, moving the ink
    // 60 when right-aligned and 30 when centred. Comparing positions between drawings cancels the
    // first glyph's bearing, which is the same in each.
    const float spareX = kBoxWidth - layout.width, spareY = kBoxHeight - layout.height;
    EXPECT_NEAR(bottomRight.left - topLeft.left, spareX, 1.0);
    EXPECT_NEAR(centre.left - topLeft.left, spareX / 2, 1.0);
    EXPECT_NEAR(bottomRight.top - topLeft.top, spareY, 1.0);
    EXPECT_NEAR(centre.top - topLeft.top, spareY / 2, 1.0);
    // Inside the box (x 20..220, rows 130..220), the first line's ink under the box's top.
    EXPECT_GE(topLeft.left, 20);
    // Scene y runs up and rows run down a 320-pixel picture: the box's top at y = 100 + 90 = 190
    // is row 320 - 190 = 130, and its bottom at y = 100 is row 220.
    EXPECT_GE(topLeft.top, 130);
    EXPECT_LE(bottomRight.right, 220);
    EXPECT_LE(bottomRight.bottom, 220);
    // The ink spans about the measured width (less the first and last glyphs' bearings).
    EXPECT_NEAR(topLeft.right - topLeft.left + 1, layout.width, 4.0);
}

// A boxed label wraps where the engine does: as many bands of ink as the layout has lines.
TEST(LabelDrawing, WrapsIntoTheEnginesLines) {
    SceneRig rig("label-wrap");
    const std::string text = "one two three four five";
    Label* label = Label::createWithTTF(text, "DejaVuSans.ttf", 20, {90, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 40);
    rig.scene->addChild(label);
    const TextLayout& layout = label->getTextLayout();
    // With a single line the band count would match even if nothing wrapped, so the text has to
    // break at least twice.
    ASSERT_GE(layout.lines.size(), 3u);

    const Picture p = rig.draw();
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < p.height; ++y) {
        bool lit = false;
        for (int x = 0; x < p.width && !lit; ++x) lit = whiteInk(p.at(x, y));
        // A band starts where a lit row follows a blank one, so the count needs a blank row
        // between lines. The text has no letters with descenders, and the dot of the i shares its
        // rows with the f beside it, so neither joins two bands nor splits one.
        if (lit && !inBand) ++bands;
        inBand = lit;
    }
    EXPECT_EQ(bands, static_cast<int>(layout.lines.size()));
    const Ink ink = inkOf(p, whiteInk);
    EXPECT_LE(ink.right, 10 + 90);
    // Content height counts whole lines, including the room above and below the glyphs that
    // carries no ink, hence a tolerance of half a line instead of a pixel.
    EXPECT_NEAR(ink.bottom - ink.top + 1, label->getContentSize().height, layout.lineHeight * 0.5);
}

// The expected colour is text colour times node colour, scaled by the text's alpha and the node's
// opacity, each as a fraction of 255.
struct InkRow {
    std::string name;
    Color4B textColor;
    Color3B nodeColor;
    std::uint8_t opacity;
    Color4B strongest;  // the ink where a glyph covers its pixel fully, over black
};

class LabelInk : public ::testing::TestWithParam<InkRow> {};

TEST_P(LabelInk, IsTheTextColourTintedByTheNodeAtItsOpacity) {
    const InkRow& row = GetParam();
    SceneRig rig("label-ink-" + row.name);
    // The upright stems at this size are thick enough to cover some pixels completely; thin
    // strokes would give only anti-aliased mixes with the background, and none would show the full
    // colour.
    Label* label = Label::createWithTTF("IIII", "DejaVuSans.ttf", 40);
    label->setTextColor(row.textColor);
    label->setColor(row.nodeColor);
    label->setOpacity(row.opacity);
    label->setPosition(120, 160);
    rig.scene->addChild(label);
    const Picture p = rig.draw();
    Color4B strongest{0, 0, 0, 255};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const Color4B c = p.at(x, y);
            // Over black, coverage only dims the ink, so the pixel with the largest channel sum is
            // one the glyph covers fully. Alpha is left out of the sum.
            if (c.r + c.g + c.b > strongest.r + strongest.g + strongest.b) strongest = c;
        }
    }
    EXPECT_TRUE(near(strongest, row.strongest, 2)) << describe(strongest);
}

// Tinted: green is 200 * 128 / 255 = 100, while blue stays 0 whatever the tint. The two half rows
// reach 255 * 128 / 255 = 128 by different routes, node opacity and text alpha. Alpha ends at 255
// in each row because the canvas below is opaque.
INSTANTIATE_TEST_SUITE_P(
    Render, LabelInk,
    ::testing::Values(InkRow{"White", {255, 255, 255, 255}, {255, 255, 255}, 255, {255, 255, 255, 255}},
                      InkRow{"Coloured", {255, 200, 0, 255}, {255, 255, 255}, 255, {255, 200, 0, 255}},
                      InkRow{"Tinted", {255, 200, 0, 255}, {255, 128, 255}, 255, {255, 100, 0, 255}},
                      InkRow{"HalfOpacity", {255, 255, 255, 255}, {255, 255, 255}, 128, {128, 128, 128, 255}},
                      InkRow{"HalfAlphaText", {255, 255, 255, 128}, {255, 255, 255}, 255, {128, 128, 128, 255}}),
    ByName());

// The offset is in scene points with y up, while `down` counts rows, so an offset height of -4 is
// 4 rows down and a height of 3 is -3.
struct ShadowRow {
    std::string name;
    Size offset;
    int blur;
    int right;  // how much further the shadow's ink reaches than the text's, in pixels
    int down;
};

class LabelShadow : public ::testing::TestWithParam<ShadowRow> {};

TEST_P(LabelShadow, LiesUnderTheTextByItsOffset) {
    const ShadowRow& row = GetParam();
    SceneRig rig("label-shadow-" + row.name);
    Label* label = Label::createWithTTF("Shade", "DejaVuSans.ttf", 30);
    label->enableShadow({0, 255, 0, 255}, row.offset, row.blur);
    label->setPosition(120, 160);
    rig.scene->addChild(label);
    const Picture p = rig.draw();
    const Ink text = inkOf(p, [](Color4B c) { return c.r > 128; });
    // Red tells the two apart: text has it, the green shadow does not, so pixels where text blends
    // over shadow count as neither shadow nor a shifted edge. The low green threshold lets the
    // fading rim of a blurred shadow count.
    const Ink shadow = inkOf(p, [](Color4B c) { return c.g > 60 && c.r < 60; });
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    // Both edges are inclusive pixels of the same picture, so their difference is the extra reach
    // itself, with no need of the text's own size or place.
    EXPECT_NEAR(shadow.right - text.right, row.right, 1);
    EXPECT_NEAR(shadow.bottom - text.bottom, row.down, 1);
}

// Blur widens the reach: with blur 4 the shadow is expected 6 pixels out, the offset of 4 plus
// about half the blur. Without blur the reach equals the offset.
INSTANTIATE_TEST_SUITE_P(Render, LabelShadow,
                         ::testing::Values(ShadowRow{"DownRight", {4, -4}, 0, 4, 4},
                                           ShadowRow{"UpRight", {5, 3}, 0, 5, -3},
                                           ShadowRow{"DownRightBlurred", {4, -4}, 4, 6, 6}),
                         ByName());

// One texture a label while it shows the same; the ones nothing shows any more are let go.
TEST(LabelDrawing, KeepsOneTextureALabelAndLetsUnusedOnesGo) {
    SceneRig rig("label-cache");
    Label* label = Label::createWithTTF("0", "DejaVuSans.ttf", 20);
    label->setPosition(120, 160);
    rig.scene->addChild(label);
    // The canvas is declared before the renderer that draws through it, so it is destroyed after
    // it. Keep this order: the renderer holds textures made from the canvas's SDL renderer.
    sdl::OffscreenCanvas canvas(240, 320);
    sdl::SdlRenderer renderer(canvas.renderer(), rig.director.getAssetPaths());
    for (int frame = 0; frame < 3; ++frame) renderer.render(rig.director.drawNow(), rig.design);
    EXPECT_EQ(renderer.labels().size(), 1u);
    for (std::uint64_t frame = 0; frame <= sdl::SdlLabelCache::kKeptFrames; ++frame) {
        // The text cycles through "0", "1" and "2", so the number of different drawings stays at
        // three however many frames the loop runs.
        label->setString(std::to_string(frame % 3));
        renderer.render(rig.director.drawNow(), rig.design);
    }
    EXPECT_EQ(renderer.labels().size(), 3u);
}

// Whatever changes how a label looks makes a texture of its own; the same drawing again finds
// the one it made.
TEST(LabelDrawing, EveryPartOfTheDrawingTellsTexturesApart) {
    // Each row alters one input of SdlLabelCache::get and leaves the others at the base: a field
    // of the drawing, the tint or the scale. An input that affects the look but has no row here is
    // not covered.
    struct Change {
        const char* what;
        std::function<void(LabelDrawing&, Color3B& tint, float& pixelsPerPoint)> apply;
    };
    // Each value has to differ from the base drawing set up below, or the lookup would find the
    // base's texture and the size would not grow. That is why the shadow offsets become 3 and -3
    // against a base of (2, -2).
    const Change changes[] = {
        {"text", [](LabelDrawing& d, Color3B&, float&) { d.text = "Hallo"; }},
        {"font", [](LabelDrawing& d, Color3B&, float&) { d.fontPath = std::string(kFontDir) + "/DejaVuSans-Bold.ttf"; }},
        {"size", [](LabelDrawing& d, Color3B&, float&) { d.fontSize = 21; }},
        {"box width", [](LabelDrawing& d, Color3B&, float&) { d.dimensions.width = 100; }},
        {"box height", [](LabelDrawing& d, Color3B&, float&) { d.dimensions.height = 50; }},
        {"across", [](LabelDrawing& d, Color3B&, float&) { d.hAlign = TextHAlign::Right; }},
        {"down", [](LabelDrawing& d, Color3B&, float&) { d.vAlign = TextVAlign::Bottom; }},
        {"colour", [](LabelDrawing& d, Color3B&, float&) { d.textColor.g = 254; }},
        {"alpha", [](LabelDrawing& d, Color3B&, float&) { d.textColor.a = 254; }},
        {"no shadow", [](LabelDrawing& d, Color3B&, float&) { d.shadow = false; }},
        {"shadow colour", [](LabelDrawing& d, Color3B&, float&) { d.shadowColor.b = 1; }},
        {"shadow across", [](LabelDrawing& d, Color3B&, float&) { d.shadowOffset.width = 3; }},
        {"shadow down", [](LabelDrawing& d, Color3B&, float&) { d.shadowOffset.height = -3; }},
        {"blur", [](LabelDrawing& d, Color3B&, float&) { d.shadowBlur = 1; }},
        {"tint", [](LabelDrawing&, Color3B& tint, float&) { tint.r = 10; }},
        {"scale", [](LabelDrawing&, Color3B&, float& pixelsPerPoint) { pixelsPerPoint = 1.25f; }},
    };
    sdl::OffscreenCanvas canvas(64, 64);
    sdl::SdlLabelCache cache(canvas.renderer());
    LabelDrawing base;
    base.text = "Hello";
    base.fontPath = std::string(kFontDir) + "/DejaVuSans.ttf";
    // The shadow is on in the base so that the rows for its colour, offset and blur change
    // something that is drawn, and so that switching it off is a change too.
    base.shadow = true;
    base.shadowOffset = {2, -2};
    // Storing the base first is what gives the rows their force: if the cache ignored the changed
    // input, get would return this entry and size() would stay as it was.
    cache.get(base, Color3B::WHITE, 1);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Starting from a fresh copy keeps changes from piling up; otherwise a row could pass
        // because of an earlier row's difference.
        LabelDrawing changed = base;
        Color3B tint = Color3B::WHITE;
        float pixelsPerPoint = 1;
        c.apply(changed, tint, pixelsPerPoint);
        const size_t before = cache.size();
        const SDL_Texture* made = cache.get(changed, tint, pixelsPerPoint).texture;
        EXPECT_EQ(cache.size(), before + 1);
        // The same inputs must find the texture just made, and the size check after it shows that
        // no second entry was added.
        EXPECT_EQ(cache.get(changed, tint, pixelsPerPoint).texture, made);
        EXPECT_EQ(cache.size(), before + 1);
    }
}

// Each renderer holds SDL_ttf open while it lives: one going leaves the other's labels drawn.
TEST(LabelDrawing, OutliveAnotherRendererGoing) {
    SceneRig rig("label-two-renderers");
    Label* label = Label::createWithTTF("Still here", "DejaVuSans.ttf", 24);
    label->setPosition(120, 160);
    rig.scene->addChild(label);
    sdl::OffscreenCanvas canvas(240, 320);
    // This renderer is built first but draws only after the other has been destroyed, so its font
    // work happens entirely after the other has released SDL_ttf.
    sdl::SdlRenderer kept(canvas.renderer(), rig.director.getAssetPaths());
    {
        sdl::OffscreenCanvas other(240, 320);
        sdl::SdlRenderer gone(other.renderer(), rig.director.getAssetPaths());
        gone.render(rig.director.drawNow(), rig.design);
    }
    // Had the inner renderer's end shut SDL_ttf down for both, this label could not be drawn and
    // the canvas would hold no white ink.
    kept.render(rig.director.drawNow(), rig.design);
    EXPECT_FALSE(inkOf(Picture{canvas.width(), canvas.height(), canvas.pixels()}, whiteInk).empty());
}

// A label larger than any picture can hold is left out with one line, not allocated.
TEST(LabelDrawing, TooLargeToDrawIsLeftOutAndSaid) {
    SceneRig rig("label-huge");
    Label* label = Label::createWithTTF("Big", "DejaVuSans.ttf", 50000);
    // Creating the label must succeed: it is the drawing that is refused, not the node.
    ASSERT_NE(label, nullptr);
    label->setPosition(120, 160);
    rig.scene->addChild(label);
    // Capture starts after the label is made, so the count covers what the drawing logs.
    LogCapture log;
    const Picture p = rig.draw();
    EXPECT_EQ(log.count("not drawn"), 1);
    // Any non-zero channel counts here, stricter than whiteInk, so that a dim placeholder or a
    // partial glyph would fail too.
    EXPECT_TRUE(inkOf(p, [](Color4B c) { return c.r > 0 || c.g > 0 || c.b > 0; }).empty());
}

// --- progress timers ---------------------------------------------------------------------

struct Probe {
    Vec2 at;  // normalised within the picture, y up
    bool shown;
};

// One row sets every property of the timer. `midpoint` is the centre of a radial sweep or the
// point a bar grows from, and `rate` says along which axes a bar grows; both are normalised, as
// the probes are.
struct ProgressRow {
    std::string name;
    bool radial;
    float percentage;
    bool reverse;
    Vec2 midpoint;
    Vec2 rate;
    Size picture;
    std::vector<Probe> probes;
};

class ProgressShapes : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(ProgressShapes, ShowThePartOfThePictureTheirSettingsSay) {
    const ProgressRow& row = GetParam();
    SceneRig rig("progress-" + row.name);
    // The picture is solid white over a black scene, so one channel at a probe is enough to tell
    // shown from hidden. The file has to exist before the sprite that names it is created.
    writeSolid(rig.asset("White.png"), static_cast<int>(row.picture.width), static_cast<int>(row.picture.height),
               {255, 255, 255, 255});
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("White.png"));
    timer->setType(row.radial ? ProgressTimer::Type::Radial : ProgressTimer::Type::Bar);
    timer->setReverseDirection(row.reverse);
    timer->setMidpoint(row.midpoint);
    timer->setBarChangeRate(row.rate);
    timer->setPercentage(row.percentage);
    timer->setAnchorPoint({0, 0});
    timer->setPosition(10, 10);
    rig.scene->addChild(timer);
    const Picture p = rig.draw();
    for (const Probe& probe : row.probes) {
        // The timer's bottom-left corner is at (10, 10), so on a 100 x 100 picture the probe
        // (0.75, 0.25) lands at column 10 + 75 = 85 and row 320 - 10 - 25 = 285.
        const int x = 10 + static_cast<int>(probe.at.x * row.picture.width);
        const int y = 320 - 10 - static_cast<int>(probe.at.y * row.picture.height);
        EXPECT_EQ(p.at(x, y).r > 128, probe.shown) << "at (" << probe.at.x << ", " << probe.at.y << ")";
    }
}

const Vec2 kCentre{0.5f, 0.5f};
const Size kSquare{100, 100};
// The centres of the four quarters, marked as shown, in the clockwise order in which a radial
// sweep from the top reaches them. Rows wrap those that should be hidden in no().
const Probe kTR{{0.75f, 0.75f}, true}, kBR{{0.75f, 0.25f}, true}, kBL{{0.25f, 0.25f}, true}, kTL{{0.25f, 0.75f}, true};
Probe no(Probe p) {
    return {p.at, false};
}

// Radial sweeps start at the top and run clockwise, so 25 percent fills the top right, or the top
// left when reversed; probes at x = 0.45 and 0.55 straddle the starting edge. Bars grow out of the
// midpoint: 40 percent from the right covers x from 0.6 to 1. At 50 percent both ways from the
// middle each axis shows 0.25 to 0.75, so (0.3, 0.7) is lit and (0.2, 0.5) is not.
INSTANTIATE_TEST_SUITE_P(
    Render, ProgressShapes,
    ::testing::Values(
        ProgressRow{"RadialNone", true, 0, false, kCentre, {1, 1}, kSquare, {no(kTR), no(kBR), no(kBL), no(kTL)}},
        ProgressRow{"RadialQuarter",
                    true,
                    25,
                    false,
                    kCentre,
                    {1, 1},
                    kSquare,
                    {kTR, no(kBR), no(kBL), no(kTL), {{0.55f, 0.95f}, true}, {{0.45f, 0.95f}, false}}},
        ProgressRow{"RadialHalf", true, 50, false, kCentre, {1, 1}, kSquare, {kTR, kBR, no(kBL), no(kTL)}},
        ProgressRow{
            "RadialQuarterReversed", true, 25, true, kCentre, {1, 1}, kSquare, {no(kTR), no(kBR), no(kBL), kTL}},
        ProgressRow{"RadialThreeQuartersReversed", true, 75, true, kCentre, {1, 1}, kSquare, {no(kTR), kBR, kBL, kTL}},
        ProgressRow{"RadialFull", true, 100, false, kCentre, {1, 1}, kSquare, {kTR, kBR, kBL, kTL}},
        ProgressRow{"RadialOffCentre",
                    true,
                    25,
                    false,
                    {0.25f, 0.25f},
                    {1, 1},
                    kSquare,
                    {{{0.5f, 0.5f}, true}, {{0.9f, 0.3f}, true}, {{0.9f, 0.2f}, false}, {{0.2f, 0.5f}, false}}},
        // An eighth turn is 45 degrees on the wide picture too: its edge meets the top at x = 0.75.
        ProgressRow{"RadialEighthOnAWidePicture",
                    true,
                    12.5f,
                    false,
                    kCentre,
                    {1, 1},
                    {200, 100},
                    {{{0.7f, 0.97f}, true}, {{0.8f, 0.97f}, false}}},
        ProgressRow{"BarFromTheLeft",
                    false,
                    40,
                    false,
                    {0, 0.5f},
                    {1, 0},
                    kSquare,
                    {{{0.35f, 0.5f}, true}, {{0.35f, 0.95f}, true}, {{0.45f, 0.5f}, false}}},
        ProgressRow{"BarFromTheRight",
                    false,
                    40,
                    false,
                    {1, 0.5f},
                    {1, 0},
                    kSquare,
                    {{{0.65f, 0.5f}, true}, {{0.55f, 0.5f}, false}}},
        ProgressRow{"BarFromTheBottom",
                    false,
                    50,
                    false,
                    {0.5f, 0},
                    {0, 1},
                    kSquare,
                    {{{0.5f, 0.45f}, true}, {{0.05f, 0.45f}, true}, {{0.5f, 0.55f}, false}}},
        ProgressRow{"BarFromTheMiddleBothWays",
                    false,
                    50,
                    false,
                    kCentre,
                    {1, 1},
                    kSquare,
                    {{{0.5f, 0.5f}, true}, {{0.3f, 0.7f}, true}, {{0.2f, 0.5f}, false}, {{0.5f, 0.8f}, false}}}),
    ByName());

// --- particles -----------------------------------------------------------------------------

// One particle 40 points wide of colour (200, 100, 50) at half alpha over grey (100, 100, 100).
Picture drawParticle(const SceneRig& rig, bool additive, const std::string& picture) {
    // The command list is built by hand, without a scene, so that blending is tested on exact
    // colours; the rig supplies only the design size and the search paths.
    DrawList list;
    // The grey goes in first because the particle has to blend over it. This command is filled in
    // completely before the next addCommand, so its reference is not used once the list has grown.
    DrawCommand& back = list.addCommand();
    back.kind = DrawCommand::Kind::Rect;
    back.size = rig.design;
    back.color = {100, 100, 100};
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Particles;
    c.world = AffineTransform::translation(120, 160);
    c.picture = picture;
    auto drawing = std::make_shared<ParticleDrawing>();
    drawing->additive = additive;
    // In order: position relative to the command's translation, size, rotation in degrees, and
    // colour with its alpha.
    drawing->particles.push_back({{0, 0}, 40, 30, {200, 100, 50, 128}});
    c.particles = drawing;
    return render(list, rig.design, 240, 320, rig.searchPaths());
}

TEST(ParticleDrawing, AdditiveParticlesAddTheirLightWhereNormalOnesCoverWhatIsBelow) {
    SceneRig rig("particles-blend");
    writeSolid(rig.asset("White.png"), 8, 8, {255, 255, 255, 255});
    const Color4B normal = drawParticle(rig, false, "White.png").at(120, 160);
    const Color4B additive = drawParticle(rig, true, "White.png").at(120, 160);
    // Normal blending weighs both layers by the alpha 128 / 255, about 0.5: red is 200 * 0.5 + 100
    // * 0.5 = 150, green 100 and blue 75.
    EXPECT_TRUE(near(normal, {150, 100, 75, 255}, 2)) << describe(normal);
    // Additive blending keeps the grey whole and adds the particle's light at its alpha: red is
    // 100 + 200 * 0.5 = 200, green 150 and blue 125. None reaches 255, so clamping does not hide a
    // difference.
    EXPECT_TRUE(near(additive, {200, 150, 125, 255}, 2)) << describe(additive);
    EXPECT_GT(additive.r, normal.r);
    EXPECT_GT(additive.g, normal.g);
    EXPECT_GT(additive.b, normal.b);
}

// Turned by their rotation: the corners of the 40-point square reach further out along the axes.
TEST(ParticleDrawing, TurnsEachParticleByItsRotation) {
    SceneRig rig("particles-turned");
    writeSolid(rig.asset("White.png"), 8, 8, {255, 255, 255, 255});
    const Picture p = drawParticle(rig, true, "White.png");  // turned 30 degrees
    // Unturned, the square would end at x = 140; turned by 30 degrees its edge crosses the
    // centre's row at 120 + 20 / cos 30 = 143.1 (give or take the rasteriser's pixel).
    EXPECT_GT(p.at(141, 160).r, 150);
    // Column 145 lies past the turned edge at 143.1, so the bare grey must show there.
    EXPECT_EQ(p.at(145, 160).r, 100);
    // The point (17, 17) from the centre is inside an unturned half side of 20. Measured along the
    // turned square's axes one coordinate is 17 * (cos 30 + sin 30) = 23.2, which is outside
    // whichever way the square turns.
    EXPECT_EQ(p.at(120 + 17, 160 - 17).r, 100);  // a corner of the unturned square, now outside
}

// A picture past the side limit is never decoded: it is drawn as a missing one, a placeholder box
// of the size it is given, and costs what the box costs.
TEST(PicturesPastTheLimit, AreDrawnAsPlaceholders) {
    SceneRig rig("picture-past-limit");
    // Only the width passes the limit; with a height of 2 the file still holds just 32770 pixels.
    writeSolid(rig.asset("Wide.png"), 16385, 2, {255, 0, 0, 255});
    LogCapture log;
    Sprite* wide = Sprite::create("Wide.png");
    wide->setPosition(120, 160);
    rig.scene->addChild(wide);
    const Picture p = rig.draw();
    EXPECT_NE(describe(p.at(120, 160)), describe({255, 0, 0, 255}));
    bool drawn = false;
    // The box is far wider than the picture and centred on it, so its sides fall outside the view.
    // The whole row is searched because what matters is that something was drawn, not at which
    // column.
    for (int x = 0; x < p.width; ++x) drawn = drawn || p.at(x, 160).r > 0;
    EXPECT_TRUE(drawn) << "the placeholder box is drawn";
}

// A particle whose picture is not there is drawn as a soft dot, not as a placeholder box.
TEST(ParticleDrawing, WithoutTheirPictureAreSoftDots) {
    SceneRig rig("particles-dot");
    LogCapture log;
    const Picture p = drawParticle(rig, true, "Nowhere.png");
    EXPECT_GT(p.at(120, 160).r, 150);
    // This point is 18.4 from the centre, where a round dot of radius 20 has faded out. A full
    // square turned 30 degrees would still cover it, since 13 * (cos 30 + sin 30) = 17.8 is under
    // 20, so untouched grey rules out a box.
    EXPECT_EQ(describe(p.at(120 + 13, 160 - 13)), describe({100, 100, 100, 255}));
    // A particle's missing picture is an accepted case and logs nothing.
    EXPECT_TRUE(log.lines.empty());
}

// --- skeletons ------------------------------------------------------------------------------

std::shared_ptr<SkeletonDrawing> skeleton(const std::string& animation) {
    auto drawing = std::make_shared<SkeletonDrawing>();
    drawing->bounds = {-50, 0, 100, 150};
    drawing->animation = animation;
    return drawing;
}

// `at` is where the bottom-left corner of the bounds lands, not the skeleton's own origin: with a
// box 100 x 150 and `at` (70, 85) the columns are 70..170.
DrawList skeletonList(std::shared_ptr<SkeletonDrawing> drawing, Vec2 at) {
    DrawList list;
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Skeleton;
    c.world = AffineTransform::translation(at.x, at.y);
    // The size has to be read before the pointer is moved on the next line; after the move
    // `drawing` is null.
    c.size = drawing->bounds.size;
    c.skeleton = std::move(drawing);
    return list;
}

TEST(SkeletonDrawing, WithoutRegionsIsABoxOverItsBoundsNamingTheAnimation) {
    SceneRig rig("skeleton-box");
    const Picture p = render(skeletonList(skeleton("Idle_EB"), {70, 85}), rig.design, 240, 320, rig.searchPaths());
    // The box covers x 70..170 and rows 85..235: frame at the edges, translucent inside.
    EXPECT_TRUE(near(p.at(71, 160), {70, 130, 180, 255}, 1)) << describe(p.at(71, 160));
    // The inside is the frame's colour at about 0.43 over black: 130 * 0.43 = 56.
    EXPECT_TRUE(near(p.at(80, 95), {30, 56, 78, 255}, 1)) << describe(p.at(80, 95));
    EXPECT_EQ(describe(p.at(68, 160)), describe({0, 0, 0, 255}));
    EXPECT_EQ(describe(p.at(120, 83)), describe({0, 0, 0, 255}));
    const Ink name = inkOf(p, whiteInk);
    ASSERT_FALSE(name.empty());
    EXPECT_GT(name.left, 72);
    EXPECT_LT(name.right, 168);
    // The name is centred in the box, whose middle row is (85 + 235) / 2 = 160.
    EXPECT_NEAR((name.top + name.bottom) / 2.0, 160, 4);
    // Another animation, other words in the box.
    const Picture other = render(skeletonList(skeleton("Walk"), {70, 85}), rig.design, 240, 320, rig.searchPaths());
    // Both pictures share the same box, so the pixels that differ come from the words.
    EXPECT_GT(compare(p, other, {0, 0}).differing, 50);
}

// The region picture: red top-left, green top-right, blue bottom-right, yellow bottom-left.
Color4B regionPixel(int x, int y) {
    // The 32 x 16 picture is split at its middle. With a different colour in each quarter, a wrong
    // turn or a mirroring puts a wrong colour at one or more of the four places checked.
    const bool right = x >= 16, bottom = y >= 8;
    if (!bottom) return right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255};
    return right ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 0, 255};
}

struct TurnRow {
    std::string name;
    int degrees;  // how far the packer turned the region counter-clockwise in its page
};

class SkeletonRegions : public ::testing::TestWithParam<TurnRow> {};

TEST_P(SkeletonRegions, ShowTheirPictureUprightHoweverThePackerTurnedIt) {
    const TurnRow& row = GetParam();
    SceneRig rig("skeleton-" + row.name);
    // The 32 x 16 picture turned counter-clockwise by the row's quarters, at (4, 2) of a grey page.
    const int turns = row.degrees / 90;
    // An odd number of quarter turns swaps the sides, so the region takes 16 x 32 in the page.
    const int w = turns % 2 ? 16 : 32, h = turns % 2 ? 32 : 16;
    writePicture(rig.asset("Page.png"), 48, 40, [&](int x, int y) {
        int px = x - 4, py = y - 2;
        // The grey surround belongs to no quarter, so reading the wrong rectangle of the page
        // shows up as a colour the test does not expect.
        if (px < 0 || py < 0 || px >= w || py >= h) return Color4B{128, 128, 128, 255};
        // Undo the turns one quarter at a time: a pixel (px, py) of a picture turned
        // counter-clockwise came from (H' - 1 - py, px) of the picture before, H' being the
        // turned one's height.
        int cw = w, ch = h;
        // For one turn the page region is 16 x 32, and its top-left pixel (0, 0) came from (32 - 1
        // - 0, 0) = (31, 0), the green top-right. The swap after each step gives the size of the
        // picture before that turn, which the next step needs. With no turns the pixel is taken as
        // it is.
        for (int k = 0; k < turns; ++k) {
            const int ox = ch - 1 - py, oy = px;
            px = ox;
            py = oy;
            std::swap(cw, ch);
        }
        return regionPixel(px, py);
    });
    auto drawing = skeleton("");
    SkeletonDrawing::Region region;
    region.picture = "Page.png";
    // The source is the rectangle as it lies in the page, with its sides already swapped for odd
    // turns, while the corners below describe the upright picture; `degrees` links the two.
    region.source = {4, 2, static_cast<float>(w), static_cast<float>(h)};
    region.degrees = row.degrees;
    // The corners run counter-clockwise from the bottom left with y up. The quad is 96 x 48, three
    // times the upright 32 x 16, so the proportions are kept.
    region.corners[0] = {0, 0};
    region.corners[1] = {96, 0};
    region.corners[2] = {96, 48};
    region.corners[3] = {0, 48};
    drawing->regions.push_back(region);
    const Picture p = render(skeletonList(drawing, {70, 100}), rig.design, 240, 320, rig.searchPaths());
    // The quad covers x 70..166 and rows 172..220.
    EXPECT_EQ(describe(p.at(80, 180)), describe({255, 0, 0, 255}));
    // Each check sits 10 columns and 8 rows in from a corner of the quad, well away from the
    // colour borders at column 118 and row 196, where filtering could mix neighbours.
    EXPECT_EQ(describe(p.at(156, 180)), describe({0, 255, 0, 255}));
    EXPECT_EQ(describe(p.at(156, 212)), describe({0, 0, 255, 255}));
    EXPECT_EQ(describe(p.at(80, 212)), describe({255, 255, 0, 255}));
}

// The four rows cover each quarter turn there is, and all expect the same upright picture.
INSTANTIATE_TEST_SUITE_P(Render, SkeletonRegions,
                         ::testing::Values(TurnRow{"Upright", 0}, TurnRow{"TurnedQuarter", 90},
                                           TurnRow{"TurnedHalf", 180}, TurnRow{"TurnedThreeQuarters", 270}),
                         ByName());

}  // namespace
