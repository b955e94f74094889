#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel, no padding
};

// Decodes the PNG file at `path` to RGBA. False, with `error` saying why, when it does not decode.
// What libpng finds to warn of in a picture that does decode is put in `warning` (else empty),
// for the caller to log in its own words: libpng itself writes nothing.
bool readPngFile(const std::string& path, PngPixels& out, std::string& error, std::string& warning);

}  // namespace engine
