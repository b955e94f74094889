/*
 * Builds small WAV streams in memory and checks the length in seconds that the engine reads from
 * them, or that it reads none. The helpers nest: byte writers fill a chunk, chunks are joined, and
 * a RIFF header goes around the result, so a row of the table can reorder, shorten or drop parts.
 * The parameterised test feeds a row's bytes to readWavLength and compares the optional result.
 * Two plain tests cover recognition by content and a path that does not exist.
 */
#include "engine/services/WavLength.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

// Writes the low byte first whatever the host's byte order, as RIFF expects: 44100 is 0xAC44 and
// goes out as 44 AC 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xffu);
}
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xffu);
    out += static_cast<char>(v >> 8);
}

// The claimed size is separate from the body so that a row can lie about it. An odd body gets a
// pad byte that the size leaves out: "abc" claims 3 but takes up 4 bytes after the header.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t claimedSize) {
    std::string out = id;
    put32(out, claimedSize);
    out += body;
    if (body.size() % 2 == 1) out += '\0';
    return out;
}
std::string chunk(const std::string& id, const std::string& body) {
    return chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

// A PCM format chunk body; byteRate 0 stands for a writer that left it out.
std::string format(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, bool writeByteRate = true) {
    // Bytes for one sample of all channels: stereo at 8 bits gives 2, so 22050 Hz makes 44100
    // bytes a second.
    const std::uint16_t frame = static_cast<std::uint16_t>(channels * bits / 8);
    std::string out;
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, writeByteRate ? rate * frame : 0);
    put16(out, frame);
    put16(out, bits);
    return out;
}

std::string riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The RIFF size covers the four bytes of "WAVE" and the chunks, but not the first eight bytes.
    put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

struct WavCase {
    const char* what;
    std::string bytes;
    std::optional<double> length;
};

class WavLengthCases : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLengthCases, ReadsTheLengthOrNothing) {
    const WavCase& c = GetParam();
    std::istringstream in(c.bytes);
    const std::optional<double> got = engine::readWavLength(in);
    // Stops here on a mismatch, so the dereference below is reached only when both hold a value.
    ASSERT_EQ(got.has_value(), c.length.has_value());
    if (c.length) {
        EXPECT_DOUBLE_EQ(*got, *c.length);
    }
}

std::string caseName(const ::testing::TestParamInfo<WavCase>& param) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so "stereo 8-bit" becomes
    // "stereo_8_bit". The cast keeps a negative char out of isalnum, where it would be undefined.
    for (const char ch : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

const std::string kSamples(8820, '\0');  // 0.1 s of 44.1 kHz mono 16-bit

// Expected lengths are data bytes over bytes per second, as in 8820 / 88200 = 0.1. The row that
// claims 1000000 bytes still expects 0.1, from the bytes present.
INSTANTIATE_TEST_SUITE_P(
    Streams, WavLengthCases,
    ::testing::Values(
        WavCase{"plain", riff(chunk("fmt ", format(44100, 1, 16)) + chunk("data", kSamples)), 8820.0 / 88200},
        WavCase{"stereo 8-bit", riff(chunk("fmt ", format(22050, 2, 8)) + chunk("data", kSamples)), 8820.0 / 44100},
        WavCase{"list chunk of odd size between",
                riff(chunk("fmt ", format(44100, 1, 16)) + chunk("LIST", "abc") + chunk("data", kSamples)),
                8820.0 / 88200},
        WavCase{"data before format", riff(chunk("data", kSamples) + chunk("fmt ", format(44100, 1, 16))),
                8820.0 / 88200},
        WavCase{"byte rate left out", riff(chunk("fmt ", format(8000, 1, 16, false)) + chunk("data", kSamples)),
                8820.0 / 16000},
        WavCase{"data claims more than there is",
                riff(chunk("fmt ", format(44100, 1, 16)) + chunk("data", kSamples, 1000000)), 8820.0 / 88200},
        WavCase{"empty data", riff(chunk("fmt ", format(44100, 1, 16)) + chunk("data", "")), 0.0},
        WavCase{"no data chunk", riff(chunk("fmt ", format(44100, 1, 16))), std::nullopt},
        WavCase{"no format chunk", riff(chunk("data", kSamples)), std::nullopt},
        WavCase{"format chunk too short", riff(chunk("fmt ", "abcd") + chunk("data", kSamples)), std::nullopt},
        WavCase{"zero rate", riff(chunk("fmt ", format(0, 1, 16)) + chunk("data", kSamples)), std::nullopt},
        WavCase{"not RIFF", "ID3\x03" + std::string(40, '\0'), std::nullopt},
        WavCase{"RIFF but not WAVE", "RIFF\x04\0\0\0AVI "s, std::nullopt}, WavCase{"empty", "", std::nullopt}),
    caseName);

TEST(WavLength, LooksLikeWavByContentAndRewinds) {
    std::istringstream wav(riff(chunk("fmt ", format(44100, 1, 16)) + chunk("data", kSamples)));
    EXPECT_TRUE(engine::looksLikeWav(wav));
    EXPECT_TRUE(engine::looksLikeWav(wav));  // asking twice reads from the start again
    EXPECT_TRUE(engine::readWavLength(wav).has_value());

    std::istringstream mp3("ID3\x03 some mp3 bytes");
    EXPECT_FALSE(engine::looksLikeWav(mp3));
}

TEST(WavLength, FileThatDoesNotExistHasNoLength) {
    EXPECT_FALSE(engine::readWavFileLength("/nonexistent/dir/sound.wav").has_value());
}

}  // namespace
