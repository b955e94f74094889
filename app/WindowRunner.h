#pragma once

#include "app/Options.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
namespace engine {
struct Size;
namespace sdl {
class SdlSubsystem;
}
}  // namespace engine

namespace vantaloo {

class FrameClock;
class GlesWindow;
class Session;

// The game in a window, in real time: 60 frames a second of the virtual clock, the mouse as the
// finger, Escape or Backspace as the back key, the arrow keys as a tilt, F12 for a snapshot. The
// window shows the 768 x 1024 design area stretched over it, scaled down to fit the screen.
// Each game frame is drawn and presented once, and the runner sleeps until the next is due
// (on a renderer with vsync, presenting waits for the display too).
class WindowRunner {
public:
    // Where F12 puts its pictures; the clock the frames are paced by.
    WindowRunner(std::string snapshotDir, FrameClock& clock);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window for a design area of this size; false, having said why on standard
    // error, when there is no display.
    bool open(const engine::Size& design, RunnerOptions::Renderer renderer = RunnerOptions::Renderer::Sdl);
    // Plays until the window is closed or, when `untilScriptEnds`, the session's script is over.
    void run(Session& session, bool untilScriptEnds);
    // Frames presented so far.
    long presents() const { return presents_; }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };

    std::string snapshotDir_;
    FrameClock& clock_;
    int snapshots_ = 0;
    long presents_ = 0;
    std::unique_ptr<engine::sdl::SdlSubsystem> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    RunnerOptions::Renderer which_ = RunnerOptions::Renderer::Sdl;
    std::unique_ptr<GlesWindow> gles_;  // with --renderer gles, made once the run's assets are known
};

}  // namespace vantaloo
