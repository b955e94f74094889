/*
 * Supplies the SDL side of the picture cache: textures made and destroyed for one renderer, and
 * the log lines for failures. The template base takes this class as its parameter and is its
 * friend, so it can reach these private functions.
 */
#include "engine/backends/sdl/SdlPictureCache.h"

#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

namespace engine::sdl {

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels)
    : PictureCache(paths, maxPixels), renderer_(renderer) {}

SDL_Texture* SdlPictureCache::makeTexture(int width, int height, const std::uint8_t* rgba) {
    return createRgbaTexture(renderer_, width, height, rgba);
}

void SdlPictureCache::destroyTexture(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
}

void SdlPictureCache::logPictureNotMade(const std::string& path) {
    // SDL keeps the latest error message, so this belongs right after the failed call.
    log("engine: picture \"%s\" cannot be drawn (%s); drawn as a placeholder", path.c_str(), SDL_GetError());
}

void SdlPictureCache::logPlaceholderNotMade() {
    log("engine: placeholder picture cannot be made (%s)", SDL_GetError());
}

}  // namespace engine::sdl
