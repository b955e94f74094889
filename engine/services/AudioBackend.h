#pragma once

#include <string>

namespace engine {

// Where the audio engine's decisions go: the recording backend (every run, it feeds the trace)
// and a backend that plays the files. A backend only carries out calls; which effect is still
// playing, what is paused and the remembered volumes are the audio engine's business.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `path` is the resolved file, empty when the file is absent (a placeholder run).
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
