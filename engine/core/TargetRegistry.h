#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// The nodes a manager keeps entries for (the action manager's running actions, the scheduler's
// timers and updates), kept so that callbacks may add and stop entries, and drop whole nodes,
// while the manager goes through them: stopped entries are only marked, and the lists are
// compacted once the outermost pass is over, when anything was marked meanwhile (a manager
// says so with `noteRemoval`, or by asking for a compaction during the pass). A node whose
// entries are all gone leaves.
// `Entries` says what a node holds: `dropRemoved()` erases its marked entries and `empty()` says
// whether anything is left.
template <class Entries>
class TargetRegistry {
public:
    struct Target {
        Node* node = nullptr;
        bool paused = false;
        bool dead = false;
        Entries entries;
    };

    // The node's target, or nullptr when it has none (or it was dropped).
    Target* find(const Node* node) const {
        auto it = byNode_.find(node);
        return it == byNode_.end() || it->second->dead ? nullptr : it->second;
    }
    // A new target starts paused or not, as its node is.
    Target& findOrAdd(Node* node, bool paused) {
        if (Target* t = find(node)) return *t;
        auto target = std::make_unique<Target>();
        target->node = node;
        target->paused = paused;
        Target* raw = target.get();
        targets_.push_back(std::move(target));
        byNode_[node] = raw;
        return *raw;
    }
    // The node's target leaves at once, whatever it holds; its entries are not called again.
    void forget(const Node* node) {
        Target* t = find(node);
        if (!t) return;
        t->dead = true;
        byNode_.erase(node);
        compact();
    }
    void pause(const Node* node) {
        if (Target* t = find(node)) t->paused = true;
    }
    void resume(const Node* node) {
        if (Target* t = find(node)) t->paused = false;
    }

    // Calls `visit` on every target, those added meanwhile included (after the others), then
    // compacts if anything was marked; a nested pass leaves that to the outermost.
    template <class Visit>
    void each(Visit visit) {
        ++iterating_;
        for (std::size_t i = 0; i < targets_.size(); ++i) visit(*targets_[i]);
        --iterating_;
        if (removals_) compact();
    }
    template <class Visit>
    void each(Visit visit) const {
        for (const auto& t : targets_)
            if (!t->dead) visit(*t);
    }

    // An entry was marked removed (or an update dropped) without a compaction asked for.
    void noteRemoval() { removals_ = true; }
    // At once, or when the outermost pass ends.
    void compact() {
        if (iterating_ > 0) {
            removals_ = true;
            return;
        }
        removals_ = false;
        for (auto& t : targets_) {
            t->entries.dropRemoved();
            if (t->entries.empty() && !t->dead) {
                t->dead = true;
                byNode_.erase(t->node);
            }
        }
        std::erase_if(targets_, [](const auto& t) { return t->dead; });
    }

private:
    std::vector<std::unique_ptr<Target>> targets_;
    std::unordered_map<const Node*, Target*> byNode_;
    int iterating_ = 0;
    bool removals_ = false;  // something marked since the last compaction
};

}  // namespace engine
