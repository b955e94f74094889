#include "app/autoplay/BackSpaPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(5, makeOne<BackSpaPlayer>);

}  // namespace

Moves BackSpaPlayer::win(Autoplayer& play) {
    co_yield Hand::wait(1.1);
    co_yield passOver(play, 1, "spot", 3);
    co_yield Hand::wait(0.9);
    // The tube drops its cream on the arrow; the finger rubs it in.
    co_yield placeOn(play, 2, "arrow 1");
    co_yield Hand::wait(0.6);
    co_yield rubWithFinger(play, "cream", 34);
    co_yield Hand::wait(0.4);
    co_yield tape(play, 3, 4);
    // The oil pours for a while before it can be spread.
    co_yield placeOn(play, 4, "arrow 1");
    co_yield Hand::wait(2.4);
    co_yield rubWithFinger(play, "oil", 50);
    co_yield Hand::wait(0.4);
    for (int n = 1; n <= 3; ++n) co_yield placeOn(play, 5, "back point " + std::to_string(n));
}

}  // namespace vantaloo
