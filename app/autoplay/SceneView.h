#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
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
    // The same targets, only those shown, each pointing into the kind's list with its box up to date.
    // A box is worked out only for a visible target whose node or an ancestor moved since the last
    // look, and a target whose middle was off the window at its box stays off until it moves: the
    // garments parked for good and the books hidden once caught cost a test or two a look.
    const std::vector<const NamedTarget*>& shownTargets(std::string_view startingWith) const&;

    // Visible, with every ancestor, and its middle on the window (not parked far away, not yet
    // slid in).
    static bool shown(const engine::Node* node);
    // The node's picture or box on the window.
    static engine::Rect box(const engine::Node* node);
    static engine::Vec2 centre(const engine::Node* node);
    static engine::Vec2 centre(const engine::Rect& box);
    // What the node's picture is, when it is a sprite with one; else empty.
    static const std::string& picture(const engine::Node* node);

private:
    const engine::Director& director_;
    // A target as listed.
    struct Target {
        std::string_view name;  // the node's, without the prefix: names do not change within a listing
        const engine::Node* node;
    };
    // What the view knows of a target's box: the node's world transform stamp it was worked out
    // at (0: never), and whether its middle was on the window then: a box costs the node's
    // transform and every ancestor's.
    struct Kept {
        std::uint64_t stamp = 0;
        bool onWindow = false;
    };
    // The targets of one kind as handed out, each with what is kept of its box, and the shown
    // ones of the last look; listed again from the listing's targets after each new listing.
    struct Kind {
        std::string startingWith;
        bool listed = false;
        std::vector<NamedTarget> targets;
        std::vector<Kept> kept;
        std::vector<const NamedTarget*> shown;
    };
    Kind& kind(std::string_view startingWith) const;
    void relist(Kind& kind, const std::vector<Target>& targets) const;
    // The node and every ancestor visible.
    static bool visibleUp(const engine::Node* node);
    static bool onWindow(const engine::Vec2& at, const engine::Size& window);
    // Makes the target's box again, for the node's new world transform stamp: its node or an
    // ancestor moved. The callers compare the stamps: most targets, most looks, have not moved.
    void update(NamedTarget& target, Kept& kept, std::uint64_t stamp) const;
    // The running scene's targets and screen name, for the scene, the tree, the names and the
    // window they were listed from, its nodes once asked for, and the kinds looked at. Pictures
    // are read from the nodes at each look: they change without the tree.
    struct Listing {
        const engine::Scene* scene = nullptr;
        std::uint64_t treeVersion = 0;
        std::uint64_t namesVersion = 0;
        engine::Size window;  // the kept boxes were tested against it
        bool made = false;
        const engine::Node* root = nullptr;  // the scene walked: none during a transition
        bool nodesListed = false;
        std::vector<const engine::Node*> nodes;
        std::vector<Target> targets;
        std::string screen;
        // A deque: a kind's lists stay where they are as kinds are added.
        std::deque<Kind> kinds;
    };
    const Listing& listing() const;
    mutable Listing listing_;
    // The walk's stack, and a kind's last list while it is listed again, kept for their room.
    mutable std::vector<std::span<engine::Node* const>> stack_;
    mutable std::vector<NamedTarget> was_;
    mutable std::vector<Kept> wasKept_;
};

}  // namespace vantaloo
