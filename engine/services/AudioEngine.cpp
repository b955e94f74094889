/*
 * Turns the game's sound calls into state changes and forwards them to the backends. A play looks
 * its file up in the clip cache, starts a Playback at the present clock time and then calls the
 * backends. Natural ends are not signalled: they are worked out from the clock when a call needs
 * to know. State changes before the backends are called, so a backend that asks back sees the new
 * state.
 */
#include "engine/services/AudioEngine.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/services/WavLength.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

namespace engine {

namespace {

// A volume within 0..1; false for a value that is not a number, which leaves the volume as it was.
bool clampVolume(float volume, const char* which, float& out) {
    // Comparisons with NaN are false, so std::clamp would let it through. Returning here leaves
    // `out`, the stored volume, untouched.
    if (std::isnan(volume)) {
        log("engine: %s volume is not a number; ignored", which);
        return false;
    }
    // Adding 0 turns -0 into 0, so that the volume reads the same everywhere.
    out = std::clamp(volume, 0.0f, 1.0f) + 0.0f;
    if (out != volume) log("engine: %s volume %g is outside 0..1; %g is used", which, double{volume}, double{out});
    return true;
}

// An effect parameter kept within its range; a value that is not a number takes the usual one.
float effectParameter(float value, float usual, float lowest, float highest, const char* which) {
    const float kept = std::isnan(value) ? usual : std::clamp(value, lowest, highest) + 0.0f;
    // NaN differs from every value, so a replaced NaN is logged here too.
    if (kept != value) log("engine: effect %s %g is out of range; %g is used", which, double{value}, double{kept});
    return kept;
}

// Pitch is a playback speed factor: anything but a finite positive number takes the usual 1.
float effectPitch(float pitch) {
    if (std::isfinite(pitch) && pitch > 0.0f) return pitch;
    log("engine: effect pitch %g is not a positive number; 1 is used", double{pitch});
    return 1.0f;
}

}  // namespace

double AudioEngine::Playback::elapsed(double now) const {
    // The max keeps a clock that steps back from shortening the time played. Started at 10 and
    // paused at 13, this gives 3; resumed at 20, it gives 3 + 2 = 5 at 22.
    return paused ? played : played + std::max(0.0, now - since);
}

void AudioEngine::Playback::pause(double now) {
    // Must come before the flag is set: once paused, elapsed() returns `played` alone and the
    // stretch since `since` would be lost.
    played = elapsed(now);
    paused = true;
}

void AudioEngine::Playback::resume(double now) {
    // Moving `since` leaves the paused stretch out. On a playback that is still running it would
    // discard the time since the last start, so callers check for a pause first.
    since = now;
    paused = false;
}

AudioEngine::AudioEngine(const AssetPaths& paths, const AssetManifest& manifest, std::function<double()> clock)
    : paths_(paths), manifest_(manifest), clock_(std::move(clock)) {
    if (!clock_) log("engine: audio engine made without a clock; effects end by the time 0");
}

double AudioEngine::now() const {
    // Without a clock no time passes: a clip with a length above 0 does not end by itself.
    return clock_ ? clock_() : 0.0;
}

void AudioEngine::addBackend(AudioBackend* backend) {
    if (!backend) {
        log("engine: addBackend with a null audio backend; ignored");
        return;
    }
    // A backend listed twice would carry out every call twice.
    if (std::find(backends_.begin(), backends_.end(), backend) != backends_.end()) return;
    backends_.push_back(backend);
    // Only volumes are caught up; sounds already playing are not replayed to the new backend.
    if (musicVolume_ != 1.0f) backend->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend->setEffectsVolume(effectsVolume_);
}

void AudioEngine::removeBackend(AudioBackend* backend) {
    backends_.erase(std::remove(backends_.begin(), backends_.end(), backend), backends_.end());
}

template <class Call>
void AudioEngine::toBackends(const Call& call) {
    // A copy, so that a backend may add or remove backends while it is being called; one removed
    // meanwhile is not called any more.
    const std::vector<AudioBackend*> current = backends_;
    for (AudioBackend* backend : current)
        if (std::find(backends_.begin(), backends_.end(), backend) != backends_.end()) call(*backend);
}

// Caches the outcome of the first lookup, a missing sound included. References into a std::map
// survive later insertions, so callers can hold the result while a backend call looks up other
// clips.
const AudioEngine::Clip& AudioEngine::clip(const std::string& file) const {
    if (auto it = clips_.find(file); it != clips_.end()) {
        // Reported again so that a fresh run in the same process (reports reset) hears of it.
        if (it->second.missing) reportMissingAsset(file);
        return it->second;
    }
    Clip found;
    std::optional<double> own;
    if (auto path = paths_.resolve(file)) {
        // Kept even if no length is found, so that the backends still get the file.
        found.path = *path;
        std::ifstream in(*path, std::ios::binary);
        if (in && looksLikeWav(in)) {
            own = readWavLength(in);
            if (!own) log("engine: sound \"%s\" is a WAV file whose length cannot be read", file.c_str());
        }
    }
    if (own) {
        found.length = *own;
    } else if (auto listed = manifest_.soundLength(file)) {
        // Reached without a file, for a file that is not a WAV and for a WAV whose length cannot
        // be read.
        found.length = *listed;
    } else {
        reportMissingAsset(file);
        found.missing = true;
    }
    return clips_.emplace(file, std::move(found)).first->second;
}

double AudioEngine::clipLength(const std::string& file) const {
    return clip(file).length;
}

// --- music -------------------------------------------------------------------------------------

bool AudioEngine::musicPlaying(double t) const {
    // The state stays Playing after a one-shot track runs out, so the clock has to be asked as
    // well. That is also why stopBackgroundMusic, which tests the state alone, still acts on a
    // finished track.
    return musicState_ == MusicState::Playing && !music_.ended(t);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const Clip& c = clip(file);
    music_ = Playback{loop, c.length, 0.0, now(), false};
    musicState_ = MusicState::Playing;
    toBackends([&](AudioBackend& b) { b.playMusic(file, c.path, loop); });
}

void AudioEngine::stopBackgroundMusic() {
    if (musicState_ == MusicState::Stopped) return;
    musicState_ = MusicState::Stopped;
    toBackends([](AudioBackend& b) { b.stopMusic(); });
}

void AudioEngine::pauseBackgroundMusic() {
    const double t = now();
    if (!musicPlaying(t)) return;
    music_.pause(t);
    musicState_ = MusicState::Paused;
    toBackends([](AudioBackend& b) { b.pauseMusic(); });
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) return;
    music_.resume(now());
    musicState_ = MusicState::Playing;
    toBackends([](AudioBackend& b) { b.resumeMusic(); });
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicPlaying(now());
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // On success musicVolume_ already holds the clamped value, so a request for 1.4 reaches the
    // backends as 1.
    if (!clampVolume(volume, "music", musicVolume_)) return;
    toBackends([&](AudioBackend& b) { b.setMusicVolume(musicVolume_); });
}

// --- effects -----------------------------------------------------------------------------------

void AudioEngine::dropEndedEffects() {
    const double t = now();
    // Looping effects do not end, so they stay in the map until they are stopped.
    std::erase_if(effects_, [t](const auto& entry) { return entry.second.ended(t); });
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Without this, finished one-shot effects would pile up in the map from play to play.
    dropEndedEffects();
    pitch = effectPitch(pitch);
    pan = effectParameter(pan, 0.0f, -1.0f, 1.0f, "pan");
    gain = effectParameter(gain, 1.0f, 0.0f, 1.0f, "gain");
    const Clip& c = clip(file);
    const unsigned id = nextEffectId_++;
    effects_.emplace(id, Playback{loop, c.length, 0.0, now(), false});
    toBackends([&](AudioBackend& b) { b.playEffect(id, file, c.path, loop, pitch, pan, gain); });
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    dropEndedEffects();
    // Finished effects were dropped just above, so they look like unknown ids here and the
    // backends hear nothing.
    if (effects_.erase(id) == 0) return;
    toBackends([id](AudioBackend& b) { b.stopEffect(id); });
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
    toBackends([](AudioBackend& b) { b.stopAllEffects(); });
}

void AudioEngine::pauseAllEffects() {
    dropEndedEffects();
    const double t = now();
    for (auto& [id, effect] : effects_)
        if (!effect.paused) effect.pause(t);
    toBackends([](AudioBackend& b) { b.pauseAllEffects(); });
}

void AudioEngine::resumeAllEffects() {
    const double t = now();
    // Effects started during the pause are running already. Resuming one that began at 5 when the
    // clock reads 8 would wipe out 3 seconds of its time.
    for (auto& [id, effect] : effects_)
        if (effect.paused) effect.resume(t);
    toBackends([](AudioBackend& b) { b.resumeAllEffects(); });
}

void AudioEngine::setEffectsVolume(float volume) {
    if (!clampVolume(volume, "effects", effectsVolume_)) return;
    toBackends([&](AudioBackend& b) { b.setEffectsVolume(effectsVolume_); });
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    auto it = effects_.find(id);
    // The end is tested here because a finished effect may still be in the map. A one-shot of
    // length 0, such as a missing sound, has ended the moment it is played.
    return it != effects_.end() && !it->second.ended(now());
}

}  // namespace engine
