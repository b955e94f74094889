#pragma once

#include "app/autoplay/Moves.h"

namespace vantaloo {

class Autoplayer;

// How a person plays one activity, from the moment its story is dismissed until its result popup
// stands. A player reads the scene through the autoplayer and acts through its hand only.
class ActivityPlayer {
public:
    virtual ~ActivityPlayer() = default;
    // Plays to win.
    virtual Moves win(Autoplayer& play) = 0;
    // Plays to lose: a timed activity runs out its clock, or ends on wrong moves where they end it.
    virtual Moves lose(Autoplayer& play) = 0;
};

}  // namespace vantaloo
