// The tests' own screen: an empty layer in a scene of its own, which the toolkit's pieces are
// put on, so that nothing of the game's screens acts while they are looked at.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"

class StageLayer : public engine::Layer {
public:
    static StageLayer* create() { return engine::createAutoreleased<StageLayer>(); }
};
