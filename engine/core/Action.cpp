/*
 * Holds an action's targets and keeps durations from being negative or NaN.
 */
#include "engine/core/Action.h"

#include "engine/core/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    // originalTarget_ is kept.
    target_ = nullptr;
}

void Action::update(float) {}

void FiniteTimeAction::setDuration(double d) {
    // NaN fails d < 0.0, so d != d catches it.
    if (d < 0.0 || d != d) {
        log("engine: action duration %f is negative; 0 used", d);
        d = 0.0;
    }
    duration_ = d;
}

}  // namespace engine
