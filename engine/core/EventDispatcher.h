#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Delivers input to listeners bound to nodes, topmost node first (the reverse of drawing
// order). Switched off, it drops every event; nothing is queued for later.
class EventDispatcher {
public:
    // Supplies the tree that is on screen now (the running scene); may return nullptr.
    using RootProvider = std::function<const Node*()>;

    explicit EventDispatcher(RootProvider root) : root_(std::move(root)) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void pauseListenersForTarget(const Node* node, bool paused);
    size_t listenerCount() const;

    // While a hold stands, the switch stays off and setEnabled changes nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Off from the first hold to the release of the last, whatever is asked meanwhile; the last
    // release switches input on. A transition holds input for as long as it runs.
    void holdOff();
    void releaseHold();
    // Told each time the switch changes.
    using SwitchObserver = std::function<void(bool enabled)>;
    void setSwitchObserver(SwitchObserver observer) { switchObserver_ = std::move(observer); }

    // Custom events are not input: they reach their listeners whether the switch is on or off,
    // in the order the listeners were added.
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);
    void dispatchCustomEvent(const std::string& name, Node* source = nullptr);

    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchMoved(Touch* touch);
    void dispatchTouchEnded(Touch* touch);
    void dispatchTouchCancelled(Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);

private:
    using Listeners = std::vector<RefPtr<EventListener>>;
    SwitchObserver switchObserver_;
    // Registered listeners of one type whose nodes are on screen, topmost first. Kept until the
    // tree on screen or the listeners change (a change in a tree not on screen keeps it); a dispatch holds its list, so
    // a callback may change either while it runs.
    std::shared_ptr<const Listeners> ordered(EventListener::Type type) const;
    void rebuildOrder(const Node* root) const;
    // Dropped at once, so that a removed listener does not live on in it.
    void forgetOrder() { order_ = {}; }
    static bool hears(const EventListener& l);
    void finishTouch(Touch* touch, bool cancelled);

    RootProvider root_;
    Listeners listeners_;
    std::vector<RefPtr<EventListenerCustom>> customListeners_;

    // The order as last worked out, for the root and tree it was worked out from; empty until
    // it is asked for again.
    struct Order {
        const Node* root = nullptr;
        std::uint64_t treeVersion = 0;
        std::array<std::shared_ptr<const Listeners>, 3> byType;  // the input types, by their value
    };
    mutable Order order_;
    bool enabled_ = true;
    int holds_ = 0;
};

}  // namespace engine
