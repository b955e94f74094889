#include "app/autoplay/BedroomPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(1, makeOne<BedroomPlayer>);

// Where the targets are on the window, as a player learns them by looking.
constexpr std::array<engine::Vec2, 2> kNotes = {{{419, 633.6f}, {503, 522.4f}}};
constexpr engine::Vec2 kHair{479, 666.4f};
constexpr std::array<engine::Vec2, 4> kMud = {{{526, 624}, {527, 564.8f}, {439, 344}, {528, 225.6f}}};
constexpr engine::Vec2 kTeeth{462, 619.2f};
constexpr engine::Vec2 kPyjamas{471, 444.8f};

}  // namespace

Moves BedroomPlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // The hand takes each plucked note away before the tweezers are free again.
    for (const engine::Vec2& note : kNotes) {
        co_yield place(play, 1, note);
        co_yield Hand::wait(1.7);
    }
    co_yield rubUntilDone(play, 2, kHair, 90);
    co_yield Hand::wait(0.7);
    for (const engine::Vec2& patch : kMud) {
        co_yield rub(play, 3, patch, 24);
        co_yield Hand::wait(0.7);
    }
    // The brush works for four seconds on its own.
    co_yield place(play, 4, kTeeth);
    co_yield Hand::wait(4.7);
    co_yield place(play, 5, kPyjamas);
}

}  // namespace vantaloo
