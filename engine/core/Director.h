#pragma once

#include "engine/core/ActionManager.h"
#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/DrawList.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Touch.h"
#include "engine/services/ParticleDescriptionCache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <variant>
#include <vector>

namespace engine {

class Scene;

enum class ResolutionPolicy { ExactFit, ShowAll, NoBorder };

// Runs the scenes, frame by frame. One director is current at a time: the platform makes one
// for the process, and each test makes its own. A frame of the animation interval does, in
// this order: dispatch the input that arrived since the last frame; step the running
// actions; call the per-frame updates; fire the due timers; run the functions posted to the
// game thread; apply a pending scene replacement; draw; drain the autorelease pool. It draws
// only for whoever looks: a render backend, or a reader of the draw list.
class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* getInstance();

    // Window and resolution. Under exact fit the window shows the whole design area, stretched.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The window in points: the design size once one is set.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Scenes. There is no stack: one running scene, replaced at the end of the frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getPendingScene() const { return pending_.get(); }
    // Called by replaceScene with the running scene and the incoming one, before anything else.
    using SceneChangeHook = std::function<void(Scene* running, Scene* incoming)>;
    void setSceneChangeHook(SceneChangeHook hook) { sceneChangeHook_ = std::move(hook); }
    // Called by replaceScene after the hook: what was asked, for an outside record of the run.
    using ReplaceObserver = std::function<void(Scene* running, Scene* incoming)>;
    void setReplaceObserver(ReplaceObserver observer) { replaceObserver_ = std::move(observer); }
    // Told of each touch and key event as it reaches the event dispatcher (input on), with the
    // touch's location in GL coordinates.
    struct InputNote {
        enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyPress, KeyRelease } kind;
        Vec2 location;
        KeyCode key = KeyCode::None;
    };
    using InputObserver = std::function<void(const InputNote& note)>;
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }
    // Called whenever a scene becomes the running scene.
    using SceneObserver = std::function<void(Scene* scene)>;
    void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }
    // Called as each frame ends, after its drawing: where the engine does what is due once a frame
    // (the settings store's save).
    using FrameEndHook = std::function<void()>;
    void setFrameEndHook(FrameEndHook hook) { frameEndHook_ = std::move(hook); }

    // While paused, frames still dispatch input, run posted functions and draw, but no action,
    // update or timer advances.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Any thread: fn runs on the game thread in the next frame.
    void runOnGameThread(std::function<void()> fn);

    // Input, in window pixels with the origin at the top-left, as a window reports it.
    void queueTouchDown(int id, const Vec2& viewPoint);
    void queueTouchMove(int id, const Vec2& viewPoint);
    void queueTouchUp(int id, const Vec2& viewPoint);
    // The system took the finger away (a call came, a gesture of its own): the touch ends, and its
    // listeners hear it cancelled.
    void queueTouchCancel(int id, const Vec2& viewPoint);
    void queueKey(KeyCode key, bool pressed);
    // A key by number; a number that names no key is logged and dropped.
    void queueKey(int code, bool pressed);
    // The device sensor: while on, one event a frame with the latest reading.
    void setAccelerometerEnabled(bool on) { accelerometerOn_ = on; }
    bool isAccelerometerEnabled() const { return accelerometerOn_; }
    void setAcceleration(double x, double y, double z) { acceleration_ = {x, y, z, 0}; }
    Vec2 viewToGl(const Vec2& viewPoint) const;

    // One frame of the animation interval on the virtual clock.
    void mainLoop();
    std::uint64_t getFrameCount() const { return frame_; }
    // Seconds since launch on the virtual clock: the sum of the frames' intervals.
    double getTotalTime() const { return totalTime_; }

    // A backend replays every frame's draw list as the frame ends. The frame in which a scene
    // settles on screen (not a transition) ends, after the pool has let go of the old scene, by
    // dropping from the texture cache the pictures nothing else holds; its list carries a new
    // scene number, on which renderers let go of their own.
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    // What the last frame drew. Without a backend the frame leaves the list to be built here, on
    // the first ask after the frame, from the scene as the frame left it: a headless run draws
    // only what is looked at. Empty before the first frame.
    const DrawList& getDrawList() const;
    // Draws the running scene into a fresh list without waiting for a frame.
    DrawList drawNow() const;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    AssetPaths& getAssetPaths() { return assetPaths_; }
    AssetManifest& getAssetManifest() { return manifest_; }
    TextureCache& getTextureCache() { return textureCache_; }
    // The particle descriptions read in this run, each file read once.
    ParticleDescriptionCache& getParticleDescriptions() { return particleDescriptions_; }

private:
    struct TouchEvent {
        enum class Phase { Down, Move, Up, Cancel } phase;
        int id;
        Vec2 view;
        bool live;  // input was on when it arrived
    };
    struct KeyEvent {
        KeyCode key;
        bool pressed;
    };
    using InputEvent = std::variant<TouchEvent, KeyEvent>;

    void dispatchInput();
    void dispatchTouch(const TouchEvent& e);
    void note(InputNote::Kind kind, const Vec2& location, KeyCode key = KeyCode::None) const;
    void applyPendingScene();
    void setRunning(Scene* scene);

    Director* previous_ = nullptr;
    AutoreleasePool pool_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    AssetPaths assetPaths_;
    AssetManifest manifest_;
    TextureCache textureCache_;
    ParticleDescriptionCache particleDescriptions_;

    Size frameSize_{768, 1024};
    Size designSize_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool paused_ = false;

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    // Counts the scenes that settled on screen (transitions do not); the frame one settles in
    // ends by letting go of the pictures only the old scene used.
    std::uint64_t sceneNumber_ = 0;
    bool sceneSettled_ = false;
    SceneChangeHook sceneChangeHook_;
    ReplaceObserver replaceObserver_;
    InputObserver inputObserver_;
    SceneObserver sceneObserver_;
    FrameEndHook frameEndHook_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<InputEvent> input_;
    std::map<int, RefPtr<Touch>> touches_;
    std::set<int> silentTouches_;  // fingers that went down while input was off
    bool accelerometerOn_ = false;
    Acceleration acceleration_;

    std::uint64_t frame_ = 0;
    double totalTime_ = 0;
    RenderBackend* backend_ = nullptr;
    mutable DrawList drawList_;
    mutable bool drawListDue_ = false;  // a frame has ended since drawList_ was built
};

}  // namespace engine
