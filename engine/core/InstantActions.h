/*
 * Declares actions that take effect at once instead of over time. Each offers create for an
 * autoreleased object, clone for a fresh one with the same settings, and execute for the effect
 * itself.
 */
#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// The position is absolute within the parent, so running it again changes nothing more.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(position_); }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes its target from the parent (with cleanup, so the target's other actions stop too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }

protected:
    void execute() override;
};

// clone copies the function object: values captured by copy are duplicated, but captured pointers
// and references still lead to the same objects.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
