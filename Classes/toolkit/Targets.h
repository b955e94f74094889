#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace engine {
class Node;
}

// The places the game's rules act on (an activity's targets, slots, pieces and tools, a screen's
// buttons), published under names for whoever looks at the game from outside: the runner's
// autoplayer and the tests find them so, never by copied coordinates. A target is a node of the
// scene named "target:NAME"; its box on the window is the target's rectangle.
inline constexpr const char* kTargetPrefix = "target:";

// The node becomes the target of that name.
void publishTarget(engine::Node* node, const std::string& name);

// A target that is an area of `parent` the rules test but nothing draws: a plain node with the
// area's box, which the activity moves where the rule's area goes.
engine::Node* publishArea(engine::Node* parent, const std::string& name, const engine::Rect& area);
