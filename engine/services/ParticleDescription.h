#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A colour with components in 0..1, as particle descriptions write them.
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ParticleColor&) const = default;
};

// An emitter as a property-list description gives it. Every field starts at the value a
// description that leaves its key out gets. Angles are in degrees (0 = to the right, 90 = up),
// lengths in points, times in seconds.
struct ParticleDescription {
    enum class EmitterType { Gravity = 0, Radius = 1 };

    // More than this many live particles is taken for a broken file, not a design.
    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    int maxParticles = 50;
    float duration = -1;  // -1 (or any negative): emits for ever
    // Particles born a second; a description without the key emits maxParticles over one lifespan.
    float emissionRate = 50;
    EmitterType emitterType = EmitterType::Gravity;

    float particleLifespan = 1, particleLifespanVariance = 0;
    float angle = 90, angleVariance = 0;
    float sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;

    // Gravity emitters.
    float speed = 0, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius emitters: particles turn about the source while the radius goes from max to min.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float startParticleSize = 32, startParticleSizeVariance = 0;
    float finishParticleSize = -1, finishParticleSizeVariance = 0;  // negative (-1): keeps its start size

    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};

    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;

    // GL blend factors; a destination of 1 (GL_ONE) adds the particles' light.
    int blendFuncSource = 770, blendFuncDestination = 771;

    std::string textureFileName;
    // The description carries its picture's bytes itself (textureImageData), so a missing
    // picture file is not a missing asset.
    bool embedsTexture = false;

    bool isAdditive() const { return blendFuncDestination == 1; }
    bool operator==(const ParticleDescription&) const = default;

    // What an emitter whose description cannot be read shows: a short burst, plainly visible,
    // so the fault is seen on screen as well as in the log.
    static ParticleDescription fallbackBurst();
};

// A key whose value a description's reading did not take, and why ("is not a number").
struct ParticleKeyProblem {
    std::string key;
    const char* problem;
};

// A description as its text gave it, with the keys it did not take, in the order they were read.
struct ReadParticleDescription {
    ParticleDescription description;
    std::vector<ParticleKeyProblem> problems;

    // One log line for each key not taken, naming the description's file.
    void logProblems(const std::string& name) const;
};

// Reads a description from property-list text. A key whose value has the wrong type or cannot
// be used keeps its default, with one log line naming the key; keys it does not know are
// skipped. Nothing (and one log line) when the text is not a property list holding a dict.
// `name` is the description's file name, for the log.
std::optional<ParticleDescription> parseParticleDescription(std::string_view text, const std::string& name);
// The same from a file; nothing (and one log line) when it cannot be read or parsed.
std::optional<ParticleDescription> loadParticleDescription(const std::string& path, const std::string& name);
// The same, the keys not taken handed back instead of logged, for a reader that keeps what it read.
std::optional<ReadParticleDescription> readParticleDescription(const std::string& path, const std::string& name);

}  // namespace engine
