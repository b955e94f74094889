#pragma once

#include <SDL.h>

namespace engine::sdl {

// Holds SDL subsystems (video, audio, events) open while it lives; SDL counts the holders, so
// the window, the audio backend and a test may each hold what they use.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    // False when SDL could not start them (no display, no sound device); SDL_GetError says why.
    bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_;
};

}  // namespace engine::sdl
