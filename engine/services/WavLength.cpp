/*
 * Recognises RIFF/WAVE streams and works out their playing time from the chunk headers alone,
 * without reading the samples. Both public stream functions rewind first, so the caller's read
 * position does not matter, and they leave it moved. readWavLength walks from chunk to chunk until
 * it has a format and a data size, then divides bytes by bytes per second.
 */
#include "engine/services/WavLength.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Built byte by byte, so the result does not depend on the machine's byte order. Each byte is
// widened first because shifting an int by 24 could overflow into the sign.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// True only when all n bytes arrived; a short read counts as failure.
bool readBytes(std::istream& in, unsigned char* out, std::streamsize n) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), n));
}

bool readRiffHeader(std::istream& in) {
    std::array<unsigned char, 12> head{};
    return readBytes(in, head.data(), head.size()) && std::memcmp(head.data(), "RIFF", 4) == 0 &&
           std::memcmp(head.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

bool looksLikeWav(std::istream& in) {
    // clear comes before the seek, because seekg does nothing on a stream whose failbit is set.
    in.clear();
    in.seekg(0);
    return readRiffHeader(in);
}

std::optional<double> readWavLength(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 12 || !readRiffHeader(in)) return std::nullopt;

    // Chunks may come in any order (a LIST or fact chunk often sits between fmt and data), and
    // each is padded to an even size.
    std::uint64_t byteRate = 0;
    bool haveFormat = false;
    std::optional<std::uint64_t> dataBytes;
    std::streamoff at = 12;
    while (at + 8 <= size && !(haveFormat && dataBytes)) {
        std::array<unsigned char, 8> header{};
        in.seekg(at);
        if (!readBytes(in, header.data(), header.size())) break;
        const std::uint64_t chunkSize = le32(header.data() + 4);
        const std::streamoff body = at + 8;
        const std::uint64_t available = static_cast<std::uint64_t>(size - body);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            // Longer format chunks are accepted and only their first 16 bytes are read.
            if (chunkSize < format.size() || available < format.size() || !readBytes(in, format.data(), 16))
                return std::nullopt;
            byteRate = le32(format.data() + 8);
            // A writer that left the byte rate out still gave the rate and the frame size.
            if (byteRate == 0) byteRate = std::uint64_t{le32(format.data() + 4)} * le16(format.data() + 12);
            // With the byte rate left at 0, a rate of 44100 and 4-byte frames give 176400.
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            dataBytes = chunkSize < available ? chunkSize : available;
        }
        // An odd size adds one padding byte: a body at 20 of size 5 leads to 26. The sum is
        // 64-bit, so a huge chunk size cannot wrap round and send the walk backwards.
        const std::uint64_t next = static_cast<std::uint64_t>(body) + chunkSize + (chunkSize & 1u);
        if (next > static_cast<std::uint64_t>(size)) break;
        at = static_cast<std::streamoff>(next);
    }
    // An empty data chunk still gives a length of 0, not nothing. For example, 352800 bytes at
    // 176400 per second are 2 seconds.
    if (!haveFormat || !dataBytes || byteRate == 0) return std::nullopt;
    return static_cast<double>(*dataBytes) / static_cast<double>(byteRate);
}

std::optional<double> readWavFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return readWavLength(in);
}

}  // namespace engine
