#include "engine/backends/sdl/SdlPictureCache.h"

#include "engine/backends/GeneratedPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <vector>

namespace engine::sdl {

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels)
    : renderer_(renderer), paths_(paths), maxPixels_(maxPixels) {}

SdlPictureCache::~SdlPictureCache() {
    pictures_.forEach([](const Picture& picture) {
        if (!picture.placeholder) destroy(picture);
    });
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (dot_.texture) SDL_DestroyTexture(dot_.texture);
}

const SdlPictureCache::Picture& SdlPictureCache::get(const std::string& name) {
    return pictures_.get(name, [this](const std::string& file) { return load(file); });
}

void SdlPictureCache::lookAhead() {
    pictures_.lookAhead([this](const PngPixels& pixels) { return made(pixels); });
}

void SdlPictureCache::releaseUnused() {
    pictures_.releaseUnused(destroy);
}

void SdlPictureCache::destroy(const Picture& picture) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
}

SdlPictureCache::Picture SdlPictureCache::made(const PngPixels& pixels) {
    return {createRgbaTexture(renderer_, pixels.width, pixels.height, pixels.rgba.data()), pixels.width, pixels.height,
            false};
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
    const std::optional<Picture> picture = pictures_.take(
        name, *path, maxPixels_, [this](const PngPixels& pixels) { return made(pixels); }, destroy);
    if (!picture) return placeholder();
    if (!picture->texture) {
        log("engine: picture \"%s\" cannot be drawn (%s); drawn as a placeholder", path->c_str(), SDL_GetError());
        return placeholder();
    }
    return *picture;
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
