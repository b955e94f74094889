#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// What a label draws, in its own space (0, 0, size).
struct LabelDrawing {
    std::string text;
    std::string fontPath;  // the font file actually used (the fallback when the asked one is missing)
    float fontSize = 12;
    Size dimensions;  // the text box; (0, 0) = as wide and high as the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Color4B textColor{255, 255, 255, 255};
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Size shadowOffset;
    int shadowBlur = 0;
};

// The part of a picture a progress timer shows.
struct ProgressDrawing {
    bool radial = true;
    Vec2 midpoint{0.5f, 0.5f};
    Vec2 barChangeRate{1, 1};
    bool reverse = false;
    float percentage = 0;  // 0-100
};

// Live particles, in the emitter's space.
struct ParticleDrawing {
    struct Particle {
        Vec2 position;
        float size = 0;
        float rotation = 0;
        Color4B color;
    };
    std::vector<Particle> particles;
    bool additive = false;
};

// A skeleton as the runtime poses it: its bounds and its slots' visibility. Its command's world
// transform maps the bounds box, corner at (0, 0), onto the window; the regions' corners are in it.
struct SkeletonDrawing {
    Rect bounds;
    std::string animation;  // current animation of track 0, or empty
    struct Slot {
        std::string name;
        std::string attachment;
        float alpha = 1;
    };
    std::vector<Slot> slots;
    // The attachments that show an atlas region, in drawing order, posed as the skeleton
    // stands: a part of a page picture onto a quad in the bounds box. Slots at alpha 0 and
    // attachments without a region are left out; empty when the data has no regions at all.
    struct Region {
        std::string picture;                // the atlas page's file name
        Rect source;                        // in the page, pixels, origin at the page's top-left
        int degrees = 0;                    // how far the packer turned the region in the page: 0, 90, 180, 270
        Vec2 corners[4];                    // the quad: bottom-left, bottom-right, top-right, top-left
        Color4B color{255, 255, 255, 255};  // the slot's colour, its alpha included
    };
    std::vector<Region> regions;
};

// One thing to draw: a quad of `size` points under `world`, filled with a picture or a colour,
// or a richer node's drawing (a label, a progress timer, particles, a skeleton).
struct DrawCommand {
    enum class Kind { Picture, Rect, Label, Progress, Particles, Skeleton };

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
    // Shared with the node that drew it, so a frame's list stays valid after the node changes.
    std::shared_ptr<const LabelDrawing> label;
    std::shared_ptr<const ProgressDrawing> progress;
    std::shared_ptr<const ParticleDrawing> particles;
    std::shared_ptr<const SkeletonDrawing> skeleton;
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
    // Which scene drew the list: the director numbers each scene that settles on screen (a
    // transition carries on its outgoing scene's number). A renderer lets go of the pictures
    // the list does not show once a list of a new number comes.
    void setSceneNumber(std::uint64_t n) { sceneNumber_ = n; }
    std::uint64_t sceneNumber() const { return sceneNumber_; }

private:
    std::vector<DrawCommand> commands_;
    float globalZ_ = 0.0f;
    std::uint64_t sceneNumber_ = 0;
};

// Replays a frame's draw list: the window, an off-screen image, or a recorder for tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list, const Size& designSize) = 0;
};

}  // namespace engine
