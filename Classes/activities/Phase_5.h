#pragma once

#include "Classes/frame/ToolStateActivity.h"

#include <array>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Activity 5, the back spa: the girl lies face down, her back red, spotted and hairy. Five
// tools, one task each, in any order: the spot remover's tip on each of three red spots, the
// cream dropped and rubbed in, a tape strip stuck on each of four hair tufts and pulled off,
// the oil poured and rubbed in, and a stone on each of three back points.
class Phase_5 : public ToolStateActivity {
public:
    static engine::Scene* createScene();
    static Phase_5* create();
    bool init() override;

    Phase_5();

protected:
    void pickTool(int tool) override;
    void dragTool(int tool) override;
    void letGoOfTool(int tool) override;
    void onStripPulled(int strip) override;
    void onCreamStroke(bool spread) override;
    void creamRubbedIn() override;

    void playTouchBegan() override;
    void playTouchMoved() override;
    void playTouchEnded() override;

private:
    // toolState while the oil spread lies on the back, and while it is rubbed in.
    static constexpr int kOilWaits = 40;
    static constexpr int kRubbingOil = 41;

    void buildLayout();
    engine::Sprite* redSpot(int n) const { return redSpots_.at(static_cast<size_t>(n - 1)); }
    engine::Sprite* backPoint(int n) const { return backPoints_.at(static_cast<size_t>(n - 1)); }
    void compliment();

    void removeSpot();
    void spotsDone();
    void pourOil();
    void rubOil();
    void layStone();
    void stonesDone();

    engine::Sprite* body_ = nullptr;
    engine::Sprite* redBack_ = nullptr;
    engine::Sprite* redSpotsOverlay_ = nullptr;
    std::array<engine::Sprite*, 3> redSpots_{};
    std::array<engine::Sprite*, 3> backPoints_{};
    engine::Sprite* oilDrop_ = nullptr;
    engine::Sprite* oilSpread_ = nullptr;
    int nextStone_ = 1;
};
