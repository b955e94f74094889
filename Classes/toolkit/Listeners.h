#pragma once

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

// The input wiring every screen shares. Each listener is registered with scene-graph priority
// for the screen, which must outlive it (the dispatcher drops a node's listeners as it leaves).

// Key releases go to the screen's onKeyReleased.
template <class Screen>
engine::EventListenerKeyboard* listenToKeys(Screen* screen) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [screen](engine::KeyCode key, engine::Event* e) { screen->onKeyReleased(key, e); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
    return listener;
}

// One touch at a time to the screen's onTouchesBegan, onTouchesMoved and onTouchesEnded; the
// touch is not swallowed, so the layers below hear it too.
template <class Screen>
engine::EventListenerTouchOneByOne* listenToTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchesBegan(t, e); };
    listener->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchesMoved(t, e); };
    listener->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchesEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
    return listener;
}

// The accelerometer's readings to the screen's onAcceleration, one a frame while the device's
// sensor is on.
template <class Screen>
engine::EventListenerAcceleration* listenToAcceleration(Screen* screen) {
    auto* listener = engine::EventListenerAcceleration::create(
        [screen](engine::Acceleration* a, engine::Event* e) { screen->onAcceleration(a, e); });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
    return listener;
}
