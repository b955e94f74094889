#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The first scene of every launch: the splash picture over the whole window, for a fifth of a
// second, then the main screen.
class SplashActivity : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashActivity* create();
    bool init() override;

    void Navigate(float dt);

private:
    engine::Size winSize_;
    engine::Sprite* splash_ = nullptr;
};
