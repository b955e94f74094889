#pragma once

#include "engine/core/DrawList.h"
#include "engine/services/AudioBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AssetManifest;
class AudioEngine;
}  // namespace engine

namespace vantaloo {

// The words of the voice lines being spoken, for players who cannot hear them and for anyone
// reading a snapshot. It listens to the audio engine like a backend does: a voice line (a sound
// the manifest marks as one) is shown from its start until its clip ends or it is stopped. The
// runner draws the captions over the game; the game knows nothing of them.
class Captions : public engine::AudioBackend {
public:
    using Clock = std::function<double()>;
    Captions(const engine::AudioEngine& audio, const engine::AssetManifest& manifest, Clock clock);

    // The sentences being spoken now, the oldest first.
    std::vector<std::string> current() const;
    // Adds a band at the bottom of the design area with the current sentences, when there are any.
    void drawOver(engine::DrawList& list, const engine::Size& designSize) const;

    void playMusic(const std::string&, const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    struct Line {
        unsigned id;
        std::string text;
        double until;  // a looping line lasts until it is stopped
    };

    const engine::AudioEngine& audio_;
    const engine::AssetManifest& manifest_;
    Clock clock_;
    std::vector<Line> lines_;
};

}  // namespace vantaloo
