#pragma once

#include "engine/core/PngReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What one renderer keeps decoded at most: four times what the whole pack takes at its manifest's
// sizes (256 MiB of RGBA).
constexpr std::uint32_t kMaxDecodedPixels = 64u << 20;

// What a renderer's picture cache decodes of the file `path` found for the picture `name`: a whole
// PNG within the limits of one picture (as the texture cache takes it) whose pixels still fit in
// the `maxPixels` the cache may hold beside the `decodedPixels` it holds already. Nothing
// otherwise, with one log line where the file itself is the news (the texture cache has already
// said when a picture is missing or refused); the caller draws its placeholder then.
std::optional<PngPixels> decodePicture(const std::string& name, const std::string& path, double decodedPixels,
                                       std::uint32_t maxPixels);

}  // namespace engine
