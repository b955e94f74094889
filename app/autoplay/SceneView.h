#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace vantaloo {

// What a player sees of the game: the running scene's nodes, the targets the game published by
// name among them, where they are on the window (window points, origin at the
// bottom-left) and whether they can be seen. It only reads; the nodes it returns are the
// running scene's and are not to be kept past the next frame. The list of nodes and of targets
// is made once for each tree and its names: looks between two changes read it, not the tree;
// a target's box is kept until the node or an ancestor moves.
class SceneView {
public:
    explicit SceneView(const engine::Director& director);

    // The running scene's layer class ("MainScreen", "Phase_3"); empty while a transition runs.
    const std::string& screen() const&;
    std::string screen() const&& { return screen(); }

    // The nodes of the running scene, depth first in child order.
    const std::vector<const engine::Node*>& nodes() const&;
    std::vector<const engine::Node*> nodes() const&& { return nodes(); }
    // The target the game published under this name in the running scene, or nullptr.
    const engine::Node* target(const std::string& name) const;
    struct NamedTarget {
        std::string name;
        engine::Rect box;  // on the window; a point target's box has no size
        const engine::Node* node;
    };
    // Every target published in the running scene whose name starts with `startingWith`, in tree
    // order, with its box on the window. The list is the view's own, kept for each kind with the
    // listing: like the nodes, it is not to be kept past the next frame; a look at the same kind
    // brings its boxes up to date in place.
    const std::vector<NamedTarget>& targets(std::string_view startingWith = {}) const&;
    // A view made for one look hands out copies, here and above: its own lists go with it.
    std::vector<NamedTarget> targets(std::string_view startingWith = {}) const&& { return targets(startingWith); }

    // Visible, with every ancestor, and its middle on the window (not parked far away, not yet
    // slid in).
    static bool shown(const engine::Node* node);
    // The same, for a node whose box on the window is known (a target's): a box costs the
    // node's transform and every ancestor's.
    static bool shown(const engine::Node* node, const engine::Rect& box);
    // The node's picture or box on the window.
    static engine::Rect box(const engine::Node* node);
    static engine::Vec2 centre(const engine::Node* node);
    static engine::Vec2 centre(const engine::Rect& box);
    // What the node's picture is, when it is a sprite with one; else empty.
    static const std::string& picture(const engine::Node* node);

private:
    const engine::Director& director_;
    // A target as listed, with its box as last worked out and the node's world transform stamp
    // it was worked out at: a box costs the node's transform and every ancestor's.
    struct Target {
        std::string name;  // without the prefix
        const engine::Node* node;
        mutable std::uint64_t boxStamp = 0;
        mutable engine::Rect box;
    };
    // The targets of one kind as handed out, each with the listed target it stands for.
    struct Kind {
        std::vector<NamedTarget> targets;
        std::vector<std::size_t> listed;
    };
    // The running scene's nodes, targets and screen name, for the scene, the tree and the names
    // they were listed from, and the kinds looked at since. Pictures are read from the nodes at
    // each look: they change without the tree.
    struct Listing {
        const engine::Scene* scene = nullptr;
        std::uint64_t treeVersion = 0;
        std::uint64_t namesVersion = 0;
        bool made = false;
        std::vector<const engine::Node*> nodes;
        std::vector<Target> targets;
        std::string screen;
        mutable std::map<std::string, Kind, std::less<>> kinds;
    };
    const Listing& listing() const;
    mutable Listing listing_;
    // The walk's stack, kept so that listing again after a change reuses its room.
    mutable std::vector<const engine::Node*> stack_;
};

}  // namespace vantaloo
