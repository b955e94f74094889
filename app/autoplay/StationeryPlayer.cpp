#include "app/autoplay/StationeryPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(2, makeOne<StationeryPlayer>);

// Where each piece can be tapped on the window, clear of the pieces and the panel around it, as a
// player learns it by looking.
constexpr std::array<engine::Vec2, 8> kPieces = {
    {{476, 483.2f}, {642, 501.6f}, {500, 292}, {569, 912.8f}, {324, 332}, {423, 885.6f}, {676, 222.4f}, {279, 222.4f}}};
// A bare stretch of wall between the teddy and the table.
constexpr engine::Vec2 kWall{384, 662.4f};
// The clock starts with the story's end; the room answers a second later.
constexpr double kPlayStarts = 2.6;
constexpr int kMostWrongTaps = 40;

// Still in the room: shown and not yet taken (a found piece swells and fades).
bool stillThere(const Autoplayer& play, int piece) {
    const engine::Node* node = play.view().shownSprite("Phase2_FindObject" + std::to_string(piece) + ".png");
    return node && node->getOpacity() == 255;
}

}  // namespace

Moves StationeryPlayer::win(Autoplayer& play) {
    co_yield Hand::wait(kPlayStarts);
    for (int round = 0; round < 2; ++round) {
        for (int piece = 1; piece <= static_cast<int>(kPieces.size()); ++piece) {
            if (!stillThere(play, piece)) continue;
            co_yield play.hand().tap(kPieces[static_cast<size_t>(piece - 1)]);
            co_yield Hand::wait(0.3);
        }
    }
}

Moves StationeryPlayer::lose(Autoplayer& play) {
    co_yield Hand::wait(kPlayStarts);
    for (int i = 0; i < kMostWrongTaps && !play.result(); ++i) {
        co_yield play.hand().tap(kWall);
        co_yield Hand::wait(0.05);
        if (!play.playing(2)) break;
    }
}

}  // namespace vantaloo
