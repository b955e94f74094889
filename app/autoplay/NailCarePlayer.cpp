#include "app/autoplay/NailCarePlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(7, makeOne<NailCarePlayer>);

}  // namespace

Moves NailCarePlayer::win(Autoplayer& play) {
    Hand& hand = play.hand();
    co_yield Hand::wait(1.1);
    co_yield rubOn(play, 1, "hand", 140, Rub::UntilDone);
    co_yield Hand::wait(1.7);
    co_yield rubOn(play, 2, "fluid", 140, Rub::UntilDone);
    co_yield Hand::wait(1.7);
    co_yield tape(play, 3, 4);
    co_yield Hand::wait(2.5);
    // The tube drops its cream on the arrow; once its instruction is over, the finger rubs it in.
    co_yield placeOn(play, 4, "arrow 1");
    co_yield Hand::wait(2.8);
    co_yield rubWithFinger(play, "cream", 34);
    co_yield Hand::wait(3);
    // The nail tool, tapped, raises the sub-panel of patterns.
    co_yield hand.tap(tool(play, 5));
    co_yield Hand::wait(0.9);
    co_yield hand.tap(play.at("pattern 7"));
    co_yield Hand::wait(0.5);
    co_yield hand.tap(play.at("close"));
}

}  // namespace vantaloo
