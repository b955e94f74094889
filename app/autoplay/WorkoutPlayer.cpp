#include "app/autoplay/WorkoutPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"

#include <array>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(6, makeOne<WorkoutPlayer>);

// Left, then right: a step is a press of the other button.
constexpr std::array<const char*, 2> kButtons = {"left", "right"};
// Play waits a second after the story while the dimmer still counts.
constexpr double kPlayStarts = 1.1;
// The dial runs a minute; the popup grows after it.
constexpr double kDial = 64;

Moves steps(Autoplayer& play, double pause) {
    co_yield Hand::wait(kPlayStarts);
    const double end = play.now() + kDial;
    for (size_t step = 0; play.playing(6) && play.now() < end; ++step) {
        const engine::Node* button = play.target(kButtons[step % kButtons.size()]);
        if (!button || !SceneView::shown(button)) break;
        co_yield play.hand().tap(SceneView::centre(button));
        if (pause > 0) co_yield Hand::wait(pause);
    }
}

}  // namespace

Moves WorkoutPlayer::win(Autoplayer& play) {
    co_yield steps(play, 0);
}

Moves WorkoutPlayer::lose(Autoplayer& play) {
    // With the tap itself, a step every half second.
    co_yield steps(play, 0.5 - static_cast<double>(Hand::kTapHoldFrames + Hand::kRestFrames) / 60);
}

}  // namespace vantaloo
