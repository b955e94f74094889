#pragma once

#include "app/autoplay/ToolPlayer.h"

namespace vantaloo {

// Activity 9, make-up: the tweezers on the braces, the glasses tool on the glasses, then the spray, the mascara and the
// lipstick each stroked over the face until its task is done.
class MakeUpPlayer : public ToolPlayer {
public:
    Moves win(Autoplayer& play) override;
};

}  // namespace vantaloo
