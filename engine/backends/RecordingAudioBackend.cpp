/*
 * Plays nothing: each audio call becomes one line of text, passed to the sink given at
 * construction. Every call goes through record(), the one place that checks for a sink, so a
 * backend without one still takes calls. The path arguments are ignored, so a line does not depend
 * on where the sound files lie.
 */
#include "engine/backends/RecordingAudioBackend.h"

#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(Sink sink) : sink_(std::move(sink)) {
    // Tests the member, since the parameter has been moved from.
    if (!sink_) log("engine: recording audio backend made without a sink; its lines are dropped");
}

void RecordingAudioBackend::record(const std::string& line) const {
    if (sink_) sink_(line);
}

void RecordingAudioBackend::playMusic(const std::string& name, const std::string&, bool loop) {
    record("music play " + quoted(name) + (loop ? " loop=1" : " loop=0"));
}

void RecordingAudioBackend::stopMusic() {
    record("music stop");
}
void RecordingAudioBackend::pauseMusic() {
    record("music pause");
}
void RecordingAudioBackend::resumeMusic() {
    record("music resume");
}
void RecordingAudioBackend::setMusicVolume(float volume) {
    record("volume music " + shortestNumber(volume));
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& name, const std::string&, bool loop, float pitch,
                                       float pan, float gain) {
    std::string line = "sound play " + std::to_string(id) + " " + quoted(name) + (loop ? " loop=1" : " loop=0");
    // One value off its default writes all three: a pitch of 1.5 alone gives "pitch=1.5 pan=0
    // gain=1".
    if (pitch != 1.0f || pan != 0.0f || gain != 1.0f)
        line += " pitch=" + shortestNumber(pitch) + " pan=" + shortestNumber(pan) + " gain=" + shortestNumber(gain);
    record(line);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("sound stop " + std::to_string(id));
}
void RecordingAudioBackend::stopAllEffects() {
    record("sound stop-all");
}
void RecordingAudioBackend::pauseAllEffects() {
    record("sound pause-all");
}
void RecordingAudioBackend::resumeAllEffects() {
    record("sound resume-all");
}
void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("volume effects " + shortestNumber(volume));
}

}  // namespace engine
