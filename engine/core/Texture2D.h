#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

// A picture known by its file name and its size in pixels (= points). Pixels themselves are
// the render backend's business; the scene graph needs only the size.
class Texture2D : public Ref {
public:
    // The longest side of a picture the engine takes; labels and canvases share the limit. A
    // larger one would cost gigabytes to decode and draw.
    static constexpr std::uint32_t kMaxSide = 16384;
    // The most pixels of one picture the engine decodes (64 MiB of RGBA): twelve times the largest
    // picture the game names, and far less than a picture at the side limit would take.
    static constexpr std::uint32_t kMaxPixels = 4096 * 4096;

    static Texture2D* create(const std::string& name, const std::string& path, const Size& size, bool placeholder);

    const std::string& getName() const { return name_; }
    // The file it was read from; empty for a placeholder.
    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return size_; }
    bool isPlaceholder() const { return placeholder_; }

private:
    Texture2D() = default;
    std::string name_;
    std::string path_;
    Size size_;
    bool placeholder_ = false;
};

}  // namespace engine
