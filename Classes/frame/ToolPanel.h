#pragma once

#include "Classes/toolkit/HeldPictures.h"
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

// Where the tools lie until one is taken: flying in from below the window to their homes beside
// the panel once it has slid in (each a sprite of the layer), or on the panel itself and sliding
// in with it (its children, at places of the panel's own).
enum class ToolsLie { FlyingIn, OnThePanel };

// How a finished task's tick mark appears, and so what the end check looks for: growing in from
// nothing with "right tick.mp3" and the task's compliment, checked every frame until all five
// have grown to full size; or shown at once in silence, the activity checking as each shows.
enum class TickStyle { GrowIn, Show };

// The side panel of a tool activity as data: design-unit positions (scaled by POSX, POSY, unless
// the table says otherwise) and the pictures and voices of its five tools.
struct ToolPanelTable {
    std::string panelPicture;
    engine::Vec2 panel;  // where the panel comes to rest
    // Where the panel waits, left of the window, until it slides in.
    float panelFromX = -200;
    // The panel and its ticks stand where the table says, unscaled (the homes still scale).
    bool unscaledPanel = false;
    // The panel, its ticks and the homes stand this many layer points lower.
    float drop = 0;
    // Seconds from slideIn to the panel's move and "Panel Entry.mp3".
    float entryDelay = 1.0f;
    ToolsLie tools = ToolsLie::FlyingIn;
    // ToolsLie::OnThePanel: where each tool lies, in the panel's points.
    std::array<engine::Vec2, kToolCount> toolPlaces{};
    std::array<engine::Vec2, kToolCount> homes;
    TickStyle ticks = TickStyle::GrowIn;
    float tickX = 0;
    std::array<float, kToolCount> tickY{};
    std::array<std::string, kToolCount> panelTools;
    std::array<std::string, kToolCount> inHandTools;
    int inHandZ = 1000;
    std::array<engine::Vec2, kToolCount> inHandAnchors{
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}};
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

// The tools of a tool activity: the panel they lie on, their homes and names, picking one,
// dragging it over the activity's targets, letting it fly home, the tick marks of the tasks done
// and the end of the activity when all five are. What a tool does to a target is the
// activity's, through the frame's hooks. The care activities (ToolStateActivity) take the panel,
// the tools, the ticks and the end from here and play the rest through their own machine.
class ToolPanel {
public:
    ToolPanel(ToolPanelHooks& activity, ToolPanelTable table);

    // Builds the panel and starts its slide in.
    void CreateSidePanel();
    // The panel off the window, its tools, their tick marks and their in-hand pictures, on the
    // activity's layer, and the names "tool k" and "tick k".
    void build();
    // The panel slides in, and its tools fly to their homes where they do not lie on it.
    void slideIn();
    // The first tool under the layer point whose task is not done; 0 if none.
    int toolAt(const engine::Vec2& point) const;
    // Task k is done: its tool is locked (TickStyle::GrowIn), or its tick shows or is locked.
    bool taskDone(int tool) const;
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
    // The tick mark of the task finishTask last named appears, in the panel's tick style.
    void TickMarkOpn();
    // Tick k appears, in the panel's tick style.
    void showTick(int tool);
    // Once all five tick marks stand, the countdown stops, and the closing and, after it, the
    // success popup follow; once only.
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
    bool isBuilt() const { return sidePanel_ != nullptr; }

private:
    static size_t index(int tool) { return static_cast<size_t>(tool - 1); }
    const engine::Vec2& inHandOffset(int tool) const;
    void speakInstruction(int tool);
    void parkInHandTools();
    // A place of the panel or of a tick as the table writes it, on the layer.
    engine::Vec2 panelPlace(float x, float y) const;
    bool allTicksStand() const;
    // The closing began: marked on a tick, so that it begins once (GrowIn: tick 3 a little short
    // of full size, which the every-frame check sees as not standing; Show: tick 1 a little
    // short of full opacity).
    bool closingBegun() const;
    void markClosingBegun();

    ToolPanelHooks& activity_;
    ToolPanelTable table_;
    // Every picture of the panel, its tools, in-hand tools and ticks, until the activity ends.
    HeldPictures pictures_;
    engine::Sprite* sidePanel_ = nullptr;
    std::array<engine::Sprite*, kToolCount> panelTools_{};
    std::array<engine::Sprite*, kToolCount> inHandTools_{};
    std::array<engine::Sprite*, kToolCount> tickMarks_{};
    std::array<engine::Vec2, kToolCount> homes_{};
    std::array<bool, kToolCount> spokenOnce_{};
    unsigned vocalId_ = 0;
    int finishedTask_ = 1;
};
