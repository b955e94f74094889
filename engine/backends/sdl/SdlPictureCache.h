#pragma once

#include "engine/backends/DrawnPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/AssetPaths.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

// The pictures one renderer draws, by file name, each decoded from the asset paths when first
// drawn and kept until the renderer lets go of it (on a new scene, what the scene does not show).
// A picture that is not there, or cannot be read, is drawn as the placeholder: magenta with a dark
// frame and cross, stretched over its quad; so is one that would take the pictures kept past
// maxPixels.
class SdlPictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // nullptr only when SDL could make no texture at all
        int width = 0;                   // in pixels
        int height = 0;
        bool placeholder = false;
    };

    SdlPictureCache(SDL_Renderer* renderer, const AssetPaths& paths, std::uint32_t maxPixels = kMaxDecodedPixels);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    const Picture& get(const std::string& name);
    // From now on, reads ahead the pictures `game` holds, and keeps them past a new scene.
    void readAheadFor(const TextureCache& game) { pictures_.readAheadFor(game, kMaxWaitingPixels); }
    // Before a frame is drawn: asks for what the game has come to hold, and makes a few textures
    // of what was read ahead.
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
    // Lets go of the pictures this frame did not draw, but for placeholders.
    void releaseUnused();
    size_t size() const { return pictures_.size(); }
    const Picture& placeholder();
    // A soft white dot: particles whose picture cannot be had (a description may carry its
    // picture inside itself, which the drawing does not pass on) still look like particles.
    const Picture& dot();

private:
    Picture load(const std::string& name);
    // A texture of those pixels; none when SDL cannot make it.
    Picture made(const PngPixels& pixels);
    static void destroy(const Picture& picture);
    Picture generated(int side, bool dotShape);

    SDL_Renderer* renderer_;
    const AssetPaths& paths_;
    std::uint32_t maxPixels_;
    DrawnPictures<Picture> pictures_;
    Picture placeholder_;
    Picture dot_;
};

}  // namespace engine::sdl
