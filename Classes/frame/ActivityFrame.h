#pragma once

#include "Classes/frame/ActivityHooks.h"
#include "Classes/frame/ToolPanelHooks.h"
#include "Classes/toolkit/HeldPictures.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class HintAnimation;
class ParticleSetup;
struct ActivityRow;
class ToolPanel;
struct ToolPanelTable;
class UILayer;

// One look of the character's idle animation: a one-shot, then the loop queued after it.
struct IdleLook {
    std::string look;
    std::string idle;
};

// The layer every activity is built on: the frame steps of init, the overlay, hints and
// particle layer it lies on, the key and touch wiring, the back key to the level screen, and
// for the tool activities the side panel and its drag cycle. What differs between activities
// in all this is their row of the activity table. An activity adds its content between
// initFrame and completeFrame and overrides the hooks for its own play.
class ActivityFrame : public engine::Layer, public ActivityHooks, public ToolPanelHooks {
public:
    ~ActivityFrame() override;

    void update(float dt) override;

    const ActivityRow& row() const override { return *row_; }
    // The tool activities start the overlay's countdown, build the side panel and check every
    // frame whether all tasks are done.
    void ViewStart() override;
    void EnableTouch() override;
    void DisableTouch() override;
    // No activity plays a start voice; the step is kept so that activities may.
    virtual void Start_Vocal(float dt);
    void EnableKeyBack(float dt);

    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    void ResetAllTool() override;

    // The character's idle looks, one drawn at random every 8 s.
    void Char_RandomAnimation(float dt);

    // The tick of the activity's own clock, every second while it runs.
    void ProgressTime(float dt);

    UILayer* overlay() const override { return overlay_; }
    engine::Node& panelLayer() override { return *this; }
    ParticleSetup* particles() const { return particles_; }
    // Hint n (1-based) of the activity's hints.
    HintAnimation* hint(int n) const;
    int hintCount() const { return static_cast<int>(hints_.size()); }
    // Every arrow hint of the activity's hints goes.
    void hideArrowHints() override;
    ToolPanel* toolPanel() const { return toolPanel_.get(); }
    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }

    // The hooks of the side panel's drag cycle (ToolPanelHooks); a tool activity overrides those
    // it plays its tasks in.
    void onToolPicked(int tool) override;
    void onToolDragged(int tool, const engine::Vec2& toolPoint) override;
    void onToolReleased() override;
    void playClosing() override;

protected:
    ActivityFrame();

    // Steps 1-7 of init for the activity of the row: the layer, the host calls, RunningPhase,
    // the activity's counters, the hints, the particle layer and the overlay. False if the
    // layer could not be initialised.
    bool initFrame(const ActivityRow& row);
    // Steps 8-12: Start_Vocal, the tall-screen adjustment of the layer and `background`, the
    // key and touch listeners, and the dispatcher switched on.
    void completeFrame(engine::Sprite* background);
    // Step 5: the activity puts its own counters and flags to their start values.
    virtual void resetCounters();

    // Pictures the activity shows later in a frame that makes their sprite or changes a sprite to
    // them, held until it ends.
    HeldPictures& heldPictures() { return heldPictures_; }

    // Makes this a tool activity; the side panel is built by CreateSidePanel.
    void useToolPanel(const ToolPanelTable& table);
    void CreateSidePanel();

    // Idle looks every 8 s on `character`, drawn from `looks`; stopIdleAnimations removes the
    // schedule and clears the skeleton's tracks, as before an animation of a task.
    void startIdleAnimations(engine::SkeletonAnimation* character, std::vector<IdleLook> looks);
    void stopIdleAnimations();
    // The idle looks start over, the next one `period` seconds from now.
    void restartIdleAnimations(float period);
    // The looks the next idle animation is drawn from: by default those given to
    // startIdleAnimations; an activity whose character changes on the way may answer others.
    virtual const std::vector<IdleLook>& idleLooks() const { return idleLooks_; }

    // While an overlay popup shows, play ignores touches.
    bool popupShows() const;
    // The touch, in the layer's coordinates, becomes the touch point.
    engine::Vec2 storeTouch(const engine::Touch* touch);
    const engine::Vec2& touchPoint() const { return touchPoint_; }
    // The layout aid of a release: the touch point in the debug log.
    void logTouchPoint() const;

    // The activity's own clock on a progress timer: every second it loses `step` percent, and
    // the result popup opens as it falls below 2 %.
    void startOwnClock(engine::ProgressTimer* clock, double step);
    // The clock loses `percent` at once (a wrong tap), with the same end; a stopped clock loses
    // nothing.
    void takeTime(double percent);
    // The clock stands where it is and takes no more time.
    void stopOwnClock();
    bool clockRuns() const { return ownClock_ != nullptr; }
    // The result the clock's end opens: failure, unless the activity has a rule of its own.
    virtual int timeUpResult() const;

    // The play of the touch handlers, after the touch point is stored and the guard passed. By
    // default the drag cycle of the side panel's tools, where there is one.
    virtual void playTouchBegan();
    virtual void playTouchMoved();
    virtual void playTouchEnded();

private:
    const ActivityRow* row_ = nullptr;
    UILayer* overlay_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    std::vector<HintAnimation*> hints_;
    engine::EventListenerKeyboard* keyListener_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::Vec2 touchPoint_;
    std::unique_ptr<ToolPanel> toolPanel_;
    HeldPictures heldPictures_;
    engine::SkeletonAnimation* idleCharacter_ = nullptr;
    std::vector<IdleLook> idleLooks_;
    engine::ProgressTimer* ownClock_ = nullptr;
    double clockStep_ = 0;
};
