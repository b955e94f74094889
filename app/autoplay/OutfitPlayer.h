#pragma once

#include "app/autoplay/ActivityPlayer.h"

namespace vantaloo {

// Activity 8, the outfit choice: each good garment tapped near its top as it passes, where no older garment lies over
// it; losing, the bad ones, until their cost ends the game.
class OutfitPlayer : public ActivityPlayer {
public:
    Moves win(Autoplayer& play) override;
    Moves lose(Autoplayer& play) override;
};

}  // namespace vantaloo
