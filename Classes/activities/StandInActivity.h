#pragma once

#include "Classes/activities/ActivityHooks.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

namespace engine {
class Event;
class Scene;
}  // namespace engine

class UILayer;

// An activity that is not built yet: its level picture and number, the analytics screen name, the
// overlay at the activity's own z-order and the back key to the level screen, so that every path
// through the menus and the overlay can be played. Play is only the countdown: it runs out into
// the failure popup. It names itself "Phase_N", as the real activity's class will be named.
class StandInActivity : public engine::Layer, public ActivityHooks {
public:
    static engine::Scene* createScene(int number);
    static StandInActivity* create(int number);
    using Layer::init;
    bool init(int number);

    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void ViewStart() override;
    // The activity's own tools and touch are not built, so these change nothing here.
    void ResetAllTool() override {}
    void DisableTouch() override {}
    bool resetsToolsOnFailure() const override;
    bool disablesTouchOnResult() const override;

private:
    int number_ = 0;
    UILayer* overlay_ = nullptr;
};
