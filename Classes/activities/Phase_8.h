#pragma once

#include "Classes/frame/ActivityFrame.h"
#include "Classes/toolkit/VoiceLock.h"

#include <array>

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// Activity 8, the outfit choice: garments slide down a scrolling rail, a new one every second.
// Good taps score, fly the garment away and fill the overlay's bar; bad taps shake it and cost
// time on the activity's own timer. When the timer runs out, 18 good taps or more win.
class Phase_8 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_8* create();
    bool init() override;

    void ViewStart() override;
    // The rails scroll one step down.
    void update(float dt) override;

protected:
    void resetCounters() override;
    void playTouchBegan() override;
    // The 18-tap rule.
    int timeUpResult() const override;

private:
    void buildLayout();
    void restyleOverlay();
    // The next garment enters at the top of the rail.
    void Object_Come(float dt);
    // The score of a good tap rises and fades over the garment, with a sparkle.
    void Create_Label();
    // The garment made n-th (its tag), nullptr before it is made.
    engine::Sprite* garment(int tag) const;
    void goodTap(engine::Sprite* cloth);
    void badTap(engine::Sprite* cloth);

    int ClothCounter_ = 0;
    int rightCount_ = 0;
    int clothType_ = 0;
    engine::Sprite* newestCloth_ = nullptr;
    int chosenTag_ = 0;
    engine::ProgressTimer* gameTimer_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* railA_ = nullptr;
    engine::Sprite* railB_ = nullptr;
    // Praise and warning share it.
    VoiceLock voiceBusy_{3.0f};
};
