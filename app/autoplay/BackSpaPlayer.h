#pragma once

#include "app/autoplay/ToolPlayer.h"

#include "engine/core/Geometry.h"

namespace vantaloo {

// Activity 5, the back spa: the spot remover across the red spots, the cream dropped on its arrow and rubbed in by
// hand, the tape stuck on each hair tuft and pulled off, the oil poured and rubbed in, and a stone on each back point.
class BackSpaPlayer : public ToolPlayer {
public:
    Moves win(Autoplayer& play) override;
};

}  // namespace vantaloo
