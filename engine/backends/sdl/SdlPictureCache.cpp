#include "engine/backends/sdl/SdlPictureCache.h"

#include "engine/backends/GeneratedPictures.h"
#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

#include <SDL_image.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths)
    : renderer_(renderer), paths_(paths) {}

SdlPictureCache::~SdlPictureCache() {
    pictures_.forEach([](const Picture& picture) {
        if (!picture.placeholder && picture.texture) SDL_DestroyTexture(picture.texture);
    });
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (dot_.texture) SDL_DestroyTexture(dot_.texture);
}

const SdlPictureCache::Picture& SdlPictureCache::get(const std::string& name) {
    return pictures_.get(name, [this](const std::string& file) { return load(file); });
}

void SdlPictureCache::releaseUnused() {
    pictures_.releaseUnused([](const Picture& picture) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    });
}

const SdlPictureCache::Picture& SdlPictureCache::placeholder() {
    if (!placeholder_.texture) placeholder_ = generated(kPlaceholderSide, false);
    return placeholder_;
}

const SdlPictureCache::Picture& SdlPictureCache::dot() {
    if (!dot_.texture) dot_ = generated(kDotSide, true);
    return dot_;
}

SdlPictureCache::Picture SdlPictureCache::load(const std::string& name) {
    // The texture cache has already said when a picture is missing; only unreadable files are news.
    const std::optional<std::string> path = name.empty() ? std::nullopt : paths_.resolve(name);
    if (!path) return placeholder();
    // Only what the texture cache takes is decoded: a PNG within the side limit.
    Size size;
    if (!readPngSize(*path, size) || !withinSideLimit(size)) return placeholder();
    SDL_Surface* surface = IMG_Load(path->c_str());
    if (!surface) {
        log("engine: picture \"%s\" cannot be read (%s); drawn as a placeholder", path->c_str(), IMG_GetError());
        return placeholder();
    }
    Picture picture;
    picture.texture = createTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        log("engine: picture \"%s\" cannot be drawn (%s); drawn as a placeholder", path->c_str(), SDL_GetError());
        return placeholder();
    }
    return picture;
}

SdlPictureCache::Picture SdlPictureCache::generated(int side, bool dotShape) {
    const std::vector<std::uint8_t> rgba = dotShape ? dotPixels() : placeholderPixels();
    Picture picture;
    picture.texture = createRgbaTexture(renderer_, side, side, rgba.data());
    picture.width = side;
    picture.height = side;
    picture.placeholder = true;
    if (!picture.texture) log("engine: placeholder picture cannot be made (%s)", SDL_GetError());
    return picture;
}

}  // namespace engine::sdl
