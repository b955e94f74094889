#include "app/autoplay/SceneView.h"

#include "Classes/toolkit/Targets.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TransitionScene.h"

#include <algorithm>
#include <span>
#include <typeinfo>
#include <unordered_map>

namespace vantaloo {

namespace {

// Depth first in child order, keeping on its stack the children still to visit at each depth:
// the listing walks the whole scene after each of its changes.
template <class Visit>
void walk(const engine::Node* root, std::vector<std::span<engine::Node* const>>& stack, const Visit& visit) {
    visit(root);
    stack.assign(1, root->getChildren());
    while (!stack.empty()) {
        std::span<engine::Node* const>& left = stack.back();
        if (left.empty()) {
            stack.pop_back();
            continue;
        }
        const engine::Node* node = left.front();
        left = left.subspan(1);
        visit(node);
        if (!node->getChildren().empty()) stack.emplace_back(node->getChildren());
    }
}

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

// Only a reference is kept, so the director must outlive this view.
SceneView::SceneView(const engine::Director& director) : director_(director) {}

const std::string& SceneView::screen() const& {
    return listing().screen;
}

const SceneView::Listing& SceneView::listing() const {
    const engine::Scene* scene = director_.getRunningScene();
    const std::uint64_t treeVersion = scene ? scene->treeVersion() : 0;
    const engine::Size window = director_.getWinSize();
    if (listing_.made && listing_.scene == scene && listing_.treeVersion == treeVersion &&
        listing_.namesVersion == engine::Node::namesVersion() && listing_.window == window)
        return listing_;
    // Cleared, not made afresh: the lists keep their room from one listing to the next.
    listing_.scene = scene;
    listing_.treeVersion = treeVersion;
    listing_.namesVersion = engine::Node::namesVersion();
    listing_.made = true;
    listing_.nodesListed = false;
    listing_.root = nullptr;
    listing_.targets.clear();
    listing_.screen.clear();
    // Marked, not cleared: a kind looked at again keeps its targets that are still there, with
    // their boxes. Boxes tested against another window are let go.
    if (listing_.window != window) listing_.kinds.clear();
    listing_.window = window;
    for (Kind& kind : listing_.kinds) kind.listed = false;
    if (!scene || dynamic_cast<const engine::TransitionScene*>(scene)) return listing_;
    listing_.root = scene;
    listing_.screen = scene->getScreenName();
    walk(scene, stack_, [this](const engine::Node* node) {
        constexpr std::string_view prefix = kTargetPrefix;
        const std::string& name = node->getName();
        if (name.starts_with(prefix)) listing_.targets.push_back({std::string_view(name).substr(prefix.size()), node});
    });
    return listing_;
}

const std::vector<const engine::Node*>& SceneView::nodes() const& {
    const Listing& listed = listing();
    // Listed only when asked for: the players read the targets, only tests every node.
    if (!listed.nodesListed) {
        listing_.nodes.clear();
        if (listed.root) walk(listed.root, stack_, [this](const engine::Node* node) { listing_.nodes.push_back(node); });
        listing_.nodesListed = true;
    }
    return listed.nodes;
}

const engine::Node* SceneView::target(const std::string& name) const {
    for (const Target& t : listing().targets)
        if (t.name == name) return t.node;
    return nullptr;
}

SceneView::Kind& SceneView::kind(std::string_view startingWith) const {
    const Listing& listed = listing();
    auto found = std::find_if(listing_.kinds.begin(), listing_.kinds.end(),
                              [startingWith](const Kind& k) { return k.startingWith == startingWith; });
    Kind* kind = found != listing_.kinds.end()
                     ? &*found
                     : &listing_.kinds.emplace_back(Kind{std::string(startingWith), false, {}, {}, {}});
    if (!kind->listed) relist(*kind, listed.targets);
    return *kind;
}

void SceneView::relist(Kind& kind, const std::vector<Target>& targets) const {
    // A change of the tree mostly adds or removes a target or two: the others are found in the
    // kind's last list, in the same order, and keep their boxes. A node made where a removed one
    // was, under the same name, is new to the stamps too, so its box is made again.
    was_.swap(kind.targets);
    wasKept_.swap(kind.kept);
    kind.targets.clear();
    kind.kept.clear();
    std::size_t from = 0;
    for (const Target& t : targets) {
        if (!t.name.starts_with(kind.startingWith)) continue;
        std::size_t k = from;
        while (k < was_.size() && (was_[k].node != t.node || was_[k].name != t.name)) ++k;
        if (k < was_.size()) {
            kind.targets.push_back(std::move(was_[k]));
            kind.kept.push_back(wasKept_[k]);
            from = k + 1;
        } else {
            kind.targets.push_back({std::string(t.name), {}, t.node});
            kind.kept.emplace_back();
        }
    }
    kind.listed = true;
}

void SceneView::update(NamedTarget& target, Kept& kept, std::uint64_t stamp) const {
    target.box = box(target.node);
    kept.stamp = stamp;
    kept.onWindow = onWindow(centre(target.box), listing_.window);
}

const std::vector<SceneView::NamedTarget>& SceneView::targets(std::string_view startingWith) const& {
    Kind& seen = kind(startingWith);
    for (std::size_t k = 0; k < seen.targets.size(); ++k)
        if (const std::uint64_t stamp = seen.targets[k].node->worldTransformStamp(); stamp != seen.kept[k].stamp)
            update(seen.targets[k], seen.kept[k], stamp);
    return seen.targets;
}

const std::vector<const SceneView::NamedTarget*>& SceneView::shownTargets(std::string_view startingWith) const& {
    Kind& seen = kind(startingWith);
    seen.shown.clear();
    // The node's own visibility first: it costs one read, a box costs the transforms.
    for (std::size_t k = 0; k < seen.targets.size(); ++k) {
        NamedTarget& t = seen.targets[k];
        if (!t.node->isVisible()) continue;
        if (const std::uint64_t stamp = t.node->worldTransformStamp(); stamp != seen.kept[k].stamp)
            update(t, seen.kept[k], stamp);
        if (seen.kept[k].onWindow && visibleUp(t.node->getParent())) seen.shown.push_back(&t);
    }
    return seen.shown;
}

bool SceneView::shown(const engine::Node* node) {
    // Visibility first: a box costs the node's transform and every ancestor's.
    return visibleUp(node) && onWindow(centre(box(node)), engine::Director::getInstance()->getWinSize());
}

bool SceneView::visibleUp(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool SceneView::onWindow(const engine::Vec2& at, const engine::Size& window) {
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
