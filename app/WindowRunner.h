#pragma once

#include "app/Options.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {
class SdlSubsystem;
}

namespace vantaloo {

class FrameClock;
class GlesWindow;
class Letterbox;
class Session;

// The game in a window, in real time: 60 frames a second of the virtual clock, with the controls
// of windowControls() (the mouse as the finger, Escape or Backspace as the back key, the arrow
// keys as a tilt, F1 the controls, F11 full screen, F12 a snapshot). The window is of any size:
// the 768 x 1024 design area and the caption strip below it are letterboxed into it at their
// own proportions, and a touch is read through the same letterbox; a press in the strip or the
// bars reaches nothing. The game's host is the desktop host (DesktopHost) while it plays.
// Each game frame is drawn and presented once, and the runner sleeps until the next is due
// (on a renderer with vsync, presenting waits for the display too).
class WindowRunner {
public:
    // Where F12 puts its pictures; the clock the frames are paced by.
    WindowRunner(std::string snapshotDir, FrameClock& clock);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window for a design area of this size, at the size and place kept in
    // `placeFile` (none when empty) by the last run; false, having said why on standard error,
    // when there is no display. `renderer` draws it: SDL's, or OpenGL ES 2 on an SDL context.
    bool open(const engine::Size& design, const std::string& placeFile,
              RunnerOptions::Renderer renderer = RunnerOptions::Renderer::Sdl);
    // Plays until the window is closed, the player quits with the back key or, when
    // `untilScriptEnds`, the session's script is over; then keeps the window's size and place.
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

    // The letterbox of a window `width` x `height` (window points for touches, output pixels
    // for drawing).
    Letterbox letterbox(int width, int height) const;
    void touch(Session& session, Uint32 type, int x, int y);
    void toggleFullScreen();
    void keepPlace() const;

    std::string snapshotDir_;
    FrameClock& clock_;
    engine::Size design_;
    std::string placeFile_;
    SDL_Rect windowed_{};  // the window's place before it went full screen
    bool fingerDown_ = false;
    int snapshots_ = 0;
    long presents_ = 0;
    std::unique_ptr<engine::sdl::SdlSubsystem> video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    RunnerOptions::Renderer which_ = RunnerOptions::Renderer::Sdl;
    std::unique_ptr<GlesWindow> gles_;  // with --renderer gles, made once the run's assets are known
};

}  // namespace vantaloo
