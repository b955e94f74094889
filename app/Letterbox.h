#pragma once

#include "engine/core/Geometry.h"

#include <SDL.h>

#include <optional>

namespace vantaloo {

// Where the game and its caption strip go in a window of any size: the two together (the strip
// below the game and as wide) scaled to fit at their own proportions and centred, black bars
// round them. The picture is drawn and the touches are read through the same mapping, so that
// a click lands where the picture shows it.
class Letterbox {
public:
    // The design area, the strip's height in design points, the window's size in pixels.
    Letterbox(const engine::Size& design, float stripHeight, int width, int height);

    // Where the game and the strip are drawn, in window pixels.
    const SDL_Rect& game() const { return game_; }
    const SDL_Rect& strip() const { return strip_; }

    // A window pixel as a design point (origin at the bottom-left), or nothing outside the game.
    std::optional<engine::Vec2> toDesign(int x, int y) const;
    // The same, a point outside the game taken to the nearest point of its edge: a finger held
    // down on the game and slid off it stays on the game's edge.
    engine::Vec2 toDesignAtEdge(int x, int y) const;

    // The largest window of the game and the strip's shape that fits `usable`, never larger than
    // their design size.
    static SDL_Point fittingSize(const engine::Size& design, float stripHeight, const SDL_Rect& usable);

private:
    engine::Size design_;
    SDL_Rect game_{};
    SDL_Rect strip_{};
};

}  // namespace vantaloo
