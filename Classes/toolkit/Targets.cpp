/*
 * Marks nodes as targets by prefixing their names, so "tip" becomes "target:tip", and makes
 * undrawn nodes for bare areas.
 */
#include "Classes/toolkit/Targets.h"

#include "engine/core/Node.h"

void publishTarget(engine::Node* node, const std::string& name) {
    node->setName(kTargetPrefix + name);
}

engine::Node* publishArea(engine::Node* parent, const std::string& name, const engine::Rect& area) {
    engine::Node* node = engine::Node::create();
    // Anchored at its lower left corner, the node's position and size give exactly the area's
    // rectangle.
    node->setAnchorPoint({0, 0});
    node->setContentSize(area.size);
    node->setPosition(area.origin);
    publishTarget(node, name);
    parent->addChild(node);
    return node;
}
