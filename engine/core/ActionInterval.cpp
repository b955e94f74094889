/*
 * Turns frame time into update calls: an interval sums dt and passes on the elapsed fraction,
 * while an instant runs execute once per start, whether step or an enclosing composite calls its
 * update.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

bool ActionInterval::initWithDuration(double d) {
    setDuration(d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += dt;
    const double d = getDuration();
    update(d <= 0.0 || elapsed_ + kEpsilon >= d ? 1.0f : static_cast<float>(std::clamp(elapsed_ / d, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    // Same tolerance as step, so update has had its 1 by then; stepped_ keeps a zero duration from
    // ending unstepped.
    return stepped_ && elapsed_ + kEpsilon >= getDuration();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1.0f);
}

void ActionInstant::update(float) {
    if (done_) return;
    // Set first, so a nested update cannot execute twice.
    done_ = true;
    execute();
}

}  // namespace engine
