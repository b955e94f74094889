#pragma once

// Where the menus' buttons and the level screen's pictures are on the window, and the launch to
// the main screen.

#include "Classes/frame/ActivityRegistry.h"
#include "Scenario.h"

#include <string>

namespace menus {

// The main screen stands 0.2 s after launch; its layer is squeezed to 0.8 about the window's
// centre, so a point (x, y) of the layer is at (x, 512 + (y - 512) * 0.8) on the window.
inline constexpr double kMainAt = 0.2;
inline double onWindowY(double layerY) {
    return 512 + (layerY - 512) * 0.8;
}
// A window point of a layer point; the level screen's and the activities' layers are squeezed
// alike.
inline std::string at(double x, double layerY) {
    return std::to_string(x) + " " + std::to_string(onWindowY(layerY));
}

// The round buttons at rest (y = 122 - 3 * 44 in the layer) and Play after its slide.
inline const std::string kEffects = "266 " + std::to_string(onWindowY(-10));
inline const std::string kMusic = "366 " + std::to_string(onWindowY(-10));
inline const std::string kShare = "166 " + std::to_string(onWindowY(-10));
inline const std::string kPlay = "225 " + std::to_string(onWindowY(150));

// The level screen's picture of activity n, where its row of the registry places it in the layer.
inline std::string levelPicture(int n) {
    const engine::Vec2 p = findActivity(n)->levelPosition;
    return at(p.x, p.y);
}

}  // namespace menus
