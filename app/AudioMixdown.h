#pragma once

#include <string>

namespace vantaloo {

class Session;

// A headless run heard (--mix-audio FILE): the game's sounds played through SDL_mixer, as the
// window plays them, and what the mixer puts out written to a WAV file whose time 0 is the
// launch. The virtual clock waits for the mixer: a frame runs only once the mixer has mixed
// up to the frame's time, so a sound the trace starts at t is in the file from t on, within a
// mixer buffer or two. The run takes as long as the game time it plays.
class AudioMixdown {
public:
    explicit AudioMixdown(std::string path) : path_(std::move(path)) {}

    // Launches the session, plays its loaded script to the end and writes the file. False, with
    // a line on standard error, when no audio device opens or the file cannot be written.
    bool run(Session& session);

private:
    std::string path_;
};

}  // namespace vantaloo
