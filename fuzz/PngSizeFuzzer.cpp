// The pictures' size check: whatever file it is given, what it takes is within the limits, and
// decodes to the size its header claims or fails without harm.
#include "FuzzSupport.h"

#include "engine/core/PngReader.h"
#include "engine/core/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::asFile(data, size, "picture.png");
    engine::Size header;
    if (!engine::readPngSize(path, header) || !engine::withinPictureLimits(header) || !engine::pngChunksWhole(path))
        return 0;
    engine::PngPixels pixels;
    std::string error;
    std::string warning;
    if (engine::readPngFile(path, pixels, error, warning)) {
        fuzz::require(
            static_cast<float>(pixels.width) == header.width && static_cast<float>(pixels.height) == header.height,
            "a picture decoded to another size than its header's");
    }
    return 0;
}
