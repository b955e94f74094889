#include "app/autoplay/MakeUpPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(9, makeOne<MakeUpPlayer>);

// Where the targets are on the window, as a player learns them by looking.
constexpr engine::Vec2 kBraces{568, 301.6f};
constexpr engine::Vec2 kGlasses{465, 387.2f};
constexpr engine::Vec2 kFace{460, 301.6f};
constexpr engine::Vec2 kEyelashes{432, 388};
constexpr engine::Vec2 kLips{442, 259.2f};

}  // namespace

Moves MakeUpPlayer::win(Autoplayer& play) {
    co_yield panelReady();
    // The hand carries the braces to the plate, input off meanwhile.
    co_yield place(play, 1, kBraces);
    co_yield Hand::wait(1.2);
    co_yield place(play, 2, kGlasses);
    co_yield Hand::wait(0.5);
    co_yield rubUntilDone(play, 3, kFace, 90);
    co_yield Hand::wait(0.5);
    co_yield rubUntilDone(play, 4, kEyelashes, 60);
    co_yield Hand::wait(0.5);
    co_yield rubUntilDone(play, 5, kLips, 90);
}

}  // namespace vantaloo
