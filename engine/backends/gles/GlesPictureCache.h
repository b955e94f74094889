#pragma once

#include "engine/backends/PictureCache.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/AssetPaths.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

namespace engine::gles {

// A texture of the current context holding w x h RGBA bytes (rows top first); 0 when GL cannot
// make it.
GLuint uploadRgba(int width, int height, const std::uint8_t* rgba, GLint filter);

// The pictures one GLES renderer draws (PictureCache), as textures of the current context, kept
// until the renderer lets go of them, the cache goes or the context is lost.
class GlesPictureCache : public PictureCache<GlesPictureCache, GLuint> {
public:
    // `filter`: GL_LINEAR, or GL_NEAREST to sample as SDL's software renderer does.
    GlesPictureCache(const AssetPaths& paths, GLint filter, std::uint32_t maxPixels = kMaxDecodedPixels);
    // Deletes the textures in the current context.
    ~GlesPictureCache();

    // One white texel: coloured rectangles batch like pictures.
    const Picture& white();
    // The context went and its textures with it: forget them without deleting, so that each is
    // made again in the next context the first time it is drawn.
    void contextLost();
    GLint filter() const { return filter_; }

private:
    friend class PictureCache<GlesPictureCache, GLuint>;

    // A texture of w x h RGBA bytes in the current context; 0 when GL cannot make it.
    GLuint makeTexture(int width, int height, const std::uint8_t* rgba) const;
    static void destroyTexture(GLuint texture);
    static void logPictureNotMade(const std::string& path);
    static void logPlaceholderNotMade();

    GLint filter_;
    Picture white_;
};

}  // namespace engine::gles
