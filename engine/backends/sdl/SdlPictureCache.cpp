#include "engine/backends/sdl/SdlPictureCache.h"

#include "engine/backends/sdl/RgbaTexture.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

#include "engine/core/PngReader.h"
#include "engine/core/TraceText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine::sdl {

namespace {

constexpr int kPlaceholderSide = 64;
constexpr int kPlaceholderFrame = 3;
constexpr int kDotSide = 32;

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels)
    : renderer_(renderer), paths_(paths), maxPixels_(maxPixels) {}

SdlPictureCache::~SdlPictureCache() {
    for (auto& [name, picture] : pictures_) {
        if (!picture.placeholder && picture.texture) SDL_DestroyTexture(picture.texture);
    }
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (dot_.texture) SDL_DestroyTexture(dot_.texture);
}

const SdlPictureCache::Picture& SdlPictureCache::get(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, load(name)).first;
    return it->second;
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
    // Only what the texture cache takes is decoded: a whole PNG within the limits of one picture,
    // and of all the cache holds.
    Size size;
    if (!readPngSize(*path, size) || !withinPictureLimits(size) || !pngChunksWhole(*path)) return placeholder();
    const double pixels = static_cast<double>(size.width) * static_cast<double>(size.height);
    if (decodedPixels_ + pixels > maxPixels_) {
        log("engine: picture %s not decoded: the pictures drawn so far take the %u pixels a renderer holds; drawn "
            "as a placeholder",
            excerpt(name).c_str(), maxPixels_);
        return placeholder();
    }
    PngPixels decoded;
    std::string error;
    std::string warning;
    if (!readPngFile(*path, decoded, error, warning)) {
        log("engine: picture %s cannot be read (%s); drawn as a placeholder", excerpt(name).c_str(), error.c_str());
        return placeholder();
    }
    if (!warning.empty()) log("engine: picture %s: %s", excerpt(name).c_str(), warning.c_str());
    Picture picture;
    picture.texture = createRgbaTexture(renderer_, decoded.width, decoded.height, decoded.rgba.data());
    picture.width = decoded.width;
    picture.height = decoded.height;
    decodedPixels_ += pixels;
    if (!picture.texture) {
        log("engine: picture \"%s\" cannot be drawn (%s); drawn as a placeholder", path->c_str(), SDL_GetError());
        return placeholder();
    }
    return picture;
}

SdlPictureCache::Picture SdlPictureCache::generated(int side, bool dotShape) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    const float centre = static_cast<float>(side - 1) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
            if (dotShape) {
                const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a * a));
                continue;
            }
            const bool frame = x < kPlaceholderFrame || y < kPlaceholderFrame || x >= side - kPlaceholderFrame ||
                               y >= side - kPlaceholderFrame;
            const bool cross = std::abs(x - y) < 2 || std::abs(x + y - (side - 1)) < 2;
            const bool dark = frame || cross;
            p[0] = dark ? 40 : 255;
            p[1] = 0;
            p[2] = dark ? 40 : 255;
            p[3] = 255;
        }
    }
    Picture picture;
    picture.texture = createRgbaTexture(renderer_, side, side, rgba.data());
    picture.width = side;
    picture.height = side;
    picture.placeholder = true;
    if (!picture.texture) log("engine: placeholder picture cannot be made (%s)", SDL_GetError());
    return picture;
}

}  // namespace engine::sdl
