/*
 * Delivers touches, keys and acceleration to listeners bound to nodes, and named custom events to
 * a separate list. Input takes its receivers from ordered(), which reuses the last ranking until
 * forgetOrder() drops it or the root or its tree version changes. An input dispatch keeps that
 * list alive and asks hears() again before it calls a listener, since an earlier callback may have
 * changed things. A touch is claimed in dispatchTouchBegan(), followed in dispatchTouchMoved() and
 * given up in finishTouch().
 */
#include "engine/core/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::setEnabled(bool enabled) {
    if (holds_ > 0 || enabled == enabled_) return;
    enabled_ = enabled;
    // Called after enabled_ is stored, so an observer that asks isEnabled() gets the new value.
    if (switchObserver_) switchObserver_(enabled);
}

void EventDispatcher::holdOff() {
    // Switched off before the count goes up, because setEnabled() refuses while holds_ is above 0.
    // A second hold is refused here and only adds to the count.
    setEnabled(false);
    ++holds_;
}

void EventDispatcher::releaseHold() {
    if (holds_ == 0) return;
    // Counted down first, so that setEnabled() gets through at 0. With two holds, the first
    // release goes from 2 to 1 and changes nothing; the second reaches 0 and switches on.
    if (--holds_ == 0) setEnabled(true);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("engine: a listener without a listener or a node was not added");
        return;
    }
    if (listener->registered_) {
        log("engine: a listener that is already added was not added again");
        return;
    }
    listener->registered_ = true;
    // A plain pointer that does not keep the node alive; Node's cleanup() and destructor take its
    // listeners out before it can dangle.
    listener->node_ = node;
    // A listener added before its node enters starts paused; Node::resume(), called from
    // onEnter(), clears this.
    listener->paused_ = !node->isRunning();
    listeners_.emplace_back(listener);
    forgetOrder();
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(name, std::move(callback));
    listener->registered_ = true;
    customListeners_.emplace_back(listener);
    // The list holds its own reference by now, so the one from new is given up; the caller gets a
    // pointer it does not own.
    listener->release();
    return listener;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, Node* source) {
    EventCustom event(name, source);
    // A copy, so that a listener may add or remove listeners while it is called.
    const std::vector<RefPtr<EventListenerCustom>> listening = customListeners_;
    // registered_ is asked at each call because the copy may still hold a listener that an earlier
    // callback removed. One added meanwhile waits for the next event.
    for (const RefPtr<EventListenerCustom>& l : listening)
        if (l->registered_ && l->enabled_ && l->eventName == name && l->onCustomEvent) l->onCustomEvent(&event);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Found by address first: a listener removed before may be gone already.
    const auto custom = std::find_if(customListeners_.begin(), customListeners_.end(),
                                     [listener](const RefPtr<EventListenerCustom>& l) { return l.get() == listener; });
    if (custom != customListeners_.end()) {
        (*custom)->registered_ = false;
        // The cached order is left as it is: it is built from listeners_ alone.
        customListeners_.erase(custom);
        return;
    }
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    (*it)->registered_ = false;
    (*it)->node_ = nullptr;
    listeners_.erase(it);
    forgetOrder();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // The predicate also unmarks each match, so a dispatch still holding the listener in its list
    // skips it.
    const size_t removed = std::erase_if(listeners_, [node](const RefPtr<EventListener>& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
    if (removed != 0) forgetOrder();
}

void EventDispatcher::pauseListenersForTarget(const Node* node, bool paused) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = paused;
}

size_t EventDispatcher::listenerCount() const {
    return listeners_.size();
}

bool EventDispatcher::hears(const EventListener& l) {
    return l.registered_ && l.enabled_ && !l.paused_ && l.node_ && l.node_->isRunning();
}

std::shared_ptr<const EventDispatcher::Listeners> EventDispatcher::ordered(EventListener::Type type) const {
    const Node* root = root_ ? root_() : nullptr;
    // rebuildOrder() fills all three lists together, empty ones too, so a null first list means
    // that nothing is cached.
    if (!order_.byType[0] || root != order_.root || (root && root->treeVersion() != order_.treeVersion))
        rebuildOrder(root);
    return order_.byType.at(static_cast<size_t>(type));
}

void EventDispatcher::rebuildOrder(const Node* root) const {
    std::array<Listeners, 3> byType;
    if (root) {
        // Drawing order is tree order, then a stable sort by global z-order: a node is drawn
        // after another when its global z-order is higher, or equal with a later place in the
        // tree. Only the listeners' nodes are ranked so.
        struct Place {
            float globalZ = 0;
            size_t inTree = 0;
            bool drawn = false;
        };
        // One entry per node, however many listeners it has. A node the walk does not reach keeps
        // drawn false, and its listeners stay out of the order.
        std::unordered_map<const Node*, Place> places;
        places.reserve(listeners_.size());
        for (const auto& l : listeners_)
            if (l->getType() != EventListener::Type::Custom) places.try_emplace(l->node_);
        size_t inTree = 0;
        root->walkInDrawingOrder([&](const Node* n) {
            if (auto it = places.find(n); it != places.end()) it->second = {n->getGlobalZOrder(), inTree, true};
            ++inTree;
        });
        std::vector<std::pair<Place, const RefPtr<EventListener>*>> ranked;
        for (const auto& l : listeners_) {
            if (l->getType() == EventListener::Type::Custom) continue;
            const Place& place = places.at(l->node_);
            if (place.drawn) ranked.emplace_back(place, &l);
        }
        // Topmost first; listeners of one node keep the order in which they were added.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            // With nodes A (z 0, place 5), B (z 0, place 2) and C (z 1, place 1), C comes first,
            // then A, then B.
            if (a.first.globalZ != b.first.globalZ) return a.first.globalZ > b.first.globalZ;
            return a.first.inTree > b.first.inTree;
        });
        for (const auto& [place, l] : ranked) byType.at(static_cast<size_t>((*l)->getType())).push_back(*l);
    }
    order_.root = root;
    order_.treeVersion = root ? root->treeVersion() : 0;
    for (size_t t = 0; t < byType.size(); ++t)
        order_.byType[t] = std::make_shared<const Listeners>(std::move(byType[t]));
}

void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    if (!enabled_ || !touch) return;
    // A touch id starts afresh: claims left over from a touch whose end was dropped go.
    for (auto& l : listeners_)
        if (l->getType() == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne&>(*l).claimed_.erase(touch->getId());
    const auto order = ordered(EventListener::Type::TouchOneByOne);
    for (const auto& base : *order) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!hears(l) || !l.onTouchBegan) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l.node_);
        const bool claimed = l.onTouchBegan(touch, &event);
        // A listener that removed itself in the callback gets no claim and does not swallow the
        // touch.
        if (claimed && l.registered_) {
            l.claimed_.insert(touch->getId());
            if (l.swallow_) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(Touch* touch) {
    if (!enabled_ || !touch) return;
    const auto order = ordered(EventListener::Type::TouchOneByOne);
    for (const auto& base : *order) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!l.hasClaimed(touch->getId()) || !hears(l)) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l.node_);
        if (l.onTouchMoved) l.onTouchMoved(touch, &event);
        if (l.swallow_ || event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(Touch* touch) {
    finishTouch(touch, false);
}

void EventDispatcher::dispatchTouchCancelled(Touch* touch) {
    finishTouch(touch, true);
}

void EventDispatcher::finishTouch(Touch* touch, bool cancelled) {
    if (!enabled_ || !touch) return;
    // Claims are taken back from every claimer in the order before the first callback, so none of
    // them is left when a swallowing listener or a stopped event ends the second loop early, or
    // when a claimer cannot hear.
    std::vector<RefPtr<EventListener>> claimers;
    const auto order = ordered(EventListener::Type::TouchOneByOne);
    for (const auto& base : *order) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (l.claimed_.erase(touch->getId()) != 0) claimers.push_back(base);
    }
    for (auto& base : claimers) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!hears(l)) continue;
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l.node_);
        auto& handler = cancelled ? l.onTouchCancelled : l.onTouchEnded;
        if (handler) handler(touch, &event);
        if (l.swallow_ || event.isStopped()) break;
    }
}

// Keys are not claimed: a release goes to the listeners that hear at that moment, whether or not
// they got the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    const auto order = ordered(EventListener::Type::Keyboard);
    for (const auto& base : *order) {
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        if (!hears(l)) continue;
        Event event(Event::Type::Keyboard);
        event.setCurrentTarget(l.getNode());
        auto& handler = pressed ? l.onKeyPressed : l.onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    if (!enabled_) return;
    const auto order = ordered(EventListener::Type::Acceleration);
    for (const auto& base : *order) {
        auto& l = static_cast<EventListenerAcceleration&>(*base);
        if (!hears(l) || !l.onAcceleration) continue;
        Event event(Event::Type::Acceleration);
        event.setCurrentTarget(l.getNode());
        // The callback gets a pointer it may write through; a copy for each listener keeps one's
        // changes from the next.
        Acceleration copy = acceleration;
        l.onAcceleration(&copy, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
