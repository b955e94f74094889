#pragma once

#include "engine/core/Node.h"

namespace engine {

// A full-window container, placed by its bottom-left corner like a scene.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& world) const override;
};

}  // namespace engine
