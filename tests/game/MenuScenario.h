#pragma once

// Where the menus' buttons are on the window, and the launch to the main screen.

#include "Scenario.h"

namespace menus {

// The main screen stands 0.2 s after launch; its layer is squeezed to 0.8 about the window's
// centre, so a point (x, y) of the layer is at (x, 512 + (y - 512) * 0.8) on the window.
inline constexpr double kMainAt = 0.2;
inline double onWindowY(double layerY) {
    return 512 + (layerY - 512) * 0.8;
}

// The round buttons at rest (y = 122 - 3 * 44 in the layer) and Play after its slide.
inline const std::string kEffects = "266 " + std::to_string(onWindowY(-10));
inline const std::string kMusic = "366 " + std::to_string(onWindowY(-10));
inline const std::string kShare = "166 " + std::to_string(onWindowY(-10));
inline const std::string kPlay = "225 " + std::to_string(onWindowY(150));

}  // namespace menus
