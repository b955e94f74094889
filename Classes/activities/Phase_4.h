#pragma once

#include "Classes/frame/ActivityFrame.h"
#include "Classes/frame/ToolPanel.h"

#include <array>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Activity 4, the foot care: five tools on the side panel, one task each - inject the three red
// spots, squeeze paste on the four germs, pluck the five hairs, rub away the three mud patches
// and cut the five long nails. Every tool reaches its targets through a hidden probe near the
// finger; all but the towel deal with one target a drag and then go back to the panel.
class Phase_4 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_4* create();
    bool init() override;

    // The try-again popup: what the tools set going stops where it is, and the tools go back.
    void ResetAllTool() override;

    void onToolPicked(int tool) override;
    void onToolDragged(int tool, const engine::Vec2& toolPoint) override;
    void onToolReleased() override;

protected:
    void resetCounters() override;

private:
    static size_t index(int n) { return static_cast<size_t>(n - 1); }
    engine::Sprite* spot(int n) const { return spots_.at(index(n)); }
    engine::SkeletonAnimation* germ(int n) const { return germs_.at(index(n)); }
    engine::Sprite* hair(int n) const { return hairs_.at(index(n)); }
    engine::Sprite* mud(int n) const { return muds_.at(index(n)); }
    engine::Sprite* nail(int n) const { return nails_.at(index(n)); }
    // n once target n of task `tool` is dealt with, 0 before.
    int doneMark(int tool, int n) const { return doneMarks_.at(index(tool)).at(index(n)); }
    void buildLayout();
    void markDone(int tool, int n);
    bool probeReaches(const engine::Rect& target) const;

    void inject(int spot);
    void injectionDone(int spot);
    void applyPaste(int germ);
    void germHit();
    void germDone(int germ);
    void pluck(int hair);
    void hairDone(int hair);
    // True when the rub cleared the last patch, which ends the towel's task.
    bool rub(int mud);
    void cut(int nail);
    void nailDone();

    engine::Sprite* background_ = nullptr;
    engine::ParticleSystem* pasteParticles_ = nullptr;
    engine::ParticleSystem* nailParticles_ = nullptr;
    engine::Sprite* probe_ = nullptr;
    engine::Sprite* paste_ = nullptr;
    engine::Sprite* syringe_ = nullptr;
    engine::Sprite* plunger_ = nullptr;
    std::array<engine::Sprite*, 3> spots_{};
    std::array<engine::SkeletonAnimation*, 4> germs_{};
    std::array<engine::Sprite*, 5> hairs_{};
    std::array<engine::Sprite*, 3> muds_{};
    std::array<engine::Sprite*, 5> nails_{};
    std::array<engine::Node*, 5> nailTips_{};  // where the cutter acts
    // The targets of each task, in the order its tool scans them.
    std::array<std::vector<engine::Node*>, kToolCount> targets_;
    std::array<std::array<int, 5>, kToolCount> doneMarks_{};
    int currentGerm_ = 0;
    int currentNail_ = 0;
};
