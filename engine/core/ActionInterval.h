#pragma once

#include "engine/core/Action.h"

namespace engine {

// An action spread over its duration: each step adds the frame's dt and calls
// update(min(1, elapsed / duration)); a duration of 0 finishes on its first step.
// Game code derives its own from it (start, update, stop).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double d);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;

private:
    // Kept in double: a float sum of 1/60 s frames drifts by more than the end tolerance within
    // a couple of seconds, and the action would finish a frame late.
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

// An action that acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Acts the first time it is called after a start; later calls do nothing.
    void update(float t) final;
    bool isDone() const override { return done_; }

    ActionInstant* clone() const override = 0;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
