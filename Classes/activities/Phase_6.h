#pragma once

#include "Classes/frame/ActivityFrame.h"

#include <array>
#include <string>

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 6, the workout: the girl runs on a treadmill while the player taps the two buttons at
// its sides in turn. Each alternating tap is a step; when the 60 s dial is empty, 130 steps or
// more win. Whose turn it is shows on the buttons: the one that may be tapped for a step stands
// at full opacity, the one tapped last just below it.
class Phase_6 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_6* create();
    bool init() override;

    // The hand shows where to tap, and the dial starts.
    void ViewStart() override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    void resetCounters() override;
    void playTouchBegan() override;

private:
    void restyleProgressBar();
    void buildLayout();
    void tapButton(engine::Sprite* tapped, engine::Sprite* other);
    // One counted step.
    void TapAction();
    // The hand blinks under the left button, then under the right one, for ever.
    void blinkHand();
    // The dial is empty: the result is the steps counted so far.
    void dialEmpty();
    void showStepCount();

    int stepCount_ = 0;
    const std::array<std::string, 5> cheerVoices_ = {"Go fast!!.mp3", "Good job!.mp3", "it's tiring.mp3",
                                                     "yes, a bit more fast.mp3", "yes,, going good.mp3"};
    bool cheerBusy_ = false;
    bool dropsBusy_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* leftButton_ = nullptr;
    engine::Sprite* rightButton_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::ParticleSystem* sweatDrops_ = nullptr;
    engine::ParticleSystem* blueDrops_ = nullptr;
    engine::SkeletonAnimation* runner_ = nullptr;
    engine::ProgressTimer* dial_ = nullptr;
};
