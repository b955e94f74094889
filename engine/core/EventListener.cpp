/*
 * Checks raw key numbers and builds the input listeners. The create functions return autoreleased
 * objects, so a listener must be added to a dispatcher or retained before the pool drains.
 */
#include "engine/core/EventListener.h"

namespace engine {

// Having no default label, the switch lets through just the listed codes. Any other number returns
// false and leaves out untouched, so callers must test the result.
bool keyCodeFromInt(int value, KeyCode& out) {
    switch (static_cast<KeyCode>(value)) {
        case KeyCode::None:
        case KeyCode::Pause:
        case KeyCode::ScrollLock:
        case KeyCode::Print:
        case KeyCode::SysReq:
        case KeyCode::Break:
        case KeyCode::Back:
        case KeyCode::Backspace:
        case KeyCode::Tab:
        case KeyCode::Enter:
        case KeyCode::Space:
        case KeyCode::Menu:
            out = static_cast<KeyCode>(value);
            return true;
    }
    return false;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> callback) {
    auto* l = new EventListenerAcceleration();
    l->onAcceleration = std::move(callback);
    l->autorelease();
    return l;
}

}  // namespace engine
