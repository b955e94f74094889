#pragma once

#include "app/autoplay/ToolPlayer.h"

#include "engine/core/Geometry.h"

namespace vantaloo {

// Activity 7, hand and nail care: the sponge's fluid over the hand, the shower rinsing it, the tape on each hair tuft,
// the cream dropped and rubbed in, and a nail pattern chosen on the sub-panel.
class NailCarePlayer : public ToolPlayer {
public:
    Moves win(Autoplayer& play) override;
};

}  // namespace vantaloo
