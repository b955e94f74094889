#pragma once

#include "Classes/frame/ActivityFrame.h"

#include <array>
#include <string>

namespace engine {
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 1, the bedroom clean-up: five tools on the side panel, one task each - pluck the two
// notes, comb the hair, rub away four mud patches, brush the teeth and change into the dress.
// Every tool works through a hidden probe near the finger whose box must meet a target's
// rectangle.
class Phase_1 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_1* create();
    bool init() override;

    void onToolPicked(int tool) override;
    void onToolDragged(int tool, const engine::Vec2& toolPoint) override;
    void onToolReleased() override;
    void playClosing() override;

protected:
    void resetCounters() override;

private:
    void buildLayout();
    void HappyAnimation();
    // Ends the towel task once all four patches are clean.
    void Tool3Complete();
    // The hand takes the plucked note and leaves again.
    void PlatCome();
    // Frees the reaction latch before the frame shows the tick of task k and locks its tool.
    void completeTask(int tool);
    bool probeReaches(const engine::Node* target) const;
    void parkProbe();
    void startRubbingSound();

    void dragPluckingTool(const engine::Vec2& touch);
    void takeNote(int note);
    void dragComb(const engine::Vec2& touch);
    void dragTowel(const engine::Vec2& touch);
    void dragToothbrush(const engine::Vec2& touch);
    void dragDress(const engine::Vec2& touch);

    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* character_ = nullptr;
    engine::ParticleSystem* oilParticles_ = nullptr;
    engine::Sprite* probe_ = nullptr;
    // Where the tools work, published as targets.
    engine::Node* note1_ = nullptr;
    engine::Node* note2_ = nullptr;
    engine::Node* hair_ = nullptr;
    std::array<engine::Node*, 4> mudPatches_{};
    engine::Node* teeth_ = nullptr;
    engine::Node* pyjamas_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* noteInHand_ = nullptr;
    std::array<engine::Sprite*, 4> teethBubbles_{};
    float hairLevel_ = 1.0f;
    std::array<float, 4> mudLevels_{};
    bool note2Taken_ = false;
    bool note1Taken_ = false;
    unsigned toolSoundId_ = 0;
};
