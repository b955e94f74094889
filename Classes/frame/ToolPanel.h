#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ToolPanelHooks;

inline constexpr int kToolCount = 5;

// The side panel of a tool activity as data: design-unit positions (scaled by POSX, POSY) and
// the pictures and voices of its five tools.
struct ToolPanelTable {
    std::string panelPicture;
    engine::Vec2 panel;  // where the panel comes to rest
    std::array<engine::Vec2, kToolCount> homes;
    float tickX = 0;
    std::array<float, kToolCount> tickY{};
    std::array<std::string, kToolCount> panelTools;
    std::array<std::string, kToolCount> inHandTools;
    int inHandZ = 1000;
    // The in-hand tool stands this far above the finger.
    engine::Vec2 inHandOffset{0, 55};
    // Per tool, an offset of its own in place of inHandOffset.
    std::array<std::optional<engine::Vec2>, kToolCount> toolInHandOffsets{};
    // Each move of a tool in hand hides the overlay's buttons.
    bool hideUiWhileDragging = true;
    std::array<std::string, kToolCount> instructions;
    // Once spoken, a tool's instruction is spoken again on one pick in this many; 0: never.
    unsigned instructionOdds = 0;
    // Per tool, odds of its own in place of instructionOdds; 0: instructionOdds.
    std::array<unsigned, kToolCount> toolInstructionOdds{};
    std::array<std::string, kToolCount> compliments;
    // The compliment stops the voice before it and becomes the voice the next one stops.
    bool complimentIsVocal = true;
    // Spoken as all five tasks are done, and kept as the vocal; none when empty.
    std::string closingVoice;
    float closingDelay = 2.5f;
    // The voice of the closing is stopped as the success popup is asked for.
    bool stopVocalBeforeSuccess = false;
};

// The tools of a tool activity: the panel they lie on, picking one, dragging it over the
// activity's targets, letting it fly home, the tick marks of the tasks done and the end of the
// activity when all five are. What a tool does to a target is the activity's, through the
// frame's hooks.
class ToolPanel {
public:
    ToolPanel(ToolPanelHooks& activity, ToolPanelTable table);

    // Builds the panel, its tools sliding in and its tick marks, and the in-hand tools.
    void CreateSidePanel();
    // The first tool under `point` that can be picked goes into the hand.
    void pick(const engine::Vec2& point);
    void drag(const engine::Vec2& point);
    void release();
    // Tool k is out of the hand at once: parked, and its panel picture shown and free again.
    void putBack(int tool);
    // The hand at the plate takes what tool k brought: "glass  piece put in plate.mp3"; the tool
    // shows `restingPicture` again and leaves the hand 0.5 s later; `item` shows in the hand for
    // 1 s; the panel tool is shown and free; the hand leaves after 0.5 s.
    void PlatCome(int tool, const std::string& restingPicture, engine::Node* item, engine::Node* hand);
    // Task `tool` is done: its tool is locked and its tick mark shown.
    void finishTask(int tool);
    void TickMarkOpn();
    // Once all five tick marks stand, the closing and, after it, the success popup.
    void checkEnd();
    // Every tool back on the panel; finished tasks stay finished.
    void reset();

    // 0 when no tool is in hand.
    int toolInHand() const;
    engine::Sprite* sidePanel() const { return sidePanel_; }
    engine::Sprite* panelTool(int tool) const { return panelTools_.at(index(tool)); }
    engine::Sprite* inHandTool(int tool) const { return inHandTools_.at(index(tool)); }
    engine::Sprite* tickMark(int tool) const { return tickMarks_.at(index(tool)); }
    const engine::Vec2& home(int tool) const { return homes_.at(index(tool)); }
    unsigned vocalId() const { return vocalId_; }
    int finishedTask() const { return finishedTask_; }
    bool isBuilt() const { return sidePanel_ != nullptr; }

private:
    static size_t index(int tool) { return static_cast<size_t>(tool - 1); }
    const engine::Vec2& inHandOffset(int tool) const;
    void speakInstruction(int tool);
    void parkInHandTools();

    ToolPanelHooks& activity_;
    ToolPanelTable table_;
    engine::Sprite* sidePanel_ = nullptr;
    std::array<engine::Sprite*, kToolCount> panelTools_{};
    std::array<engine::Sprite*, kToolCount> inHandTools_{};
    std::array<engine::Sprite*, kToolCount> tickMarks_{};
    std::array<engine::Vec2, kToolCount> homes_{};
    std::array<bool, kToolCount> spokenOnce_{};
    unsigned vocalId_ = 0;
    int finishedTask_ = 1;
};
