/*
 * Runs the per-frame updates and timers of nodes. Each node with work has one Target entry, owned
 * by targets_ and looked up through byNode_. While runUpdates or fireTimers is looping, removal
 * only sets flags, and compact erases the flagged entries once iterating_ is back at 0, so
 * callbacks may schedule and unschedule freely. Work added in a frame carries the current frame_
 * as its stamp and is skipped until setFrame supplies a different number.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 1/60; a timer due at 1.0 s must not slip a frame on rounding.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Target* Scheduler::find(const Node* node) const {
    auto it = byNode_.find(node);
    return it == byNode_.end() || it->second->dead ? nullptr : it->second;
}

// The paused argument counts only for a new entry; a node already listed keeps its present state.
// Entries are held by unique_ptr, so the returned reference survives growth of targets_.
Scheduler::Target& Scheduler::findOrAdd(Node* node, bool paused) {
    if (Target* t = find(node)) return *t;
    auto target = std::make_unique<Target>();
    target->node = node;
    target->paused = paused;
    Target* raw = target.get();
    targets_.push_back(std::move(target));
    byNode_[node] = raw;
    return *raw;
}

void Scheduler::schedule(Callback callback, Node* target, const TimerKey& key, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target || !callback) {
        log("engine: schedule with a null target or callback ignored");
        return;
    }
    if (interval < 0 || delay < 0) {
        log("engine: schedule of \"%s\" with a negative interval or delay; 0 used", key.name().c_str());
        interval = std::max(interval, 0.0f);
        delay = std::max(delay, 0.0f);
    }
    Target& t = findOrAdd(target, paused);
    for (auto& timer : t.timers) {
        if (!timer->removed && timer->key == key) {
            // The pending firing waits out the new delay, counting the time already waited, and
            // the new repeat count follows it: a repeating key rescheduled once fires once more.
            timer->interval = interval;
            timer->delay = delay;
            timer->repeatsLeft = repeat;
            timer->firstPending = true;
            timer->callback = std::move(callback);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeatsLeft = repeat;
    timer->addedFrame = frame_;
    t.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const TimerKey& key, const Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (auto& timer : t->timers)
        if (timer->key == key) timer->removed = true;
    compact();
}

bool Scheduler::isScheduled(const TimerKey& key, const Node* target) const {
    const Target* t = find(target);
    if (!t) return false;
    return std::any_of(t->timers.begin(), t->timers.end(),
                       [&](const auto& timer) { return !timer->removed && timer->key == key; });
}

void Scheduler::scheduleUpdate(Node* target, Callback callback, bool paused) {
    if (!target) {
        log("engine: scheduleUpdate with a null target ignored");
        return;
    }
    Target& t = findOrAdd(target, paused);
    // Replacing an existing update keeps its old stamp, so the new callback does not lose a frame.
    if (!t.update) t.updateAddedFrame = frame_;
    t.update = std::move(callback);
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (Target* t = find(target)) t->update = nullptr;
    compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (auto& timer : t->timers) timer->removed = true;
    t->update = nullptr;
    compact();
}

// Unlike unscheduling, this leaves byNode_ at once, even in mid-loop, so a new node at the same
// address gets a fresh entry.
void Scheduler::forgetTarget(const Node* target) {
    Target* t = find(target);
    if (!t) return;
    t->dead = true;
    for (auto& timer : t->timers) timer->removed = true;
    t->update = nullptr;
    byNode_.erase(target);
    compact();
}

void Scheduler::pauseTarget(const Node* target) {
    if (Target* t = find(target)) t->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    if (Target* t = find(target)) t->paused = false;
}

void Scheduler::runUpdates(float dt) {
    ++iterating_;
    // Targets added during the loop are appended and skipped by their frame stamp.
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target* t = targets_[i].get();
        if (t->dead || t->paused || !t->update || t->updateAddedFrame == frame_) continue;
        // Holds the node until its callback has returned, even if the callback drops the last
        // other reference.
        RefPtr<Node> keep(t->node);
        // The copy keeps the running function alive when it replaces or clears its own update.
        Callback cb = t->update;
        cb(dt);
    }
    --iterating_;
    compact();
}

void Scheduler::fireTimers(float dt) {
    ++iterating_;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target* t = targets_[i].get();
        for (size_t j = 0; j < t->timers.size(); ++j) {
            if (t->dead || t->paused) break;
            // Sharing ownership keeps the timer valid if a callback adds timers and the vector
            // reallocates.
            std::shared_ptr<Timer> timer = t->timers[j];
            if (timer->removed || timer->addedFrame == frame_) continue;
            timer->elapsed += dt;
            RefPtr<Node> keep(t->node);
            // A long frame can fire several times. With delay and interval 0.5 and repeat 2, a dt
            // of 1.2 fires at 0.5 and again at 1.0, leaving 0.2 elapsed and one repeat. Removal or
            // pausing by the callback ends the catching up.
            while (!timer->removed && !t->paused) {
                const double due = timer->firstPending ? timer->delay : timer->interval;
                if (timer->elapsed + kEpsilon < due) break;
                // A timed firing reports its nominal delay or interval; one due at 0 reports the
                // time actually elapsed.
                const float firedElapsed = static_cast<float>(due > 0 ? due : timer->elapsed);
                timer->elapsed = due > 0 ? timer->elapsed - due : 0;
                if (timer->firstPending) {
                    timer->firstPending = false;
                } else if (timer->repeatsLeft != REPEAT_FOREVER) {
                    --timer->repeatsLeft;
                }
                // Flagged before the call, so a callback that schedules its own key again after
                // the last firing gets a new timer instead of reviving this one.
                if (timer->repeatsLeft == 0) timer->removed = true;
                Callback cb = timer->callback;
                cb(firedElapsed);
                // An interval of 0 fires once per frame.
                if (timer->interval <= 0) break;
            }
        }
    }
    --iterating_;
    compact();
}

// Does nothing inside a loop, where erasing would shift the indexes and free entries in use.
void Scheduler::compact() {
    if (iterating_ > 0) return;
    for (auto& t : targets_) {
        std::erase_if(t->timers, [](const auto& timer) { return timer->removed; });
        // An entry already dead has left byNode_, and its address may by now belong to a newer
        // entry, which must not be erased.
        if (t->timers.empty() && !t->update && !t->dead) {
            t->dead = true;
            byNode_.erase(t->node);
        }
    }
    std::erase_if(targets_, [](const auto& t) { return t->dead; });
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : targets_)
        for (const auto& timer : t->timers) n += timer->removed ? 0 : 1;
    return n;
}

}  // namespace engine
