#include "app/autoplay/NailCarePlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(7, makeOne<NailCarePlayer>);

// Where the targets are on the window, as a player learns them by looking. The sponge and the
// shower work above the finger, so the finger goes below the hand.
constexpr engine::Vec2 kUnderHand{455, 342.4f};
constexpr std::array<ToolPlayer::Tuft, 4> kTufts = {{{{400, 206.4f}, {410, 228.8f}},
                                                     {{487, 206.4f}, {477, 228.8f}},
                                                     {{400, 98.4f}, {410, 124.8f}},
                                                     {{487, 98.4f}, {477, 124.8f}}}};
constexpr float kPull = 24;
constexpr engine::Vec2 kCreamArrow{399, 396.8f};
constexpr engine::Vec2 kCreamBlob{451, 351.2f};
constexpr engine::Vec2 kSecondPattern{346, 121.6f};
constexpr engine::Vec2 kCloseSubPanel{700, 194.4f};

}  // namespace

Moves NailCarePlayer::win(Autoplayer& play) {
    Hand& hand = play.hand();
    co_yield Hand::wait(1.1);
    co_yield rubUntilDone(play, 1, kUnderHand, 140);
    co_yield Hand::wait(1.7);
    co_yield rubUntilDone(play, 2, kUnderHand, 140);
    co_yield Hand::wait(1.7);
    co_yield tape(play, 3, {kTufts.begin(), kTufts.end()}, kPull);
    co_yield Hand::wait(2.5);
    // The tube drops its cream on the arrow; once its instruction is over, the finger rubs it in.
    co_yield dropAndRub(play, 4, kCreamArrow, 2.8, kCreamBlob);
    co_yield Hand::wait(3);
    // The nail tool, tapped, raises the sub-panel of patterns.
    co_yield hand.tap(tool(play, 5));
    co_yield Hand::wait(0.9);
    co_yield hand.tap(kSecondPattern);
    co_yield Hand::wait(0.5);
    co_yield hand.tap(kCloseSubPanel);
}

}  // namespace vantaloo
