#include "engine/backends/PictureDecoding.h"

#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TraceText.h"

namespace engine {

std::optional<PngPixels> decodePicture(const std::string& name, const std::string& path, double decodedPixels,
                                       std::uint32_t maxPixels) {
    Size size;
    if (!readPngSize(path, size) || !withinPictureLimits(size) || !pngChunksWhole(path)) return std::nullopt;
    const double pixels = static_cast<double>(size.width) * static_cast<double>(size.height);
    if (decodedPixels + pixels > maxPixels) {
        log("engine: picture %s not decoded: the pictures drawn so far take the %u pixels a renderer holds; drawn "
            "as a placeholder",
            excerpt(name).c_str(), maxPixels);
        return std::nullopt;
    }
    PngPixels decoded;
    std::string error;
    std::string warning;
    if (!readPngFile(path, decoded, error, warning)) {
        log("engine: picture %s cannot be read (%s); drawn as a placeholder", excerpt(name).c_str(), error.c_str());
        return std::nullopt;
    }
    if (!warning.empty()) log("engine: picture %s: %s", excerpt(name).c_str(), warning.c_str());
    return decoded;
}

}  // namespace engine
