#pragma once

#include "Classes/frame/ActivityFrame.h"
#include "Classes/frame/ToolPanel.h"
#include "engine/core/Geometry.h"

#include <array>
#include <set>
#include <string>

namespace engine {
class Sprite;
}

// The hair tufts of a care activity, and the tape strips stuck on them one each.
inline constexpr int kStripCount = 4;

// The frame of the care activities whose five tools are handled through one `toolState`
// machine (the back spa and the hand care). Their side panel is the frame's `ToolPanel`, built
// with the layout, the tools lying on it: it slides in by (300, 0) when play starts, each
// task's tick mark shows beside it at once and locks its tool, and the success popup follows
// the last tick by 1 s. Instructions are spoken once a visit and never within 3 s of another.
// The tape (a strip stuck on each of four hair tufts, then pulled off downwards) and the cream
// (dropped, then rubbed in) are the same task in both; what a tool does besides is the
// activity's own.
class ToolStateActivity : public ActivityFrame {
public:
    // The panel slides in, and a second after that play starts with the countdown.
    void ViewStart() override;
    void ResetAllTool() override;

    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // Values of `toolState` both activities share; 1-5 is tool k in hand.
    static constexpr int kNotStarted = 1000;
    static constexpr int kIdle = 0;
    // A strip flies off or a tool flies home; after the try-again popup it stays.
    static constexpr int kFrozen = 100;
    static constexpr int kStripStuck = 101;
    static constexpr int kPullingStrip = 102;
    static constexpr int kCreamWaits = 50;
    static constexpr int kRubbingCream = 51;
    static constexpr int kRubbedIn = 10000;

    static constexpr int kTapeTool = 3;

    // How far down a stuck strip must be pulled, and where the tape task's burst shows.
    ToolStateActivity(float pullDistance, const engine::Vec2& tapeBurst);

    // No other instruction is spoken for `seconds` from now.
    void ResetVocal(float seconds);
    // The tool in hand flies to the home of the tool `toolState` names and its panel picture
    // shows again; callers call it before they change `toolState`.
    virtual void ToolBack(engine::Sprite* inHandTool, engine::Sprite* panelTool);
    // Once all five ticks show: the countdown stops and the success popup opens a second later.
    void CheckTool();

    int toolState() const { return toolState_; }
    // The frame's side panel's pieces.
    engine::Sprite* panelTool(int tool) const;
    engine::Sprite* inHandTool(int tool) const;
    engine::Sprite* tickMark(int tool) const;
    const engine::Vec2& home(int tool) const;
    engine::Sprite* tapeStrip(int strip) const { return tapeStrips_.at(index(strip)); }

    bool vocalBusy() const { return vocalBusy_; }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* sidePanel() const;
    engine::Sprite* hairTuft(int tuft) const { return hairTufts_.at(index(tuft)); }
    engine::Sprite* creamBlob() const { return creamBlob_; }

    void setToolState(int state) { toolState_ = state; }
    bool dragging() const { return toolState_ >= 1 && toolState_ <= kToolCount; }

    // The layout pieces, each added to the layer where the activity's drawing order puts it.
    // `drop` lowers the panel, its ticks and the homes (the hand care stands 3 x I5_Width lower).
    engine::Sprite* addBackground(const std::string& picture);
    void addHairTufts(const char* pictureFormat, const engine::Vec2& position);
    void addTapeStrips(const std::string& picture, const std::array<engine::Vec2, kStripCount>& positions);
    void addToolPanel(const char* panelToolFormat, const std::array<std::string, kToolCount>& inHandPictures,
                      const std::array<engine::Vec2, kToolCount>& inHandAnchors, float drop);
    void addCreamBlob(const engine::Vec2& position);

    // A picked tool goes to `toolState` k and into the hand as the activity says.
    virtual void pickTool(int tool) = 0;
    // In-hand tool k stands at the finger, `offset` above it, and shows.
    void holdTool(int tool, const engine::Vec2& offset);
    // Tool k in hand has moved: it follows the finger and works on its targets.
    virtual void dragTool(int tool) = 0;
    // The finger let go of tool k: it flies home.
    virtual void letGoOfTool(int tool) = 0;
    // A tool's working particles go with the tool out of the hand.
    virtual void putAwayToolEffects();

    void playTouchBegan() override;
    void playTouchMoved() override;
    void playTouchEnded() override;

    // Hints 1-4, arrows and rings, go.
    void hideToolHints();
    // Touch input is off for `seconds`.
    void holdTouchFor(float seconds);
    // An instruction: spoken when no other is within its window and this one never was.
    void speakInstruction(const std::string& voice);
    // A working sound: started only when the last one has run its `length`.
    void playToolSound(const std::string& file, float length);
    void stopToolSound();
    // Tick k shows, after `delay`, and the win test runs.
    void showTick(int tool, float delay);

    // The tape: arrows over the strips not yet stuck at `targets`; the strip whose arrow the
    // tape in hand meets is stuck; a stuck strip pulled down flies off.
    void showTapeHints(const std::array<engine::Vec2, kStripCount>& targets);
    void dragTape();
    virtual void onStripStuck(int strip);
    virtual void onStripPulled(int strip);
    virtual void onStripGone(bool tapeDone);

    // The cream in hand squeezed at `squeezeAt`: the blob drops, the tube flies home, and the
    // arrow shows at `rubHintAt` where the blob is to be rubbed.
    void dropCream(int tool, const engine::Vec2& squeezeAt, const engine::Vec2& rubHintAt);
    // One stroke over the blob; `spread` when the blob grew with it.
    virtual void onCreamStroke(bool spread);
    virtual void creamRubbedIn() = 0;
    // The rubbed task k is over: its tool home, its tick, and tool handling idle 0.3 s later.
    void finishRubbedTask(int tool);

    // The finger is on the sprite's box.
    bool touches(const engine::Sprite* sprite) const;

private:
    static size_t index(int n) { return static_cast<size_t>(n - 1); }
    // The first tool under the finger whose task is not done, while no tool is busy; 0 if none.
    int pickableTool() const;
    // The tool in hand moves to `home` and hides there; its panel picture shows as it arrives.
    void flyHome(engine::Sprite* inHandTool, engine::Sprite* panelTool, const engine::Vec2& home);
    void startPull();
    void pullStrip();
    void rubCream();

    const float pullDistance_;
    const engine::Vec2 tapeBurst_;
    int toolState_ = kNotStarted;
    bool vocalBusy_ = false;
    std::set<std::string> spokenInstructions_;
    bool toolSoundOn_ = false;
    unsigned toolSoundId_ = 0;
    int tapeIndex_ = 0;
    float pullStartY_ = 0;
    float pullY_ = 0;
    engine::Sprite* background_ = nullptr;
    std::array<engine::Sprite*, kStripCount> tapeStrips_{};
    std::array<engine::Sprite*, kStripCount> hairTufts_{};
    engine::Node* tip_ = nullptr;
    engine::Sprite* creamBlob_ = nullptr;
};
