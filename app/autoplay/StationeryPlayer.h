#pragma once

#include "app/autoplay/ActivityPlayer.h"

namespace vantaloo {

// Activity 2, finding the stationery: each piece still in the room tapped where it lies; losing, taps on the bare wall,
// each costing the clock, until the clock is spent.
class StationeryPlayer : public ActivityPlayer {
public:
    Moves win(Autoplayer& play) override;
    Moves lose(Autoplayer& play) override;
};

}  // namespace vantaloo
