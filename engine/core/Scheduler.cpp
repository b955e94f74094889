/*
 * Keeps per-frame updates and keyed timers grouped by target node, and runs them in two separate
 * passes, runUpdates and fireTimers. Callbacks may schedule, unschedule or pause while a pass is
 * under way, so timers are marked removed rather than erased on the spot, and the passes check
 * those marks again as they go. New entries are stamped with frame_ and skipped while it keeps
 * that value.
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

// The delay is the threshold until the first firing, the interval after it. With a delay of 1.0,
// an elapsed time of 0.9999995 already counts.
bool Scheduler::Timer::due() const {
    return !(elapsed + kEpsilon < (firstPending ? delay : interval));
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
    Target& t = targets_.findOrAdd(target, paused);
    for (auto& timer : t.entries.list) {
        // A timer marked removed does not match, so its key gets a fresh timer instead of reviving
        // the old one.
        if (!timer->removed && timer->key == key) {
            // The pending firing waits out the new delay, counting the time already waited, and
            // the new repeat count follows it: a repeating key rescheduled once fires once more.
            timer->interval = interval;
            // elapsed is left alone: after 0.4 s of waiting, a new delay of 1.0 fires in 0.6 s.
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
    t.entries.list.push_back(std::move(timer));
}

void Scheduler::unschedule(const TimerKey& key, const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    for (auto& timer : t->entries.list)
        if (timer->key == key) timer->removed = true;
    targets_.compact();
}

bool Scheduler::isScheduled(const TimerKey& key, const Node* target) const {
    const Target* t = targets_.find(target);
    if (!t) return false;
    return std::any_of(t->entries.list.begin(), t->entries.list.end(),
                       [&](const auto& timer) { return !timer->removed && timer->key == key; });
}

void Scheduler::scheduleUpdate(Node* target, Callback callback, bool paused) {
    if (!target) {
        log("engine: scheduleUpdate with a null target ignored");
        return;
    }
    Target& t = targets_.findOrAdd(target, paused);
    // Replacing an existing update keeps its old stamp, so the node does not miss a frame by the
    // change.
    if (!t.entries.update) t.entries.updateAddedFrame = frame_;
    t.entries.update = std::make_shared<const Callback>(std::move(callback));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (Target* t = targets_.find(target)) t->entries.update = nullptr;
    targets_.compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    for (auto& timer : t->entries.list) timer->removed = true;
    t->entries.update = nullptr;
    targets_.compact();
}

void Scheduler::forgetTarget(const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    // The mark also stops a fireTimers loop that still holds one of these timers while its
    // callback forgets the target.
    for (auto& timer : t->entries.list) timer->removed = true;
    t->entries.update = nullptr;
    targets_.forget(target);
}

void Scheduler::pauseTarget(const Node* target) {
    targets_.pause(target);
}

void Scheduler::resumeTarget(const Node* target) {
    targets_.resume(target);
}

void Scheduler::runUpdates(float dt) {
    // Targets added during the pass come last and are skipped by their frame stamp.
    targets_.each([&](Target& t) {
        if (t.dead || t.paused || !t.entries.update || t.entries.updateAddedFrame == frame_) return;
        // The callback may drop the last other reference to its node; this one keeps the node
        // alive until the call returns.
        RefPtr<Node> keep(t.node);
        // A shared copy keeps the callable alive if it unschedules or replaces itself while
        // running.
        const std::shared_ptr<const Callback> update = t.entries.update;
        (*update)(dt);
    });
}

void Scheduler::fireTimers(float dt) {
    targets_.each([&](Target& t) {
        // Walks by index and reads the size anew each turn, because a callback may append timers
        // and reallocate the list.
        for (size_t j = 0; j < t.entries.list.size(); ++j) {
            if (t.dead || t.paused) break;
            std::shared_ptr<Timer> timer = t.entries.list[j];
            if (timer->removed || timer->addedFrame == frame_) continue;
            timer->elapsed += dt;
            if (!timer->due()) continue;
            RefPtr<Node> keep(t.node);
            // Catches up on a long frame: with an interval of 0.1 and 0.25 s elapsed it fires
            // twice and keeps 0.05. The conditions are read again each turn because the callback
            // may remove the timer or pause its target.
            while (!timer->removed && !t.paused && timer->due()) {
                const double due = timer->firstPending ? timer->delay : timer->interval;
                // The callback gets the nominal period, not the frame time; a period of 0 passes
                // on whatever has accumulated.
                const float firedElapsed = static_cast<float>(due > 0 ? due : timer->elapsed);
                timer->elapsed = due > 0 ? timer->elapsed - due : 0;
                // The first firing uses up no repeat, so a repeat of 2 fires three times in all.
                if (timer->firstPending) {
                    timer->firstPending = false;
                } else if (timer->repeatsLeft != REPEAT_FOREVER) {
                    --timer->repeatsLeft;
                }
                // Marked before the last call, so a callback that schedules its own key again gets
                // a new timer that this mark cannot end.
                if (timer->repeatsLeft == 0) {
                    timer->removed = true;
                    targets_.noteRemoval();
                }
                // Called through a copy, since rescheduling the key from inside the callback
                // assigns over timer->callback.
                Callback cb = timer->callback;
                cb(firedElapsed);
                // An interval of 0 fires once per frame.
                if (timer->interval <= 0) break;
            }
        }
    });
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    targets_.each([&](const Target& t) {
        // Timers marked removed may still be in the list and are not counted; nor are per-frame
        // updates.
        for (const auto& timer : t.entries.list) n += timer->removed ? 0 : 1;
    });
    return n;
}

}  // namespace engine
