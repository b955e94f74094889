#pragma once

#include "engine/backends/DrawnPictures.h"
#include "engine/backends/GeneratedPictures.h"
#include "engine/backends/PictureDecoding.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The pictures one renderer draws, by file name, each decoded from the asset paths when first
// drawn (or read and made ahead, DrawnPictures) and kept until the renderer lets go of it (on a new
// scene, what the scene does not show). A picture that is not there, or cannot be read, is drawn as
// the placeholder: magenta with a dark frame and cross, stretched over its quad; so is one that
// would take the pictures kept past maxPixels.
//
// Written once for every renderer: `Backend` (which derives from it) says how a texture of RGBA
// bytes is made (`makeTexture(width, height, rgba)`, none when it cannot be) and deleted
// (`static destroyTexture(texture)`), and what it logs when a picture's texture or the
// placeholder's cannot be made (`logPictureNotMade(path)`, `logPlaceholderNotMade()`).
template <class Backend, class Texture>
class PictureCache {
public:
    struct Picture {
        Texture texture{};  // none only when the backend could make no texture at all
        int width = 0;      // in pixels
        int height = 0;
        bool placeholder = false;
    };

    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    const Picture& get(const std::string& name) {
        return pictures_.get(name, [this](const std::string& file) { return load(file); });
    }
    // From now on, reads ahead the pictures `game` holds, and keeps them past a new scene.
    void readAheadFor(const TextureCache& game) { pictures_.readAheadFor(game, kMaxWaitingPixels); }
    // Before a frame is drawn: asks for what the game has come to hold, and makes a few textures
    // of what was read ahead.
    void lookAhead() {
        pictures_.lookAhead([this](const PngPixels& pixels) { return made(pixels); });
    }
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
    void releaseUnused() { pictures_.releaseUnused(destroy); }
    std::size_t size() const { return pictures_.size(); }
    const Picture& placeholder() {
        if (!placeholder_.texture) placeholder_ = generated(kPlaceholderSide, placeholderPixels());
        return placeholder_;
    }
    // A soft white dot: particles whose picture cannot be had (a description may carry its
    // picture inside itself, which the drawing does not pass on) still look like particles.
    const Picture& dot() {
        if (!dot_.texture) dot_ = generated(kDotSide, dotPixels());
        return dot_;
    }

protected:
    PictureCache(const AssetPaths& paths, std::uint32_t maxPixels) : paths_(paths), maxPixels_(maxPixels) {}
    // Deletes every texture it made; a backend's own go with the backend.
    ~PictureCache() {
        pictures_.forEach([](const Picture& picture) {
            if (!picture.placeholder) destroy(picture);
        });
        destroy(placeholder_);
        destroy(dot_);
    }
    // The textures went with their context: forgets them without deleting, so that each is made
    // again the first time it is drawn.
    void forgetTextures() {
        pictures_.clear();
        placeholder_ = dot_ = {};
    }

private:
    Backend& backend() { return static_cast<Backend&>(*this); }

    Picture load(const std::string& name) {
        // The texture cache has already said when a picture is missing; only unreadable files are news.
        const std::optional<std::string> path = name.empty() ? std::nullopt : paths_.resolve(name);
        if (!path) return placeholder();
        const std::optional<Picture> picture = pictures_.take(
            name, *path, maxPixels_, [this](const PngPixels& pixels) { return made(pixels); }, destroy);
        if (!picture) return placeholder();
        if (!picture->texture) {
            backend().logPictureNotMade(*path);
            return placeholder();
        }
        return *picture;
    }
    // A texture of those pixels; none when the backend cannot make it.
    Picture made(const PngPixels& pixels) {
        return {backend().makeTexture(pixels.width, pixels.height, pixels.rgba.data()), pixels.width, pixels.height,
                false};
    }
    Picture generated(int side, const std::vector<std::uint8_t>& rgba) {
        Picture picture{backend().makeTexture(side, side, rgba.data()), side, side, true};
        if (!picture.texture) backend().logPlaceholderNotMade();
        return picture;
    }
    static void destroy(const Picture& picture) {
        if (picture.texture) Backend::destroyTexture(picture.texture);
    }

    const AssetPaths& paths_;
    std::uint32_t maxPixels_;
    DrawnPictures<Picture> pictures_;
    Picture placeholder_;
    Picture dot_;
};

}  // namespace engine
