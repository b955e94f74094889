#include "engine/backends/sdl/RgbaTexture.h"

namespace engine::sdl {

namespace {

SDL_Texture* createTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer samples triangles at the nearest texel whatever the mode, so its
    // copies stay nearest too and both ways of drawing a quad give the same pixels; other
    // renderers filter both alike.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetTextureScaleMode(texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SDL_Texture* createRgbaTexture(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba) {
    // SDL reads the bytes only; the surface merely describes them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = createTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace engine::sdl
