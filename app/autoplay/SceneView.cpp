#include "app/autoplay/SceneView.h"

#include "Classes/toolkit/Targets.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionScene.h"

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

const std::string& SceneView::screen() const& {
    return listing().screen;
}

const SceneView::Listing& SceneView::listing() const {
    const engine::Scene* scene = director_.getRunningScene();
    const std::uint64_t treeVersion = scene ? scene->treeVersion() : 0;
    if (listing_.made && listing_.scene == scene && listing_.treeVersion == treeVersion &&
        listing_.namesVersion == engine::Node::namesVersion())
        return listing_;
    // Cleared, not made afresh: the lists keep their room from one listing to the next.
    listing_.scene = scene;
    listing_.treeVersion = treeVersion;
    listing_.namesVersion = engine::Node::namesVersion();
    listing_.made = true;
    listing_.nodes.clear();
    listing_.targets.clear();
    listing_.screen.clear();
    listing_.kinds.clear();
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return listing_;
    listing_.screen = scene->getScreenName();
    const std::string_view prefix = kTargetPrefix;
    // Depth first in child order: each node's children go on the stack last child first.
    stack_.assign(1, scene);
    while (!stack_.empty()) {
        const engine::Node* node = stack_.back();
        stack_.pop_back();
        listing_.nodes.push_back(node);
        const std::string& name = node->getName();
        if (name.starts_with(prefix)) listing_.targets.push_back({name.substr(prefix.size()), node, 0, {}});
        const std::vector<engine::Node*>& children = node->getChildren();
        stack_.insert(stack_.end(), children.rbegin(), children.rend());
    }
    return listing_;
}

const std::vector<const engine::Node*>& SceneView::nodes() const& {
    return listing().nodes;
}

const engine::Node* SceneView::target(const std::string& name) const {
    for (const Target& t : listing().targets)
        if (t.name == name) return t.node;
    return nullptr;
}

const std::vector<SceneView::NamedTarget>& SceneView::targets(std::string_view startingWith) const& {
    const Listing& listed = listing();
    auto kind = listed.kinds.find(startingWith);
    if (kind == listed.kinds.end()) {
        kind = listed.kinds.emplace(std::string(startingWith), Kind{}).first;
        for (std::size_t i = 0; i < listed.targets.size(); ++i) {
            const Target& t = listed.targets[i];
            if (!t.name.starts_with(startingWith)) continue;
            kind->second.targets.push_back({t.name, {}, t.node});
            kind->second.listed.push_back(i);
        }
    }
    // The boxes as they are now: the target's kept box, made again once the node or an ancestor moved.
    Kind& seen = kind->second;
    for (std::size_t k = 0; k < seen.targets.size(); ++k) {
        const Target& t = listed.targets[seen.listed[k]];
        const std::uint64_t stamp = t.node->worldTransformStamp();
        if (t.boxStamp != stamp) {
            t.box = box(t.node);
            t.boxStamp = stamp;
        }
        seen.targets[k].box = t.box;
    }
    return seen.targets;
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
