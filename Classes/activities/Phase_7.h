#pragma once

#include "Classes/frame/ToolStateActivity.h"

#include <array>

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

// Activity 7, the hand and nail care: the girl's hand lies on a pillow, dirty, spotted and
// hairy. Five tools, one task each: the fluid sponge rubbed over the hand, the shower rinsing
// the fluid off again (only after it), a tape strip stuck on each of four hair tufts and pulled
// off, the cream dropped and rubbed in, and a nail pattern chosen from a sub-panel of ten.
class Phase_7 : public ToolStateActivity {
public:
    static engine::Scene* createScene();
    static Phase_7* create();
    Phase_7();
    bool init() override;

protected:
    // Touch is off for 0.32 s while the tool flies home.
    void ToolBack(engine::Sprite* inHandTool, engine::Sprite* panelTool) override;
    void pickTool(int tool) override;
    void dragTool(int tool) override;
    void letGoOfTool(int tool) override;
    void putAwayToolEffects() override;
    void onStripStuck(int strip) override;
    void onStripGone(bool tapeDone) override;
    void onCreamStroke(bool spread) override;
    void creamRubbedIn() override;

    void playTouchBegan() override;

private:
    static constexpr int kPatternCount = 10;

    void buildLayout();
    engine::Sprite* thumb(int pattern) const { return thumbs_.at(static_cast<size_t>(pattern - 1)); }
    bool subPanelUp() const;
    // The next and previous pages, the close button and the thumbs, at the sub-panel point.
    void useSubPanel();
    void turnPage(engine::Sprite* pressed, engine::Sprite* other, int firstPattern);
    void closeWithButton();
    void choosePattern(int pattern);
    // The nail tool opens the sub-panel when it is down and closes it when it is up.
    void toggleSubPanel();
    void lowerSubPanel();
    // Tick k shows 0.3 s from now with its praise, then the win test runs.
    void tickWithPraise(int tool, const char* praise);

    void applyFluid();
    void rinse();

    engine::Sprite* dirt_ = nullptr;
    engine::Sprite* spots_ = nullptr;
    engine::Sprite* fluidCover_ = nullptr;
    engine::Node* handArea_ = nullptr;
    engine::Sprite* nailDesign_ = nullptr;
    engine::Sprite* subPanel_ = nullptr;
    engine::Sprite* previousPage_ = nullptr;
    engine::Sprite* nextPage_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    std::array<engine::Sprite*, kPatternCount> thumbs_{};
    engine::ParticleSystem* showerSpray_ = nullptr;
    int selectedPattern_ = 0;
};
