/*
 * Checks the audio engine's bookkeeping and the trace format of the recording backend without
 * making a sound. The engine's clock reads a field that the tests move by hand, and the recording
 * backend turns the calls it gets into text lines, so a test can compare what the engine believes
 * with what it told its backends. Clip lengths come from generated WAV headers or from a small
 * manifest, and they decide when a one-shot sound is over. Corrections and missing sounds are
 * checked through the captured log.
 */
#include "engine/backends/RecordingAudioBackend.h"
#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "support/TestSupport.h"

namespace {

using engine::AudioEngine;
using engine::RecordingAudioBackend;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// How far from a clip's end the tests look, either side.
constexpr double kNear = 0.01;

using testsupport::LogCapture;

// Lowest byte first, as RIFF stores numbers: 22050 (0x5622) becomes 22 56 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xffu);
}
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xffu);
    out += static_cast<char>(v >> 8);
}

// A canonical 44-byte PCM header followed by silent frames.
std::string wavBytes(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames) {
    // A frame holds one sample for each channel, so 16-bit mono and 8-bit stereo both take 2
    // bytes. At 22050 frames that makes 44100 bytes of data.
    const std::uint16_t frameBytes = static_cast<std::uint16_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frames * frameBytes;
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    // Length is data bytes over this byte rate: 44100 frames a second * 2 = 88200, and 44100 /
    // 88200 = 0.5 seconds. The header fields must agree, or a reader could work out different
    // lengths from them.
    put32(out, rate * frameBytes);
    put16(out, frameBytes);
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    return out + std::string(dataBytes, '\0');
}

// Remembers the file handed over with each play, as a backend that plays files sees it.
class PathSpy : public RecordingAudioBackend {
public:
    // The sink throws its lines away but is not null, since a null one would make the base class
    // log a line.
    PathSpy() : RecordingAudioBackend([](const std::string&) {}) {}
    void playMusic(const std::string& name, const std::string& path, bool loop) override {
        // Kept in call order with the paths of effects; an empty path means that no file was
        // found. The call still goes on to the base class, so the spy also records as usual.
        paths.push_back(path);
        RecordingAudioBackend::playMusic(name, path, loop);
    }
    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override {
        paths.push_back(path);
        RecordingAudioBackend::playEffect(id, name, path, loop, pitch, pan, gain);
    }
    std::vector<std::string> paths;
};

class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngineTest() {
        // Missing assets are reported once for a name across the process. Without the reset, a
        // name reported by an earlier test would be missing from this test's log.
        engine::resetMissingAssetReports();
        std::string pattern = (std::filesystem::temp_directory_path() / "vantaloo-audio-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
        // On failure dir stays empty, which SetUp turns into a failed test and the destructor
        // takes as nothing to remove.
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        paths.addSearchPath(dir);
        // These lengths are multiples of a quarter second, which floating point holds exactly. The
        // 9 seconds for both.mp3 are deliberately unlike the one second its WAV header gives in a
        // later test, so the two sources can be told apart.
        manifest.loadFromString(R"({"sounds": {"listed.mp3": 2.5, "menu.mp3": 4, "other.mp3": 1.5,
                                                "fake.mp3": 1.25, "broken.mp3": 0.75, "both.mp3": 9}})");
        audio.addBackend(&recorder);
    }
    ~AudioEngineTest() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override { ASSERT_FALSE(dir.empty()) << "no temporary directory"; }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string path = (std::filesystem::path(dir) / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The result is dereferenced unchecked, so the name must be one that the manifest above lists.
    double length(const std::string& name) const { return *manifest.soundLength(name); }

    std::string dir;
    // In seconds. The engine sees it through its clock, so assigning to it is how a test lets time
    // pass.
    double time = 0;
    LogCapture logs;
    engine::AssetPaths paths;
    engine::AssetManifest manifest;
    // Filled by the recorder's sink, and therefore declared before it, so that it exists for as
    // long as the recorder can write.
    std::vector<std::string> lines;
    RecordingAudioBackend recorder{[this](const std::string& line) { lines.push_back(line); }};
    // Declared last, so it is destroyed before the recorder registered with it and before the time
    // that its clock reads.
    AudioEngine audio{paths, manifest, [this] { return time; }};
};

TEST_F(AudioEngineTest, EffectIdsCountUpFromOneAndAreNeverReused) {
    std::vector<unsigned> ids;
    ids.push_back(audio.playEffect("listed.mp3"));
    ids.push_back(audio.playEffect("listed.mp3", true));
    audio.stopEffect(ids.back());  // the newest id is free again, and must stay unused
    // A sound that does not exist and one played at volume zero each use up an id as well.
    ids.push_back(audio.playEffect("nope.mp3"));
    audio.setEffectsVolume(0);
    ids.push_back(audio.playEffect("other.mp3"));
    audio.stopAllEffects();
    ids.push_back(audio.playEffect("listed.mp3"));
    time += 100;  // every one-shot has ended
    ids.push_back(audio.playEffect("listed.mp3"));

    EXPECT_EQ(ids.front(), 1u);
    // Comparing neighbours catches both a reused id and a skipped one; the six plays must give 1
    // to 6.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1) << "play " << i;
}

TEST_F(AudioEngineTest, StopByIdStopsOnlyThatEffect) {
    // Each round stops another position, so the result cannot depend on the effect being the
    // oldest or the newest.
    for (size_t stopped = 0; stopped < 3; ++stopped) {
        const std::vector<unsigned> ids = {audio.playEffect("listed.mp3", true), audio.playEffect("other.mp3"),
                                           audio.playEffect("menu.mp3", true)};
        const size_t before = lines.size();
        audio.stopEffect(ids[stopped]);
        // One new line and no more: the other effects must not be stopped or started again along
        // the way.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "sound stop " + std::to_string(ids[stopped]));
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(audio.isEffectPlaying(ids[i]), i != stopped) << i;
        audio.stopAllEffects();
    }
}

TEST_F(AudioEngineTest, StoppingAnUnknownStoppedOrFinishedIdDoesNothing) {
    struct Case {
        const char* what;
        // Sets up the situation as well as giving the id. It runs after the bystander has started,
        // so it may play, stop or move the clock.
        std::function<unsigned()> idToStop;
    };
    const std::vector<Case> cases = {
        {"zero", [] { return 0u; }},
        {"never given", [&] { return audio.playEffect("other.mp3", true) + 100; }},
        {"stopped already",
         [&] {
             const unsigned id = audio.playEffect("other.mp3", true);
             audio.stopEffect(id);
             return id;
         }},
        {"played to its end",
         [&] {
             const unsigned id = audio.playEffect("other.mp3");
             // 1.5 + 0.01 seconds on, the effect is over by the clock alone, with no stop call
             // made.
             time += length("other.mp3") + kNear;
             return id;
         }},
        {"missing sound, which ends at once", [&] { return audio.playEffect("nope.mp3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned bystander = audio.playEffect("listed.mp3", true);
        const unsigned id = c.idToStop();
        // Taken after idToStop, whose own plays and stops record lines; only the stop under test
        // has to be silent.
        const std::vector<std::string> before = lines;
        audio.stopEffect(id);
        EXPECT_EQ(lines, before);
        EXPECT_TRUE(audio.isEffectPlaying(bystander));
        audio.stopEffect(bystander);
    }
}

TEST_F(AudioEngineTest, StopAllForgetsEveryEffect) {
    const unsigned a = audio.playEffect("listed.mp3", true);
    const unsigned b = audio.playEffect("other.mp3");
    audio.stopAllEffects();
    EXPECT_EQ(lines.back(), "sound stop-all");
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));
    // Stop-all is a single line for the backend, and afterwards the engine no longer knows the
    // ids, so stopping one of them records nothing.
    const size_t before = lines.size();
    audio.stopEffect(a);
    EXPECT_EQ(lines.size(), before);
}

TEST_F(AudioEngineTest, VolumeZeroStillPlays) {
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
    const unsigned id = audio.playEffect("listed.mp3");
    // The line has no gain suffix: the effects volume is sent separately and is not multiplied
    // into the gain of the play.
    EXPECT_EQ(lines.back(), "sound play " + std::to_string(id) + " \"listed.mp3\" loop=0");
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.playBackgroundMusic("menu.mp3", true);
    EXPECT_EQ(lines.back(), "music play \"menu.mp3\" loop=1");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreKeptWithinZeroAndOneAndRemembered) {
    struct Channel {
        const char* name;
        // Member pointers let the same rows run against both volumes, whose rules must match.
        void (AudioEngine::*set)(float);
        float (AudioEngine::*get)() const;
    };
    struct Case {
        float given;
        float kept;
        const char* written;
    };
    const Channel channels[] = {
        {"music", &AudioEngine::setBackgroundMusicVolume, &AudioEngine::getBackgroundMusicVolume},
        {"effects", &AudioEngine::setEffectsVolume, &AudioEngine::getEffectsVolume}};
    // Values above 1, infinity included, become 1 and values below 0 become 0. Negative zero
    // equals zero, so it counts as in range and logs nothing, yet it must lose its sign.
    const Case cases[] = {{0.5f, 0.5f, "0.5"}, {0.25f, 0.25f, "0.25"}, {1.0f, 1.0f, "1"},
                          {0.0f, 0.0f, "0"},   {1.5f, 1.0f, "1"},      {-0.25f, 0.0f, "0"},
                          {-0.0f, 0.0f, "0"},  {kInf, 1.0f, "1"},      {-kInf, 0.0f, "0"}};
    for (const Channel& channel : channels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(channel.name) + " " + std::to_string(c.given));
            // The log keeps growing over the rows, so each row compares with the count before its
            // own call. A value that had to be changed adds one line.
            const long corrections = logs.count("engine: ");
            (audio.*channel.set)(c.given);
            EXPECT_EQ((audio.*channel.get)(), c.kept);
            // -0.0f == 0.0f is true, so the comparison above cannot see a sign that was left
            // behind.
            EXPECT_FALSE(std::signbit((audio.*channel.get)()));
            EXPECT_EQ(lines.back(), std::string("volume ") + channel.name + " " + c.written);
            EXPECT_EQ(logs.count("engine: ") - corrections, c.given == c.kept ? 0 : 1);
        }
        (audio.*channel.set)(0.5f);
        // NaN has no nearest value in the range, so it is refused instead of clamped: the 0.5 set
        // just before stays, the backends hear nothing and one line is logged.
        const size_t before = lines.size();
        (audio.*channel.set)(kNaN);
        EXPECT_EQ((audio.*channel.get)(), 0.5f) << channel.name;
        EXPECT_EQ(lines.size(), before) << channel.name;
        EXPECT_EQ(logs.count(std::string("engine: ") + channel.name + " volume is not a number"), 1);
    }
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    // Playing and stopping must leave both volumes as they were set.
    audio.playBackgroundMusic("menu.mp3", true);
    audio.playEffect("listed.mp3");
    audio.stopAllEffects();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
}

// Plays the effect and checks it is playing just before the given length and over just after.
void expectEffectLasts(AudioEngine& audio, double& time, const char* name, double length) {
    // Starting away from zero shows that the end is counted from the moment of the play. With a
    // 0.5 second clip begun at 10, the checks fall at 10.49 and 10.51, which also avoids comparing
    // at the exact end, where rounding could decide.
    time += 10;
    const double start = time;
    const unsigned id = audio.playEffect(name);
    time = start + length - kNear;
    EXPECT_TRUE(audio.isEffectPlaying(id));
    time = start + length + kNear;
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

// The contents of a file count, not its extension: two of the .mp3 names here hold WAV data and
// are measured by their headers.
TEST_F(AudioEngineTest, EffectEndsAfterTheLengthInItsWavHeader) {
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t channels;
        std::uint16_t bits;
        std::uint32_t frames;
    };
    // "both.mp3" is also in the manifest, with another length: the file's own header wins.
    const Case cases[] = {
        {"short.mp3", 44100, 1, 16, 22050}, {"stereo.wav", 22050, 2, 8, 33075}, {"both.mp3", 8000, 1, 16, 8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, wavBytes(c.rate, c.channels, c.bits, c.frames));
        // Channels and bits cancel out of the length: 22050 / 44100 = 0.5, 33075 / 22050 = 1.5 and
        // 8000 / 8000 = 1 second.
        const double expected = static_cast<double>(c.frames) / c.rate;
        EXPECT_DOUBLE_EQ(audio.clipLength(c.name), expected);

        expectEffectLasts(audio, time, c.name, expected);
    }
    // Two of the names are not in the manifest, but a readable header is enough for them not to be
    // reported.
    EXPECT_EQ(logs.count("missing asset"), 0);
}

TEST_F(AudioEngineTest, EffectEndsAfterTheManifestLengthWhenTheFileGivesNone) {
    struct Case {
        const char* name;
        const char* fileBytes;  // nothing: no file
        long logLines;
    };
    // The rows are no file, a file that is not a WAV, and one that starts like a WAV but has no
    // usable chunks. Only the last is worth a log line. The contents pass through a C string, so
    // they cannot include a zero byte, and a hex escape must not be followed by another hex digit.
    const Case cases[] = {{"listed.mp3", nullptr, 0},
                          {"fake.mp3", "ID3\x03 an mp3 file", 0},
                          {"broken.mp3", "RIFF\x10\x01\x02\x03WAVEjunk", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileBytes) writeFile(c.name, c.fileBytes);
        const long before = logs.count("engine: ");
        const double expected = length(c.name);
        EXPECT_DOUBLE_EQ(audio.clipLength(c.name), expected);
        EXPECT_EQ(logs.count("engine: ") - before, c.logLines);

        expectEffectLasts(audio, time, c.name, expected);
    }
    // Still one after broken.mp3 has also been played, so the warning is not repeated with each
    // use of the file.
    EXPECT_EQ(logs.count("is a WAV file whose length cannot be read"), 1);
    EXPECT_EQ(logs.count("missing asset"), 0);
}

TEST_F(AudioEngineTest, SoundKnownToNeitherFileNorManifestIsReportedAndEndsAtOnce) {
    // This file exists but gives no length and is not in the manifest, so it ends up like a sound
    // with no file at all.
    writeFile("unlisted.ogg", "OggS not a wav");
    const std::string names[] = {"nope.mp3", "unlisted.ogg"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio.clipLength(name), 0.0);
        const unsigned first = audio.playEffect(name);
        const unsigned second = audio.playEffect(name);
        EXPECT_NE(first, 0u);
        EXPECT_GT(second, first);
        EXPECT_EQ(lines.back(), "sound play " + std::to_string(second) + " \"" + name + "\" loop=0");
        // The clock has not moved since the play, so a clip of length 0 must already count as over
        // at the instant it starts.
        EXPECT_FALSE(audio.isEffectPlaying(second));
        // One report covers the length query and both plays.
        EXPECT_EQ(logs.count("missing asset \"" + name + "\""), 1);
    }
}

TEST_F(AudioEngineTest, BackendsGetTheFileThatExistsOrNothing) {
    PathSpy spy;
    audio.addBackend(&spy);
    const std::string wav = writeFile("short.mp3", wavBytes(8000, 1, 8, 800));
    const std::string other = writeFile("unlisted.ogg", "OggS");
    audio.playEffect("short.mp3");
    audio.playEffect("listed.mp3");
    audio.playEffect("unlisted.ogg");
    audio.playBackgroundMusic("short.mp3", true);
    // listed.mp3 has a length in the manifest but no file, so its path is empty; unlisted.ogg is
    // the reverse and its path is still handed over. Knowing a length and finding a file are
    // separate matters.
    EXPECT_EQ(spy.paths, (std::vector<std::string>{wav, "", other, wav}));
}

TEST_F(AudioEngineTest, PausedTimeDoesNotCountTowardsAnEffectsEnd) {
    const double clip = length("listed.mp3");
    // Half of the 2.5 second clip is played before the pause, so 1.25 seconds must be left however
    // long the pause lasts.
    const double pausedAt = clip / 2;
    const unsigned one = audio.playEffect("listed.mp3");
    const unsigned looping = audio.playEffect("other.mp3", true);
    time = pausedAt;
    audio.pauseAllEffects();
    EXPECT_EQ(lines.back(), "sound pause-all");
    time = pausedAt + 50;
    // If this call set the pause time anew, the 50 seconds in between would count as played and
    // the effect would be over at the next check.
    audio.pauseAllEffects();  // a second pause changes nothing
    EXPECT_TRUE(audio.isEffectPlaying(one));

    // An effect started while the others are paused plays to its own end.
    const unsigned during = audio.playEffect("listed.mp3");
    time += clip + kNear;
    // The pause covers only effects that were playing when it was made; this one runs to its end
    // although nothing has been resumed yet.
    EXPECT_FALSE(audio.isEffectPlaying(during));
    EXPECT_TRUE(audio.isEffectPlaying(one));

    const double resumedAt = time + 100;
    time = resumedAt;
    audio.resumeAllEffects();
    EXPECT_EQ(lines.back(), "sound resume-all");
    // The clock stands at 1.25 + 50 + 2.51 + 100 = 153.76 on resuming, so the end falls at 155.01
    // and the two checks at 155.00 and 155.02.
    time = resumedAt + (clip - pausedAt) - kNear;
    EXPECT_TRUE(audio.isEffectPlaying(one));
    time = resumedAt + (clip - pausedAt) + kNear;
    EXPECT_FALSE(audio.isEffectPlaying(one));
    EXPECT_TRUE(audio.isEffectPlaying(looping));
}

TEST_F(AudioEngineTest, LoopingMusicGoesOnAndOneShotMusicEnds) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        time += 10;
        const double start = time;
        audio.playBackgroundMusic("menu.mp3", loop);
        EXPECT_EQ(lines.back(), std::string("music play \"menu.mp3\" loop=") + (loop ? "1" : "0"));
        time = start + length("menu.mp3") - kNear;
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        // Ten lengths, or 40 seconds, is far past the end of a single play, so only looping music
        // can still be going.
        time = start + 10 * length("menu.mp3");
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), loop);

        // Music that has ended is not paused; either way it can be stopped.
        const size_t before = lines.size();
        audio.pauseBackgroundMusic();
        EXPECT_EQ(lines.size(), before + (loop ? 1 : 0));
        // One-shot music that ran out still gets its stop line, because the engine holds on to it
        // until it is stopped. A second stop after that would record nothing.
        audio.stopBackgroundMusic();
        EXPECT_EQ(lines.back(), "music stop");
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
}

TEST_F(AudioEngineTest, PausedMusicResumesWhereItWas) {
    const double clip = length("menu.mp3");
    audio.playBackgroundMusic("menu.mp3");
    time = 1;
    audio.pauseBackgroundMusic();
    EXPECT_EQ(lines.back(), "music pause");
    // Paused music does not count as playing, unlike a paused effect, for which isEffectPlaying
    // stays true.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    time = 50;
    audio.resumeBackgroundMusic();
    EXPECT_EQ(lines.back(), "music resume");
    // One of the 4 seconds was played before the pause, so 3 remain and the music ends at 50 + 3 =
    // 53.
    time = 50 + (clip - 1) - kNear;
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    time = 50 + (clip - 1) + kNear;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicCallsThatDoNotApplyRecordNothing) {
    struct Case {
        const char* what;
        // Brings the music into the state named by the case; the call that follows must then leave
        // no trace.
        std::function<void()> before;
        void (AudioEngine::*call)();
    };
    const std::vector<Case> cases = {
        {"pause with no music", [] {}, &AudioEngine::pauseBackgroundMusic},
        {"resume with no music", [] {}, &AudioEngine::resumeBackgroundMusic},
        {"stop with no music", [] {}, &AudioEngine::stopBackgroundMusic},
        {"resume of playing music", [&] { audio.playBackgroundMusic("menu.mp3", true); },
         &AudioEngine::resumeBackgroundMusic},
        {"pause of paused music",
         [&] {
             audio.playBackgroundMusic("menu.mp3", true);
             audio.pauseBackgroundMusic();
         },
         &AudioEngine::pauseBackgroundMusic},
        {"stop of stopped music",
         [&] {
             audio.playBackgroundMusic("menu.mp3", true);
             audio.stopBackgroundMusic();
         },
         &AudioEngine::stopBackgroundMusic},
        {"resume of music stopped while paused",
         [&] {
             audio.playBackgroundMusic("menu.mp3", true);
             audio.pauseBackgroundMusic();
             audio.stopBackgroundMusic();
         },
         &AudioEngine::resumeBackgroundMusic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // Copied after the setup, whose own play, pause and stop lines are expected.
        const std::vector<std::string> before = lines;
        (audio.*c.call)();
        EXPECT_EQ(lines, before);
        // Leaves no music behind, so that every case starts from silence.
        audio.stopBackgroundMusic();
    }
}

TEST_F(AudioEngineTest, EffectParametersAreKeptInRange) {
    struct Case {
        float pitch, pan, gain;
        // What the trace line adds after the loop flag. It is empty when pitch, pan and gain come
        // out as 1, 0 and 1 once corrected; if one of them differs, all three are written.
        const char* suffix;
    };
    // A pitch that is zero, negative, infinite or NaN becomes 1. A pan of 3 is cut to 1 and a NaN
    // pan becomes 0. A negative gain becomes 0, but a NaN gain becomes 1, so a bad number does not
    // silence the sound.
    const Case cases[] = {{1.0f, 0.0f, 1.0f, ""},
                          {1.0f, -0.0f, 1.0f, ""},
                          {2.0f, -0.5f, 0.25f, " pitch=2 pan=-0.5 gain=0.25"},
                          {kNaN, 0.5f, 1.0f, " pitch=1 pan=0.5 gain=1"},
                          {0.0f, 0.5f, 1.0f, " pitch=1 pan=0.5 gain=1"},
                          {-2.0f, 0.0f, 1.0f, ""},
                          {kInf, 0.0f, 1.0f, ""},
                          {1.0f, 3.0f, 1.0f, " pitch=1 pan=1 gain=1"},
                          {1.0f, kNaN, 0.5f, " pitch=1 pan=0 gain=0.5"},
                          {1.0f, 0.0f, -1.0f, " pitch=1 pan=0 gain=0"},
                          {1.0f, 0.0f, kNaN, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const unsigned id = audio.playEffect("listed.mp3", false, c.pitch, c.pan, c.gain);
        EXPECT_EQ(lines.back(), "sound play " + std::to_string(id) + " \"listed.mp3\" loop=0" + c.suffix);
    }
}

TEST_F(AudioEngineTest, BackendsAddedLateHearTheVolumesAndRemovedOnesNothing) {
    audio.setBackgroundMusicVolume(0.5f);
    std::vector<std::string> late;
    RecordingAudioBackend second([&](const std::string& line) { late.push_back(line); });
    // A new backend is told the music volume, which was changed before it joined. The effects
    // volume was not touched, and no line is sent for it.
    audio.addBackend(&second);
    audio.addBackend(&second);  // added once only
    audio.addBackend(nullptr);
    EXPECT_EQ(logs.count("engine: addBackend with a null audio backend"), 1);
    EXPECT_EQ(late, std::vector<std::string>{"volume music 0.5"});

    const unsigned id = audio.playEffect("listed.mp3");
    EXPECT_EQ(late.back(), "sound play " + std::to_string(id) + " \"listed.mp3\" loop=0");
    // The volume line and one play line. Had the second addBackend counted, the play would have
    // arrived twice and made three.
    EXPECT_EQ(late.size(), 2u);
    audio.removeBackend(&second);
    // The stop comes after the removal: the removed backend hears nothing, while the one that
    // stayed records it.
    audio.stopEffect(id);
    EXPECT_EQ(late.size(), 2u);
    EXPECT_EQ(lines.back(), "sound stop " + std::to_string(id));
}

TEST(AudioEngineClock, WithoutAClockEverythingHappensAtTimeZero) {
    LogCapture logs;
    engine::AssetPaths paths;
    engine::AssetManifest manifest;
    manifest.loadFromString(R"({"sounds": {"listed.mp3": 2.5}})");
    // Calling an empty std::function throws, so the engine has to do without the clock it was not
    // given. Time then stays at zero and the 2.5 second effect does not reach its end.
    AudioEngine audio(paths, manifest, nullptr);
    EXPECT_EQ(logs.count("engine: audio engine made without a clock"), 1);
    const unsigned id = audio.playEffect("listed.mp3");
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

// The trace lines, word for word.
TEST(RecordingAudioBackend, WritesEachCallAsOneTraceLine) {
    std::vector<std::string> lines;
    RecordingAudioBackend backend([&](const std::string& line) { lines.push_back(line); });
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // Quotes, backslashes, newlines and tabs in a name are escaped, so that one call stays one
    // line. The expected texts are mostly raw strings, where \n is a backslash and an n, while the
    // name passed in the same row holds a real newline. The file path does not appear in the
    // trace, and numbers are written short, as 0.1 and not 0.100000.
    const Case cases[] = {
        {[&] { backend.playMusic("main screen.mp3", "/pack/main screen.mp3", true); },
         R"(music play "main screen.mp3" loop=1)"},
        {[&] { backend.playMusic("level screen.mp3", "", false); }, R"(music play "level screen.mp3" loop=0)"},
        {[&] { backend.stopMusic(); }, "music stop"},
        {[&] { backend.pauseMusic(); }, "music pause"},
        {[&] { backend.resumeMusic(); }, "music resume"},
        {[&] { backend.setMusicVolume(0.5f); }, "volume music 0.5"},
        {[&] { backend.setMusicVolume(1.0f); }, "volume music 1"},
        {[&] { backend.setEffectsVolume(0.0f); }, "volume effects 0"},
        {[&] { backend.setEffectsVolume(-0.0f); }, "volume effects 0"},
        {[&] { backend.setEffectsVolume(0.25f); }, "volume effects 0.25"},
        {[&] { backend.setEffectsVolume(0.1f); }, "volume effects 0.1"},
        {[&] { backend.playEffect(7, "vantaloo.mp3", "", false, 1.0f, 0.0f, 1.0f); },
         R"(sound play 7 "vantaloo.mp3" loop=0)"},
        {[&] { backend.playEffect(8, "rub.mp3", "", true, 1.0f, 0.0f, 1.0f); }, R"(sound play 8 "rub.mp3" loop=1)"},
        {[&] { backend.playEffect(9, "a.mp3", "", false, 1.5f, 0.0f, 1.0f); },
         R"(sound play 9 "a.mp3" loop=0 pitch=1.5 pan=0 gain=1)"},
        {[&] { backend.playEffect(10, "a.mp3", "", false, 1.0f, -1.0f, 1.0f); },
         R"(sound play 10 "a.mp3" loop=0 pitch=1 pan=-1 gain=1)"},
        {[&] { backend.playEffect(11, "a.mp3", "", false, 1.0f, 0.0f, 0.5f); },
         R"(sound play 11 "a.mp3" loop=0 pitch=1 pan=0 gain=0.5)"},
        {[&] { backend.playEffect(12, R"(say "hi".mp3)", "", false, 1.0f, 0.0f, 1.0f); },
         R"(sound play 12 "say \"hi\".mp3" loop=0)"},
        {[&] { backend.playEffect(13, R"(dir\name.mp3)", "", false, 1.0f, 0.0f, 1.0f); },
         R"(sound play 13 "dir\\name.mp3" loop=0)"},
        {[&] { backend.playMusic("two\nlines\t.mp3", "", true); }, R"(music play "two\nlines\t.mp3" loop=1)"},
        {[&] { backend.stopEffect(7); }, "sound stop 7"},
        {[&] { backend.stopAllEffects(); }, "sound stop-all"},
        {[&] { backend.pauseAllEffects(); }, "sound pause-all"},
        {[&] { backend.resumeAllEffects(); }, "sound resume-all"},
    };
    for (const Case& c : cases) {
        // With the list emptied first, comparing the whole of it proves that the call wrote
        // exactly one line.
        lines.clear();
        c.call();
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST(RecordingAudioBackend, WithoutASinkDropsItsLines) {
    LogCapture logs;
    RecordingAudioBackend backend(nullptr);
    backend.stopAllEffects();
    backend.playMusic("main screen.mp3", "", true);
    // The line belongs to the construction: the two calls made without a sink add no further ones.
    EXPECT_EQ(logs.count("engine: recording audio backend made without a sink"), 1);
}

}  // namespace
