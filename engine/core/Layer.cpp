/*
 * Sets up window-sized layers and draws the coloured kind as one rectangle. A LayerColor keeps its
 * fill in the node's ordinary size, colour and opacity, and draw reads them back, so later setter
 * calls show in the next drawing.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = director()) setContentSize(d->getWinSize());
    return Node::init();
}

LayerColor* LayerColor::create(const Color4B& color) {
    Director* d = Director::getInstance();
    const Size s = d ? d->getWinSize() : Size{};
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity: {255, 0, 0, 128} gives pure red at opacity 128.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world) const {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.node = this;
    c.world = world;
    c.size = getContentSize();
    c.color = getColor();
    c.opacity = getOpacity();
    list.add(std::move(c));
}

}  // namespace engine
