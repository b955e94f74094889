#include "app/autoplay/FootCarePlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(4, makeOne<FootCarePlayer>);

// Where the targets are on the window, as a player learns them by looking.
constexpr std::array<engine::Vec2, 3> kSpots = {{{436, 303.2f}, {514, 193.6f}, {667, 320.8f}}};
constexpr std::array<engine::Vec2, 4> kGerms = {{{446, 509.6f}, {654, 304.8f}, {611, 437.6f}, {487, 202.4f}}};
constexpr std::array<engine::Vec2, 5> kHairs = {
    {{277, 708}, {368, 720.8f}, {424, 702.4f}, {477, 678.4f}, {541, 636.8f}}};
constexpr std::array<engine::Vec2, 3> kMud = {{{376, 332.8f}, {526, 251.2f}, {552, 116.8f}}};
constexpr std::array<engine::Vec2, 5> kNails = {{{500, 708}, {584, 702.4f}, {639, 680}, {686, 654.4f}, {733, 613.6f}}};
constexpr int kRubsAPatch = 60;

}  // namespace

std::string FootCarePlayer::toolPicture(int k) const {
    return "P4_Panel_Tool_" + std::to_string(k) + ".png";
}

Moves FootCarePlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // Each tool works a while on its own, the tool off the panel and input off meanwhile.
    for (const engine::Vec2& spot : kSpots) {
        co_yield place(play, 1, spot);
        co_yield Hand::wait(2.1);
    }
    for (const engine::Vec2& germ : kGerms) {
        co_yield place(play, 2, germ);
        co_yield Hand::wait(1.4);
    }
    for (const engine::Vec2& hair : kHairs) {
        co_yield place(play, 3, hair);
        co_yield Hand::wait(1.1);
    }
    Hand& hand = play.hand();
    co_yield hand.press(tool(play, 4));
    for (const engine::Vec2& patch : kMud) {
        co_yield hand.slide(patch);
        co_yield hand.rub(patch, 6, kRubsAPatch);
    }
    co_yield hand.lift();
    co_yield Hand::wait(0.7);
    for (const engine::Vec2& nail : kNails) {
        co_yield place(play, 5, nail);
        co_yield Hand::wait(1.1);
    }
}

}  // namespace vantaloo
