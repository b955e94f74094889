#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

// Wraps an interval action (a sequence too) and reshapes its time.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

    // The eased time for t in [0, 1]; 0 and 1 map to themselves.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> inner_;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
};

// Overshoots past the end and settles back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    float ease(float t) const override;
    EaseBounceOut* clone() const override;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    bool init(ActionInterval* inner, float period);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;

private:
    float period_ = 0.3f;
};

}  // namespace engine
