#pragma once

#include "Classes/frame/ActivityFrame.h"

namespace engine {
class Scene;
}

// An activity that exists only in the registry's test: a background, the overlay and its
// countdown, registered from this file alone as activity 11.
class ThrowawayActivity : public ActivityFrame {
public:
    static constexpr int kNumber = 11;
    static engine::Scene* createScene();
    static ThrowawayActivity* create();
    bool init() override;
};
