/*
 * Fires the reward burst in two steps: ResetParticle stores the point and schedules ResetTimer,
 * which plays the sound and adds a particle system at whatever point is stored when it fires.
 */
#include "Classes/toolkit/ParticleSetup.h"

#include "Classes/base/Globals.h"
#include "engine/core/Ref.h"
#include "engine/services/Engine.h"
#include "engine/services/ParticleSystem.h"

namespace {
constexpr int kBurstZ = 10000;
}

ParticleSetup* ParticleSetup::create() {
    return engine::createAutoreleased<ParticleSetup>();
}

bool ParticleSetup::init() {
    return Layer::init();
}

void ParticleSetup::ResetParticle(bool phaseComplete, const engine::Vec2& point, float delay) {
    phaseComplete_ = phaseComplete;
    point_ = point;
    // Scheduling the same callback again keeps its one pending firing, which then shows the
    // newest point.
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    engine::Engine::current()->audio().playEffect("Tool Complate Particle.mp3", false, 1.0f, 0.0f, 1.0f);
    engine::ParticleSystem* burst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    // The burst is added to a layer, so it takes the same design-scale stretch that sprites on a
    // layer get.
    burst->setScaleX(POSX);
    burst->setScaleY(POSY);
    burst->setPosition(point_);
    addChild(burst, kBurstZ);
}
