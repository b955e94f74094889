#include "engine/services/ParticleSystem.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// FNV-1a: the same file gives the same stream of particles on every machine.
std::uint64_t hashName(const std::string& name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Taken as unsigned, so bytes above 127 hash alike whether or not plain char is signed.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 0x100000001B3ull;
    }
    return h;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// NaN and out-of-range components (a near-zero lifespan makes huge deltas) end within a byte.
std::uint8_t toByte(float v) {
    // The negated test sends NaN to 0 before it can reach lround. In range, 0.5 gives 127.5, which
    // rounds to 128.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

ParticleColor operator+(const ParticleColor& x, const ParticleColor& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
ParticleColor operator-(const ParticleColor& x, const ParticleColor& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
ParticleColor operator*(const ParticleColor& x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    Director* d = director();
    if (!d) {
        log("engine: ParticleSystem \"%s\" created without a director", plistFile.c_str());
        return false;
    }
    fileName_ = plistFile;
    random_.seed(randomSeed() ^ (hashName(plistFile) * 0x9E3779B97F4A7C15ull));

    std::optional<ParticleDescription> loaded;
    if (auto path = d->getAssetPaths().resolve(plistFile)) {
        loaded = d->getParticleDescriptions().load(*path, plistFile);
    } else if (d->getAssetManifest().hasParticle(plistFile)) {
        log("engine: particle description \"%s\" is not in the asset pack", plistFile.c_str());
    } else {
        reportMissingAsset(plistFile);
    }
    // A broken description still shows something, so the fault is seen where it happens.
    description_ = loaded ? *loaded : ParticleDescription::fallbackBurst();
    duration_ = description_.duration;
    loadTexture();
    scheduleUpdate();
    return Node::init();
}

void ParticleSystem::loadTexture() {
    Director* d = director();
    std::string name = description_.textureFileName;
    if (name.empty()) name = d->getAssetManifest().particleTexture(fileName_);
    if (name.empty()) return;
    // Set before the texture is loaded, so draw commands name the picture even when there is no
    // texture.
    textureName_ = name;
    // A description that carries its own picture needs no file; only a file we can find is loaded.
    if (description_.embedsTexture && !d->getAssetPaths().resolve(name) && !d->getAssetManifest().hasPicture(name))
        return;
    texture_ = d->getTextureCache().addImage(name);
}

void ParticleSystem::stopSystem() {
    // Stops births only; live particles go on moving until their time runs out.
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    firstStep_ += steps_.size();
    steps_.clear();
}

// Where the node's origin lies at this moment: in world space for Free, in the parent's space for
// Relative. Grouped particles follow the node and need no record of it, so they get zero.
Vec2 ParticleSystem::emissionPoint() const {
    switch (positionType_) {
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2{});
        case PositionType::Relative:
            return getNodeToParentTransform().apply(Vec2{});
        case PositionType::Grouped:
            break;
    }
    return {};
}

void ParticleSystem::emit() {
    const ParticleDescription& d = description_;
    Particle p;
    p.timeToLive = spread(d.particleLifespan, d.particleLifespanVariance);
    p.centre = {d.sourcePositionVarianceX * random_.nextMinus1To1(),
                d.sourcePositionVarianceY * random_.nextMinus1To1()};
    p.pos = p.centre;
    p.origin = emissionPoint();

    auto spreadColor = [this](const ParticleColor& c, const ParticleColor& v) {
        return ParticleColor{clamp01(spread(c.r, v.r)), clamp01(spread(c.g, v.g)), clamp01(spread(c.b, v.b)),
                             clamp01(spread(c.a, v.a))};
    };
    p.color = spreadColor(d.startColor, d.startColorVariance);
    const ParticleColor endColor = spreadColor(d.finishColor, d.finishColorVariance);

    p.size = std::max(0.0f, spread(d.startParticleSize, d.startParticleSizeVariance));
    const float endSize =
        d.finishParticleSize < 0 ? p.size : std::max(0.0f, spread(d.finishParticleSize, d.finishParticleSizeVariance));
    p.rotation = spread(d.rotationStart, d.rotationStartVariance);
    const float endRotation = spread(d.rotationEnd, d.rotationEndVariance);

    const float angle = spread(d.angle, d.angleVariance) * kRadiansPerDegree;
    if (d.emitterType == ParticleDescription::EmitterType::Gravity) {
        const float speed = spread(d.speed, d.speedVariance);
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = spread(d.radialAcceleration, d.radialAccelerationVariance);
        p.tangentialAccel = spread(d.tangentialAcceleration, d.tangentialAccelerationVariance);
    } else {
        p.angle = angle;
        p.radius = spread(d.maxRadius, d.maxRadiusVariance);
        const float endRadius = spread(d.minRadius, d.minRadiusVariance);
        p.degreesPerSecond = spread(d.rotatePerSecond, d.rotatePerSecondVariance) * kRadiansPerDegree;
        if (p.timeToLive > 0) p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        step(p, 0);
    }

    // A particle born dead has drawn its numbers, so the stream stays the same; it is not kept.
    if (p.timeToLive <= 0) return;
    p.deltaColor = (endColor - p.color) * (1.0f / p.timeToLive);
    p.deltaSize = (endSize - p.size) / p.timeToLive;
    p.deltaRotation = (endRotation - p.rotation) / p.timeToLive;
    p.stepsFrom = firstStep_ + steps_.size();
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (description_.emitterType == ParticleDescription::EmitterType::Gravity) {
        const float distance = p.pos.length();
        // At the emission point itself there is no direction outwards, so the radial and
        // tangential pulls are zero there instead of a division by zero.
        const Vec2 radial = distance > 0 ? p.pos / distance : Vec2{};
        // The radial direction turned a quarter to the left: (1, 0) gives (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 gravity{description_.gravityX, description_.gravityY};
        p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity) * dt;
        // Uses the velocity just updated; moving first would change the paths.
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // On the side opposite its angle, as description editors preview radius emitters.
        p.pos = p.centre + Vec2{-std::cos(p.angle), -std::sin(p.angle)} * p.radius;
    }
    p.color = p.color + p.deltaColor * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::catchUp() const {
    const std::uint64_t end = firstStep_ + steps_.size();
    for (Particle& p : particles_)
        for (; p.stepsFrom < end; ++p.stepsFrom) step(p, steps_[p.stepsFrom - firstStep_]);
    firstStep_ = end;
    steps_.clear();
}

void ParticleSystem::update(float dt) {
    for (Particle& p : particles_) p.timeToLive -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // This frame's step is owed to every particle still alive; older steps only to those that
    // have not taken them. The particles are kept in the order they were born, and a drawing
    // brings them all up to date, so the first owes the oldest step; with none alive no step is
    // owed and nothing is kept (most emitters spend most frames stopped and empty).
    if (particles_.empty()) {
        if (!steps_.empty()) {
            firstStep_ += steps_.size();
            steps_.clear();
        }
        ++firstStep_;
    } else {
        steps_.push_back(dt);
        for (; firstStep_ < particles_.front().stepsFrom; ++firstStep_) steps_.pop_front();
    }

    // Born after the live ones moved, so a new particle is first drawn where it was emitted.
    if (active_) {
        const auto capacity = static_cast<size_t>(description_.maxParticles);
        if (description_.emissionRate > 0 && particles_.size() < capacity) {
            const float interval = 1.0f / description_.emissionRate;
            emitCounter_ += dt;
            // At most a pool's worth of births a frame: particles born dead keep no place, and a
            // huge rate must not turn into a huge loop.
            size_t births = 0;
            while (births < capacity && particles_.size() < capacity && emitCounter_ >= interval) {
                emit();
                emitCounter_ -= interval;
                ++births;
            }
            // Nor are births banked for later: a freed place is filled at the rate.
            if (births == capacity || particles_.size() >= capacity) emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }

    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // The parent may hold the last reference: nothing of this node is touched afterwards.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world) const {
    if (particles_.empty()) return;
    catchUp();
    AffineTransform toLocal;
    if (positionType_ == PositionType::Free) toLocal = getWorldToNodeTransform();
    if (positionType_ == PositionType::Relative) toLocal = getNodeToParentTransform().inverse();

    auto drawing = std::make_shared<ParticleDrawing>();
    drawing->additive = description_.isAdditive();
    drawing->particles.reserve(particles_.size());
    for (const Particle& p : particles_) {
        ParticleDrawing::Particle& q = drawing->particles.emplace_back();
        q.position = positionType_ == PositionType::Grouped ? p.pos : p.pos + toLocal.apply(p.origin);
        q.size = p.size;
        q.rotation = p.rotation;
        q.color = Color4B{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
    }

    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Particles;
    c.node = this;
    c.world = world;
    c.size = texture_ ? texture_->getContentSize() : Size{};
    c.picture = textureName_;
    c.color = getColor();
    c.opacity = getOpacity();
    c.particles = std::move(drawing);
}

std::string ParticleSystem::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " count=%zu%s", particles_.size(), active_ ? "" : " stopped");
    return Node::describe() + " particles=\"" + fileName_ + "\"" + buf;
}

}  // namespace engine
