#pragma once

#include "app/autoplay/ToolPlayer.h"

namespace vantaloo {

// Activity 4, foot care: the syringe on each red spot, the tube on each germ, the tweezers on each hair, one long rub
// of the towel over the three mud patches and the cutter on each nail.
class FootCarePlayer : public ToolPlayer {
public:
    Moves win(Autoplayer& play) override;
};

}  // namespace vantaloo
