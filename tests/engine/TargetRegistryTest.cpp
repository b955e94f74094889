/*
 * Checks when a registry of per-node entries really drops those marked as removed. Each case fills
 * two nodes with numbers, marks some by making them negative, and tells the registry through
 * noteRemoval() or compact(), mostly from inside each(). The test then compares what is left: a
 * keeps some entries in every case, while b, with a single entry, leaves once that is dropped.
 */
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TargetRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// Entries as numbers; a negative one is marked removed.
struct Numbers {
    std::vector<int> list;
    // Nothing here calls this or empty() directly; they are what the registry's entries type
    // offers for dropping marked entries and for telling that a node has none left.
    void dropRemoved() {
        std::erase_if(list, [](int n) { return n < 0; });
    }
    bool empty() const { return list.empty(); }
};
using Registry = TargetRegistry<Numbers>;

struct PassCase {
    const char* name;
    // Marks entries of a (and may drop b's only entry) from inside a pass.
    std::function<void(Registry&, Node* a, Node* b)> pass;
    std::vector<int> aLeft;
    bool bLeft;
};

std::ostream& operator<<(std::ostream& out, const PassCase& c) {
    return out << c.name;
}

class TargetRegistryPass : public ::testing::TestWithParam<PassCase> {
protected:
    Director director;
};

// What is marked while a pass runs is dropped when the outermost pass ends, and a node whose
// entries are all gone leaves; until then nothing moves under the pass.
TEST_P(TargetRegistryPass, DropsWhatWasMarkedWhenTheOutermostPassEnds) {
    Registry registry;
    Node* a = Node::create();
    Node* b = Node::create();
    registry.findOrAdd(a, false).entries.list = {1, 2, 3};
    registry.findOrAdd(b, false).entries.list = {4};
    GetParam().pass(registry, a, b);
    ASSERT_NE(registry.find(a), nullptr);
    EXPECT_EQ(registry.find(a)->entries.list, GetParam().aLeft);
    EXPECT_EQ(registry.find(b) != nullptr, GetParam().bLeft);
}

// Marks a's middle entry and b's only one, so {1, 2, 3} becomes {1, -2, 3} and later {1, 3}. say()
// runs at every visit, and the sizes are checked right after it, when an early drop would show.
void markInPass(Registry& registry, Node* a, Node* b, const std::function<void()>& say) {
    registry.each([&](Registry::Target& t) {
        if (t.node == a) t.entries.list[1] = -2;
        if (t.node == b) t.entries.list[0] = -4;
        say();
        EXPECT_EQ(t.entries.list.size(), t.node == a ? 3u : 1u) << "nothing dropped under the pass";
    });
}

const PassCase kPasses[] = {
    {"NotedRemoval",
     [](Registry& r, Node* a, Node* b) { markInPass(r, a, b, [&r] { r.noteRemoval(); }); },
     {1, 3},
     false},
    {"CompactionAskedDuringThePass",
     [](Registry& r, Node* a, Node* b) { markInPass(r, a, b, [&r] { r.compact(); }); },
     {1, 3},
     false},
    {"InANestedPass",
     [](Registry& r, Node* a, Node* b) {
         // The inner pass runs only during the visit to a, and its end must not drop anything
         // because outer still refers to a's entries.
         r.each([&](Registry::Target& outer) {
             if (outer.node != a) return;
             markInPass(r, a, b, [&r] { r.noteRemoval(); });
             EXPECT_EQ(outer.entries.list.size(), 3u) << "the outer pass still runs";
         });
     },
     {1, 3},
     false},
    {"NothingMarked", [](Registry& r, Node*, Node*) { r.each([](Registry::Target&) {}); }, {1, 2, 3}, true},
    {"CompactionAfterThePass",
     [](Registry& r, Node* a, Node*) {
         // No pass is running here, so compact() drops at once: {-1, 2, 3} becomes {2, 3}.
         r.find(a)->entries.list[0] = -1;
         r.compact();
     },
     {2, 3},
     true},
};

INSTANTIATE_TEST_SUITE_P(Passes, TargetRegistryPass, ::testing::ValuesIn(kPasses),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
