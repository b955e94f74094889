#include "app/WindowPlace.h"

#include <fstream>
#include <sstream>

namespace vantaloo {

std::optional<SDL_Rect> loadWindowPlace(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream fields(line);
    SDL_Rect place{};
    std::string rest;
    // Anything else is a file this runner did not write: the window opens as on a first run.
    if (!(fields >> place.x >> place.y >> place.w >> place.h) || (fields >> rest) || place.w <= 0 || place.h <= 0)
        return std::nullopt;
    return place;
}

bool saveWindowPlace(const std::string& path, const SDL_Rect& place) {
    std::ofstream out(path, std::ios::trunc);
    out << place.x << ' ' << place.y << ' ' << place.w << ' ' << place.h << '\n';
    return static_cast<bool>(out.flush());
}

}  // namespace vantaloo
