#pragma once

#include "Classes/frame/ActivityFrame.h"
#include "Classes/frame/ToolPanel.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 9, the make-up: five tools on the side panel, one task each - take out the teeth
// braces, remove the glasses, spray the face clean, stroke the eyelashes with mascara and rub
// the lipstick on. Every tool works through a hidden probe at its tip, which must meet the
// task's rectangle on the girl's face. Until the mascara's tick stands, the girl plays the "01_"
// family of her animations, with her make-up not yet done; after it, the plain family.
class Phase_9 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_9* create();
    bool init() override;

    // The frame's start of play, and the girl's idle looks every 8 s.
    void ViewStart() override;
    void onToolPicked(int tool) override;
    void onToolDragged(int tool, const engine::Vec2& toolPoint) override;
    void onToolReleased() override;
    void playClosing() override;

protected:
    void resetCounters() override;
    const std::vector<IdleLook>& idleLooks() const override;

private:
    void buildLayout();
    // The plain mouth shows, the lipstick mouth does not.
    void HideCharSlot();
    // The hand takes the braces from the tweezers and leaves again.
    void PlatCome();
    // The mascara's tick mark stands at full size.
    bool mascaraDone() const;
    // The animation of that plain name in the family the girl plays now.
    std::string family(const std::string& plain) const;
    // The probe of tool k meets task k's rectangle.
    bool hits(int tool) const;
    // Task k's tick shows, and its tool is locked on the panel.
    void taskDone(int tool);
    // Her idle looks come back every 8 s; now she plays the looks in turn, by their plain names,
    // then her idle loop.
    void backToIdle(std::initializer_list<std::string> looks);

    void takeBraces();
    void removeGlasses();
    void spray();
    void strokeLashes();
    void rubLipstick();

    engine::ParticleSystem* dryerSpray_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* character_ = nullptr;
    std::array<engine::Node*, kToolCount> targets_{};  // where each tool works
    engine::Sprite* probe_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    float dirtAlpha_ = 1.0f;
    float lipAlpha_ = 0.0f;
    int lashCount_ = 0;
    unsigned workSoundId_ = 0;
};
