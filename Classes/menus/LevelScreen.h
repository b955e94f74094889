#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

#include <utility>
#include <vector>

namespace engine {
class Event;
class Scene;
class Sprite;
}  // namespace engine

// The activity chooser: a picture for each activity of the registry over a sky of falling particles. A picture bounces
// and, 2.5 s later, its activity opens; the home button and the back key go back to the main screen.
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
    engine::Vec2 touchPoint_;
    engine::Sprite* homeButton_ = nullptr;
    float homeButtonScaleY_ = 1;
    // Each registered activity's number and its picture.
    std::vector<std::pair<int, engine::Sprite*>> levelPictures_;
};
