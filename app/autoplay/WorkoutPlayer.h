#pragma once

#include "app/autoplay/ActivityPlayer.h"

namespace vantaloo {

// Activity 6, the workout: the treadmill's two buttons tapped in turn as fast as a finger goes; losing, a step every
// half second, too slow.
class WorkoutPlayer : public ActivityPlayer {
public:
    Moves win(Autoplayer& play) override;
    Moves lose(Autoplayer& play) override;
};

}  // namespace vantaloo
