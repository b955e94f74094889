#pragma once

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"
#include "engine/services/ParticleDescription.h"
#include "engine/services/RandomSource.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// An emitter of particles from a property-list description. It simulates in its own per-frame
// update, so it advances only while it is running (in the running scene, not paused), and draws
// its live particles as one command. Births and deaths are worked out each frame; the particles'
// motion only when they are drawn, each frame's step taken then in order, so a frame nobody
// draws costs no motion and a drawn one shows what stepping every frame would.
//
// Randomness comes from a source of its own, seeded from the engine's seed and the file name:
// a run with the same seed shows the same particles.
class ParticleSystem : public Node {
public:
    // Where emitted particles live when the emitter (or its parent) moves afterwards:
    // Free: where they were emitted in the scene; Relative: where they were emitted in the
    // parent's space, so they follow the parent but not the emitter; Grouped: they move with it.
    enum class PositionType { Free, Relative, Grouped };

    // The file is looked up on the director's asset search path. One that cannot be read or
    // parsed is logged and gives a short default burst; one that is neither a file nor in the
    // asset manifest is reported as a missing asset. Nothing only without a director. Each version
    // of a file is read once a run (the director's `ParticleDescriptionCache`).
    static ParticleSystem* create(const std::string& plistFile);
    using Node::init;
    bool init(const std::string& plistFile);

    // No new particles; the live ones play out their lives.
    void stopSystem();
    // Emits again from the start of the duration; the live particles are dropped.
    void resetSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }

    // Removes itself from its parent once it has stopped emitting and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Seconds of emission from the last start; negative (-1 by convention) emits for ever.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    const ParticleDescription& getDescription() const { return description_; }
    const std::string& getFileName() const { return fileName_; }
    // The picture each particle shows; empty when the description names none.
    const std::string& getTextureName() const { return textureName_; }

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world) const override;
    std::string describe() const override;

private:
    struct Particle {
        Vec2 pos;     // from its emission point, in the emitter's own units
        Vec2 centre;  // where it started from the emission point (the source's spread)
        Vec2 origin;  // the emission point: in the scene (Free) or the parent's space (Relative)
        float timeToLive = 0;
        ParticleColor color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        // Gravity emitters.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius emitters (radians, points).
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        std::uint64_t stepsFrom = 0;  // the first frame's step it has not taken
    };

    float spread(float value, float variance) { return value + variance * random_.nextMinus1To1(); }
    void emit();
    void step(Particle& p, float dt) const;
    // Every live particle takes the steps it has not taken yet.
    void catchUp() const;
    Vec2 emissionPoint() const;
    void loadTexture();

    ParticleDescription description_;
    std::string fileName_;
    std::string textureName_;
    RefPtr<Texture2D> texture_;
    RandomSource random_;

    mutable std::vector<Particle> particles_;
    // The frames' steps some live particle has not taken, the first being frame `firstStep_`'s.
    mutable std::deque<float> steps_;
    mutable std::uint64_t firstStep_ = 0;
    float duration_ = -1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    PositionType positionType_ = PositionType::Free;
};

}  // namespace engine
