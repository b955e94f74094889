#pragma once

#include "engine/core/PngReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What one renderer keeps decoded at most: four times what the whole pack takes at its manifest's
// sizes (256 MiB of RGBA).
constexpr std::uint32_t kMaxDecodedPixels = 64u << 20;
// What pictures read ahead of their first drawing take at most (32 MiB of RGBA): more than the
// pictures of any one scene.
constexpr double kMaxWaitingPixels = 8 << 20;
// What a frame makes at most of the textures of pictures read ahead (one picture whatever its
// size): a 1 024 x 1 024 picture, a few milliseconds of copying on a software GL.
constexpr double kPixelsMadeAheadPerFrame = 1 << 20;

// A picture's file as read: its pixels when it is a whole PNG within the limits of one picture
// (as the texture cache takes it) and decodes, and what there is to say of it. Reading one writes
// nothing to the log and touches nothing shared, so any thread may do it.
struct PictureFile {
    bool whole = false;  // a whole PNG within the limits; the cache says nothing of one that is not
    double pixels = 0;   // as its header gives them
    std::optional<PngPixels> decoded;
    std::string error;    // why a whole PNG did not decode
    std::string warning;  // what libpng found to warn of in one that did
};

PictureFile readPictureFile(const std::string& path);

// What a renderer's picture cache takes of the file read for the picture `name`: its pixels, if
// they still fit in the `maxPixels` the cache may hold beside the `decodedPixels` it holds already.
// Nothing otherwise, with one log line where the file itself is the news (the texture cache has
// already said when a picture is missing or refused); the caller draws its placeholder then.
std::optional<PngPixels> acceptPicture(const std::string& name, PictureFile file, double decodedPixels,
                                       std::uint32_t maxPixels);

}  // namespace engine
