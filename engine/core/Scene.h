#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a screen: the window's size, placed by its bottom-left corner, scaled and
// turned about its anchor (the centre unless set).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // The name of the scene's first layer, else its class, or "Scene": how the trace names a screen.
    virtual std::string getScreenName() const;
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
