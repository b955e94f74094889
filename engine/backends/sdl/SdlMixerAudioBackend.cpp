#include "engine/backends/sdl/SdlMixerAudioBackend.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// The mixer's 0..MIX_MAX_VOLUME from the engine's 0..1.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Balance rather than constant power: at the centre both sides play the clip as recorded.
Uint8 side(float away) {
    return static_cast<Uint8>(std::lround(255.0f * (1.0f - std::clamp(away, 0.0f, 1.0f))));
}

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend(const engine::AssetPaths& paths) : audio_(SDL_INIT_AUDIO), paths_(paths) {
    const bool opened =
        audio_.ok() && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) == 0;
    quietOpening_.end();
    if (!opened) {
        log("sdl audio: no audio device (%s); the game runs silent", SDL_GetError());
        return;
    }
    open_ = true;
    // Decoders this game's sounds may need; one missing shows when a file of its kind is loaded.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

std::optional<std::string> SdlMixerAudioBackend::locate(const std::string& name, const std::string& path) const {
    // The engine hands over the file it found; a caller that gives none has the name looked up.
    if (!path.empty()) return path;
    if (auto found = paths_.resolve(name)) return found;
    log("sdl audio: no file for sound \"%s\"; it stays silent", name.c_str());
    return std::nullopt;
}

// --- music -------------------------------------------------------------------------------------

void SdlMixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!open_) return;
    // A new track replaces the old one even when it cannot be played itself.
    Mix_HaltMusic();
    music_.reset();
    if (silentMusic_.contains(name)) return;
    const auto file = locate(name, path);
    if (file) music_.reset(Mix_LoadMUS(file->c_str()));
    if (music_ && Mix_PlayMusic(music_.get(), loop ? -1 : 0) == 0) return;
    if (file) log("sdl audio: music \"%s\" cannot be played (%s); it stays silent", name.c_str(), Mix_GetError());
    music_.reset();
    silentMusic_.insert(name);
}

void SdlMixerAudioBackend::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
}

void SdlMixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

// --- effects -----------------------------------------------------------------------------------

Mix_Chunk* SdlMixerAudioBackend::chunk(const std::string& name, const std::string& path) {
    if (auto it = effects_.find(name); it != effects_.end()) {
        it->second.playedIn = scenes_;
        return it->second.chunk.get();
    }
    std::unique_ptr<Mix_Chunk, FreeChunk> loaded;
    if (const auto file = locate(name, path)) {
        // Through a stream of our own: the mixer leaks the one it opens for a file it cannot decode.
        if (SDL_RWops* stream = SDL_RWFromFile(file->c_str(), "rb")) {
            loaded.reset(Mix_LoadWAV_RW(stream, 0));
            SDL_RWclose(stream);
        }
        if (!loaded)
            log("sdl audio: sound \"%s\" cannot be played (%s); it stays silent", name.c_str(), Mix_GetError());
    }
    return effects_.emplace(name, Effect{std::move(loaded), scenes_}).first->second.chunk.get();
}

void SdlMixerAudioBackend::releaseUnplayed() {
    std::erase_if(effects_, [this](const auto& entry) {
        const Effect& effect = entry.second;
        // A silent name stays, so that it is not looked for and reported again.
        if (!effect.chunk || effect.playedIn == scenes_) return false;
        for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == effect.chunk.get()) return false;
        }
        return true;
    });
    ++scenes_;
}

std::size_t SdlMixerAudioBackend::decodedEffects() const {
    return static_cast<std::size_t>(
        std::count_if(effects_.begin(), effects_.end(), [](const auto& entry) { return entry.second.chunk != nullptr; }));
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    const auto it =
        std::find_if(channels_.begin(), channels_.end(), [id](const ChannelUse& c) { return c.effect == id; });
    return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlMixerAudioBackend::applyVolume(int channel) const {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void SdlMixerAudioBackend::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                                      float pitch, float pan, float gain) {
    if (!open_) return;
    if (pitch != 1.0f && !pitchLogged_) {
        log("sdl audio: effect pitch is not supported; effects play at their own pitch");
        pitchLogged_ = true;
    }
    Mix_Chunk* sound = chunk(name, path);
    if (!sound) return;
    // Paused channels count as busy, so a paused effect keeps its channel.
    int channel = 0;
    while (channel < static_cast<int>(channels_.size()) && Mix_Playing(channel)) ++channel;
    if (channel == static_cast<int>(channels_.size())) {
        log("sdl audio: all %d channels are busy; sound \"%s\" is dropped", channel, name.c_str());
        return;
    }
    // Set before the play, so its first samples are mixed as asked; a finished channel has
    // dropped its earlier panning already.
    channels_[static_cast<size_t>(channel)] = ChannelUse{id, gain};
    applyVolume(channel);
    Mix_SetPanning(channel, side(pan), side(-pan));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) {
        log("sdl audio: sound \"%s\" cannot be played (%s)", name.c_str(), Mix_GetError());
        channels_[static_cast<size_t>(channel)] = ChannelUse{};
    }
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    // An id whose channel a later effect took has nothing left to stop.
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)] = ChannelUse{};
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), ChannelUse{});
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    if (!open_) return;
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) applyVolume(channel);
}

}  // namespace engine::sdl
