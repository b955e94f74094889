#pragma once

#include "engine/backends/sdl/QuietStandardError.h"
#include "engine/backends/sdl/SdlSubsystem.h"
#include "engine/services/AudioBackend.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AssetPaths;
}

namespace engine::sdl {

// Plays what the audio engine decides through SDL_mixer: the music track, and each effect on a
// mixer channel of its own. It opens the audio device itself; without one it logs a line and
// stays silent, so the game runs on the same (what the sound libraries print meanwhile is not
// shown).
//
// Files are decoded once: effects are kept by name, and a name with no file, or one that cannot
// be decoded, is logged once and stays silent from then on. Pitch cannot be changed on a
// channel; effects play at their own pitch (logged once).
class SdlMixerAudioBackend : public engine::AudioBackend {
public:
    // The channels mixed at once; an effect played while all are busy is dropped (logged).
    static constexpr int kChannels = 32;

    explicit SdlMixerAudioBackend(const engine::AssetPaths& paths);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when there was no audio device: every call does nothing.
    bool isOpen() const { return open_; }
    // On a new scene: lets go of the decoded effects not played since the last call and not
    // playing now. What the last scene played stays for the next one (its buttons, its popups).
    void releaseUnplayed();
    // The effects kept decoded, silent names aside.
    std::size_t decodedEffects() const;

    // The channel the effect was started on, while no later effect has taken it; -1 otherwise
    // (never played, stopped, or silent).
    int channelOf(unsigned id) const;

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
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct FreeMusic {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct Effect {
        std::unique_ptr<Mix_Chunk, FreeChunk> chunk;  // nullptr: silent
        std::uint64_t playedIn = 0;                   // the run of scenes (releaseUnplayed) it last played in
    };
    // Who last started each channel and at what gain.
    struct ChannelUse {
        unsigned effect = 0;  // 0: no effect since the last stop
        float gain = 1;
    };

    // The file to play, or nothing after the one line for that name.
    std::optional<std::string> locate(const std::string& name, const std::string& path) const;
    // The decoded effect, or nullptr for a silent name.
    Mix_Chunk* chunk(const std::string& name, const std::string& path);
    void applyVolume(int channel) const;

    // Quiet while the device is looked for and opened, in the constructor only.
    QuietStandardError quietOpening_;
    SdlSubsystem audio_;  // first in, last out: the mixer lives within it
    const engine::AssetPaths& paths_;
    bool open_ = false;
    bool pitchLogged_ = false;

    std::unique_ptr<Mix_Music, FreeMusic> music_;
    std::set<std::string> silentMusic_;
    std::map<std::string, Effect> effects_;
    std::uint64_t scenes_ = 0;
    std::vector<ChannelUse> channels_;
    float effectsVolume_ = 1;
};

}  // namespace engine::sdl
