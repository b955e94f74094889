/*
 * Builds larger actions out of smaller ones: in order, side by side, a set number of times, or
 * without end. The first three are intervals, so ActionInterval turns frame time into a fraction
 * t, and their update maps it to a local fraction for the parts, starting a part when it is first
 * reached. RepeatForever has no length and passes raw dt on in step instead. A callback inside a
 * part may stop the whole composite, so stop raises stopped_ before it calls a part, and the code
 * running the parts reads that flag to leave off. startWithTarget resets the progress, which lets
 * a composite run again.
 */
#include "engine/core/ActionComposites.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;

// Keeps the order of the parts. A null part shortens the composite instead of failing it, and a
// list of nulls alone gives an empty one of duration 0.
bool collect(const std::vector<FiniteTimeAction*>& actions, std::vector<RefPtr<FiniteTimeAction>>& out,
             const char* what) {
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("engine: %s with a null action; the null part is left out", what);
            continue;
        }
        out.emplace_back(a);
    }
    return true;
}
}  // namespace

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    collect(actions, parts_, "Sequence");
    double total = 0.0;
    for (auto& p : parts_) {
        // Each entry is the sum of the durations before that part: 1 s, 2 s and 0.5 s give starts
        // of 0, 1 and 3, and a total of 3.5.
        starts_.push_back(total);
        total += p->getDuration();
    }
    states_.assign(parts_.size(), PartState::Idle);
    return initWithDuration(total);
}

// Calls no part: the first one is started by the first update, and later ones when time reaches
// them.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), PartState::Idle);
    current_ = 0;
    stopped_ = false;
}

void Sequence::stop() {
    if (!stopped_) {
        stopped_ = true;
        // Only a part that was started and has not ended is stopped; parts never reached get
        // neither call. The size check covers an empty sequence.
        if (current_ < parts_.size() && states_[current_] == PartState::Running) {
            states_[current_] = PartState::Done;
            parts_[current_]->stop();
        }
    }
    ActionInterval::stop();
}

// Walks forward from current_ to the part that holds the present time, finishing the ones it
// passes. With parts of 1 s and 2 s, t = 0.5 gives time 1.5: the first gets update(1) and stop,
// the second is started and gets 1 - (3 - 1.5) / 2 = 0.25.
void Sequence::update(float t) {
    if (stopped_) return;
    const double time = t * getDuration();
    // Each call out may stop this sequence (a callback stopping its node's actions): check after each.
    while (current_ < parts_.size()) {
        // Keep the part alive even if the sequence is released inside its callback.
        RefPtr<FiniteTimeAction> part = parts_[current_];
        if (states_[current_] == PartState::Idle) {
            states_[current_] = PartState::Running;
            part->startWithTarget(target_);
            if (stopped_) return;
        }
        const bool last = current_ + 1 == parts_.size();
        const double d = part->getDuration();
        const double start = starts_[current_];
        // With a total of 0 there is no time to compare: the parts before the last are finished in
        // this one call and the last gets 1.
        const bool allInstant = getDuration() <= 0.0;
        if (!last && (allInstant || time + kEpsilon >= start + d)) {
            part->update(1.0f);
            if (stopped_) return;
            // Marked Done before the call: if the part's stop ends the sequence too,
            // Sequence::stop must not find it Running and stop it twice.
            states_[current_] = PartState::Done;
            part->stop();
            if (stopped_) return;
            ++current_;
            continue;
        }
        // The last part takes easing overshoot as it comes; it is stopped with the sequence.
        // It is measured back from the sequence's end, so that t = 1 gives it exactly 1.
        double local = d <= 0.0 || allInstant ? 1.0 : last ? 1.0 - (getDuration() - time) / d : (time - start) / d;
        // current_ never moves back, so when easing sends t back before this part's start, the
        // part is held at 0 and the earlier one is not replayed.
        if (!last) local = std::clamp(local, 0.0, 1.0);
        part->update(static_cast<float>(local));
        return;
    }
}

// Copies the parts but not the progress: create works out starts_ anew and the copy begins at its
// first part, even if this sequence is half way.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& p : parts_) copies.push_back(p->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    // Both the order and the parts themselves are reversed. static_cast checks nothing at run
    // time, so a part's reverse() must give a finite action; a null one is dropped by collect.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
        copies.push_back(static_cast<FiniteTimeAction*>((*it)->reverse()));
    return create(copies);
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    collect(actions, parts_, "Spawn");
    double longest = 0.0;
    for (auto& p : parts_) longest = std::max(longest, p->getDuration());
    states_.assign(parts_.size(), PartState::Idle);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), PartState::Idle);
    stopped_ = false;
}

void Spawn::stop() {
    if (!stopped_) {
        stopped_ = true;
        // Several parts can be running at once. Those already ended by update are Done and are not
        // stopped again.
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (states_[i] != PartState::Running) continue;
            states_[i] = PartState::Done;
            parts_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (stopped_) return;
    const double total = getDuration();
    const double time = t * total;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (states_[i] == PartState::Done) continue;
        RefPtr<FiniteTimeAction> part = parts_[i];
        if (states_[i] == PartState::Idle) {
            states_[i] = PartState::Running;
            part->startWithTarget(target_);
            if (stopped_) return;
        }
        const double d = part->getDuration();
        // Parts of 1 s and 2 s at t = 0.75 give time 1.5: the first has local 1.5, so it gets
        // exactly 1 and is stopped, while the second gets 0.75. A part as long as the spawn stays
        // Running until stop, so easing overshoot reaches it unclamped.
        const double local = d <= 0.0 || total <= 0.0 ? 1.0 : time / d;
        // A shorter part ends on its own; the longest ones end with the spawn.
        if (d + kEpsilon < total && local >= 1.0) {
            part->update(1.0f);
            if (stopped_) return;
            states_[i] = PartState::Done;
            part->stop();
        } else {
            part->update(static_cast<float>(local));
        }
        if (stopped_) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& p : parts_) copies.push_back(p->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    // The parts keep their places and still start together, so a shorter part runs at the
    // beginning of the reversed spawn too, not at its end.
    for (auto& p : parts_) copies.push_back(static_cast<FiniteTimeAction*>(p->reverse()));
    return create(copies);
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("engine: Repeat of a null action");
        return false;
    }
    if (times == 0) log("engine: Repeat of 0 times runs its action once");
    inner_ = action;
    // update needs a last run to exist: with a count of 0 its loop would never start the action.
    times_ = std::max(times, 1u);
    return initWithDuration(action->getDuration() * times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    stopped_ = false;
}

void Repeat::stop() {
    if (!stopped_) {
        stopped_ = true;
        if (innerRunning_) {
            // Cleared before the call, so a nested stop does not stop the same run twice.
            innerRunning_ = false;
            inner_->stop();
        }
    }
    ActionInterval::stop();
}

// Here runs is how many runs should be over by now: 3 times at t = 0.5 gives 1.5, so the first run
// is finished and the second gets 0.5.
void Repeat::update(float t) {
    if (stopped_) return;
    const bool instant = getDuration() <= 0.0;
    // In double, like the durations: the count may be in the billions, beyond a float's whole numbers.
    const double runs = instant ? times_ : static_cast<double>(t) * times_;
    RefPtr<FiniteTimeAction> inner = inner_;
    while (completed_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner->startWithTarget(target_);
            if (stopped_) return;
        }
        // The last run is not ended in this loop. It takes whatever is left, above 1 under easing
        // overshoot, and is stopped together with the Repeat.
        const bool last = completed_ + 1 == times_;
        if (!last && runs + kEpsilon >= completed_ + 1.0) {
            inner->update(1.0f);
            if (stopped_) return;
            innerRunning_ = false;
            inner->stop();
            if (stopped_) return;
            ++completed_;
            continue;
        }
        inner->update(instant ? 1.0f : static_cast<float>(runs - completed_));
        return;
    }
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    return create(static_cast<FiniteTimeAction*>(inner_->reverse()), times_);
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("engine: RepeatForever of a null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Cleared before the inner start, so that a stop made from within that start is not undone.
    stopped_ = false;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (!stopped_) {
        stopped_ = true;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (stopped_) return;
    // Holds the inner action through its own callbacks, which may release this object.
    RefPtr<ActionInterval> inner = inner_;
    inner->step(dt);
    if (stopped_ || !inner->isDone()) return;
    // Read before the restart, which sets elapsed back to 0. A 1 s action that has reached 1.05 s
    // leaves 0.05, and the new run is stepped by that at once, so the rhythm does not slip a
    // little each round.
    const double overshoot = inner->getElapsed() - inner->getDuration();
    inner->stop();
    if (stopped_) return;
    inner->startWithTarget(target_);
    // At most one restart a frame, so an action of duration 0 runs once a frame.
    if (overshoot > kEpsilon && inner->getDuration() > 0.0) inner->step(static_cast<float>(overshoot));
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    // The cast is unchecked: the inner reverse() must give an ActionInterval, since step needs its
    // elapsed time and duration.
    return create(static_cast<ActionInterval*>(inner_->reverse()));
}

}  // namespace engine
