#include "app/autoplay/SceneView.h"

#include "Classes/toolkit/Targets.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionScene.h"

#include <functional>

namespace vantaloo {

SceneView::SceneView(const engine::Director& director) : director_(director) {}

std::string SceneView::screen() const {
    const engine::Scene* scene = director_.getRunningScene();
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return {};
    return scene->getScreenName();
}

std::vector<const engine::Node*> SceneView::nodes() const {
    std::vector<const engine::Node*> out;
    const engine::Scene* scene = director_.getRunningScene();
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return out;
    const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        out.push_back(node);
        for (const engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
    return out;
}

const engine::Node* SceneView::target(const std::string& name) const {
    const std::string named = kTargetPrefix + name;
    for (const engine::Node* node : nodes())
        if (node->getName() == named) return node;
    return nullptr;
}

std::vector<SceneView::NamedTarget> SceneView::targets() const {
    const std::string prefix = kTargetPrefix;
    std::vector<NamedTarget> out;
    for (const engine::Node* node : nodes())
        if (node->getName().rfind(prefix, 0) == 0)
            out.push_back({node->getName().substr(prefix.size()), box(node), node});
    return out;
}

bool SceneView::shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 at = centre(node);
    return at.x >= 0 && at.x <= window.width && at.y >= 0 && at.y <= window.height;
}

engine::Rect SceneView::box(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
}

engine::Vec2 SceneView::centre(const engine::Node* node) {
    const engine::Rect r = box(node);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

std::string SceneView::picture(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : std::string{};
}

}  // namespace vantaloo
