#include "engine/backends/gles/GlesPictureCache.h"

#include "engine/backends/GeneratedPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/Log.h"

#include <vector>

namespace engine::gles {

GLuint uploadRgba(int width, int height, const std::uint8_t* rgba, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures of any size: no mipmaps and edges clamped, as OpenGL ES 2 asks of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

GlesPictureCache::GlesPictureCache(const AssetPaths& paths, GLint filter, std::uint32_t maxPixels)
    : paths_(paths), filter_(filter), maxPixels_(maxPixels) {}

GlesPictureCache::~GlesPictureCache() {
    deleteAll();
}

void GlesPictureCache::deleteAll() {
    pictures_.forEach([](const Picture& picture) {
        if (!picture.placeholder) destroy(picture);
    });
    for (Picture* own : {&placeholder_, &dot_, &white_}) {
        if (own->texture) glDeleteTextures(1, &own->texture);
    }
}

void GlesPictureCache::contextLost() {
    pictures_.clear();
    placeholder_ = dot_ = white_ = {};
}

const GlesPictureCache::Picture& GlesPictureCache::get(const std::string& name) {
    return pictures_.get(name, [this](const std::string& file) { return load(file); });
}

void GlesPictureCache::lookAhead() {
    pictures_.lookAhead([this](const PngPixels& pixels) { return made(pixels); });
}

void GlesPictureCache::releaseUnused() {
    pictures_.releaseUnused(destroy);
}

void GlesPictureCache::destroy(const Picture& picture) {
    if (picture.texture) glDeleteTextures(1, &picture.texture);
}

GlesPictureCache::Picture GlesPictureCache::made(const PngPixels& pixels) const {
    return {uploadRgba(pixels.width, pixels.height, pixels.rgba.data(), filter_), pixels.width, pixels.height, false};
}

const GlesPictureCache::Picture& GlesPictureCache::placeholder() {
    if (!placeholder_.texture) placeholder_ = generated(kPlaceholderSide, false);
    return placeholder_;
}

const GlesPictureCache::Picture& GlesPictureCache::dot() {
    if (!dot_.texture) dot_ = generated(kDotSide, true);
    return dot_;
}

const GlesPictureCache::Picture& GlesPictureCache::white() {
    if (!white_.texture) {
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        white_ = {uploadRgba(1, 1, texel, GL_NEAREST), 1, 1, false};
    }
    return white_;
}

GlesPictureCache::Picture GlesPictureCache::load(const std::string& name) {
    // The texture cache has already said when a picture is missing; only unreadable files are news.
    const std::optional<std::string> path = name.empty() ? std::nullopt : paths_.resolve(name);
    if (!path) return placeholder();
    const std::optional<Picture> picture = pictures_.take(
        name, *path, maxPixels_, [this](const PngPixels& pixels) { return made(pixels); }, destroy);
    if (!picture) return placeholder();
    if (!picture->texture) {
        log("engine: picture \"%s\" cannot be made a texture; drawn as a placeholder", path->c_str());
        return placeholder();
    }
    return *picture;
}

GlesPictureCache::Picture GlesPictureCache::generated(int side, bool dotShape) {
    const std::vector<std::uint8_t> rgba = dotShape ? dotPixels() : placeholderPixels();
    Picture picture{uploadRgba(side, side, rgba.data(), filter_), side, side, true};
    if (!picture.texture) log("engine: placeholder picture cannot be made a texture");
    return picture;
}

}  // namespace engine::gles
