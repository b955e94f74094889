#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace engine {

// A renderer's pictures by file name, each with the frame that last drew it, so that on a new
// scene the renderer lets go of those the frame did not draw, and the pixels they hold, which a
// renderer keeps within its budget. `Picture` is the renderer's own (its texture, size and
// whether it is the placeholder); the textures are the renderer's to make and delete.
template <class Picture>
class DrawnPictures {
public:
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
    void endFrame() { ++frame_; }
    // Hands `destroy` each picture this frame did not draw, and forgets it. A placeholder stands
    // for its file at no cost and stays, so that a file that cannot be read is not read and
    // reported again.
    template <class Destroy>
    void releaseUnused(Destroy&& destroy) {
        std::erase_if(pictures_, [&](const auto& entry) {
            const Held& held = entry.second;
            if (held.lastUsed == frame_ || held.picture.placeholder) return false;
            destroy(held.picture);
            pixels_ -= pixelsOf(held.picture);
            return true;
        });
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
};

}  // namespace engine
