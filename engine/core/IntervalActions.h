/*
 * Declares actions that change a node over a duration: moves, scales, turns, jumps, fades and
 * progress. Apart from DelayTime, an init takes the duration plus an end value or an amount of
 * change. startWithTarget is where the target's state at that moment can go into the start fields,
 * and update(t) has those fields to work from, so an action must be started before it is updated.
 * MoveTo, FadeIn and FadeOut inherit their update and differ from the parent class in how they are
 * set up.
 */
#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace engine {

// The everyday interval actions. "To" actions read their starting value from the target when
// they start; "By" actions add to it.

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    // A delay is nothing but its length, so startWithTarget and update are left to the base class.
    bool init(float d) { return initWithDuration(d); }
    DelayTime* clone() const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    bool init(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // Protected so that MoveTo, which inherits update, can reach both fields.
    Vec2 delta_;
    Vec2 start_;
};

// Overrides startWithTarget but not update or reverse, so those two run MoveBy's code, and a
// change to either there changes MoveTo as well.
class MoveTo : public MoveBy {
public:
    // Hides MoveBy::create, which would otherwise be found under this name and yield a MoveBy.
    static MoveTo* create(float d, const Vec2& position);
    bool init(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    // Takes both axes, so the one-scale create has to supply a value for each.
    bool init(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0, start_ = 0;
};

// Turns to an angle the short way round (at most 180 degrees either way).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    // The amount to turn depends on the angle found at the start, hence delta_ beside end_: from
    // 350 to 10 degrees the short way is +20, not -340.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Hops `jumps` times over `height` while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    bool init(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    Vec2 delta_;
    Vec2 start_;
    float height_ = 0;
    int jumps_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, std::uint8_t opacity);
    bool init(float d, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    // A fade from 255 to 0 is a change of -255, which needs a wider, signed type than these
    // fields.
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

// Has no state or update of its own. Without its clone override, copying a FadeIn would run
// FadeTo's clone.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
};

// Anything with a percentage that a progress-to can drive (progress timers).
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percent) = 0;
};

// Drives a PercentageTarget from its current percentage to `percent`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float d, float percent);
    bool init(float d, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float end_ = 100, start_ = 0;
    // Not an owning pointer: PercentageTarget is not a Ref, so it cannot be retained through this
    // type.
    PercentageTarget* progress_ = nullptr;
};

}  // namespace engine
