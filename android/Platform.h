#pragma once

#include "engine/core/Geometry.h"
#include "engine/services/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GameApp;

namespace engine::gles {
class GlesRenderer;
class GlesRenderTexturePainter;
}  // namespace engine::gles

namespace vantaloo {

// The game on a device: what the host activity's natives reach. It follows the device's
// threads. The GL thread makes the surface and draws the frames, and is the game thread. The UI
// thread's input only goes into an inbox, which the next frame empties into the director, so the
// game sees it on the game thread. Pause and resume run the application's handlers at once,
// whatever the thread, under the lock every frame holds: the GL thread draws no frame while
// paused, and the handlers must not wait for one.
class Platform {
public:
    struct Setup {
        std::string assetDir;
        std::string manifest;
        std::string writableDir = "./";
        std::string language = "en";
        std::uint64_t seed = 0;
    };
    struct TouchPoint {
        int id = 0;
        engine::Vec2 view;  // window pixels, origin at the top-left
    };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The process's, made on first use and never destroyed (the library is never unloaded).
    static Platform& shared();

    // Before the first surface; a later call changes nothing of a running game.
    void configure(const Setup& setup);

    // The GL thread. The first surface makes the engine and the game and runs the launch; a later
    // one comes with a new context, in which every texture is made again.
    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    void drawFrame();
    // The surface went, and its context with it; nothing is drawn until the next one.
    void surfaceLost();

    // Any thread: into the inbox, for the next frame.
    void touches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void backKey();
    void acceleration(double x, double y, double z);

    // Any thread: the application's background and foreground handlers.
    void pause();
    void resume();

    // The renderer while a game runs, for a desktop host's look at the surface (game lock held).
    template <typename Look>
    void withRenderer(Look look) {
        std::lock_guard<std::mutex> lock(gameMutex_);
        if (renderer_) look(*renderer_);
    }

private:
    void post(std::function<void(engine::Director&)> work);
    void resize(int width, int height);

    std::mutex inboxMutex_;
    std::vector<std::function<void(engine::Director&)>> inbox_;

    std::mutex gameMutex_;  // everything below
    Setup setup_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::gles::GlesRenderer> renderer_;
    std::unique_ptr<engine::gles::GlesRenderTexturePainter> painter_;
    std::unique_ptr<GameApp> app_;
    bool surface_ = false;
};

}  // namespace vantaloo
