#pragma once

#include "engine/backends/DrawnPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/AssetPaths.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

namespace engine::gles {

// A texture of the current context holding w x h RGBA bytes (rows top first); 0 when GL cannot
// make it.
GLuint uploadRgba(int width, int height, const std::uint8_t* rgba, GLint filter);

// The pictures one GLES renderer draws, by file name, each decoded from its PNG with libpng on
// first use and kept until the renderer lets go of it (on a new scene, what the scene does not
// show), the cache goes or the context is lost. A picture that is not there, or cannot be read,
// is drawn as the placeholder; so is one that would take the pictures kept past maxPixels.
class GlesPictureCache {
public:
    struct Picture {
        GLuint texture = 0;  // 0 only when GL could make no texture at all
        int width = 0;       // in pixels
        int height = 0;
        bool placeholder = false;
    };

    // `filter`: GL_LINEAR, or GL_NEAREST to sample as SDL's software renderer does.
    GlesPictureCache(const AssetPaths& paths, GLint filter, std::uint32_t maxPixels = kMaxDecodedPixels);
    // Deletes the textures in the current context.
    ~GlesPictureCache();
    GlesPictureCache(const GlesPictureCache&) = delete;
    GlesPictureCache& operator=(const GlesPictureCache&) = delete;

    const Picture& get(const std::string& name);
    // From now on, reads ahead the pictures `game` holds, and keeps them past a new scene.
    void readAheadFor(const TextureCache& game) { pictures_.readAheadFor(game, kMaxWaitingPixels); }
    // Before a frame is drawn, in the current context: asks for what the game has come to hold,
    // and makes a few textures of what was read ahead.
    void lookAhead();
    // The pictures whose files a frame read while drawing, rather than the loader ahead of it.
    long readWhileDrawing() const { return pictures_.readWhileDrawing(); }
    // The textures made from pictures' files so far, ahead of drawing or while drawing.
    long texturesMade() const { return pictures_.texturesMade(); }
    // The textures made ahead that no frame has drawn yet.
    std::size_t madeAhead() const { return pictures_.madeAhead(); }
    // Waits until what was asked for ahead is read.
    void waitForReadAhead() { pictures_.waitForReadAhead(); }
    // Ends a frame of drawing.
    void endFrame() { pictures_.endFrame(); }
    // Deletes the textures of the pictures this frame did not draw, but for placeholders.
    void releaseUnused();
    const Picture& placeholder();
    const Picture& dot();
    // One white texel: coloured rectangles batch like pictures.
    const Picture& white();
    // The context went and its textures with it: forget them without deleting, so that each is
    // made again in the next context the first time it is drawn.
    void contextLost();
    std::size_t size() const { return pictures_.size(); }
    GLint filter() const { return filter_; }

private:
    Picture load(const std::string& name);
    // A texture of those pixels in the current context; none when GL cannot make it.
    Picture made(const PngPixels& pixels) const;
    static void destroy(const Picture& picture);
    Picture generated(int side, bool dotShape);
    void deleteAll();

    const AssetPaths& paths_;
    GLint filter_;
    std::uint32_t maxPixels_;
    DrawnPictures<Picture> pictures_;
    Picture placeholder_;
    Picture dot_;
    Picture white_;
};

}  // namespace engine::gles
