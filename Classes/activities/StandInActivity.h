#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

namespace engine {
class Event;
class Scene;
}  // namespace engine

// An activity that is not built yet: its level picture and number, the analytics screen name and
// the back key to the level screen, so that every path through the menus can be played. It names
// itself "Phase_N", as the real activity's class will be named.
class StandInActivity : public engine::Layer {
public:
    static engine::Scene* createScene(int number);
    static StandInActivity* create(int number);
    using Layer::init;
    bool init(int number);

    void onKeyReleased(engine::KeyCode key, engine::Event* event);

private:
    int number_ = 0;
};
