#pragma once

#include "engine/services/AudioBackend.h"

#include <functional>
#include <string>

namespace engine {

// Turns every audio call into one line of the run's trace, without the time stamp, which the
// trace puts in front:
//   music play "main screen.mp3" loop=1     music stop | pause | resume
//   volume music 0.5                         volume effects 0
//   sound play 7 "vantaloo.mp3" loop=0       sound stop 7
//   sound stop-all | pause-all | resume-all
// A sound's pitch, pan and gain follow its play line only when one of them differs from
// 1, 0 and 1. Numbers are written in their shortest form (0.5, 1, 0.25); inside the quotes a
// quote or a backslash is preceded by a backslash, and control characters are escaped, so a
// line never breaks.
class RecordingAudioBackend : public AudioBackend {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit RecordingAudioBackend(Sink sink);

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    void record(const std::string& line) const;

    Sink sink_;
};

}  // namespace engine
