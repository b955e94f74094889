#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A PNG file's pixels as straight RGBA, rows top first, whatever its own format. False, with
// `error` saying why, when the file cannot be read.
bool readPngFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine
