#pragma once

#include "Classes/frame/ActivityFrame.h"

#include <array>

namespace engine {
class Layer;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 10, the prom night: free play with no task, no clock and no result. Five buttons on a
// fixed panel each play a scene as often as the player likes - the drink and the flowers in the
// main view; the photos, the dinner and the prom queen each in a view of its own, closed by the
// back button or the back key. The layer's tag says whether a view is open.
class Phase_10 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_10* create();
    bool init() override;

    // The panel and the three views, hidden until a scene opens one.
    void ViewStart() override;
    // The back key closes an open view; from the main view it leaves as in every activity.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

protected:
    void resetCounters() override;
    void playTouchBegan() override;

private:
    static constexpr int kSceneCount = 5;
    // The layer's tag while the photo, dinner or prom-queen view is open, and otherwise.
    static constexpr int kViewOpen = 150;
    static constexpr int kMainView = 0;

    void buildLayout();
    void CreateSidePanel();
    void CreateDinnerView();
    void CreateMedalView();
    // Builds the photo view; it takes no picture.
    void cameraClick();
    // A view's background covers the tall screen as the main background does.
    void stretchOnTallScreen(engine::Sprite* sprite) const;

    void pickScene(int scene);
    // The scene's voice on its first pick, and on about one later pick in three.
    void speakSceneVoice(int scene);
    void openView();
    void restoreMainView();
    void sitAtDinner();

    // The dinner toast, every 9 s while the dinner view is open.
    void Drink_Animation(float dt);
    // Closes the open view and brings back the main one.
    void ClickPrevBtn();

    void playDrink();
    void drinkFromGlass();
    void putGlassBack();
    void playPhotos();
    void playFlowers();
    void playDinner();
    void playPromQueen();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* characterShadow_ = nullptr;
    engine::SkeletonAnimation* character_ = nullptr;
    engine::Sprite* flower_ = nullptr;
    engine::Sprite* flowerGlow_ = nullptr;
    engine::Sprite* glass_ = nullptr;
    engine::Sprite* backButton_ = nullptr;
    std::array<engine::Sprite*, kSceneCount> sceneButtons_{};
    engine::Layer* dinnerView_ = nullptr;
    engine::Sprite* ramp_ = nullptr;
    engine::Sprite* crowd_ = nullptr;
    engine::Sprite* photoBackground_ = nullptr;
    std::array<engine::Sprite*, 2> photoFrames_{};
    engine::Sprite* flash_ = nullptr;
    unsigned vocalId_ = 0;
    unsigned cheerSoundId_ = 0;
    std::array<bool, kSceneCount> spokenOnce_{};
};
