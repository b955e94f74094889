#include "engine/backends/sdl/SdlPictureCache.h"

#include "engine/backends/GeneratedPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <vector>

namespace engine::sdl {

namespace {

double pixelsOf(const SdlPictureCache::Picture& picture) {
    return static_cast<double>(picture.width) * static_cast<double>(picture.height);
}

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels)
    : renderer_(renderer), paths_(paths), maxPixels_(maxPixels) {}

SdlPictureCache::~SdlPictureCache() {
    for (auto& [name, held] : pictures_) {
        if (!held.picture.placeholder && held.picture.texture) SDL_DestroyTexture(held.picture.texture);
    }
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (dot_.texture) SDL_DestroyTexture(dot_.texture);
}

const SdlPictureCache::Picture& SdlPictureCache::get(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, Held{load(name)}).first;
    it->second.lastUsed = frame_;
    return it->second.picture;
}

void SdlPictureCache::releaseUnused() {
    std::erase_if(pictures_, [this](const auto& entry) {
        const Held& held = entry.second;
        if (held.lastUsed == frame_ || held.picture.placeholder) return false;
        if (held.picture.texture) SDL_DestroyTexture(held.picture.texture);
        decodedPixels_ -= pixelsOf(held.picture);
        return true;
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
    const std::optional<PngPixels> decoded = decodePicture(name, *path, decodedPixels_, maxPixels_);
    if (!decoded) return placeholder();
    Picture picture;
    picture.texture = createRgbaTexture(renderer_, decoded->width, decoded->height, decoded->rgba.data());
    picture.width = decoded->width;
    picture.height = decoded->height;
    if (!picture.texture) {
        log("engine: picture \"%s\" cannot be drawn (%s); drawn as a placeholder", path->c_str(), SDL_GetError());
        return placeholder();
    }
    decodedPixels_ += pixelsOf(picture);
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
