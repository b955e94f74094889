#pragma once

#include "engine/backends/PictureCache.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/AssetPaths.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine::sdl {

// The pictures one SDL renderer draws (PictureCache), as textures of that renderer.
class SdlPictureCache : public PictureCache<SdlPictureCache, SDL_Texture*> {
public:
    SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels = kMaxDecodedPixels);

private:
    friend class PictureCache<SdlPictureCache, SDL_Texture*>;

    // A texture of w x h RGBA bytes (rows top first); nullptr when SDL cannot make it.
    SDL_Texture* makeTexture(int width, int height, const std::uint8_t* rgba);
    static void destroyTexture(SDL_Texture* texture);
    static void logPictureNotMade(const std::string& path);
    static void logPlaceholderNotMade();

    SDL_Renderer* renderer_;
};

}  // namespace engine::sdl
