#pragma once

#include "engine/backends/PictureDecoding.h"
#include "engine/backends/PictureLoader.h"
#include "engine/core/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A renderer's pictures by file name, each with the frame that last drew it, so that on a new
// scene the renderer lets go of those the frame did not draw, and the pixels they hold, which a
// renderer keeps within its budget. `Picture` is the renderer's own (its texture, size and
// whether it is the placeholder); the textures are the renderer's to make and delete.
//
// Told of the game's pictures (readAheadFor), it also reads ahead, on a loader thread, every
// picture the game comes to hold (a scene built behind a transition, a sprite not shown yet), and
// makes the textures of what the thread has read, a few a frame, in the frames before one draws
// them (a transition's, which draw little), so that the frame that first draws a picture finds its
// texture made; and on a new scene it keeps what the game still holds, which the scene will show
// without reading it again. A texture made ahead is only a texture: the picture is taken, logged
// and counted in the budget (acceptPicture) when it is first drawn, as one read then would be.
template <class Picture>
class DrawnPictures {
public:
    // From now on, reads ahead what `game` holds: pictures read and not yet drawn take at most
    // `maxWaitingPixels` in the loader, and as much again as textures made ahead.
    void readAheadFor(const TextureCache& game, double maxWaitingPixels) {
        game_ = &game;
        loader_ = std::make_unique<PictureLoader>(maxWaitingPixels);
        maxAheadPixels_ = maxWaitingPixels;
        seenChanges_ = game.changes() - 1;
    }
    // Asks the loader for the pictures the game has come to hold since the last look, that are
    // not kept already, and makes (`make(pixels)`) the textures of what it has read, at most
    // kPixelsMadeAheadPerFrame but one at least; a frame does it before it draws.
    template <class Make>
    void lookAhead(Make&& make) {
        if (!game_) return;
        if (game_->changes() != seenChanges_) {
            seenChanges_ = game_->changes();
            game_->forEachHeldFile([this](const Texture2D& texture) {
                if (!pictures_.contains(texture.getName()) && !ahead_.contains(texture.getName())) {
                    loader_->request(texture.getName(), texture.getPath());
                }
            });
        }
        double room = kPixelsMadeAheadPerFrame;
        for (bool first = true; aheadPixels_ < maxAheadPixels_; first = false) {
            std::optional<PictureLoader::Read> read =
                loader_->takeRead(first ? std::numeric_limits<double>::infinity() : room);
            if (!read) return;
            Ahead ahead{std::move(read->path), std::move(read->file), std::nullopt};
            if (ahead.file.decoded) {
                const PngPixels& pixels = *ahead.file.decoded;
                ++texturesMade_;
                Picture picture = make(pixels);
                // One SDL or GL would not make is made again when drawn, and said so then.
                if (picture.texture) {
                    ahead.made = picture;
                    ahead.file.decoded->rgba = std::vector<std::uint8_t>();  // the texture holds them now
                }
            }
            room -= ahead.file.pixels;
            aheadPixels_ += ahead.file.pixels;
            ahead_.emplace(std::move(read->name), std::move(ahead));
        }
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
    // The picture `name` from its file at `path`, for `load`, taken as a renderer takes a picture
    // it draws (acceptPicture: its log lines, and the budget of `maxPixels`): its texture made
    // ahead, or made now (`make(pixels)`) from the file as the loader read it or as read now;
    // nothing when it is not taken, its texture made ahead then handed to `destroy`.
    template <class Make, class Destroy>
    std::optional<Picture> take(const std::string& name, const std::string& path, std::uint32_t maxPixels, Make&& make,
                                Destroy&& destroy) {
        std::optional<Picture> made;
        std::optional<PngPixels> pixels = acceptPicture(name, read(name, path, made, destroy), pixels_, maxPixels);
        if (!pixels) {
            if (made) destroy(*made);
            return std::nullopt;
        }
        if (made) return made;
        ++texturesMade_;
        return make(*pixels);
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
        std::erase_if(ahead_, [&](const auto& entry) {
            if (game_->isHeld(entry.first)) return false;
            if (entry.second.made) destroy(*entry.second.made);
            aheadPixels_ -= entry.second.file.pixels;
            return true;
        });
        if (loader_) loader_->forgetUnless([this](const std::string& name) { return game_->isHeld(name); });
    }
    // Hands `f` every picture held, and every texture made ahead.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [name, held] : pictures_) f(held.picture);
        for (const auto& [name, ahead] : ahead_) {
            if (ahead.made) f(*ahead.made);
        }
    }
    void clear() {
        pictures_.clear();
        pixels_ = 0;
        ahead_.clear();
        aheadPixels_ = 0;
    }
    std::size_t size() const { return pictures_.size(); }
    // The pixels of the pictures held, placeholders aside.
    double pixels() const { return pixels_; }
    // The pictures whose files a frame read while drawing, rather than the loader ahead of it.
    long readWhileDrawing() const { return readWhileDrawing_; }
    // The textures made from pictures' files so far, ahead of drawing or while drawing.
    long texturesMade() const { return texturesMade_; }
    // The textures made ahead that no frame has drawn yet.
    std::size_t madeAhead() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(ahead_, [](const auto& entry) { return entry.second.made.has_value(); }));
    }
    // Waits until the loader has read what it was asked for (or has no room left).
    void waitForReadAhead() {
        if (loader_) loader_->waitUntilRead();
    }

private:
    // A picture read ahead and not drawn yet: its texture made, its pixels let go, or its file.
    struct Ahead {
        std::string path;
        PictureFile file;
        std::optional<Picture> made;
    };

    // The file at `path` for the picture `name`: as made or read ahead (its texture in `made`
    // when made), or read now.
    template <class Destroy>
    PictureFile read(const std::string& name, const std::string& path, std::optional<Picture>& made, Destroy& destroy) {
        if (auto it = ahead_.find(name); it != ahead_.end()) {
            Ahead ahead = std::move(it->second);
            ahead_.erase(it);
            aheadPixels_ -= ahead.file.pixels;
            if (ahead.path == path) {
                made = ahead.made;
                return std::move(ahead.file);
            }
            if (ahead.made) destroy(*ahead.made);
        }
        if (loader_) {
            if (std::optional<PictureFile> file = loader_->take(name, path)) return std::move(*file);
        }
        ++readWhileDrawing_;
        return readPictureFile(path);
    }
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
    std::map<std::string, Ahead> ahead_;
    double aheadPixels_ = 0;  // of the pictures in ahead_, as their headers give them
    double maxAheadPixels_ = 0;
    std::uint64_t seenChanges_ = 0;
    long readWhileDrawing_ = 0;
    long texturesMade_ = 0;
};

}  // namespace engine
