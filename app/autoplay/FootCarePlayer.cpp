#include "app/autoplay/FootCarePlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(4, makeOne<FootCarePlayer>);

constexpr int kRubsAPatch = 60;

}  // namespace

Moves FootCarePlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // Each tool works a while on its own, the tool off the panel and input off meanwhile.
    co_yield placeOnEach(play, 1, "spot", 3, 2.1);
    co_yield placeOnEach(play, 2, "germ", 4, 1.4);
    co_yield placeOnEach(play, 3, "hair", 5, 1.1);
    Hand& hand = play.hand();
    co_yield hand.press(tool(play, 4));
    co_yield feelTip(play, 4);
    for (int n = 1; n <= 3; ++n) {
        const engine::Vec2 patch = fingerFor(play, 4, "mud " + std::to_string(n));
        co_yield hand.slide(patch);
        co_yield hand.rub(patch, 6, kRubsAPatch);
    }
    co_yield hand.lift();
    co_yield Hand::wait(0.7);
    co_yield placeOnEach(play, 5, "nail", 5, 1.1);
}

}  // namespace vantaloo
