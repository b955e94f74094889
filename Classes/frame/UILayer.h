#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

#include <string>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class ActivityHooks;
struct ActivityRow;

// What every activity shows over its play: the story popup that opens it, the menu button back to
// the level screen, the countdown bar, and the result popup with Replay, Menu and Next. The overlay
// is a direct child of its activity layer, which it calls back through ActivityHooks as the
// activity's row of the activity table says.
class UILayer : public engine::Layer {
public:
    static UILayer* create(ActivityHooks& activity);
    using Layer::init;
    bool init(ActivityHooks& activity);

    // The 60 s countdown from the bar's current percentage; at 0 % the failure popup opens.
    void ProgressStart();
    // The countdown freezes where it is.
    void ProgressStop();
    // The result popup: 0 failure, any other value success. Only the first call opens it.
    void Popup_Call(int result);
    void Show_UI();
    void Hide_UI();

    void FirstPopUp();
    void PopUpExit();
    void Replace_Level(float dt);
    void Replace_Scene(float dt);
    void Start_Vocal(float dt);
    void EnableKeyBack(float dt);

    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // What an activity may change of the overlay or ask of it.
    // The countdown's frame stands at `at` in the overlay, drawn as `picture` when one is given.
    void placeCountdown(const engine::Vec2& at, const std::string& picture = {});
    // The bar shows a score instead of the time left: it is empty now and fills by raiseScore.
    void showScore();
    // The score rises by `percent`; from `nearlyFull` up, the next rise fills the bar.
    void raiseScore(double percent, float nearlyFull = 100);
    // The bar, for an activity that runs its own clock on it.
    engine::ProgressTimer* countdownBar() const { return progressBar_; }
    void placeMenuButton(const engine::Vec2& at);
    bool menuButtonShown() const;
    // The point, in the overlay's space, lies on the menu button.
    bool onMenuButton(const engine::Vec2& point) const;
    // The story or a result popup stands over play (its dimmer shows).
    bool popupShows() const;

private:
    engine::Sprite* menuButton_ = nullptr;
    engine::Sprite* progressFrame_ = nullptr;
    engine::ProgressTimer* progressBar_ = nullptr;
    engine::Sprite* popUpBg_ = nullptr;
    ActivityHooks* activity_ = nullptr;
    const ActivityRow* row_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::Vec2 touchPoint_;
    engine::SkeletonAnimation* popupCharacter_ = nullptr;
    bool storyPopupOpen_ = false;
    engine::Label* storyLabel_ = nullptr;
    engine::Layer* popupLayer_ = nullptr;
    engine::Sprite* resultPanel_ = nullptr;
    engine::Sprite* panelMenuButton_ = nullptr;
    engine::Sprite* panelReplyButton_ = nullptr;
    engine::Sprite* panelNextButton_ = nullptr;
    engine::Label* resultLabel_ = nullptr;
    void resultPanelStands();

    bool verdictGiven_ = false;
    bool resultOpened_ = false;
    bool resultStands_ = false;
};
