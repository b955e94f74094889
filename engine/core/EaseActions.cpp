/*
 * Wraps an interval action and bends its progress: the wrapper keeps the time, and update passes
 * ease(t) on to the inner action, which is not scheduled itself. Each curve starts at 0 and ends
 * at 1, but may leave that range in between. Clones wrap a clone of the inner action, so the two
 * share no running state.
 */
#include "engine/core/EaseActions.h"

#include "engine/core/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kOvershoot = 1.70158f;

template <class E>
E* wrap(ActionInterval* inner) {
    auto* e = new E();
    if (!e->init(inner)) {
        e->release();
        return nullptr;
    }
    // The pool takes over the creator's reference, so a caller that wants to keep the action must
    // retain it.
    e->autorelease();
    return e;
}
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) {
        log("engine: easing of a null action");
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return wrap<EaseBackIn>(inner); }
// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return wrap<EaseBackOut>(inner); }
float EaseBackOut::ease(float t) const {
    // EaseBackIn mirrored: t = 0.5 gives about 1.088, past the end before settling.
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return wrap<EaseBounceOut>(inner); }
// Four parabolas that meet at 1, with dips to 0.75, 0.9375 and 0.984375 between them.
float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* e = new EaseElasticOut();
    if (!e->init(inner, period)) {
        e->release();
        return nullptr;
    }
    e->autorelease();
    return e;
}

bool EaseElasticOut::init(ActionInterval* inner, float period) {
    // ease divides by the period; the negated test catches NaN too.
    if (!(period > 0)) {
        log("engine: elastic easing with period %f; 0.3 used", static_cast<double>(period));
        period = 0.3f;
    }
    period_ = period;
    return ActionEase::init(inner);
}

float EaseElasticOut::ease(float t) const {
    // The ends are exact: with period 0.3 the formula alone would finish at about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period_) + 1;
}
EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

}  // namespace engine
