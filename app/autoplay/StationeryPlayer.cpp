#include "app/autoplay/StationeryPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(2, makeOne<StationeryPlayer>);

constexpr int kPieces = 8;
// The clock starts with the story's end; the room answers a second later.
constexpr double kPlayStarts = 2.6;
constexpr int kMostWrongTaps = 40;

// Still in the room: shown and not yet taken (a found piece swells and fades).
bool stillThere(Autoplayer& play, int piece) {
    const engine::Node* node = play.target("piece " + std::to_string(piece));
    return node && SceneView::shown(node) && node->getOpacity() == 255;
}

// A stretch of the room where nothing answers a tap: no piece, no button.
engine::Vec2 bareWall(const Autoplayer& play) {
    const engine::Size window = play.window();
    for (float y = window.height / 2; y < window.height; y += 20)
        for (float x = window.width / 2; x < window.width; x += 20) {
            bool bare = true;
            for (const SceneView::NamedTarget& t : play.view().targets()) bare = bare && !t.box.containsPoint({x, y});
            if (bare) return {x, y};
        }
    return {window.width / 2, window.height / 2};
}

}  // namespace

Moves StationeryPlayer::win(Autoplayer& play) {
    co_yield Hand::wait(kPlayStarts);
    for (int round = 0; round < 2; ++round) {
        for (int piece = 1; piece <= kPieces; ++piece) {
            if (!stillThere(play, piece)) continue;
            co_yield play.hand().tap(play.at("piece " + std::to_string(piece)));
            co_yield Hand::wait(0.3);
        }
    }
}

Moves StationeryPlayer::lose(Autoplayer& play) {
    co_yield Hand::wait(kPlayStarts);
    const engine::Vec2 wall = bareWall(play);
    for (int i = 0; i < kMostWrongTaps && !play.result(); ++i) {
        co_yield play.hand().tap(wall);
        co_yield Hand::wait(0.05);
        if (!play.playing(2)) break;
    }
}

}  // namespace vantaloo
