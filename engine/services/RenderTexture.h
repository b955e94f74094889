#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Turns recorded draw commands into pixels: w x h RGBA bytes, top row first. `rgba` arrives
// holding w * h * 4 bytes of the clear colour and must leave with that size.
class RenderTexturePainter {
public:
    virtual ~RenderTexturePainter() = default;
    virtual void paint(const DrawList& list, int width, int height, Color4B clear, std::vector<std::uint8_t>& rgba) = 0;
};

// An off-screen image of w x h points (= pixels). Between begin and end, visit(tree) records
// the tree's drawing as the tree would draw with the texture as the window: its root placed in
// the texture's space, hidden nodes left out, in global z-order. saveToFile paints the record
// with the installed painter (with none, the image is the clear colour) and writes a PNG.
// The node itself draws nothing in a scene.
class RenderTexture : public Node {
public:
    // Sides from 1 to kMaxSide.
    static constexpr int kMaxSide = 8192;

    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);

    // Starts a pass that adds to what earlier passes recorded.
    void begin();
    // Starts a pass on an empty image of this colour (components 0-1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isRecording() const { return recording_; }

    using Node::visit;
    // Records `tree` into the texture; outside begin/end nothing is recorded (and it is logged).
    void visit(const Node* tree);

    const DrawList& getRecordedCommands() const { return recorded_; }
    Color4B getClearColor() const { return clear_; }
    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }

    // Writes `directory`/`fileName` as a PNG, RGB when rgbOnly (the alpha dropped), else RGBA.
    // The file name must be a plain name: no path separator, no "..". The image goes to a
    // temporary file first and is renamed over the target, so no reader sees half a PNG.
    bool saveToFile(const std::string& fileName, const std::string& directory, bool rgbOnly = true);

    // The process's painter; nullptr for none. Not owned. Returns the one it replaces.
    static RenderTexturePainter* setPainter(RenderTexturePainter* painter);
    static RenderTexturePainter* getPainter();

private:
    int width_ = 0;
    int height_ = 0;
    bool recording_ = false;
    Color4B clear_{0, 0, 0, 0};
    DrawList recorded_;
};

}  // namespace engine
