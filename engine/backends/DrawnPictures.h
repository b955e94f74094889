#pragma once

#include "engine/backends/PictureLoader.h"
#include "engine/core/TextureCache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// A renderer's pictures by file name, each with the frame that last drew it, so that on a new
// scene the renderer lets go of those the frame did not draw, and the pixels they hold, which a
// renderer keeps within its budget. `Picture` is the renderer's own (its texture, size and
// whether it is the placeholder); the textures are the renderer's to make and delete.
//
// Told of the game's pictures (readAheadFor), it also reads ahead, on a loader thread, every
// picture the game comes to hold (a scene built behind a transition, a sprite not shown yet), so
// that the frame that first draws it only makes its texture; and on a new scene it keeps what the
// game still holds, which the scene will show without reading it again.
template <class Picture>
class DrawnPictures {
public:
    // From now on, reads ahead what `game` holds: pictures read and not yet drawn take at most
    // `maxWaitingPixels`.
    void readAheadFor(const TextureCache& game, double maxWaitingPixels) {
        game_ = &game;
        loader_ = std::make_unique<PictureLoader>(maxWaitingPixels);
        seenChanges_ = game.changes() - 1;
    }
    // Asks the loader for the pictures the game has come to hold since the last look, that are
    // not kept already; a frame does it before it draws.
    void lookAhead() {
        if (!game_ || game_->changes() == seenChanges_) return;
        seenChanges_ = game_->changes();
        game_->forEachHeldFile([this](const Texture2D& texture) {
            if (!pictures_.contains(texture.getName())) loader_->request(texture.getName(), texture.getPath());
        });
    }
    // The picture of that name, made by `load(name)` the first time; drawn in this frame.
    template <class Load>
    const Picture& get(const std::string& name, Load&& load) {
        auto it = pictures_.find(name);
        if (it == pictures_.end()) {
            it = pictures_.emplace(name, Held{load(name)}).first;
            pixels_ += pixelsOf(it->second.picture);
        }
        it->second.lastUsed = frame_;
        return it->second.picture;
    }
    // The file at `path` for the picture `name`, for `load`: as the loader read it, or read now.
    PictureFile read(const std::string& name, const std::string& path) {
        if (loader_) {
            if (std::optional<PictureFile> file = loader_->take(name, path)) return std::move(*file);
        }
        ++readWhileDrawing_;
        return readPictureFile(path);
    }
    void endFrame() { ++frame_; }
    // Hands `destroy` each picture this frame did not draw, and forgets it, but for what the game
    // still holds when it is told of it. A placeholder stands for its file at no cost and stays,
    // so that a file that cannot be read is not read and reported again.
    template <class Destroy>
    void releaseUnused(Destroy&& destroy) {
        std::erase_if(pictures_, [&](const auto& entry) {
            const Held& held = entry.second;
            if (held.lastUsed == frame_ || held.picture.placeholder) return false;
            if (game_ && game_->isHeld(entry.first)) return false;
            destroy(held.picture);
            pixels_ -= pixelsOf(held.picture);
            return true;
        });
        if (loader_) loader_->forgetUnless([this](const std::string& name) { return game_->isHeld(name); });
    }
    // Hands `f` every picture held.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [name, held] : pictures_) f(held.picture);
    }
    void clear() {
        pictures_.clear();
        pixels_ = 0;
    }
    std::size_t size() const { return pictures_.size(); }
    // The pixels of the pictures held, placeholders aside.
    double pixels() const { return pixels_; }
    // The pictures whose files a frame read while drawing, rather than the loader ahead of it.
    long readWhileDrawing() const { return readWhileDrawing_; }
    // Waits until the loader has read what it was asked for (or has no room left).
    void waitForReadAhead() {
        if (loader_) loader_->waitUntilRead();
    }

private:
    static double pixelsOf(const Picture& picture) {
        return picture.placeholder ? 0 : static_cast<double>(picture.width) * static_cast<double>(picture.height);
    }

    struct Held {
        Picture picture;
        std::uint64_t lastUsed = 0;
    };

    std::map<std::string, Held> pictures_;
    std::uint64_t frame_ = 0;
    double pixels_ = 0;
    const TextureCache* game_ = nullptr;
    std::unique_ptr<PictureLoader> loader_;
    std::uint64_t seenChanges_ = 0;
    long readWhileDrawing_ = 0;
};

}  // namespace engine
