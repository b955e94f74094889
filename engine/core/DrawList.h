#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;

// One thing to draw: a quad of `size` points under `world`, filled with a picture or a colour.
struct DrawCommand {
    enum class Kind { Picture, Rect };

    Kind kind = Kind::Picture;
    const Node* node = nullptr;
    AffineTransform world;
    Size size;
    std::string picture;  // the texture's file name, for Kind::Picture
    Color3B color = Color3B::WHITE;
    std::uint8_t opacity = 255;
    bool flipX = false;
    bool flipY = false;
    float globalZ = 0.0f;
};

// The frame's drawing as data: filled by visiting the scene, replayed by a render backend.
class DrawList {
public:
    void clear() { commands_.clear(); }
    // The global z-order of the node being visited; stamped on the commands it adds.
    void setGlobalZ(float z) { globalZ_ = z; }
    void add(DrawCommand command);
    // A fresh command at the end of the list, stamped like add's, to be filled in place.
    DrawCommand& addCommand();
    // Stable: equal global z-orders keep tree order.
    void sortByGlobalZ();
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
    float globalZ_ = 0.0f;
};

// Replays a frame's draw list: the window, an off-screen image, or a recorder for tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list, const Size& designSize) = 0;
};

}  // namespace engine
