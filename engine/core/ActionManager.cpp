/*
 * Drives running actions from one record per node, found through byNode_ and walked in order
 * through targets_. Callbacks may add, stop or forget actions at any point of the walk, so removal
 * has two stages: entries and records are first only flagged, and compact erases them once no
 * update is under way. addAction starts an action at once, but update steps it only after the
 * frame number has changed, so setFrame must be given a new number each frame.
 */
#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

// A forgotten record may still sit in targets_ until compact; it is not found here, so the same
// address can get a fresh one.
ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = byNode_.find(node);
    return it == byNode_.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("engine: addAction with a null action or target ignored");
        return;
    }
    Target* t = find(target);
    if (!t) {
        auto fresh = std::make_unique<Target>();
        fresh->node = target;
        // The argument counts only for a new record. A node that already has actions keeps its
        // present paused state.
        fresh->paused = paused;
        t = fresh.get();
        targets_.push_back(std::move(fresh));
        byNode_[target] = t;
    }
    for (const Entry& e : t->actions) {
        if (!e.removed && e.action.get() == action) {
            log("engine: an action already running on this node was run again; ignored");
            return;
        }
    }
    // Listed before it is started, so that a callback made during the start can already find or
    // stop it.
    t->actions.push_back(Entry{action, frame_, false});
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& e) {
    if (e.removed) return;
    // Flagged before the call, so a nested removal does not stop it twice. That call may also grow
    // the list and move the entries, so e is not touched after it.
    e.removed = true;
    RefPtr<Action> keep = e.action;
    keep->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& t : targets_) {
        for (size_t i = 0; i < t->actions.size(); ++i) {
            if (t->actions[i].action.get() == action && !t->actions[i].removed) {
                stopEntry(t->actions[i]);
                compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->actions.size(); ++i) {
        if (!t->actions[i].removed && t->actions[i].action->getTag() == tag) {
            stopEntry(t->actions[i]);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Target* t = find(target);
    if (!t) return;
    // A stop may run new actions on the same target; those stay.
    const size_t n = t->actions.size();
    for (size_t i = 0; i < n && i < t->actions.size(); ++i) stopEntry(t->actions[i]);
    compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target* t = targets_[i].get();
        for (size_t j = 0; j < t->actions.size(); ++j) stopEntry(t->actions[j]);
    }
    compact();
}

void ActionManager::forgetTarget(const Node* target) {
    Target* t = find(target);
    if (!t) return;
    // No stop is called, since the node is going away; the flags alone make a walk in progress
    // pass over it.
    for (Entry& e : t->actions) e.removed = true;
    t->dead = true;
    byNode_.erase(target);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* t = find(target);
    if (!t) return 0;
    return static_cast<size_t>(
        std::count_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    // A dead record is skipped because its address may already have a live one, which would then
    // be counted twice.
    for (const auto& t : targets_) n += t->dead ? 0 : getNumberOfRunningActionsInTarget(t->node);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    // A node without a record is left as it is; its state will come from the next addAction.
    if (Target* t = find(target)) t->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Target* t = find(target)) t->paused = false;
}

void ActionManager::update(float dt) {
    // Holds back compact, so the indexes and t stay valid while callbacks change the lists.
    // Records are held by pointer, so growth of targets_ does not move them.
    ++iterating_;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target* t = targets_[i].get();
        if (t->dead || t->paused) continue;
        // The node outlives its actions' callbacks even if one of them removes it.
        RefPtr<Node> keep(t->node);
        for (size_t j = 0; j < t->actions.size(); ++j) {
            if (t->dead || t->paused) break;
            if (t->actions[j].removed || t->actions[j].addedFrame == frame_) continue;
            RefPtr<Action> action = t->actions[j].action;
            action->step(dt);
            // The step may have stopped it (stopAllActions in a callback) or grown the list.
            if (!t->actions[j].removed && action->isDone()) stopEntry(t->actions[j]);
        }
    }
    --iterating_;
    compact();
}

void ActionManager::compact() {
    if (iterating_ > 0) return;
    for (auto& t : targets_) {
        std::erase_if(t->actions, [](const Entry& e) { return e.removed; });
        // The paused flag goes with the record: a node whose last action has ended starts afresh
        // with the next addAction.
        if (t->actions.empty() && !t->dead) {
            t->dead = true;
            byNode_.erase(t->node);
        }
    }
    std::erase_if(targets_, [](const auto& t) { return t->dead; });
}

}  // namespace engine
