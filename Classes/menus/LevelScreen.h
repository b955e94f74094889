#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

#include <array>

namespace engine {
class Event;
class Scene;
class Sprite;
}  // namespace engine

// The activity chooser: ten level pictures over a sky of falling particles. A picture bounces and,
// 2.5 s later, its activity opens; the home button and the back key go back to the main screen.
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();
    bool init() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Opens the activity numbered `RunningPhase`.
    void Nevigate(float dt);
    // Target 1: back to the main screen.
    void UINevigate(int target);
    void ShowFullAd(float dt);
    // Input off now, and on again after t seconds.
    void Touch_Method(float t);
    void Touch_Enable(float dt);
    void EnabledKeyBack(float dt);

private:
    std::array<engine::Vec2, 12> levelPositions_{};
    engine::Vec2 touchPoint_;
    engine::Sprite* homeButton_ = nullptr;
    float homeButtonScaleY_ = 1;
    std::array<engine::Sprite*, 12> levelSprites_{};  // pictures 1-10 are the activities
};
