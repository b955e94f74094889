// What is drawn is what is hit: every target the game publishes, laid over the game pack's drawn
// pixels where the screen's targets stand, must fall mostly on the thing it names.
//
// Each target is measured on a transparent canvas, over its box on the window (pixels of the
// box outside the window count as not drawn):
// - a target that draws (a sprite, a skeleton, a button with its picture as a child): the frame's
//   commands of the target's node and its descendants alone; at least half of its box must be
//   opaque (alpha of at least one half);
// - an area target, which nothing draws (the rules test it over a picture or a skeleton slot):
//   the frame without its backdrop (the pictures covering the window); at least half of the area
//   must be opaque, so the rule acts on the girl, the tool or the thing and not on the room;
// - a point target (an area of no size) is the one pixel under it, by the area rule.
// Targets not shown (hidden, parked off the window, or scaled to nothing before they pop in) are
// not measured.
#include "MenuScenario.h"
#include "Scenario.h"
#include "app/autoplay/SceneView.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/services/Engine.h"
#include "generated/GamePackDirs.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace {

constexpr double kMostly = 0.5;
constexpr std::uint8_t kOpaque = 128;

struct Stand {
    const char* name;
    const char* screen;  // the running layer's class where the targets stand
    std::string script;
};

void PrintTo(const Stand& stand, std::ostream* out) {
    *out << stand.name;
}

// Through Play and the level screen's picture of activity n, its story dismissed, the tools in.
std::string intoActivity(int n) {
    return "wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + menus::levelPicture(n) +
           "\nwait 4\ntap 384 662.4\nwait 3";
}

std::vector<Stand> stands() {
    std::vector<Stand> out{
        {"MainScreen", "MainScreen", "wait 4.25"},
        {"LevelScreen", "LevelScreen", "wait 4.25\ntap " + menus::kPlay + "\nwait 2.5"},
    };
    static const char* const kNames[] = {"Phase1", "Phase2", "Phase3", "Phase4", "Phase5",
                                         "Phase6", "Phase7", "Phase8", "Phase9", "Phase10"};
    static const char* const kScreens[] = {"Phase_1", "Phase_2", "Phase_3", "Phase_4", "Phase_5",
                                           "Phase_6", "Phase_7", "Phase_8", "Phase_9", "Phase_10"};
    for (int n = 1; n <= 10; ++n) out.push_back({kNames[n - 1], kScreens[n - 1], intoActivity(n)});
    return out;
}

bool within(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// What draws a target, for the one who redraws it: its picture, else its node's name.
std::string describe(const engine::Node* node) {
    const std::string& picture = vantaloo::SceneView::picture(node);
    return picture.empty() ? node->getName() : picture;
}

// A picture over (nearly) the whole window: the room or the sky the screen stands in.
bool isBackdrop(const engine::DrawCommand& c, const engine::Size& window) {
    if (c.kind != engine::DrawCommand::Kind::Picture) return false;
    const engine::Rect r = c.world.apply(engine::Rect{0, 0, c.size.width, c.size.height});
    const double w = std::min<double>(r.origin.x + r.size.width, window.width) - std::max<double>(r.origin.x, 0);
    const double h = std::min<double>(r.origin.y + r.size.height, window.height) - std::max<double>(r.origin.y, 0);
    return w > 0 && h > 0 && w * h >= 0.9 * window.width * window.height;
}

class DrawnTargetsTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<Stand> {
protected:
    // The fraction of the box (window points) whose pixels the list draws opaque.
    double covered(const engine::DrawList& list, engine::Rect box) {
        const engine::Size window = session().engine().director().getWinSize();
        engine::sdl::OffscreenCanvas canvas(static_cast<int>(window.width), static_cast<int>(window.height));
        engine::sdl::SdlRenderer renderer(canvas.renderer(), session().engine().director().getAssetPaths());
        renderer.renderOver(list, window, engine::Color4B{0, 0, 0, 0});
        const std::vector<std::uint8_t> rgba = canvas.pixels();
        // Pixel columns and rows (top first) whose middles lie in the box; a box of no size is
        // the pixel it stands on.
        const auto first = [](double from, double extent) {
            return extent > 0 ? static_cast<long>(std::ceil(from - 0.5)) : static_cast<long>(std::floor(from));
        };
        const auto last = [](double from, double extent) {
            return extent > 0 ? static_cast<long>(std::ceil(from + extent - 0.5)) - 1 : static_cast<long>(std::floor(from));
        };
        const double top = window.height - (box.origin.y + box.size.height);
        const long x0 = first(box.origin.x, box.size.width), x1 = last(box.origin.x, box.size.width);
        const long y0 = first(top, box.size.height), y1 = last(top, box.size.height);
        long all = 0, opaque = 0;
        for (long y = y0; y <= y1; ++y)
            for (long x = x0; x <= x1; ++x) {
                ++all;
                if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) continue;
                if (rgba[(static_cast<size_t>(y) * canvas.width() + x) * 4 + 3] >= kOpaque) ++opaque;
            }
        return all ? static_cast<double>(opaque) / all : 0;
    }
};

TEST_P(DrawnTargetsTest, EveryTargetFallsMostlyOnTheThingItNames) {
    gamePack = gamePackDirs();
    play(GetParam().script);
    const vantaloo::SceneView view(session().engine().director());
    ASSERT_EQ(view.screen(), GetParam().screen) << dump();
    const engine::DrawList frame = session().picture();
    const engine::Size window = session().engine().director().getWinSize();
    int measured = 0;
    for (const vantaloo::SceneView::NamedTarget& target : view.targets()) {
        if (!vantaloo::SceneView::shown(target.node)) continue;
        engine::DrawList own;
        for (const engine::DrawCommand& c : frame.commands())
            if (c.node && within(c.node, target.node)) own.add(c);
        const bool area = own.commands().empty() && target.node->getChildren().empty() &&
                          vantaloo::SceneView::picture(target.node).empty();
        // A picture scaled to nothing (a tick, the result popup) or faded out (the fluid before it
        // pours) has yet to come in.
        const bool faded = std::all_of(own.commands().begin(), own.commands().end(),
                                       [](const engine::DrawCommand& c) { return c.opacity == 0; });
        if (!area && (faded || target.box.size.width <= 0 || target.box.size.height <= 0)) continue;
        if (area)
            for (const engine::DrawCommand& c : frame.commands())
                if (!isBackdrop(c, window)) own.add(c);
        const double fraction = covered(own, target.box);
        ++measured;
        EXPECT_GE(fraction, kMostly) << (area ? "area " : "") << "target \"" << target.name << "\" at ("
                                     << target.box.origin.x << ", " << target.box.origin.y << ", "
                                     << target.box.size.width << " x " << target.box.size.height << ") is "
                                     << std::lround(fraction * 100) << "% drawn"
                                     << (area ? "" : " by " + describe(target.node));
    }
    EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawnTargetsTest, ::testing::ValuesIn(stands()),
                         [](const ::testing::TestParamInfo<Stand>& shown) { return std::string(shown.param.name); });

}  // namespace
