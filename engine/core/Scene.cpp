#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

#include "engine/core/TypeName.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = director()) setContentSize(d->getWinSize());
    return Node::init();
}

std::string Scene::getScreenName() const {
    for (const Node* child : getChildren()) {
        if (!dynamic_cast<const Layer*>(child)) continue;
        // A layer may name itself when its class does not tell what it is.
        return child->getName().empty() ? typeName(typeid(*child)) : child->getName();
    }
    return "Scene";
}

}  // namespace engine
