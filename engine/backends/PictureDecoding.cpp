/*
 * Reads a PNG into a record of pixels and messages, then decides separately whether a cache has
 * room for it and logs what the record has to say.
 */
#include "engine/backends/PictureDecoding.h"

#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TraceText.h"

namespace engine {

PictureFile readPictureFile(const std::string& path) {
    PictureFile file;
    Size size;
    // Stops at the first check that fails, so an oversized picture is turned away before its
    // chunks are looked at.
    if (!readPngSize(path, size) || !withinPictureLimits(size) || !pngChunksWhole(path)) return file;
    file.whole = true;
    file.pixels = static_cast<double>(size.width) * static_cast<double>(size.height);
    PngPixels decoded;
    if (readPngFile(path, decoded, file.error, file.warning)) file.decoded = std::move(decoded);
    return file;
}

std::optional<PngPixels> acceptPicture(const std::string& name, PictureFile file, double decodedPixels,
                                       std::uint32_t maxPixels) {
    if (!file.whole) return std::nullopt;
    // A picture that fills the budget exactly is still taken. This comes before the decoding
    // check, so a broken picture that is also too large is logged as too large.
    if (decodedPixels + file.pixels > maxPixels) {
        log("engine: picture %s not decoded: the pictures drawn so far take the %u pixels a renderer holds; drawn "
            "as a placeholder",
            excerpt(name).c_str(), maxPixels);
        return std::nullopt;
    }
    if (!file.decoded) {
        log("engine: picture %s cannot be read (%s); drawn as a placeholder", excerpt(name).c_str(),
            file.error.c_str());
        return std::nullopt;
    }
    if (!file.warning.empty()) log("engine: picture %s: %s", excerpt(name).c_str(), file.warning.c_str());
    return std::move(file.decoded);
}

}  // namespace engine
