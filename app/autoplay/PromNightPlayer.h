#pragma once

#include "app/autoplay/ActivityPlayer.h"

namespace vantaloo {

// Activity 10, the prom night: each of the five scenes of the panel in turn, each of the three views closed again (two
// by the on-screen back button, one by the back key), then the back key to the level screen. The finale has no result;
// losing plays it the same.
class PromNightPlayer : public ActivityPlayer {
public:
    Moves win(Autoplayer& play) override;
    Moves lose(Autoplayer& play) override;
};

}  // namespace vantaloo
