/*
 * Draws part of a sprite's picture by adding one command that points to a shared record of the
 * fill settings. The setters check their input and write through editDrawing, which first copies
 * the record if a draw list still holds it, so a list made earlier keeps the values it was drawn
 * with. init has to succeed before draw or describe is called, because both use the held sprite
 * without a null check.
 */
#include "engine/services/ProgressTimer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

bool isFinite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Callers test isFinite first: std::clamp would let a NaN through unchanged.
Vec2 clamp01(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// Multiplies two bytes as fractions of 255, rounded to nearest: 255 leaves the other value as it
// is, and 128 with 128 gives (16384 + 127) / 255 = 64.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) {
        log("engine: ProgressTimer without a sprite not created");
        return false;
    }
    if (!Node::init()) return false;
    sprite_ = sprite;
    // The size is read once, here; draw uses the node's own content size, not the sprite's.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setType(Type type) {
    if (type != getType()) editDrawing().radial = type == Type::Radial;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    if (!isFinite(midpoint)) {
        log("engine: ProgressTimer midpoint (%g, %g) ignored", static_cast<double>(midpoint.x),
            static_cast<double>(midpoint.y));
        return;
    }
    editDrawing().midpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    if (!isFinite(rate)) {
        log("engine: ProgressTimer bar change rate (%g, %g) ignored", static_cast<double>(rate.x),
            static_cast<double>(rate.y));
        return;
    }
    editDrawing().barChangeRate = clamp01(rate);
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse != drawing_->reverse) editDrawing().reverse = reverse;
}

void ProgressTimer::setPercentage(float percent) {
    if (std::isnan(percent)) {
        log("engine: ProgressTimer percentage NaN ignored, stays %.2f", static_cast<double>(drawing_->percentage));
        return;
    }
    // Infinities end up at 0 or 100; only NaN has to be refused above, as clamp cannot order it.
    const float kept = std::clamp(percent, 0.0f, 100.0f);
    // An unchanged value skips editDrawing, and so avoids a needless copy of a shared record.
    if (kept != drawing_->percentage) editDrawing().percentage = kept;
}

ProgressDrawing& ProgressTimer::editDrawing() {
    // A count above one means that something besides this timer holds the record. The timer moves
    // on to its own copy and leaves the old one to the other holders.
    if (drawing_.use_count() > 1) drawing_ = std::make_shared<ProgressDrawing>(*drawing_);
    return *drawing_;
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world) const {
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Progress;
    c.node = this;
    c.world = world;
    c.size = getContentSize();
    if (const Texture2D* texture = sprite_->getTexture()) c.picture = texture->getName();
    const Color3B& own = getColor();
    const Color3B& tint = sprite_->getColor();
    c.color = {modulate(own.r, tint.r), modulate(own.g, tint.g), modulate(own.b, tint.b)};
    c.opacity = modulate(getOpacity(), sprite_->getOpacity());
    c.flipX = sprite_->isFlippedX();
    c.flipY = sprite_->isFlippedY();
    c.progress = drawing_;
}

std::string ProgressTimer::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s percentage=%.2f", drawing_->radial ? "radial" : "bar",
                  static_cast<double>(drawing_->percentage));
    const Texture2D* texture = sprite_->getTexture();
    return Node::describe() + buf + " picture=\"" + (texture ? texture->getName() : std::string()) + "\"";
}

}  // namespace engine
