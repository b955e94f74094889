// Quads that reach far past the target are clipped before SDL draws them: copies to the target,
// triangles to a band round it (a software renderer otherwise scales a whole copy first). What
// shows must be what the whole quad shows: the reference is the same list drawn on a canvas
// large enough to hold every quad whole, moved by whole pixels, and cropped back to the target.
#include "RenderTestSupport.h"
#include "SceneRig.h"

#include "engine/core/DrawList.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

using testsupport::ByName;
using testsupport::PrintTo;

// How far, in points, the list's quads reach past the design area on any side.
int reachPast(const DrawList& list, const Size& design) {
    float reach = 0;
    for (const DrawCommand& c : list.commands()) {
        for (const Vec2& corner :
             {Vec2{0, 0}, Vec2{c.size.width, 0}, Vec2{0, c.size.height}, Vec2{c.size.width, c.size.height}}) {
            const Vec2 p = c.world.apply(corner);
            reach = std::max({reach, -p.x, -p.y, p.x - design.width, p.y - design.height});
        }
    }
    return static_cast<int>(std::ceil(reach)) + 2;
}

Picture crop(const Picture& p, int left, int top, int width, int height) {
    Picture out{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * width * 4],
                    &p.rgba[(static_cast<size_t>(top + y) * p.width + left) * 4], static_cast<size_t>(width) * 4);
    }
    return out;
}

// The rig's drawing as the target shows it when every quad is drawn whole: points are pixels
// here, so moving the list by `margin` points moves the picture by whole pixels.
Picture drawnWhole(const SceneRig& rig, const RenderOptions& options) {
    const DrawList list = rig.director.drawNow();
    const int margin = reachPast(list, rig.design);
    DrawList moved;
    for (DrawCommand c : list.commands()) {
        c.world = AffineTransform::translation(static_cast<float>(margin), static_cast<float>(margin)) * c.world;
        moved.add(std::move(c));
    }
    const int width = static_cast<int>(rig.design.width), height = static_cast<int>(rig.design.height);
    const Picture whole = render(moved, {rig.design.width + 2 * margin, rig.design.height + 2 * margin},
                                 width + 2 * margin, height + 2 * margin, rig.searchPaths(), options);
    return crop(whole, margin, margin, width, height);
}

// A dark cover with a round hole and a soft rim, as a transition's mask is.
void writeMask(const std::filesystem::path& file) {
    writePicture(file, 64, 64, [](int x, int y) {
        const double r = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
        const double alpha = std::clamp((r - 24) / 6, 0.0, 1.0);
        return Color4B{20, 10, 40, static_cast<unsigned char>(std::lround(alpha * 255))};
    });
}

// Neighbouring texels differ by at most 7 in a channel; the four left columns are half
// transparent.
void writePattern(const std::filesystem::path& file) {
    writePicture(file, 48, 32, [](int x, int y) {
        return Color4B{static_cast<unsigned char>(x * 5), static_cast<unsigned char>(y * 7),
                       static_cast<unsigned char>(255 - 3 * (x + y)), static_cast<unsigned char>(x < 4 ? 128 : 255)};
    });
}

// The four colours of a 2 x 2 picture, its texels top-left, top-right, bottom-left, bottom-right.
constexpr std::array<Color4B, 4> kQuarters{Color4B{255, 0, 0, 255}, Color4B{0, 255, 0, 255}, Color4B{0, 0, 255, 255},
                                           Color4B{255, 255, 0, 255}};

void writeQuarters(const std::filesystem::path& file) {
    writePicture(file, 2, 2, [](int x, int y) { return kQuarters[static_cast<size_t>(y * 2 + x)]; });
}

Sprite* add(SceneRig& rig, const std::string& picture, float x, float y, float scale) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(x, y);
    s->setScale(scale);
    rig.scene->addChild(s);
    return s;
}

struct LargeRow {
    std::string name;
    std::function<void(SceneRig&)> build;
    bool copies = true;
};

// SDL rounds a blended colour differently when it scales a picture in one pass with blending
// and when in two (as it does for a quad that reaches past the target), and truncates a
// quad's position towards zero, so a quad at a fractional position left of or above the
// target starts a pixel away from where the same quad starts further in.
constexpr int kBlendRounding = 2;

class ClippedQuads : public ::testing::TestWithParam<LargeRow> {};

TEST_P(ClippedQuads, ShowWhatTheWholeQuadShows) {
    const LargeRow& row = GetParam();
    SceneRig rig("clipped-" + row.name);
    writeMask(rig.asset("Mask.png"));
    writePattern(rig.asset("Pattern.png"));
    writeQuarters(rig.asset("Quarters.png"));
    add(rig, "Pattern.png", 120, 160, 5);  // behind, covering the target
    row.build(rig);
    const Picture clipped = rig.draw(0, 0, {row.copies});
    const Picture whole = drawnWhole(rig, {row.copies});
    EXPECT_EQ(unmatchedAllowingSlip(clipped, whole, kBlendRounding), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Render, ClippedQuads,
    ::testing::Values(
        LargeRow{"MaskOpen", [](SceneRig& r) { add(r, "Mask.png", 120, 160, 17); }},
        LargeRow{"MaskClosing", [](SceneRig& r) { add(r, "Mask.png", 120, 160, 9.37f); }},
        LargeRow{"MaskOffCentre", [](SceneRig& r) { add(r, "Mask.png", 20.5f, 290.25f, 13.3f); }},
        LargeRow{"MaskAsTriangles", [](SceneRig& r) { add(r, "Mask.png", 120, 160, 17); }, false},
        LargeRow{"WideTexelsAsTriangles", [](SceneRig& r) { add(r, "Quarters.png", 120, 160, 600); }, false},
        LargeRow{"WideTexelsTurned", [](SceneRig& r) { add(r, "Quarters.png", 120, 160, 600)->setRotation(30); }},
        LargeRow{"MaskTurned", [](SceneRig& r) { add(r, "Mask.png", 120, 160, 12)->setRotation(20); }},
        LargeRow{"PatternFlipped",
                 [](SceneRig& r) {
                     Sprite* s = add(r, "Pattern.png", 10, 300, 11.5f);
                     s->setFlippedX(true);
                     s->setFlippedY(true);
                 }},
        LargeRow{"PatternMirroredByScale", [](SceneRig& r) { add(r, "Pattern.png", 200, 40, 1)->setScale(-11, 9); }},
        LargeRow{"PatternTranslucentTinted",
                 [](SceneRig& r) {
                     Sprite* s = add(r, "Pattern.png", 60, 100, 20);
                     s->setOpacity(150);
                     s->setColor({200, 255, 90});
                 }},
        LargeRow{"PatternJustOverAnEdge", [](SceneRig& r) { add(r, "Pattern.png", 230, 150, 2.5f); }},
        LargeRow{"ColourSheet",
                 [](SceneRig& r) {
                     LayerColor* l = LayerColor::create({200, 30, 90, 150}, 100, 100);
                     l->setPosition(-30.5f, 10.25f);
                     l->setScale(11);
                     r.scene->addChild(l);
                 }}),
    ByName());

struct HugeRow {
    std::string name;
    float rotation;
    bool flipped;
    bool copies;
};

class HugeQuads : public ::testing::TestWithParam<HugeRow> {};

// A texel a million pixels wide, the target in the middle of the picture: the picture's texels
// cover the target. Copied, the four show in their places; SDL's software triangles take
// texture coordinates in whole texels, so triangles this coarse show the texels nearest their
// clipped corners.
TEST_P(HugeQuads, CoverTheTargetAtAnyScale) {
    const HugeRow& row = GetParam();
    SceneRig rig("huge-" + row.name);
    writeQuarters(rig.asset("Quarters.png"));
    Sprite* s = add(rig, "Quarters.png", 120, 160, 1e6f);
    s->setRotation(row.rotation);
    s->setFlippedX(row.flipped);
    const Picture p = rig.draw(0, 0, {row.copies});
    long uncovered = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uncovered += std::find(kQuarters.begin(), kQuarters.end(), p.at(x, y)) == kQuarters.end();
        }
    }
    EXPECT_EQ(uncovered, 0);
    if (row.copies && row.rotation == 0) {
        const size_t left = row.flipped ? 1 : 0, right = 1 - left;
        EXPECT_EQ(describe(p.at(60, 80)), describe(kQuarters[left]));
        EXPECT_EQ(describe(p.at(180, 80)), describe(kQuarters[right]));
        EXPECT_EQ(describe(p.at(60, 240)), describe(kQuarters[2 + left]));
        EXPECT_EQ(describe(p.at(180, 240)), describe(kQuarters[2 + right]));
    }
}

INSTANTIATE_TEST_SUITE_P(Render, HugeQuads,
                         ::testing::Values(HugeRow{"Copied", 0, false, true}, HugeRow{"Flipped", 0, true, true},
                                           HugeRow{"AsTriangles", 0, false, false}, HugeRow{"Turned", 30, false, true}),
                         ByName());

// A quad far away from the target draws nothing, whatever its size.
TEST(Clipping, AQuadAwayFromTheTargetDrawsNothing) {
    SceneRig rig("away");
    writeSolid(rig.asset("White.png"), 4, 4, {255, 255, 255, 255});
    add(rig, "White.png", 1e7f, 160, 1e5f);
    add(rig, "White.png", 120, -3e6f, 1e5f)->setRotation(10);
    const Picture p = rig.draw();
    long lit = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) lit += describe(p.at(x, y)) != describe({0, 0, 0, 255});
    }
    EXPECT_EQ(lit, 0);
}

}  // namespace
