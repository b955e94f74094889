/*
 * Keeps the game's clock in step with the mixer's output. The audio thread appends each mixed
 * buffer to a vector under a lock, and the run loop sleeps until enough has been mixed for the
 * session's time before it advances by one step. The file is written only once the mixer hook is
 * gone.
 */
#include "app/AudioMixdown.h"

#include "app/Session.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Engine.h"

#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace vantaloo {

namespace {

constexpr std::chrono::seconds kMostWait{5};

// What the mixer has put out so far, filled on the audio thread.
struct Mixed {
    std::mutex lock;
    std::condition_variable grown;
    std::vector<std::int16_t> samples;
};

// Runs on the audio thread. The cast holds because run() takes only 16-bit samples: 4096 bytes add
// 2048 samples, counted over all channels.
void collect(void* into, Uint8* stream, int bytes) {
    auto& mixed = *static_cast<Mixed*>(into);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    {
        const std::lock_guard<std::mutex> hold(mixed.lock);
        mixed.samples.insert(mixed.samples.end(), samples, samples + bytes / 2);
    }
    mixed.grown.notify_all();
}

// Lowest byte first, as WAV wants, whatever the machine's own byte order: 0x1234 in 2 bytes goes
// out as 34 12.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The size that follows "RIFF" leaves out the first 8 of the 44 header bytes, hence 36.
    put(out, 36 + data, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(out, static_cast<std::uint32_t>(channels * 2), 2);
    put(out, 16, 2);
    out << "data";
    put(out, data, 4);
    for (const std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
    // A failed open or write leaves the stream in its failed state, so this one test covers them
    // all.
    return static_cast<bool>(out.flush());
}

}  // namespace

bool AudioMixdown::run(Session& session) {
    engine::Director& director = session.engine().director();
    engine::sdl::SdlMixerAudioBackend sound(director.getAssetPaths());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!sound.isOpen() || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) {
        std::cerr << "vantaloo: --mix-audio needs an audio device of 16-bit samples (try SDL_AUDIODRIVER=dummy)\n";
        return false;
    }
    Mixed mixed;
    Mix_SetPostMix(collect, &mixed);
    session.engine().audio().addBackend(&sound);
    const auto frames = [&] { return mixed.samples.size() / static_cast<size_t>(channels); };
    session.launch();
    bool stalled = false;
    do {
        // The lock ends with the loop body, so the audio thread can append while advance() runs.
        // At 44100 Hz, a time of 0.5 s waits for 22050 frames.
        std::unique_lock<std::mutex> hold(mixed.lock);
        // A device that stops mixing would hold the run for ever.
        stalled = !mixed.grown.wait_for(hold, kMostWait, [&] {
            return static_cast<double>(frames()) >= director.getTotalTime() * rate;
        });
    } while (!stalled && session.advance());
    session.engine().audio().removeBackend(&sound);
    // With the hook removed the audio thread no longer touches `mixed`, so the samples can be read
    // below without the lock.
    Mix_SetPostMix(nullptr, nullptr);
    if (stalled) {
        std::cerr << "vantaloo: the audio device stopped mixing; the mix is not written\n";
        return false;
    }
    if (writeWav(path_, mixed.samples, rate, channels)) return true;
    std::cerr << "vantaloo: cannot write the mix " << path_ << "\n";
    return false;
}

}  // namespace vantaloo
