#include "app/autoplay/BedroomPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(1, makeOne<BedroomPlayer>);

}  // namespace

Moves BedroomPlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // The hand takes each plucked note away before the tweezers are free again.
    co_yield placeOnEach(play, 1, "note", 2, 1.7);
    co_yield rubOn(play, 2, "hair", 90, Rub::UntilDone);
    co_yield Hand::wait(0.7);
    for (int n = 1; n <= 4; ++n) {
        co_yield rubOn(play, 3, "mud " + std::to_string(n), 24, Rub::Strokes);
        co_yield Hand::wait(0.7);
    }
    // The brush works for four seconds on its own.
    co_yield placeOn(play, 4, "teeth");
    co_yield Hand::wait(4.7);
    co_yield placeOn(play, 5, "pyjamas");
}

}  // namespace vantaloo
