#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes `pixels` (rows top first, `channels` bytes a pixel: 3 = RGB, 4 = RGBA, no padding) to
// `path` as a PNG. The picture goes to a temporary file beside the target first and is renamed
// over it, so a crash or a full disk never leaves half a PNG under the target's name. False,
// with `error` saying why, when it cannot be written; the target is then as it was.
// Compressed small for a picture that is kept, fast (a larger file in a fraction of the time) for
// one that is looked at and thrown away.
enum class PngCompression { Small, Fast };
bool writePngFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels,
                  std::string& error, PngCompression compression = PngCompression::Small);

}  // namespace engine
