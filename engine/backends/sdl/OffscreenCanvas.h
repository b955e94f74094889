#pragma once

#include "engine/core/PngWriter.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// A picture drawn without a display: SDL's software renderer on an RGBA surface of its own.
// Needs no SDL_Init. Sides from 1 to kMaxSide; a canvas that cannot be made (logged) has no
// renderer and a size of 0 x 0.
class OffscreenCanvas {
public:
    static constexpr int kMaxSide = 16384;

    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return renderer_ ? width_ : 0; }
    int height() const { return renderer_ ? height_ : 0; }

    // What has been drawn: width x height RGBA pixels, rows top first.
    std::vector<std::uint8_t> pixels() const;
    // Writes the pixels as an RGBA PNG (through a temporary file); false and one log line when
    // it cannot.
    bool savePng(const std::string& path, PngCompression compression = PngCompression::Small) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
