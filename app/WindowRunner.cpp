#include "app/WindowRunner.h"

#include "app/FrameClock.h"
#include "app/FramePacer.h"
#include "app/GlesWindow.h"
#include "app/Session.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlSubsystem.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/services/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace vantaloo {

namespace {

// After a stall (a dragged window, a debugger) the game catches up this many frames at most.
constexpr int kMostFramesAtOnce = 4;
// What one arrow key held tilts, in units of standard gravity.
constexpr double kTilt = 0.5;

// The largest size of the design area's shape that fits the screen, never larger than the design.
SDL_Point windowSize(const engine::Size& design) {
    SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double scale =
        std::min({1.0, usable.w / static_cast<double>(design.width), usable.h / static_cast<double>(design.height)});
    return {static_cast<int>(std::lround(design.width * scale)), static_cast<int>(std::lround(design.height * scale))};
}

}  // namespace

void WindowRunner::WindowDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void WindowRunner::RendererDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

WindowRunner::WindowRunner(std::string snapshotDir, FrameClock& clock)
    : snapshotDir_(std::move(snapshotDir)), clock_(clock) {}

WindowRunner::~WindowRunner() {
    gles_.reset();
    renderer_.reset();
    window_.reset();
}

bool WindowRunner::open(const engine::Size& design, RunnerOptions::Renderer renderer) {
    which_ = renderer;
    video_ = std::make_unique<engine::sdl::SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video_->ok()) {
        std::cerr << "vantaloo: no display to open a window on (" << SDL_GetError()
                  << "); run the game with --headless (see --help)\n";
        return false;
    }
    const SDL_Point size = windowSize(design);
    const bool gles = which_ == RunnerOptions::Renderer::Gles;
    window_.reset(SDL_CreateWindow("Vantaloo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE | (gles ? GlesWindow::prepareWindow() : 0)));
    if (!window_) {
        std::cerr << "vantaloo: cannot open a window (" << SDL_GetError() << "); run the game with --headless\n";
        return false;
    }
    if (gles) return true;  // its context comes with the run
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        std::cerr << "vantaloo: cannot draw in the window (" << SDL_GetError() << ")\n";
        return false;
    }
    return true;
}

void WindowRunner::run(Session& session, bool untilScriptEnds) {
    engine::Director& director = session.engine().director();
    const engine::Size design = director.getWinSize();
    engine::sdl::SdlRenderer draw(renderer_.get(), director.getAssetPaths());
    if (which_ == RunnerOptions::Renderer::Gles) {
        gles_ = std::make_unique<GlesWindow>(window_.get(), director.getAssetPaths());
        if (!gles_->ok()) return;
    }
    engine::sdl::SdlMixerAudioBackend sound(director.getAssetPaths());
    session.engine().audio().addBackend(&sound);

    // A window point in design points, origin at the bottom-left, as the script writes them.
    const auto toDesign = [&](int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_.get(), &w, &h);
        return std::pair<double, double>{x * design.width / w, design.height - y * design.height / h};
    };
    bool left = false, right = false, up = false, down = false;
    const auto tilt = [&] {
        session.tilt(((right ? 1 : 0) - (left ? 1 : 0)) * kTilt, ((up ? 1 : 0) - (down ? 1 : 0)) * kTilt, -1);
    };

    FramePacer pacer(director.getAnimationInterval(), kMostFramesAtOnce);
    pacer.start(clock_.now());
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        const auto [x, y] = toDesign(e.button.x, e.button.y);
                        session.touch(e.type == SDL_MOUSEBUTTONDOWN ? Session::Touch::Down : Session::Touch::Up, x, y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.state & SDL_BUTTON_LMASK) {
                        const auto [x, y] = toDesign(e.motion.x, e.motion.y);
                        session.touch(Session::Touch::Move, x, y);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const bool pressed = e.type == SDL_KEYDOWN;
                    const SDL_Keycode key = e.key.keysym.sym;
                    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                        if (!e.key.repeat) session.backKey(pressed);
                    } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN) {
                        (key == SDLK_LEFT ? left : key == SDLK_RIGHT ? right : key == SDLK_UP ? up : down) = pressed;
                        tilt();
                    } else if (key == SDLK_F12 && pressed && !e.key.repeat) {
                        char name[40];
                        std::snprintf(name, sizeof name, "vantaloo-snapshot-%03d.png", ++snapshots_);
                        const std::string path = (std::filesystem::path(snapshotDir_) / name).string();
                        if (session.snapshot(path)) engine::log("runner: snapshot written to %s", path.c_str());
                    }
                    break;
                }
                default:
                    break;
            }
        }

        int ran = 0;
        for (int due = pacer.take(clock_.now()); running && due > 0; --due) {
            if (session.advance()) {
                ++ran;
            } else if (untilScriptEnds) {
                running = false;
            } else {
                session.frame();
                ++ran;
            }
        }
        if (ran > 0) {
            if (gles_) {
                gles_->present(session.lastFrame(), design);
            } else {
                draw.render(session.lastFrame(), design);
                SDL_RenderPresent(renderer_.get());
            }
            ++presents_;
        } else if (running) {
            clock_.sleep(pacer.untilNext(clock_.now()));
        }
    }
    session.engine().audio().removeBackend(&sound);
}

}  // namespace vantaloo
