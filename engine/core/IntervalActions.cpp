/*
 * Actions that change one property of a node over a duration. Creation stores the goal,
 * startWithTarget reads the node's present value, and update(t) sets a value worked out from that
 * start, never from the last frame. So rounding does not build up, and an ease may pass t outside
 * 0 to 1. Starting needs a target that is not null, and must come before update. clone copies the
 * settings but not the progress.
 */
#include "engine/core/IntervalActions.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

DelayTime* DelayTime::create(float d) { return createAutoreleased<DelayTime>(d); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }

// --- moves -----------------------------------------------------------------------------------

MoveBy* MoveBy::create(float d, const Vec2& delta) { return createAutoreleased<MoveBy>(d, delta); }

bool MoveBy::init(float d, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(d);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Writes an absolute position, so two moves running on one node do not add up: the later write in
// a frame wins. With a delta of 100, an eased t of 1.1 gives 110.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float d, const Vec2& position) { return createAutoreleased<MoveTo>(d, position); }

bool MoveTo::init(float d, const Vec2& position) {
    end_ = position;
    // The real delta depends on where the node stands at the start, so zero holds its place until
    // then.
    return MoveBy::init(d, Vec2{});
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ that the base call has just read. From (40, 50) to (100, 50) the delta is
    // (60, 0), and the inherited update does the rest.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

// --- scale and rotation ----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float s) { return createAutoreleased<ScaleTo>(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createAutoreleased<ScaleTo>(d, sx, sy); }

bool ScaleTo::init(float d, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(d);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

RotateBy* RotateBy::create(float d, float degrees) { return createAutoreleased<RotateBy>(d, degrees); }

// The angle is kept as given, so 720 turns twice; only RotateTo shortens its way.
bool RotateBy::init(float d, float degrees) {
    delta_ = degrees;
    return initWithDuration(d);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

RotateTo* RotateTo::create(float d, float degrees) { return createAutoreleased<RotateTo>(d, degrees); }

bool RotateTo::init(float d, float degrees) {
    end_ = degrees;
    return initWithDuration(d);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The difference brought into (-180, 180]: the short way round.
    delta_ = std::fmod(end_ - start_, 360.0f);
    // From 10 to 350 the difference 340 becomes -20. From 350 to 10 it is -340 and becomes 20, so
    // the last rotation set is 370, not 10. A half turn either way ends up as +180.
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ <= -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

// --- jump ------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(d, delta, height, jumps);
}

bool JumpBy::init(float d, const Vec2& delta, float height, int jumps) {
    // With zero jumps the phase would stay 0 and the node would slide without leaving the ground.
    if (jumps < 1) {
        log("engine: JumpBy with %d jumps; 1 used", jumps);
        jumps = 1;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(d);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The fraction of the current hop. With 2 jumps, t = 0.25 gives 0.5 and the full height, since
    // 4 * 0.5 * 0.5 is 1; t = 0.5 gives 0, a landing. An eased t above 1 would begin another hop,
    // so the height is then held at 0.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Each hop is a parabola from the ground, up to height_, and back at the hop's end.
    const float hop = t >= 1.0f ? 0.0f : height_ * 4.0f * phase * (1.0f - phase);
    target_->setPosition(start_ + Vec2{delta_.x * t, delta_.y * t + hop});
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
// Only the travel is negated; the hops still go upward on the way back.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

// --- fades -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float d, std::uint8_t opacity) { return createAutoreleased<FadeTo>(d, opacity); }

bool FadeTo::init(float d, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(d);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Clamped before narrowing, because an ease can overshoot: from 0 to 255, t = 1.2 gives 306,
    // which would wrap to 50 in eight bits and flash nearly transparent.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    // Only the end is fixed. The fade begins at the node's present opacity, so a node that is
    // already opaque shows no change; set it to 0 first for a full fade.
    a->init(d, 255);
    a->autorelease();
    return a;
}
FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->init(d, 0);
    a->autorelease();
    return a;
}
FadeOut* FadeOut::clone() const { return create(getDuration()); }

// --- progress --------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float d, float percent) { return createAutoreleased<ProgressTo>(d, percent); }

bool ProgressTo::init(float d, float percent) {
    end_ = percent;
    return initWithDuration(d);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The percentage interface is looked up afresh at each start. On a node without it progress_
    // is null and update skips its work.
    progress_ = dynamic_cast<PercentageTarget*>(target);
    if (!progress_) {
        log("engine: ProgressTo on a node without a percentage does nothing");
        return;
    }
    start_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
    // progress_ points into the target itself, so it is used only while target_ is set.
    if (target_ && progress_) progress_->setPercentage(start_ + (end_ - start_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), end_); }

}  // namespace engine
