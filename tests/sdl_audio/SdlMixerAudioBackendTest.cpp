#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/services/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::SdlMixerAudioBackend;
using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

// Writes the lowest byte first, as RIFF wants whatever the host's byte order: 8000 (0x1F40)
// becomes 40 1F 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xffu);
}
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xffu);
    out += static_cast<char>(v >> 8);
}

// Ten seconds of an 8-bit mono square wave: far longer than any test takes, so an effect that
// does not loop is still playing when the test looks at it.
std::string toneWav() {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kFrames = 10 * kRate;
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then the samples, here 36 + 80000 = 80036.
    put32(out, 36 + kFrames);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);      // PCM
    put16(out, 1);      // mono
    put32(out, kRate);  // frames a second
    put32(out, kRate);  // bytes a second
    put16(out, 1);      // bytes a frame
    put16(out, 8);      // bits a sample
    out += "data";
    put32(out, kFrames);
    // Twenty frames low, then twenty high: a period of 40 frames, so 8000 / 40 = 200 Hz. Silence
    // in unsigned 8-bit PCM is 128, and 96 and 160 lie 32 either side of it.
    for (std::uint32_t i = 0; i < kFrames; ++i) out += static_cast<char>((i / 20) % 2 ? 160 : 96);
    return out;
}

// Sets an environment variable while it lives, and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv gave. The
    // name is kept only as a pointer, so it must outlive this object; a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set is removed again, not left empty, which is why the old value
        // is optional.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// An asset folder with a tone, the audio engine on a clock that stands still (so no effect ends
// on the engine's side) and the backend under test behind it.
class SdlMixerBackend : public ::testing::Test {
protected:
    SdlMixerBackend() {
        fs::create_directories(root);
        write("tone.wav", toneWav());
        paths.setSearchPaths({root.string()});
        // The record of reported assets is shared by the whole process, so it is cleared to keep
        // one test's log from depending on the tests before it.
        engine::resetMissingAssetReports();
        audio.addBackend(&backend);
    }
    ~SdlMixerBackend() override {
        // The backend is declared after the engine and so is destroyed first; without this call
        // the engine would be left holding a pointer to it.
        audio.removeBackend(&backend);
        // With an error code, a failed cleanup is ignored; an exception leaving a destructor would
        // end the process.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A fatal failure here keeps the test body from running, which an ASSERT in the constructor
    // could not do.
    void SetUp() override { ASSERT_TRUE(backend.isOpen()) << "SDL_AUDIODRIVER=dummy expected"; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    // Plays the tone and gives its channel.
    int playTone(unsigned& id, bool loop = true, float gain = 1) {
        // The result is -1 when the effect has no channel. Callers must check for that before
        // asking the mixer, because Mix_Playing(-1) means all channels and would answer a
        // different question.
        id = audio.playEffect("tone.wav", loop, 1.0f, 0.0f, gain);
        return backend.channelOf(id);
    }

    // Per process and fixture, so that parallel runs do not share files.
    static fs::path freshRoot() {
        static int fixtures = 0;
        return fs::temp_directory_path() /
               ("vantaloo-sdl-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++fixtures));
    }

    fs::path root = freshRoot();
    engine::AssetPaths paths;
    engine::AssetManifest manifest;
    engine::AudioEngine audio{paths, manifest, [] { return 0.0; }};
    // Declared before the backend so that lines logged while the device opens are captured as
    // well.
    LogCapture log;
    SdlMixerAudioBackend backend{paths};
};

TEST_F(SdlMixerBackend, AWavWrittenByTheTestPlaysOnItsOwnChannel) {
    unsigned first = 0;
    unsigned second = 0;
    const int a = playTone(first, false);
    const int b = playTone(second, false);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    // Two null chunks would also compare equal, so this check has to come before the one for
    // sharing.
    EXPECT_NE(Mix_GetChunk(a), nullptr);
    EXPECT_EQ(Mix_GetChunk(a), Mix_GetChunk(b));  // decoded once, by name

    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SdlMixerBackend, StopByIdStopsOnlyThatEffect) {
    unsigned first = 0;
    unsigned second = 0;
    const int a = playTone(first);
    const int b = playTone(second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);

    // Both tones loop, so neither can end by itself and a silent channel can only come from a
    // stop.
    audio.stopEffect(first);
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    EXPECT_EQ(backend.channelOf(first), -1);
    EXPECT_EQ(backend.channelOf(second), b);

    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(backend.channelOf(second), -1);
}

TEST_F(SdlMixerBackend, AChannelReusedByALaterEffectIsNotStoppedByTheOldId) {
    unsigned early = 0;
    const int channel = playTone(early, false);
    ASSERT_GE(channel, 0);
    // The clip ends on the mixer while the engine's clock still counts it as playing.
    Mix_HaltChannel(channel);
    ASSERT_TRUE(audio.isEffectPlaying(early));

    unsigned later = 0;
    // Reuse of the channel is what the test depends on: stopping the early id must not act on a
    // channel number that now belongs to the later one. Had the mixer picked another channel, the
    // checks below would prove nothing.
    ASSERT_EQ(playTone(later), channel);
    audio.stopEffect(early);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(backend.channelOf(later), channel);
    EXPECT_EQ(backend.channelOf(early), -1);
}

// On a new scene the decoded effects the last scene did not play go, but for one still playing;
// one the last scene played stays for the next, and one let go is decoded again when played.
TEST_F(SdlMixerBackend, ANewSceneLetsGoOfTheEffectsTheLastSceneDidNotPlay) {
    write("click.wav", toneWav());
    write("voice.wav", toneWav());
    const unsigned click = audio.playEffect("click.wav", false, 1.0f, 0.0f, 1.0f);
    unsigned tone = 0;
    playTone(tone);
    audio.playEffect("voice.wav", false, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(click);
    backend.releaseUnplayed();  // all three played in the scene that ends
    EXPECT_EQ(backend.decodedEffects(), 3u);

    audio.stopAllEffects();
    audio.playEffect("click.wav", false, 1.0f, 0.0f, 1.0f);
    playTone(tone);
    audio.stopEffect(tone);
    backend.releaseUnplayed();  // voice.wav went unplayed
    EXPECT_EQ(backend.decodedEffects(), 2u);

    backend.releaseUnplayed();  // click.wav is still playing, tone.wav is not
    EXPECT_EQ(backend.decodedEffects(), 1u);

    audio.stopAllEffects();
    const int again = playTone(tone);
    ASSERT_GE(again, 0);
    EXPECT_TRUE(Mix_Playing(again));
    EXPECT_EQ(backend.decodedEffects(), 2u);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SdlMixerBackend, PauseAllAndResumeAllTouchTheEffectsNotTheMusic) {
    audio.playBackgroundMusic("tone.wav", true);
    unsigned first = 0;
    unsigned second = 0;
    const int a = playTone(first);
    const int b = playTone(second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);

    audio.pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(a));
    EXPECT_TRUE(Mix_Paused(b));
    EXPECT_FALSE(Mix_PausedMusic());
    unsigned meanwhile = 0;
    const int c = playTone(meanwhile);
    ASSERT_GE(c, 0);
    EXPECT_NE(c, a);  // a paused effect keeps its channel
    EXPECT_NE(c, b);
    EXPECT_FALSE(Mix_Paused(c));  // started while the others are paused: it plays

    audio.resumeAllEffects();
    // SDL_mixer counts a paused channel as playing, so it takes both checks to show that sound is
    // running again.
    for (int channel : {a, b, c}) {
        EXPECT_TRUE(Mix_Playing(channel)) << channel;
        EXPECT_FALSE(Mix_Paused(channel)) << channel;
    }

    audio.pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_FALSE(Mix_Paused(a));
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());
}

// The expected mixer volume is 128 * effectsVolume * gain, so half and half gives 128 * 0.25 = 32.
// The factors are chosen to give whole numbers, which leaves rounding out of the comparison.
struct Loudness {
    const char* name;
    float effectsVolume;
    float gain;
    int mixerVolume;  // of MIX_MAX_VOLUME (128)
};

class SdlMixerLoudness : public SdlMixerBackend, public ::testing::WithParamInterface<Loudness> {};

TEST_P(SdlMixerLoudness, EffectPlaysAtTheEffectsVolumeTimesItsGain) {
    const Loudness& row = GetParam();
    unsigned before = 0;
    const int playing = playTone(before, true, row.gain);
    ASSERT_GE(playing, 0);
    // The volume is changed under a running effect first, then a second effect starts with it
    // already set. A backend that dropped the gain on the change would show 64 instead of 32 for
    // HalfVolumeHalfGain.
    audio.setEffectsVolume(row.effectsVolume);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(playing, -1), row.mixerVolume);  // an effect already playing follows

    unsigned after = 0;
    const int started = playTone(after, true, row.gain);
    ASSERT_GE(started, 0);
    EXPECT_EQ(Mix_Volume(started, -1), row.mixerVolume);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlMixerLoudness,
                         ::testing::Values(Loudness{"Full", 1, 1, 128}, Loudness{"HalfGain", 1, 0.5f, 64},
                                           Loudness{"HalfVolumeHalfGain", 0.5f, 0.5f, 32},
                                           Loudness{"VolumeOff", 0, 1, 0}),
                         ByName());

TEST_F(SdlMixerBackend, MusicVolumeReachesTheMixer) {
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio.playBackgroundMusic("tone.wav", true);
    // 0.25 * 128 = 32, and starting a track must not put the volume back.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(SdlMixerBackend, PitchIsIgnoredWithOneLine) {
    const unsigned a = audio.playEffect("tone.wav", true, 2.0f);
    const unsigned b = audio.playEffect("tone.wav", true, 0.5f, -1.0f);
    EXPECT_EQ(log.count("sdl audio: effect pitch is not supported"), 1);
    // Two plays with different pitches share one line, and the pan of -1 adds none.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(Mix_Playing(backend.channelOf(a)));
    EXPECT_TRUE(Mix_Playing(backend.channelOf(b)));
}

struct Unplayable {
    const char* name;
    bool music;
    const char* file;
    const char* contents;  // written when not null
    const char* line;
};

class SdlMixerUnplayable : public SdlMixerBackend, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(SdlMixerUnplayable, LogsOnceForTheNameAndStaysSilent) {
    const Unplayable& row = GetParam();
    if (row.contents) write(row.file, row.contents);
    if (row.music) {
        // The good track starts once, before the loop, so only the first round shows that a failed
        // play stops it; later rounds check that the silence lasts.
        audio.playBackgroundMusic("tone.wav", true);
        ASSERT_TRUE(Mix_PlayingMusic());
    }
    for (int i = 0; i < 3; ++i) {
        if (row.music) {
            audio.playBackgroundMusic(row.file, true);
            EXPECT_FALSE(Mix_PlayingMusic());  // the track before it stopped all the same
        } else {
            const unsigned id = audio.playEffect(row.file, true);
            EXPECT_EQ(backend.channelOf(id), -1);
            EXPECT_EQ(Mix_Playing(-1), 0);
        }
    }
    EXPECT_EQ(log.count(row.line), 1);
    // The count above shows that the expected line came once in three tries; this one shows that
    // no other backend line came with it.
    EXPECT_EQ(log.count("sdl audio:"), 1);

    unsigned id = 0;
    EXPECT_GE(playTone(id), 0);  // other sounds still play
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlMixerUnplayable,
    ::testing::Values(
        Unplayable{"EffectWithNoFile", false, "absent.wav", nullptr, "no file for sound \"absent.wav\""},
        Unplayable{"EffectThatIsNoSound", false, "noise.wav", "not a sound", "sound \"noise.wav\" cannot be played"},
        Unplayable{"MusicWithNoFile", true, "absent.mp3", nullptr, "no file for sound \"absent.mp3\""},
        Unplayable{"MusicThatIsNoSound", true, "noise.mp3", "not a sound", "music \"noise.mp3\" cannot be played"}),
    ByName());

TEST(SdlMixerNoDevice, LogsOneLineAndTheGameRunsOnSilently) {
    // Must come before the backend is built, because the device is opened during construction. The
    // old driver returns at the end of the test, for the tests that follow.
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const fs::path root = fs::temp_directory_path() / ("vantaloo-sdl-audio-none-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "tone.wav", std::ios::binary) << toneWav();
    engine::AssetPaths paths;
    paths.setSearchPaths({root.string()});
    engine::AssetManifest manifest;
    engine::AudioEngine audio{paths, manifest, [] { return 0.0; }};
    LogCapture log;
    {
        // The inner scope destroys the backend before the log is counted, so a line from its
        // destructor would be noticed too.
        SdlMixerAudioBackend backend(paths);
        EXPECT_FALSE(backend.isOpen());
        audio.addBackend(&backend);
        audio.setBackgroundMusicVolume(0.5f);
        audio.playBackgroundMusic("tone.wav", true);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        // A pitch of 2 earns a line of its own on an open device; here the missing device must
        // stay the only thing logged.
        const unsigned id = audio.playEffect("tone.wav", true, 2.0f, 0.5f, 0.5f);
        EXPECT_EQ(backend.channelOf(id), -1);
        audio.setEffectsVolume(0.5f);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.stopEffect(id);
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
        audio.removeBackend(&backend);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("sdl audio: no audio device"), std::string::npos) << log.lines[0];
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
