#pragma once

#include "Classes/activities/ActivityFrame.h"

namespace engine {
class Scene;
}

// An activity that is not built yet, on the frame and the row of the real one: its level
// picture and number, the overlay, the back key, so that every path through the menus and the
// overlay can be played. Play is only the clock its row names: the countdown runs out into the
// failure popup (an activity with a clock of its own stands in with the countdown); the finale
// has none. It names itself "Phase_N", as the real activity's class will be named.
class StandInActivity : public ActivityFrame {
public:
    template <int N>
    static engine::Scene* createScene() {
        return createScene(N);
    }
    static engine::Scene* createScene(int number);
    static StandInActivity* create(int number);
    using Layer::init;
    bool init(int number);

    void ViewStart() override;
};
