/*
 * Draws into memory instead of a window. An RGBA surface is the target, a software renderer draws
 * on it, and the finished rows come out as bytes or go on to the PNG writer. The renderer pointer
 * tells whether the canvas was made, and reading and saving test it first.
 */
#include "engine/backends/sdl/OffscreenCanvas.h"

#include "engine/core/Log.h"

#include <cstring>

namespace engine::sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("engine: offscreen canvas of %d x %d not made (sides from 1 to %d)", width, height, kMaxSide);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // If the renderer fails, the surface stays until the destructor, but the canvas counts as not
    // made.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) log("engine: offscreen canvas of %d x %d not made (%s)", width, height, SDL_GetError());
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer draws on the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::vector<std::uint8_t> OffscreenCanvas::pixels() const {
    if (!renderer_) return {};
    // Drawing may still be queued; it lands in the surface on a flush.
    SDL_RenderFlush(renderer_);
    // The surface's pitch may be larger than these four bytes a pixel, so rows are copied one by
    // one and the result has no padding.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> out(row * static_cast<size_t>(height_));
    if (SDL_LockSurface(surface_) != 0) return {};
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&out[static_cast<size_t>(y) * row],
                    static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch,
                    row);
    }
    SDL_UnlockSurface(surface_);
    return out;
}

bool OffscreenCanvas::savePng(const std::string& path, PngCompression compression) const {
    if (!renderer_) {
        log("engine: picture \"%s\" not saved: the offscreen canvas was not made", path.c_str());
        return false;
    }
    const std::vector<std::uint8_t> rgba = pixels();
    std::string error;
    if (!writePngFile(path, width_, height_, 4, rgba.data(), error, compression)) {
        log("engine: picture \"%s\" not saved: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
