#include "app/autoplay/ToolPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "engine/core/Node.h"

namespace vantaloo {

namespace {

// A rub is a stroke this far either side of the target: the tool stays on it.
constexpr float kRubReach = 6;
// The tools slide onto the panel and the overlay lets play start about two seconds after the story.
constexpr double kPanelSlideIn = 2.6;
// A strip is pulled down this much a frame, at most this far.
constexpr float kPullStep = 4;
constexpr float kLongestPull = 80;
// The first move of a tool, off the panel, where its tip shows.
constexpr float kFeel = 40;
// The longest a countdown runs, with the popup growing after it.
constexpr double kCountdown = 66;

}  // namespace

Moves ToolPlayer::lose(Autoplayer& play) {
    co_yield play.until([&play] { return play.result().has_value(); }, kCountdown);
}

engine::Vec2 ToolPlayer::tool(Autoplayer& play, int k) {
    return play.at("tool " + std::to_string(k));
}

int ToolPlayer::ticks(const Autoplayer& play) {
    int done = 0;
    for (const SceneView::NamedTarget& t : play.view().targets())
        if (t.name.rfind("tick ", 0) == 0 && SceneView::shown(t.node) && t.node->getScaleX() > 0) ++done;
    return done;
}

Moves ToolPlayer::panelReady() {
    co_yield Hand::wait(kPanelSlideIn);
}

Moves ToolPlayer::feelTip(Autoplayer& play, int k) {
    Hand& hand = play.hand();
    co_yield hand.slide({hand.at().x + kFeel, hand.at().y});
    tipOffsets_[k] = play.at("tip") - hand.at();
}

engine::Vec2 ToolPlayer::fingerFor(Autoplayer& play, int k, const std::string& target) {
    return play.at(target) - tipOffsets_[k];
}

Moves ToolPlayer::placeOn(Autoplayer& play, int k, std::string target) {
    Hand& hand = play.hand();
    co_yield hand.press(tool(play, k));
    if (!tipOffsets_.count(k)) co_yield feelTip(play, k);
    co_yield hand.slide(fingerFor(play, k, target));
    co_yield hand.lift();
}

Moves ToolPlayer::placeOnEach(Autoplayer& play, int k, std::string kind, int count, double work) {
    const int before = ticks(play);
    for (int round = 0; round < 2 && ticks(play) == before; ++round) {
        for (int n = 1; n <= count && ticks(play) == before; ++n) {
            const std::string name = kind + " " + std::to_string(n);
            const engine::Node* target = play.target(name);
            if (!target || !SceneView::shown(target)) continue;
            co_yield placeOn(play, k, name);
            co_yield Hand::wait(work);
        }
    }
}

Moves ToolPlayer::rubOn(Autoplayer& play, int k, std::string target, int strokes, Rub rub) {
    Hand& hand = play.hand();
    const int before = ticks(play);
    co_yield hand.press(tool(play, k));
    if (!tipOffsets_.count(k)) co_yield feelTip(play, k);
    const engine::Vec2 at = fingerFor(play, k, target);
    co_yield hand.slide(at);
    for (int i = 0; i < strokes && (rub == Rub::Strokes || ticks(play) == before); ++i)
        co_yield hand.rub(at, kRubReach, 1);
    co_yield hand.lift();
}

Moves ToolPlayer::passOver(Autoplayer& play, int k, std::string kind, int count) {
    Hand& hand = play.hand();
    co_yield hand.press(tool(play, k));
    if (!tipOffsets_.count(k)) co_yield feelTip(play, k);
    for (int n = 1; n <= count; ++n) co_yield hand.slide(fingerFor(play, k, kind + " " + std::to_string(n)));
    co_yield hand.lift();
}

Moves ToolPlayer::rubWithFinger(Autoplayer& play, std::string target, int strokes) {
    Hand& hand = play.hand();
    const engine::Vec2 at = play.at(target);
    co_yield hand.press(at);
    co_yield hand.rub(at, kRubReach, strokes);
    co_yield hand.lift();
}

Moves ToolPlayer::tape(Autoplayer& play, int k, int count) {
    Hand& hand = play.hand();
    for (int n = 1; n <= count; ++n) {
        const std::string strip = "strip " + std::to_string(n);
        co_yield placeOn(play, k, "arrow " + std::to_string(n));
        // Pulled down a little at a time, until the strip peels: its picture changes.
        const engine::Node* stuck = play.target(strip);
        if (!stuck) co_return;
        const std::string picture = SceneView::picture(stuck);
        const engine::Vec2 at = play.at(strip);
        co_yield hand.press(at);
        for (float pull = kPullStep; pull <= kLongestPull && SceneView::picture(stuck) == picture; pull += kPullStep)
            co_yield hand.slide({at.x, at.y - pull});
        co_yield hand.lift();
        co_yield Hand::wait(0.7);
    }
}

}  // namespace vantaloo
