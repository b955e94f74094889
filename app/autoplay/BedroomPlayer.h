#pragma once

#include "app/autoplay/ToolPlayer.h"

namespace vantaloo {

// Activity 1, the bedroom clean-up: the tweezers on the two notes, the comb through the hair, the towel over the four
// mud patches, the toothbrush at the teeth and the dress over the pyjamas.
class BedroomPlayer : public ToolPlayer {
public:
    Moves win(Autoplayer& play) override;
};

}  // namespace vantaloo
