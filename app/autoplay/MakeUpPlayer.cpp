/*
 * Registers the player for activity 9 at start-up and wins it with one fixed sequence, each
 * yielded move running to its end before the next begins.
 */
#include "app/autoplay/MakeUpPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(9, makeOne<MakeUpPlayer>);

}  // namespace

Moves MakeUpPlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // The hand carries the braces to the plate, input off meanwhile.
    co_yield placeOn(play, 1, "braces");
    // Longer than the later pauses, because the glasses tool needs input back on.
    co_yield Hand::wait(1.2);
    co_yield placeOn(play, 2, "glasses");
    co_yield Hand::wait(0.5);
    co_yield rubOn(play, 3, "face", 90, Rub::UntilDone);
    co_yield Hand::wait(0.5);
    co_yield rubOn(play, 4, "eyelashes", 60, Rub::UntilDone);
    co_yield Hand::wait(0.5);
    co_yield rubOn(play, 5, "lips", 90, Rub::UntilDone);
}

}  // namespace vantaloo
