// The built sounds held against the manifest: SDL_mixer, as the window plays them, decodes every
// one at the length its entry gives; no sound clips, the voices are equally loud and the effects
// and music stand below them.
#include "engine/core/AssetManifest.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
// Below this a sample counts as silence around a sound: the edges left out of its loudness.
constexpr double kSilenceDb = -45;

struct Decoded {
    double seconds = 0;
    double peakDb = 0;      // the highest sample, in dB of full scale
    double loudnessDb = 0;  // the RMS level between the first and last audible samples
    int wrapStep = 0;       // from the last sample to the first, as a loop plays them
    int loudStep = 0;       // the step from one sample to the next that only 1 % of steps exceed
    double headDb = 0;      // the RMS levels of its first and last 50 ms
    double tailDb = 0;
};

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

Decoded measure(const Mix_Chunk& chunk) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
    const size_t count = chunk.alen / sizeof(std::int16_t);
    Decoded d;
    d.seconds = static_cast<double>(count) / kRate;
    const double floor = 32768 * std::pow(10, kSilenceDb / 20);
    size_t first = count, last = 0;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        const int a = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, a);
        if (a > floor) {
            first = std::min(first, i);
            last = i;
        }
    }
    d.peakDb = decibels(peak / 32768.0);
    const auto rmsDb = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return decibels(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, to - from))) / 32768);
    };
    const size_t edge = std::min<size_t>(count, kRate / 20);
    d.headDb = rmsDb(0, edge);
    d.tailDb = rmsDb(count - edge, count);
    if (count > 1) {
        d.wrapStep = std::abs(samples[0] - samples[count - 1]);
        std::vector<int> steps(count - 1);
        for (size_t i = 0; i + 1 < count; ++i) steps[i] = std::abs(samples[i + 1] - samples[i]);
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        d.loudStep = steps[steps.size() * 99 / 100];
    }
    double sum = 0;
    for (size_t i = first; i <= last && i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    d.loudnessDb = first < count ? decibels(std::sqrt(sum / static_cast<double>(last - first + 1)) / 32768) : -200;
    return d;
}

class SoundPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(manifest.load(VANTALOO_TEST_MANIFEST));
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // Mono at the pack's rate, as the files are: what the mixer holds is what was encoded.
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_TRUE(rate == kRate && format == AUDIO_S16SYS && channels == 1) << "the mixer opened another format";
        for (const auto& [name, seconds] : manifest.sounds()) {
            Mix_Chunk* chunk = Mix_LoadWAV((fs::path(VANTALOO_TEST_SOUNDS_DIR) / name).c_str());
            if (!chunk) continue;
            decoded[name] = measure(*chunk);
            Mix_FreeChunk(chunk);
        }
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }

    static inline engine::AssetManifest manifest;
    static inline std::map<std::string, Decoded> decoded;
};

TEST_F(SoundPackTest, EverySoundDecodesAtItsManifestLength) {
    for (const auto& [name, seconds] : manifest.sounds()) {
        SCOPED_TRACE(name);
        const auto it = decoded.find(name);
        ASSERT_NE(it, decoded.end()) << "SDL_mixer cannot decode it";
        EXPECT_NEAR(it->second.seconds, seconds, 0.010);
    }
}

TEST_F(SoundPackTest, TheLoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
    // A tune may start a note where it wraps; the crowd's cheering goes on at one level.
    struct Loop {
        const char* name;
        bool steady;
    };
    for (const Loop loop : {Loop{"main screen.mp3", false}, Loop{"level screen.mp3", false}, Loop{"cheer.mp3", true}}) {
        SCOPED_TRACE(loop.name);
        ASSERT_TRUE(decoded.contains(loop.name));
        const Decoded& d = decoded[loop.name];
        EXPECT_LE(d.wrapStep, d.loudStep);
        if (loop.steady) {
            EXPECT_NEAR(d.headDb, d.tailDb, 3.0);
        }
    }
}

TEST_F(SoundPackTest, ThePackHoldsNothingTheManifestDoesNotName) {
    for (const auto& entry : fs::directory_iterator(VANTALOO_TEST_SOUNDS_DIR)) {
        // The marker says the directory is the build's to empty.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != ".sounds-pack") {
            EXPECT_TRUE(manifest.soundLength(name)) << entry.path();
        }
    }
}

TEST_F(SoundPackTest, NoSoundClipsAndTheVoicesAreEquallyLoudAboveTheRest) {
    std::vector<double> voices;
    for (const auto& [name, d] : decoded) {
        SCOPED_TRACE(name);
        EXPECT_LT(d.peakDb, -0.1);
        if (manifest.isVoice(name)) voices.push_back(d.loudnessDb);
    }
    ASSERT_FALSE(voices.empty());
    const double mean = std::accumulate(voices.begin(), voices.end(), 0.0) / static_cast<double>(voices.size());
    for (const auto& [name, d] : decoded) {
        SCOPED_TRACE(name);
        if (manifest.isVoice(name)) {
            EXPECT_NEAR(d.loudnessDb, mean, 1.0);
        } else {
            EXPECT_LT(d.loudnessDb, mean - 3.0);
        }
    }
}

}  // namespace
