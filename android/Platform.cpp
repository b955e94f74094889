/*
 * Carries the host's calls into the engine in two ways. Surface calls, frames, pause and resume
 * take the game lock and act at once; touches, keys and sensor readings are wrapped as callbacks
 * in the inbox, and drawFrame runs them just before the director's loop. The engine, renderer and
 * game are built in the first surfaceCreated, from the setup configure stored before it. Later
 * surfaces keep them and renew only the renderer's context and size.
 */
#include "android/Platform.h"

#include "Classes/startup/GameApp.h"
#include "engine/backends/gles/GlesRenderTexturePainter.h"
#include "engine/backends/gles/GlesRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/services/RenderTexture.h"

namespace vantaloo {

Platform::Platform() = default;

Platform::~Platform() = default;

Platform& Platform::shared() {
    static Platform* const platform = new Platform();
    return *platform;
}

void Platform::configure(const Setup& setup) {
    std::lock_guard<std::mutex> lock(gameMutex_);
    if (engine_) {
        engine::log("platform: the game runs already; its setup stays");
        return;
    }
    setup_ = setup;
}

void Platform::surfaceCreated(int width, int height) {
    std::lock_guard<std::mutex> lock(gameMutex_);
    surface_ = true;
    if (engine_) {
        // The renderer forgets the old context's objects before it is given the new size; the
        // engine and the game carry on as they were.
        renderer_->contextLost();
        resize(width, height);
        return;
    }
    engine::Engine::Options options;
    if (!setup_.assetDir.empty()) options.assetDirs.push_back(setup_.assetDir);
    options.manifestPath = setup_.manifest;
    options.writableDir = setup_.writableDir;
    options.language = setup_.language;
    options.seed = setup_.seed;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::Director& director = engine_->director();
    renderer_ = std::make_unique<engine::gles::GlesRenderer>(director.getAssetPaths());
    painter_ = std::make_unique<engine::gles::GlesRenderTexturePainter>(*renderer_);
    // The painter, the render backend and the frame size are in place before the game is made,
    // because the launch below may already build scenes that need them.
    engine::RenderTexture::setPainter(painter_.get());
    director.setRenderBackend(renderer_.get());
    resize(width, height);
    app_ = std::make_unique<GameApp>(*engine_);
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
}

void Platform::surfaceChanged(int width, int height) {
    std::lock_guard<std::mutex> lock(gameMutex_);
    if (engine_) resize(width, height);
}

// Takes no lock, since std::mutex is not recursive: callers hold the game lock and have made the
// renderer. The frame size is read back from the renderer, so the director works with the size the
// renderer really uses.
void Platform::resize(int width, int height) {
    renderer_->setTargetSize(width, height);
    engine_->director().setFrameSize(
        {static_cast<float>(renderer_->targetWidth()), static_cast<float>(renderer_->targetHeight())});
}

void Platform::surfaceLost() {
    std::lock_guard<std::mutex> lock(gameMutex_);
    surface_ = false;
    if (renderer_) renderer_->contextLost();
    // The frames between the pause and the surface's going (a host's callback among them) may have
    // saved the store, and an app away may be ended without a word: the writer is waited for.
    if (engine_) engine_->settings().save();
}

void Platform::drawFrame() {
    std::lock_guard<std::mutex> lock(gameMutex_);
    if (!engine_ || !surface_) return;
    // Input that came while there was no surface waits for the first frame there is.
    std::vector<std::function<void(engine::Director&)>> arrived;
    {
        std::lock_guard<std::mutex> inbox(inboxMutex_);
        // The swap empties the inbox in one short step, so other threads can post while the frame
        // runs. Work that posts again does not deadlock, and what it posts waits for the next
        // frame.
        arrived.swap(inbox_);
    }
    engine::Director& director = engine_->director();
    for (auto& work : arrived) work(director);
    director.mainLoop();
}

void Platform::post(std::function<void(engine::Director&)> work) {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.push_back(std::move(work));
}

void Platform::touches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    // The points are captured by value, because the caller's vector may be gone by the time the
    // frame runs this.
    post([phase, points](engine::Director& director) {
        for (const TouchPoint& p : points) {
            switch (phase) {
                case TouchPhase::Began:
                    director.queueTouchDown(p.id, p.view);
                    break;
                case TouchPhase::Moved:
                    director.queueTouchMove(p.id, p.view);
                    break;
                case TouchPhase::Ended:
                    director.queueTouchUp(p.id, p.view);
                    break;
                case TouchPhase::Cancelled:
                    director.queueTouchCancel(p.id, p.view);
                    break;
            }
        }
    });
}

void Platform::backKey() {
    // Press and release travel in one piece of work, so the same frame queues both, in that order.
    post([](engine::Director& director) {
        director.queueKey(engine::KeyCode::Back, true);
        director.queueKey(engine::KeyCode::Back, false);
    });
}

void Platform::acceleration(double x, double y, double z) {
    post([x, y, z](engine::Director& director) { director.setAcceleration(x, y, z); });
}

void Platform::pause() {
    std::lock_guard<std::mutex> lock(gameMutex_);
    // The game is made last in surfaceCreated, so when it exists the engine does too. A pause
    // before the first surface does nothing.
    if (!app_) return;
    app_->applicationDidEnterBackground();
    // An app in the background may be ended without a word: what the game asked to keep is on
    // disk before the host hears the pause is done.
    engine_->settings().save();
}

void Platform::resume() {
    std::lock_guard<std::mutex> lock(gameMutex_);
    if (app_) app_->applicationWillEnterForeground();
}

}  // namespace vantaloo
