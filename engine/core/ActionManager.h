#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/TargetRegistry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps the running actions of every target once a frame. An action run during a frame takes
// its first step in the next frame; a finished action is stopped and dropped in the frame it
// finishes.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    // Stops (runs `stop`) and drops.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // Drops a dying node's actions without calling them.
    void forgetTarget(const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void setFrame(std::uint64_t frame) { frame_ = frame; }
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        std::uint64_t addedFrame = 0;
        bool removed = false;
    };
    struct Actions {
        std::vector<Entry> list;
        void dropRemoved() {
            std::erase_if(list, [](const Entry& e) { return e.removed; });
        }
        bool empty() const { return list.empty(); }
    };
    using Target = TargetRegistry<Actions>::Target;

    void stopEntry(Entry& e);

    TargetRegistry<Actions> targets_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
