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

// What the window's caption strip shows, beside the game and never over it: the runner's own
// notes (the controls, what the desktop host did), then the words of the voice lines being
// spoken, for players who cannot hear them. It listens to the audio engine like a backend does:
// a voice line (a sound the manifest marks as one) is shown from its start until its clip ends
// or it is stopped. The game knows nothing of the strip.
class Captions : public engine::AudioBackend {
public:
    using Clock = std::function<double()>;
    // The strip's height in design points; it is as wide as the design area.
    static constexpr float kStripHeight = 216;

    Captions(const engine::AudioEngine& audio, const engine::AssetManifest& manifest, Clock clock);

    // The sentences being spoken now, the oldest first.
    std::vector<std::string> current() const;
    // Shows `text` for `seconds` from now, after the notes shown already; a note shown again
    // moves to the end with its time afresh.
    void note(const std::string& text, double seconds);
    // The notes being shown now, the oldest first.
    std::vector<std::string> notes() const;
    // Draws the strip, `size` design points: its background, the notes, then the sentences; the
    // sentences always, and of the notes the newest that fit above them.
    void drawStrip(engine::DrawList& list, const engine::Size& size) const;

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
        unsigned id;  // the effect speaking it; 0 for a note
        std::string text;
        double until;  // a looping line lasts until it is stopped
    };
    // The texts of `lines` still shown now, in their order.
    std::vector<std::string> shown(const std::vector<Line>& lines) const;

    const engine::AudioEngine& audio_;
    const engine::AssetManifest& manifest_;
    Clock clock_;
    std::vector<Line> lines_;
    std::vector<Line> notes_;
};

}  // namespace vantaloo
