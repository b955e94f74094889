#include "app/WindowRunner.h"

#include "app/Captions.h"
#include "app/DesktopHost.h"
#include "app/FrameClock.h"
#include "app/FramePacer.h"
#include "app/GlesWindow.h"
#include "app/Letterbox.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/UserDataDirectory.h"
#include "app/WindowPlace.h"
#include "engine/backends/FreedMemory.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlSubsystem.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/services/Engine.h"
#include "host/RecordingHost.h"

#include <algorithm>
#include <cstdint>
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
// How long the controls show in the strip at the start and on F1, in game seconds.
constexpr double kControlsSeconds = 10;
// The smallest window a kept size opens at.
constexpr int kSmallestSide = 120;

std::string controlsNote() {
    std::string note;
    for (const WindowControl& c : windowControls())
        note += (note.empty() ? "" : " · ") + std::string(c.input) + ": " + c.does;
    return note;
}

// A kept place, when some display still shows its middle; its size at most that display's.
std::optional<SDL_Rect> placeOnADisplay(const SDL_Rect& kept) {
    const SDL_Point middle{kept.x + kept.w / 2, kept.y + kept.h / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || !SDL_PointInRect(&middle, &usable)) continue;
        SDL_Rect place = kept;
        place.w = std::clamp(place.w, kSmallestSide, std::max(kSmallestSide, usable.w));
        place.h = std::clamp(place.h, kSmallestSide, std::max(kSmallestSide, usable.h));
        return place;
    }
    return std::nullopt;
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

bool WindowRunner::open(const engine::Size& design, const std::string& placeFile, RunnerOptions::Renderer renderer) {
    design_ = design;
    which_ = renderer;
    placeFile_ = placeFile;
    // The window makes and frees a scene's pictures and textures at every scene change.
    engine::returnLargeBlocksAtOnce();
    video_ = std::make_unique<engine::sdl::SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video_->ok()) {
        std::cerr << "vantaloo: no display to open a window on (" << SDL_GetError()
                  << "); run the game with --headless (see --help)\n";
        return false;
    }
    const std::optional<SDL_Rect> kept = placeFile.empty() ? std::nullopt : loadWindowPlace(placeFile);
    std::optional<SDL_Rect> place = kept ? placeOnADisplay(*kept) : std::nullopt;
    if (!place) {
        // A first run: the largest window of the game's shape that fits the screen, in its middle.
        SDL_Rect usable{0, 0, static_cast<int>(design.width), static_cast<int>(design.height)};
        SDL_GetDisplayUsableBounds(0, &usable);
        const SDL_Point size = Letterbox::fittingSize(design, Captions::kStripHeight, usable);
        place = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    }
    const bool gles = which_ == RunnerOptions::Renderer::Gles;
    window_.reset(SDL_CreateWindow("Vantaloo", place->x, place->y, place->w, place->h,
                                   SDL_WINDOW_RESIZABLE | (gles ? GlesWindow::prepareWindow() : 0)));
    if (!window_) {
        std::cerr << "vantaloo: cannot open a window (" << SDL_GetError() << "); run the game with --headless\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kSmallestSide, kSmallestSide);
    if (gles) return true;  // its context comes with the run
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        std::cerr << "vantaloo: cannot draw in the window (" << SDL_GetError() << ")\n";
        return false;
    }
    return true;
}

Letterbox WindowRunner::letterbox(int width, int height) const {
    return Letterbox(design_, Captions::kStripHeight, width, height);
}

// A press in the strip or the bars reaches nothing; a finger pressed on the game and slid off it
// stays on the game's edge until it is let go.
void WindowRunner::touch(Session& session, Uint32 type, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const Letterbox box = letterbox(w, h);
    if (type == SDL_MOUSEBUTTONDOWN) {
        const std::optional<engine::Vec2> at = box.toDesign(x, y);
        if (!at) return;
        fingerDown_ = true;
        session.touch(Session::Touch::Down, at->x, at->y);
        return;
    }
    if (!fingerDown_) return;
    const engine::Vec2 at = box.toDesignAtEdge(x, y);
    if (type == SDL_MOUSEBUTTONUP) fingerDown_ = false;
    session.touch(type == SDL_MOUSEBUTTONUP ? Session::Touch::Up : Session::Touch::Move, at.x, at.y);
}

void WindowRunner::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("runner: cannot switch full screen (%s)", SDL_GetError());
}

// A window closed in full screen opens next time where it was before.
void WindowRunner::keepPlace() const {
    if (placeFile_.empty()) return;
    SDL_Rect place = windowed_;
    if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
        SDL_GetWindowSize(window_.get(), &place.w, &place.h);
    }
    // The window is placed by its frame, but tells where its inside is.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
        place.x -= left;
        place.y -= top;
    }
    if (!saveWindowPlace(placeFile_, place))
        engine::log("runner: cannot keep the window's place in %s", placeFile_.c_str());
}

void WindowRunner::run(Session& session, bool untilScriptEnds) {
    engine::Director& director = session.engine().director();
    const engine::Size stripSize{design_.width, Captions::kStripHeight};
    engine::sdl::SdlRenderer draw(renderer_.get(), director.getAssetPaths());
    // A scene's pictures are read while the transition to it plays, not in its first frame.
    if (which_ == RunnerOptions::Renderer::Gles) {
        gles_ = std::make_unique<GlesWindow>(window_.get(), director.getAssetPaths());
        if (!gles_->ok()) return;
        gles_->readAheadFor(director.getTextureCache());
    } else {
        draw.readAheadFor(director.getTextureCache());
    }
    Captions& strip = session.captions();
    DesktopHost desktop(session.host(), strip, {session.dataDir(), userPicturesDirectory()},
                        [&director] { return director.getTotalTime(); });
    host::setCurrentHost(&desktop);
    engine::sdl::SdlMixerAudioBackend sound(director.getAssetPaths());
    session.engine().audio().addBackend(&sound);
    strip.note(controlsNote(), kControlsSeconds);
    if (!sound.isOpen()) {
        std::cerr << "vantaloo: no sound device, so the game plays silent\n";
        strip.note("No sound device: the game plays silent", kControlsSeconds);
    }

    bool left = false, right = false, up = false, down = false;
    const auto tilt = [&] {
        session.tilt(((right ? 1 : 0) - (left ? 1 : 0)) * kTilt, ((up ? 1 : 0) - (down ? 1 : 0)) * kTilt, -1);
    };

    std::uint64_t sceneNumber = 0;  // of the last frame drawn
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
                    if (e.button.button == SDL_BUTTON_LEFT) touch(session, e.type, e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.state & SDL_BUTTON_LMASK) touch(session, e.type, e.motion.x, e.motion.y);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const bool pressed = e.type == SDL_KEYDOWN;
                    const bool once = pressed && !e.key.repeat;
                    const SDL_Keycode key = e.key.keysym.sym;
                    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                        if (!e.key.repeat) session.backKey(pressed);
                    } else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN) {
                        (key == SDLK_LEFT ? left : key == SDLK_RIGHT ? right : key == SDLK_UP ? up : down) = pressed;
                        tilt();
                    } else if (key == SDLK_F1 && once) {
                        strip.note(controlsNote(), kControlsSeconds);
                    } else if (key == SDLK_F11 && once) {
                        toggleFullScreen();
                    } else if (key == SDLK_F12 && once) {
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
            // The game closes as a phone's would on its host's quit: what it stored is written.
            if (desktop.quitAsked()) {
                session.engine().settings().flush();
                running = false;
            }
        }
        // A new scene lets go of the decoded sounds the last one did not play, as the renderer
        // lets go of pictures.
        if (ran > 0 && session.lastFrame().sceneNumber() != sceneNumber) {
            sceneNumber = session.lastFrame().sceneNumber();
            sound.releaseUnplayed();
        }
        if (ran > 0 && gles_) {
            const SDL_Point size = gles_->drawableSize();
            gles_->present(letterbox(size.x, size.y), session.lastFrame(), design_, session.strip(), stripSize);
            ++presents_;
        } else if (ran > 0) {
            int w = 1, h = 1;
            SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
            const Letterbox box = letterbox(w, h);
            SDL_RenderSetViewport(renderer_.get(), &box.game());
            draw.render(session.lastFrame(), design_);  // clears the whole window: the bars are black
            SDL_RenderSetViewport(renderer_.get(), &box.strip());
            draw.drawInViewport(session.strip(), stripSize);
            SDL_RenderPresent(renderer_.get());
            ++presents_;
        } else if (running) {
            clock_.sleep(pacer.untilNext(clock_.now()));
        }
    }
    session.engine().audio().removeBackend(&sound);
    host::setCurrentHost(&session.host());
    keepPlace();
}

}  // namespace vantaloo
