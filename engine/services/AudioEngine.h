#pragma once

#include "engine/services/AudioBackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AssetManifest;
class AssetPaths;

// Background music and sound effects as the game sees them. The engine keeps the state (the
// track, which effects are still playing, what is paused, the volumes) and sends every decision
// to each of its backends, which only carry it out: the recording backend for the trace, and one
// that plays the files when they exist.
//
// An effect's natural end comes from its clip length on the virtual clock, so a run plays out
// the same with or without a sound device: a WAV file's own header, else the manifest's length.
// A sound that is neither a file nor in the manifest is reported as a missing asset and is still
// played, with a length of 0, so the game's flow stays the same.
class AudioEngine {
public:
    // clock: seconds since launch on the virtual clock (the director's getTotalTime).
    AudioEngine(const AssetPaths& paths, const AssetManifest& manifest, std::function<double()> clock);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Not owned; every call goes to every backend, in the order they were added. A backend added
    // late is told the volumes that differ from the full volume it starts at.
    void addBackend(AudioBackend* backend);
    void removeBackend(AudioBackend* backend);

    // One track: a play replaces the current one. A non-looping track ends after its clip length.
    // Pausing music that is not playing, resuming music that is not paused or stopping music that
    // is stopped does nothing (a one-shot track that has played to its end can still be stopped).
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // False once stopped, while paused and after a non-looping track's end.
    bool isBackgroundMusicPlaying() const;
    // Kept within 0..1 (a value that is not a number is ignored). Music at volume 0 goes on
    // playing: the game's music switch is the volume.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Every play gets a new id (1, 2, 3 ..., never reused), even at volume 0 or for a missing sound.
    // Pitch is a finite number above 0, pan within -1..1, gain within 0..1; other values are corrected.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Stops that effect only; an unknown, stopped or finished id does nothing.
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Pauses the effects playing now; their paused time does not count towards their end. An
    // effect started while the others are paused plays.
    void pauseAllEffects();
    void resumeAllEffects();
    // Kept within 0..1, apart from the music volume.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // From the play until its clip length has been played (paused time aside); a looping
    // effect until it is stopped. A paused effect that has not ended counts as playing.
    bool isEffectPlaying(unsigned id) const;

    // Seconds: a WAV file's length, else the manifest's, else 0 (a missing asset is reported; the
    // file, if any, is still handed to the backends).
    double clipLength(const std::string& file) const;

private:
    struct Clip {
        std::string path;  // empty when there is no file
        double length = 0;
        bool missing = false;
    };
    // Time played on the virtual clock, paused stretches left out.
    struct Playback {
        bool loop = false;
        double length = 0;
        double played = 0;  // before `since`
        double since = 0;   // when it last started or resumed
        bool paused = false;

        double elapsed(double now) const;
        bool ended(double now) const { return !loop && elapsed(now) >= length; }
        void pause(double now);
        void resume(double now);
    };

    const Clip& clip(const std::string& file) const;
    double now() const;
    bool musicPlaying(double now) const;
    // Forgets the effects that have played to their end.
    void dropEndedEffects();
    template <class Call>
    void toBackends(const Call& call);

    const AssetPaths& paths_;
    const AssetManifest& manifest_;
    std::function<double()> clock_;
    std::vector<AudioBackend*> backends_;

    enum class MusicState { Stopped, Playing, Paused };
    MusicState musicState_ = MusicState::Stopped;
    Playback music_;
    float musicVolume_ = 1.0f;

    std::map<unsigned, Playback> effects_;
    unsigned nextEffectId_ = 1;
    float effectsVolume_ = 1.0f;

    // Clips by name: the file is looked at once, and a malformed one is logged once.
    mutable std::map<std::string, Clip> clips_;
};

}  // namespace engine
