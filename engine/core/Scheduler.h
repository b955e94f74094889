#pragma once

#include "engine/core/TargetRegistry.h"

#include "engine/core/TimerKey.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Timers and per-frame updates of nodes. A callback added during a frame starts counting in
// the next one, so a delay of 0 fires on the next frame and never inside the call.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires after `delay`, then `repeat` more times every `interval` (0 = every frame).
    // An existing key on the target keeps its pending firing and takes the new timing.
    void schedule(Callback callback, Node* target, const TimerKey& key, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(const TimerKey& key, const Node* target);
    bool isScheduled(const TimerKey& key, const Node* target) const;
    void scheduleUpdate(Node* target, Callback callback, bool paused);
    void unscheduleUpdate(const Node* target);
    // Timers and the update of the target.
    void unscheduleAllForTarget(const Node* target);
    // Drops a dying node's entries without calling anything.
    void forgetTarget(const Node* target);

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void setFrame(std::uint64_t frame) { frame_ = frame; }
    // The frame's per-frame updates, then its due timers.
    void runUpdates(float dt);
    void fireTimers(float dt);

    size_t timerCount() const;

private:
    struct Timer {
        TimerKey key;
        Callback callback;
        float interval = 0;
        float delay = 0;
        unsigned repeatsLeft = 0;  // firings after the first
        bool firstPending = true;
        double elapsed = 0;
        std::uint64_t addedFrame = 0;
        bool removed = false;
        // Its delay, or its interval, has passed.
        bool due() const;
    };
    struct Timers {
        std::vector<std::shared_ptr<Timer>> list;
        // Shared, so that an update that unschedules or replaces itself runs on to its end.
        std::shared_ptr<const Callback> update;
        std::uint64_t updateAddedFrame = 0;
        void dropRemoved() {
            std::erase_if(list, [](const auto& timer) { return timer->removed; });
        }
        bool empty() const { return list.empty() && !update; }
    };
    using Target = TargetRegistry<Timers>::Target;

    TargetRegistry<Timers> targets_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
