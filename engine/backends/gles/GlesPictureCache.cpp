/*
 * Gives PictureCache its OpenGL ES side: making and deleting textures, and logging those that
 * cannot be made. Pictures go through uploadRgba, as the white texel does. That texel is held
 * apart from the base's pictures, so this class makes, deletes and forgets it itself.
 */
#include "engine/backends/gles/GlesPictureCache.h"

#include "engine/core/Log.h"

namespace engine::gles {

GLuint uploadRgba(int width, int height, const std::uint8_t* rgba, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    // The new texture stays bound on return, replacing what the active unit had.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures of any size: no mipmaps and edges clamped, as OpenGL ES 2 asks of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null `rgba` is allowed: storage is reserved and its contents are undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        // Deleted so that a caller sees 0 and not the name of a texture without storage.
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

GlesPictureCache::GlesPictureCache(const AssetPaths& paths, GLint filter, std::uint32_t maxPixels)
    : PictureCache(paths, maxPixels), filter_(filter) {}

GlesPictureCache::~GlesPictureCache() {
    if (white_.texture) destroyTexture(white_.texture);
}

void GlesPictureCache::contextLost() {
    forgetTextures();
    // A zero texture name makes white() upload the texel again in the next context.
    white_ = {};
}

GLuint GlesPictureCache::makeTexture(int width, int height, const std::uint8_t* rgba) const {
    return uploadRgba(width, height, rgba, filter_);
}

void GlesPictureCache::destroyTexture(GLuint texture) {
    glDeleteTextures(1, &texture);
}

const GlesPictureCache::Picture& GlesPictureCache::white() {
    if (!white_.texture) {
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        white_ = {uploadRgba(1, 1, texel, GL_NEAREST), 1, 1, false};
    }
    return white_;
}

void GlesPictureCache::logPictureNotMade(const std::string& path) {
    log("engine: picture \"%s\" cannot be made a texture; drawn as a placeholder", path.c_str());
}

void GlesPictureCache::logPlaceholderNotMade() {
    log("engine: placeholder picture cannot be made a texture");
}

}  // namespace engine::gles
