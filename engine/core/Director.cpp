/*
 * Advances a game one frame at a time on a clock that grows by the set interval, not by real time.
 * Touches, keys, posted functions and scene replacements are stored when asked for, and mainLoop
 * consumes them at fixed points of the frame, so a scene is not swapped out while its own
 * callbacks run. The running scene then becomes a draw list, built at once for a backend or on the
 * first request without one. Living directors form a chain, so the last one made must be the first
 * destroyed.
 */
#include "engine/core/Director.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

namespace engine {

namespace {
Director* g_current = nullptr;
}

// The lambda reads running_ at each call, so the dispatcher sees scene changes without being told;
// running_ is declared later and does not exist yet here, so the lambda must not be called during
// construction. textureCache_ relies on assetPaths_ and manifest_ being declared before it.
Director::Director()
    : eventDispatcher_([this]() -> const Node* { return running_.get(); }), textureCache_(assetPaths_, manifest_) {
    previous_ = g_current;
    g_current = this;
    AutoreleasePool::makeCurrent(&pool_);
}

Director::~Director() {
    pending_ = nullptr;
    if (running_) {
        // The local reference keeps the scene alive through its exit calls, while getRunningScene
        // already answers null to anything they ask.
        RefPtr<Scene> last = running_;
        running_ = nullptr;
        if (last->isRunning()) {
            last->onExitTransitionDidStart();
            last->onExit();
        }
        last->cleanup();
    }
    // Drained while this pool is still current and the members still exist, since releasing the
    // last objects can run code that uses either.
    pool_.drain();
    AutoreleasePool::makeCurrent(previous_ ? &previous_->pool_ : nullptr);
    g_current = previous_;
}

Director* Director::getInstance() {
    return g_current;
}

void Director::setFrameSize(const Size& pixels) {
    // viewToGl divides by both sides, so neither may become zero.
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("engine: window size %.0f x %.0f ignored", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return;
    }
    frameSize_ = pixels;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("engine: design size %.0f x %.0f ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
}

void Director::setAnimationInterval(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) {
        log("engine: frame interval %f ignored", seconds);
        return;
    }
    interval_ = seconds;
}

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("engine: runWithScene with a null scene ignored");
        return;
    }
    if (running_) {
        log("engine: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    // With nothing running, the scene enters right here, not at the end of a frame as a
    // replacement does.
    setRunning(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("engine: replaceScene with a null scene ignored");
        return;
    }
    if (sceneChangeHook_) sceneChangeHook_(running_.get(), scene);
    if (replaceObserver_) replaceObserver_(running_.get(), scene);
    // Set after the hook and observer, so both still see any earlier request through
    // getPendingScene. The last request before the swap wins.
    pending_ = scene;
}

void Director::setRunning(Scene* scene) {
    running_ = scene;
    // A transition neither raises the number nor triggers the texture sweep: going from scene 1
    // through a transition to the next scene gives 1, 1, 2.
    if (!dynamic_cast<const TransitionScene*>(scene)) {
        ++sceneNumber_;
        sceneSettled_ = true;
    }
    // The incoming scene of a finished transition is already running.
    if (!scene->isRunning()) scene->onEnter();
    scene->onEnterTransitionDidFinish();
    if (sceneObserver_) sceneObserver_(scene);
}

void Director::applyPendingScene() {
    // The scene stays pending while the old one leaves, so that a transition being replaced can
    // tell whether its incoming scene is the one taking over.
    RefPtr<Scene> next = pending_;
    if (next == running_) {
        pending_ = nullptr;
        return;
    }
    RefPtr<Scene> old = std::move(running_);
    // A transition carries the old scene along as its outgoing scene; it leaves with the transition.
    const auto* transition = dynamic_cast<const TransitionScene*>(next.get());
    // If A runs and a transition from A to B takes over, A gets no exit or cleanup here, because
    // the transition still draws it.
    const bool carried = transition && transition->getOutScene() == old.get();
    if (old && !carried) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    // A replacement asked for while the old scene left waits for the next frame.
    if (pending_ == next) pending_ = nullptr;
    setRunning(next.get());
}

// --- threads and input -----------------------------------------------------------------------

void Director::runOnGameThread(std::function<void()> fn) {
    // Calling an empty std::function throws, so one is dropped here rather than failing later
    // inside the frame.
    if (!fn) return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

// Input that arrives while the dispatcher is off is dropped on arrival, so switching input
// back on before the next frame does not deliver it.
void Director::queueTouchDown(int id, const Vec2& viewPoint) {
    // Touches are queued even while input is off, with the state on arrival recorded, because
    // dispatchTouch must still track the finger. Keys have no such tracking and are discarded at
    // once.
    input_.emplace_back(TouchEvent{TouchEvent::Phase::Down, id, viewPoint, eventDispatcher_.isEnabled()});
}

void Director::queueTouchMove(int id, const Vec2& viewPoint) {
    input_.emplace_back(TouchEvent{TouchEvent::Phase::Move, id, viewPoint, eventDispatcher_.isEnabled()});
}

void Director::queueTouchUp(int id, const Vec2& viewPoint) {
    input_.emplace_back(TouchEvent{TouchEvent::Phase::Up, id, viewPoint, eventDispatcher_.isEnabled()});
}

void Director::queueTouchCancel(int id, const Vec2& viewPoint) {
    input_.emplace_back(TouchEvent{TouchEvent::Phase::Cancel, id, viewPoint, eventDispatcher_.isEnabled()});
}

void Director::queueKey(KeyCode key, bool pressed) {
    if (!eventDispatcher_.isEnabled()) return;
    input_.emplace_back(KeyEvent{key, pressed});
}

void Director::queueKey(int code, bool pressed) {
    KeyCode key;
    if (!keyCodeFromInt(code, key)) {
        log("engine: unknown key code %d dropped", code);
        return;
    }
    queueKey(key, pressed);
}

Vec2 Director::viewToGl(const Vec2& view) const {
    const float sx = designSize_.width / frameSize_.width;
    const float sy = designSize_.height / frameSize_.height;
    // Flips y as well as scaling: with a 384 x 512 window and a 768 x 1024 design, view point
    // (100, 50) becomes (200, 924).
    return {view.x * sx, designSize_.height - view.y * sy};
}

void Director::dispatchTouch(const TouchEvent& e) {
    // Fingers are tracked even while input is off, so that one that went down unheard stays
    // unheard until it is lifted.
    const Vec2 gl = viewToGl(e.view);
    switch (e.phase) {
        case TouchEvent::Phase::Down: {
            if (touches_.count(e.id)) {
                // A second down without an up: end the first touch before starting again.
                RefPtr<Touch> old = touches_[e.id];
                touches_.erase(e.id);
                // Erasing nothing means the finger was not marked silent, so its listeners heard
                // it go down and are owed a cancel.
                const bool heard = silentTouches_.erase(e.id) == 0;
                if (heard && e.live) {
                    note(InputNote::Kind::TouchCancel, old->getLocation());
                    eventDispatcher_.dispatchTouchCancelled(old.get());
                }
            }
            auto* touch = new Touch(e.id, gl, e.view);
            touches_[e.id] = touch;
            // Drops the creator's reference; the map's own keeps the touch alive during the
            // dispatch below.
            touch->release();
            if (e.live) {
                note(InputNote::Kind::TouchDown, gl);
                eventDispatcher_.dispatchTouchBegan(touch);
            } else {
                silentTouches_.insert(e.id);
            }
            break;
        }
        case TouchEvent::Phase::Move: {
            auto it = touches_.find(e.id);
            if (it == touches_.end()) return;
            RefPtr<Touch> touch = it->second;
            touch->moveTo(gl, e.view);
            if (e.live && !silentTouches_.count(e.id)) {
                note(InputNote::Kind::TouchMove, gl);
                eventDispatcher_.dispatchTouchMoved(touch.get());
            }
            break;
        }
        case TouchEvent::Phase::Up:
        case TouchEvent::Phase::Cancel: {
            auto it = touches_.find(e.id);
            if (it == touches_.end()) return;
            RefPtr<Touch> touch = it->second;
            // Both records of the finger go before any early exit, so a later down with the same
            // id starts afresh. The local reference keeps the touch valid for the dispatch.
            touches_.erase(it);
            touch->moveTo(gl, e.view);
            const bool heard = silentTouches_.erase(e.id) == 0;
            if (!heard || !e.live) break;
            if (e.phase == TouchEvent::Phase::Up) {
                note(InputNote::Kind::TouchUp, gl);
                eventDispatcher_.dispatchTouchEnded(touch.get());
            } else {
                note(InputNote::Kind::TouchCancel, gl);
                eventDispatcher_.dispatchTouchCancelled(touch.get());
            }
            break;
        }
    }
}

void Director::note(InputNote::Kind kind, const Vec2& location, KeyCode key) const {
    // Checked again at dispatch, because a handler earlier in the same batch may have switched
    // input off.
    if (inputObserver_ && eventDispatcher_.isEnabled()) inputObserver_(InputNote{kind, location, key});
}

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    // Swapping first means events queued by handlers wait for the next frame and cannot disturb
    // the loop.
    events.swap(input_);
    for (const InputEvent& e : events) {
        if (const auto* t = std::get_if<TouchEvent>(&e)) {
            dispatchTouch(*t);
        } else {
            const auto& k = std::get<KeyEvent>(e);
            note(k.pressed ? InputNote::Kind::KeyPress : InputNote::Kind::KeyRelease, {}, k.key);
            eventDispatcher_.dispatchKey(k.key, k.pressed);
        }
    }
    if (accelerometerOn_) {
        Acceleration a = acceleration_;
        a.timestamp = totalTime_;
        eventDispatcher_.dispatchAcceleration(a);
    }
}

// --- the frame -------------------------------------------------------------------------------

void Director::mainLoop() {
    ++frame_;
    // The clock advances even while paused.
    totalTime_ += interval_;
    const auto dt = static_cast<float>(interval_);
    actionManager_.setFrame(frame_);
    scheduler_.setFrame(frame_);

    dispatchInput();
    if (!paused_) {
        actionManager_.update(dt);
        scheduler_.runUpdates(dt);
        scheduler_.fireTimers(dt);
    }
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // The functions run outside the lock, so one may post another without deadlock; that one
        // runs next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
    // Comes after everything that may ask for a replacement, so this frame already draws the new
    // scene.
    if (pending_) applyPendingScene();

    drawListDue_ = true;
    if (backend_) backend_->render(getDrawList(), designSize_);
    pool_.drain();
    if (sceneSettled_) {
        sceneSettled_ = false;
        // Must follow the drain, as the pool may hold the last references to objects still using
        // old textures.
        textureCache_.removeUnusedTextures();
    }
    if (frameEndHook_) frameEndHook_();
}

// The returned reference stays the same object, but its contents are replaced when a later frame's
// list is built; copy it to keep a frame.
const DrawList& Director::getDrawList() const {
    if (drawListDue_) {
        drawList_ = drawNow();
        drawListDue_ = false;
    }
    return drawList_;
}

DrawList Director::drawNow() const {
    DrawList list;
    list.setSceneNumber(sceneNumber_);
    if (running_) running_->visit(list, AffineTransform::identity());
    // Nodes add commands in tree order, so sorting waits until the whole scene has been visited.
    list.sortByGlobalZ();
    return list;
}

}  // namespace engine
