#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// A texture of `renderer` holding w x h RGBA bytes (rows top first), blended by alpha, in the
// renderer's own pixel layout. nullptr (SDL_GetError says why) when SDL cannot make it.
SDL_Texture* createRgbaTexture(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba);

}  // namespace engine::sdl
