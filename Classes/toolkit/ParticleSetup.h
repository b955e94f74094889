#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

// The game's reward burst: a particle system and its sound, fired at a point after a delay.
// The layer lies at its parent's origin, so points are in the parent's coordinates.
class ParticleSetup : public engine::Layer {
public:
    static ParticleSetup* create();
    bool init() override;

    // Fires the tool-complete burst at `point` after `delay` seconds (0: the next frame). A call
    // while one is pending moves that one firing to the newest point.
    void ResetParticle(bool phaseComplete, const engine::Vec2& point, float delay);
    void ResetTimer(float dt);

private:
    bool phaseComplete_ = false;
    engine::Vec2 point_;
};
