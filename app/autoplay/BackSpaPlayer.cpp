#include "app/autoplay/BackSpaPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(5, makeOne<BackSpaPlayer>);

// Where the targets are on the window, as a player learns them by looking. The spot remover's
// tip stands 60 right of and 160 above the finger, so the finger goes under the spots.
constexpr std::array<engine::Vec2, 3> kUnderSpots = {{{348, 213.6f}, {485, 258.4f}, {498, 373.6f}}};
constexpr engine::Vec2 kBackArrow{399, 446.4f};
constexpr engine::Vec2 kCreamBlob{478, 494.4f};
constexpr engine::Vec2 kOilSpread{465, 448};
constexpr std::array<ToolPlayer::Tuft, 4> kTufts = {{{{415, 478.4f}, {425, 498.4f}},
                                                     {{510, 478.4f}, {490, 498.4f}},
                                                     {{425, 366.4f}, {430, 418.4f}},
                                                     {{510, 366.4f}, {490, 418.4f}}}};
constexpr float kPull = 8;
constexpr std::array<engine::Vec2, 3> kBackPoints = {{{453, 470.4f}, {455, 389.6f}, {458, 301.6f}}};

}  // namespace

Moves BackSpaPlayer::win(Autoplayer& play) {
    Hand& hand = play.hand();
    co_yield Hand::wait(1.1);
    co_yield pass(play, 1, {kUnderSpots.begin(), kUnderSpots.end()});
    co_yield Hand::wait(0.9);
    // The tube drops its cream on the arrow; the finger rubs it in.
    co_yield dropAndRub(play, 2, kBackArrow, 0.6, kCreamBlob);
    co_yield Hand::wait(0.4);
    co_yield tape(play, 3, {kTufts.begin(), kTufts.end()}, kPull);
    // The oil pours for a while before it can be spread.
    co_yield place(play, 4, kBackArrow);
    co_yield Hand::wait(2.4);
    co_yield hand.press(kOilSpread);
    co_yield hand.rub(kOilSpread, 6, 50);
    co_yield hand.lift();
    co_yield Hand::wait(0.4);
    for (const engine::Vec2& point : kBackPoints) co_yield place(play, 5, point);
}

}  // namespace vantaloo
