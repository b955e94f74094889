#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

namespace engine {
class Event;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The title screen: the girl in her bedroom, the title, Play, and the round buttons for sound
// effects, music and sharing a snapshot of the screen. It starts the menu music and speaks the
// game's title.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Scheduled operations.
    void Touch_Enable(float dt);
    void ShowMore(float dt);
    void setIsShare(float dt);
    void ObjEffect(float dt);
    void Start_Vocal(float dt);
    void EnabledKeyBack(float dt);
    void Start_bg(float dt);
    void button_effects(float dt);
    void ShowMoreapp(float dt);
    void go_levelscreen(float dt);

private:
    void buildLayout();
    // Input off, and on again a second later: a round button cannot be pressed twice at once.
    void pauseInputForASecond();
    void pulse(engine::Sprite* button);
    void shareCapture();
    void logTouchPoint();

    engine::SkeletonAnimation* girl_ = nullptr;
    engine::Sprite* titleTarget_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* playButton_ = nullptr;
    engine::Sprite* effectsButton_ = nullptr;
    engine::Sprite* musicButton_ = nullptr;
    engine::Sprite* shareButton_ = nullptr;
    engine::Vec2 touchPoint_;
};
