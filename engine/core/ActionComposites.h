#pragma once

#include "engine/core/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs its parts one after the other. When one frame crosses several boundaries, every
// crossed part is finished (updated to 1 and stopped) in order within that frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    enum class PartState { Idle, Running, Done };
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;
    std::vector<PartState> states_;
    size_t current_ = 0;
    bool stopped_ = false;
};

// Runs its parts together; its duration is the longest part's.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    enum class PartState { Idle, Running, Done };
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<PartState> states_;
    bool stopped_ = false;
};

// Runs its action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
    bool stopped_ = false;
};

// Runs its action again each time it finishes, carrying the frame's overshoot into the next run.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    RefPtr<ActionInterval> inner_;
    bool stopped_ = false;
};

}  // namespace engine
