#pragma once

#include "Classes/frame/ActivityFrame.h"
#include "Classes/toolkit/VoiceLock.h"

#include <array>
#include <vector>

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

inline constexpr int kPieceCount = 8;

// Activity 2, finding the stationery: eight pieces hidden in a cluttered room, found by tapping
// them against the activity's own clock on the overlay's bar. A tap on anything else costs time;
// the question button makes one piece still to be found pulse, then recharges for 5 s. The
// bottom panel shows the pieces in a shuffled order, each with the tick that marks it found.
class Phase_2 : public ActivityFrame {
public:
    static engine::Scene* createScene();
    static Phase_2* create();
    bool init() override;

    void ViewStart() override;

protected:
    void resetCounters() override;
    void playTouchBegan() override;

private:
    static size_t index(int i) { return static_cast<size_t>(i - 1); }
    void buildRoom();
    void buildPanel();
    // After piece i has vanished: its tick, the count, and the end once all are found.
    void pieceFound(int i);
    void wrongTap();
    void useHint();
    // One piece still to be found pulses for 5 s.
    void HintAction();

    std::vector<engine::Sprite*> scenery_;
    std::array<engine::Sprite*, kPieceCount> stationery_{};
    std::array<engine::Vec2, kPieceCount> panelSlots_{};
    std::array<engine::Sprite*, kPieceCount> panelTicks_{};
    int foundCount_ = 0;
    // Compliments and wrong-tap voices share it.
    VoiceLock voiceBusy_{2.5f};
    engine::Label* countLabel_ = nullptr;
    engine::Label* totalLabel_ = nullptr;
    engine::Sprite* questionButton_ = nullptr;
    engine::ProgressTimer* rechargeRing_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* background_ = nullptr;
};
