/*
 * Turns a picture name into a shared texture with a size the scene graph can lay out. A request
 * that misses the map goes through stages that each need the one before: resolve the path, read
 * the size from the header, check the limits, then walk the chunks. A file that fails a stage
 * falls back to the manifest's size, or to a fixed one, so the caller still gets a texture. The
 * map holds one reference to each texture, and the reference count decides what is in use. The
 * verdicts on files live in a second map that outlasts the textures.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {

bool readPngSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // type, then width at 16 and height at 20. A shorter file fails the read, and `size` is left
    // as it was.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    // The format's own bounds: 1 to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    size = Size{static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Walks the file chunk by chunk until IEND, leaving with false at the first short read or
// mismatch. Image data is only checksummed, not inflated, so true does not promise that the pixels
// decode.
bool pngChunksWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8];
    if (!in.read(signature, sizeof signature)) return false;
    bool first = true;
    bool data = false;
    std::vector<char> body;
    for (;;) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
        const std::uint32_t length = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) |
                                     (std::uint32_t{head[2]} << 8) | std::uint32_t{head[3]};
        if (length > 0x7fffffffu) return false;
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        // One test for two rules: the first chunk must be IHDR, and no later chunk may be. IHDR's
        // body is 13 bytes: two 4-byte sides and five single-byte fields.
        if (first != (type == "IHDR") || (first && length != 13)) return false;
        first = false;
        // Read in pieces, so a length that claims more than the file holds costs nothing.
        uLong crc = crc32(0, head + 4, 4);
        // A length of 150000 is read as 65536, 65536 and 18928 bytes. A length of 0 skips the
        // loop, leaving the checksum over the type alone, as the format wants; the length field is
        // not part of it.
        for (std::uint32_t left = length; left > 0;) {
            body.resize(std::min<std::uint32_t>(left, 1 << 16));
            if (!in.read(body.data(), static_cast<std::streamsize>(body.size()))) return false;
            crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
            left -= static_cast<std::uint32_t>(body.size());
        }
        unsigned char stored[4];
        if (!in.read(reinterpret_cast<char*>(stored), sizeof stored)) return false;
        const uLong expected =
            (uLong{stored[0]} << 24) | (uLong{stored[1]} << 16) | (uLong{stored[2]} << 8) | uLong{stored[3]};
        if (crc != expected) return false;
        if (type == "IDAT") data = true;
        if (type == "IEND") return data && in.peek() == std::char_traits<char>::eof();
    }
}

// Both limits are inclusive: 16384 x 1024 is exactly kMaxPixels and passes, 16384 x 1025 does not.
// The product is taken in double because float stops holding every whole number past 2^24, which
// is the limit itself.
bool withinPictureLimits(const Size& size) {
    return size.width <= static_cast<float>(Texture2D::kMaxSide) &&
           size.height <= static_cast<float>(Texture2D::kMaxSide) &&
           static_cast<double>(size.width) * static_cast<double>(size.height) <= Texture2D::kMaxPixels;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // Counted before the lookup, so a request answered from the map changes the count too.
    ++changes_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    Size size;
    std::string path;
    bool placeholder = false;
    const std::optional<std::string> found = paths_.resolve(name);
    // The order matters: `found` is dereferenced only when set, and a picture past the limits is
    // refused before its chunks are read.
    const bool isPng = found && readPngSize(*found, size);
    const bool tooLarge = isPng && !withinPictureLimits(size);
    const bool whole = isPng && !tooLarge && chunksWhole(*found);
    const std::optional<Size> fromManifest = manifest_.pictureSize(name);
    if (tooLarge) {
        log("engine: picture %s is %.0f x %.0f, past what the engine takes (%u a side, %u pixels); drawn as missing",
            excerpt(name).c_str(), static_cast<double>(size.width), static_cast<double>(size.height),
            Texture2D::kMaxSide, Texture2D::kMaxPixels);
    }
    if (whole) {
        path = *found;
        // With a manifest size of 100 x 50, a 200 x 100 file keeps its own size and a 201 x 100
        // one is shown at 100 x 50. Only the size changes: the path stays set and the texture is
        // no placeholder.
        if (fromManifest && (size.width > 2 * fromManifest->width || size.height > 2 * fromManifest->height)) {
            log("engine: picture %s is %.0f x %.0f, far larger than its manifest size %.0f x %.0f; shown at that size",
                excerpt(name).c_str(), static_cast<double>(size.width), static_cast<double>(size.height),
                static_cast<double>(fromManifest->width), static_cast<double>(fromManifest->height));
            size = *fromManifest;
        }
    } else if (fromManifest) {
        if (found && !isPng) log("engine: picture %s is not a PNG; its manifest size is used", excerpt(name).c_str());
        if (isPng && !tooLarge)
            log("engine: picture %s is not a whole PNG; its manifest size is used", excerpt(name).c_str());
        size = *fromManifest;
        placeholder = true;
    } else {
        // Also reached by a file that was found but refused, when the manifest has no size for it.
        reportMissingAsset(name);
        size = Size{64, 64};
        placeholder = true;
    }
    Texture2D* texture = Texture2D::create(name, path, size, placeholder);
    // Placeholders are stored as well, so a file that turns up later is not noticed until this
    // entry is dropped.
    textures_[name] = texture;
    return texture;
}

bool TextureCache::chunksWhole(const std::string& path) {
    // Without a stamp there is no key to remember the verdict under, so the file is walked on
    // every call.
    std::optional<FileStamp> stamp = FileStamp::of(path);
    if (!stamp) return pngChunksWhole(path);
    const auto [it, added] = wholeFiles_.try_emplace(std::move(*stamp), false);
    if (added) it->second = pngChunksWhole(path);
    return it->second;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. Erasing the entry gives it up, so a caller that
    // keeps a texture past this call must hold a reference.
    if (std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; }) > 0)
        ++changes_;
}

bool TextureCache::isHeld(const std::string& name) const {
    const auto it = textures_.find(name);
    return it != textures_.end() && it->second->getReferenceCount() > 1;
}

// Lookup only: an unknown name gives nullptr, nothing is loaded and the change count stays.
Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
