#include "app/autoplay/SceneView.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionScene.h"
#include "engine/core/TypeName.h"
#include "engine/services/Label.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>

namespace vantaloo {

namespace {

// What the autoplayer asks of a node's class, worked out once for each class: a cast or a
// demangled name for every node at every look would cost as much as the game itself.
struct Kind {
    bool sprite;
    bool label;
    std::string className;
};

const Kind& kindOf(const engine::Node* node) {
    // Keyed by the class's type_info object: two objects for one class would only mean two
    // entries with the same answers. Siblings are mostly of one class: the last answer is
    // tried first.
    static std::unordered_map<const std::type_info*, Kind> kinds;
    static const std::type_info* lastType = nullptr;
    static const Kind* lastKind = nullptr;
    const std::type_info& type = typeid(*node);
    if (&type == lastType) return *lastKind;
    auto it = kinds.find(&type);
    if (it == kinds.end())
        it = kinds
                 .emplace(&type, Kind{dynamic_cast<const engine::Sprite*>(node) != nullptr,
                                      dynamic_cast<const engine::Label*>(node) != nullptr, engine::typeName(type)})
                 .first;
    lastType = &type;
    lastKind = &it->second;
    return *lastKind;
}

}  // namespace

SceneView::SceneView(const engine::Director& director) : director_(director) {}

std::string SceneView::screen() const {
    const engine::Scene* scene = director_.getRunningScene();
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return {};
    return scene->getScreenName();
}

const SceneView::Listing& SceneView::listing() const {
    const engine::Scene* scene = director_.getRunningScene();
    if (listing_.made && listing_.scene == scene && listing_.treeVersion == engine::Node::treeVersion())
        return listing_;
    listing_ = {scene, engine::Node::treeVersion(), true, {}, {}};
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return listing_;
    const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        listing_.nodes.push_back(node);
        if (kindOf(node).sprite) listing_.sprites.push_back(static_cast<const engine::Sprite*>(node));
        for (const engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
    return listing_;
}

const std::vector<const engine::Node*>& SceneView::nodes() const {
    return listing().nodes;
}

std::vector<const engine::Node*> SceneView::sprites(const std::string& name) const {
    std::vector<const engine::Node*> out;
    for (const engine::Sprite* sprite : listing().sprites)
        if (sprite->getTexture() && sprite->getTexture()->getName() == name) out.push_back(sprite);
    return out;
}

const engine::Node* SceneView::shownSprite(const std::string& name) const {
    for (const engine::Node* node : sprites(name))
        if (shown(node)) return node;
    return nullptr;
}

const engine::Node* SceneView::ofClass(const std::string& className) const {
    for (const engine::Node* node : nodes())
        if (kindOf(node).className == className) return node;
    return nullptr;
}

const engine::Node* SceneView::shownLabel(const std::string& text) const {
    for (const engine::Node* node : nodes()) {
        if (!kindOf(node).label) continue;
        if (static_cast<const engine::Label*>(node)->getString().rfind(text, 0) == 0 && shown(node)) return node;
    }
    return nullptr;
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

engine::Vec2 SceneView::onWindow(const engine::Node* node, engine::Vec2 local) {
    return node->getNodeToWorldTransform().apply(local);
}

const std::string& SceneView::picture(const engine::Node* node) {
    static const std::string none;
    if (!kindOf(node).sprite) return none;
    const engine::Texture2D* texture = static_cast<const engine::Sprite*>(node)->getTexture();
    return texture ? texture->getName() : none;
}

}  // namespace vantaloo
