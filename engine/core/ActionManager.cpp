/*
 * Runs the actions of each node: addAction lists an entry under its target and starts the action,
 * update steps the live entries, and stopEntry is the one place here that calls an action's stop.
 * Actions may call back into the manager while they start, step or stop, so removal just flags an
 * entry, and loops that call an action go by index. Flagged entries can linger in a list, which is
 * why the lookups test the flag.
 */
#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("engine: addAction with a null action or target ignored");
        return;
    }
    Target& t = targets_.findOrAdd(target, paused);
    for (const Entry& e : t.entries.list) {
        if (!e.removed && e.action.get() == action) {
            log("engine: an action already running on this node was run again; ignored");
            return;
        }
    }
    // Listed before startWithTarget, so a second run of the same action from inside its own start
    // is caught by the check above. The frame number stored here holds back its first step.
    t.entries.list.push_back(Entry{action, frame_, false});
    action->startWithTarget(target);
}

// Flags first, so a removal made from inside stop returns at once and the action is not stopped
// twice. The extra reference is needed because stop may add to the same list and move its entries;
// `e` must not be touched after that call.
void ActionManager::stopEntry(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    targets_.noteRemoval();
    RefPtr<Action> keep = e.action;
    keep->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    bool stopped = false;
    targets_.each([&](Target& t) {
        for (size_t i = 0; i < t.entries.list.size() && !stopped; ++i) {
            if (t.entries.list[i].action.get() == action && !t.entries.list[i].removed) {
                stopEntry(t.entries.list[i]);
                stopped = true;
            }
        }
    });
}

// Stops the first live entry with the tag, in the order they were added; others with the same tag
// keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    std::vector<Entry>& list = t->entries.list;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].removed && list[i].action->getTag() == tag) {
            stopEntry(list[i]);
            break;
        }
    }
    targets_.compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    // A stop may run new actions on the same target; those stay.
    const size_t n = t->entries.list.size();
    // With three actions, one added by the first stop lands at index 3 and is left alone; the
    // second bound covers a list that shrank meanwhile.
    for (size_t i = 0; i < n && i < t->entries.list.size(); ++i) stopEntry(t->entries.list[i]);
    targets_.compact();
}

void ActionManager::removeAllActions() {
    targets_.each([&](Target& t) {
        // The size is read again on each pass, so here an action that a stop adds to this list is
        // stopped too.
        for (size_t j = 0; j < t.entries.list.size(); ++j) stopEntry(t.entries.list[j]);
    });
}

void ActionManager::forgetTarget(const Node* target) {
    Target* t = targets_.find(target);
    if (!t) return;
    // The flags matter when this happens inside a step: update then sees the entry as removed and
    // does not call its stop.
    for (Entry& e : t->entries.list) e.removed = true;
    targets_.forget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* t = targets_.find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->entries.list)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* t = targets_.find(target);
    if (!t) return 0;
    return static_cast<size_t>(
        std::count_if(t->entries.list.begin(), t->entries.list.end(), [](const Entry& e) { return !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    targets_.each([&](const Target& t) { n += getNumberOfRunningActionsInTarget(t.node); });
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    targets_.pause(target);
}

void ActionManager::resumeTarget(const Node* target) {
    targets_.resume(target);
}

void ActionManager::update(float dt) {
    targets_.each([&](Target& t) {
        if (t.dead || t.paused) return;
        // The node outlives its actions' callbacks even if one of them removes it.
        RefPtr<Node> keep(t.node);
        std::vector<Entry>& list = t.entries.list;
        for (size_t j = 0; j < list.size(); ++j) {
            if (t.dead || t.paused) break;
            // An action added while frame_ is 10 is passed over until setFrame gives another
            // number, so the frame number must change between updates.
            if (list[j].removed || list[j].addedFrame == frame_) continue;
            RefPtr<Action> action = list[j].action;
            action->step(dt);
            // The step may have stopped it (stopAllActions in a callback) or grown the list.
            if (!list[j].removed && action->isDone()) stopEntry(list[j]);
        }
    });
}

}  // namespace engine
