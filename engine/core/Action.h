#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. The action manager calls step(dt) once a frame,
// from the frame after the action was run, until isDone(); then it calls stop().
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // A new action that undoes this one where that means something; a copy otherwise.
    virtual Action* reverse() const { return clone(); }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's life; easings may pass values outside [0, 1].
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a known duration in seconds. It is kept in double, as composites add and
// multiply durations: a repeat counted in the billions still resolves a frame.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    // A negative duration is logged and taken as 0.
    void setDuration(double d);

    FiniteTimeAction* clone() const override = 0;

protected:
    double duration_ = 0.0;
};

}  // namespace engine
