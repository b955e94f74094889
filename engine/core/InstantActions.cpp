/*
 * Actions that do their whole work in a single execute call on target_: showing, hiding, placing
 * or removing a node, or running a function. The node actions do nothing when there is no target,
 * while CallFunc runs its function regardless.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (target_) target_->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is refused here and execute can call without a
    // test.
    if (!fn) {
        log("engine: CallFunc with an empty function");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}
void CallFunc::execute() {
    // The function may release the action that holds it; run a copy.
    auto fn = fn_;
    fn();
}

}  // namespace engine
