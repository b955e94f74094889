#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace vantaloo {

// The window's size and place on the screen from one run to the next, as one line of four whole
// numbers (x, y, width, height) in a file of the user's data directory.
std::optional<SDL_Rect> loadWindowPlace(const std::string& path);
// False when the file cannot be written; the next run then opens where it would have first.
bool saveWindowPlace(const std::string& path, const SDL_Rect& place);

}  // namespace vantaloo
