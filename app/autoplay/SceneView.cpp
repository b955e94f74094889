#include "app/autoplay/SceneView.h"

#include "Classes/toolkit/Targets.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionScene.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>

namespace vantaloo {

namespace {

// Whether a node is a sprite, worked out once for each class: a cast for every node at every
// look would cost as much as the game itself.
bool isSprite(const engine::Node* node) {
    // Keyed by the class's type_info object: two objects for one class would only mean two
    // entries with the same answer. Siblings are mostly of one class: the last answer is tried
    // first.
    static std::unordered_map<const std::type_info*, bool> sprites;
    static const std::type_info* lastType = nullptr;
    static bool lastAnswer = false;
    const std::type_info& type = typeid(*node);
    if (&type == lastType) return lastAnswer;
    auto it = sprites.find(&type);
    if (it == sprites.end()) it = sprites.emplace(&type, dynamic_cast<const engine::Sprite*>(node) != nullptr).first;
    lastType = &type;
    lastAnswer = it->second;
    return lastAnswer;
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
    listing_ = {scene, engine::Node::treeVersion(), true, {}};
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return listing_;
    const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        listing_.nodes.push_back(node);
        for (const engine::Node* child : node->getChildren()) walk(child);
    };
    walk(scene);
    return listing_;
}

const std::vector<const engine::Node*>& SceneView::nodes() const {
    return listing().nodes;
}

const engine::Node* SceneView::target(const std::string& name) const {
    const std::string named = kTargetPrefix + name;
    for (const engine::Node* node : nodes())
        if (node->getName() == named) return node;
    return nullptr;
}

std::vector<SceneView::NamedTarget> SceneView::targets(const std::string& startingWith) const {
    const std::string prefix = kTargetPrefix;
    const std::string wanted = prefix + startingWith;
    std::vector<NamedTarget> out;
    for (const engine::Node* node : nodes())
        if (node->getName().rfind(wanted, 0) == 0)
            out.push_back({node->getName().substr(prefix.size()), box(node), node});
    return out;
}

bool SceneView::shown(const engine::Node* node) {
    return shown(node, box(node));
}

bool SceneView::shown(const engine::Node* node, const engine::Rect& box) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 at = centre(box);
    return at.x >= 0 && at.x <= window.width && at.y >= 0 && at.y <= window.height;
}

engine::Rect SceneView::box(const engine::Node* node) {
    // The content rectangle, not one from the node's origin: a skeleton's is its bounds about its root.
    return node->getNodeToWorldTransform().apply(node->getContentRect());
}

engine::Vec2 SceneView::centre(const engine::Node* node) {
    return centre(box(node));
}

engine::Vec2 SceneView::centre(const engine::Rect& box) {
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

const std::string& SceneView::picture(const engine::Node* node) {
    static const std::string none;
    if (!isSprite(node)) return none;
    const engine::Texture2D* texture = static_cast<const engine::Sprite*>(node)->getTexture();
    return texture ? texture->getName() : none;
}

}  // namespace vantaloo
