#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

class UILayer;

// What the side panel of tools (ToolPanel) calls on the activity it serves: the layer its
// pictures stand on, the overlay, the activity's touch switch and its arrow hints, and the hooks
// of the drag cycle the activity plays its tasks in.
class ToolPanelHooks {
public:
    virtual ~ToolPanelHooks() = default;

    // The layer the panel's pictures stand on and its timed steps run on.
    virtual engine::Node& panelLayer() = 0;
    virtual UILayer* overlay() const = 0;
    virtual void EnableTouch() = 0;
    virtual void DisableTouch() = 0;
    // Every arrow hint of the activity goes.
    virtual void hideArrowHints() = 0;

    // Tool k was picked: show the arrow hints over the targets of task k not yet done.
    virtual void onToolPicked(int tool) = 0;
    // Tool k in hand was moved to `toolPoint`: test its reach and work on the targets.
    virtual void onToolDragged(int tool, const engine::Vec2& toolPoint) = 0;
    // The tool was let go: park the working particles and the probe.
    virtual void onToolReleased() = 0;
    // All five tasks are done: the activity's closing animation or voice.
    virtual void playClosing() = 0;
};
