#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Scene;
}

// The title screen. For now it stands empty, so that the launch has somewhere to go.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;
};
