/*
 * Checks two things a node tree keeps between looks: its transforms and the version of its drawing
 * order. The transform tests look at a node, change something and look again, comparing bit for
 * bit with a reference: a second tree given the same change before its first look, or a product
 * multiplied out in the test. The version tests read a number, make a change and ask only whether
 * the number differs. Most changes are table rows holding a function, so a new case is a new row.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <ostream>

using namespace engine;

namespace {

// A node whose content starts away from its origin, as a skeleton's does.
class Offset : public Node {
public:
    static Offset* create() { return createAutoreleased<Offset>(); }
    using Node::setContentOrigin;
};

// grand > parent > node, and the uncle beside the parent; every one placed, turned and scaled
// so that each transform and each product counts.
struct Family {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* uncle = Node::create();
    Offset* node = Offset::create();

    Family() {
        grand->setContentSize({300, 200});
        grand->setPosition(300, 200);
        grand->setRotation(30);
        grand->setScale(1.5f, 0.8f);
        parent->setContentSize({120, 80});
        parent->setPosition(40, -20);
        parent->setRotation(-15);
        uncle->setContentSize({60, 60});
        uncle->setPosition(-60, 90);
        uncle->setScale(2);
        grand->addChild(parent);
        grand->addChild(uncle);
        parent->addChild(node);
        // The node's geometry set last: a change of its place must count even so.
        node->setContentSize({100, 50});
        node->setPosition(10, 5);
        node->setRotation(10);
        // Only these two get a reference of the family's own. The node needs one because some
        // changes take it out of the tree or let its parent go, and the test still looks at it
        // afterwards. A change that lets go of parent must clear that pointer.
        grand->retain();
        node->retain();
    }
    ~Family() {
        grand->release();
        node->release();
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;
};

// Compares bit patterns with no tolerance: 0.0 and -0.0 differ here although == calls them equal,
// and a kept transform that is merely close to the fresh one fails.
bool sameBits(const AffineTransform& x, const AffineTransform& y) {
    const float xs[] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    const float ys[] = {y.a, y.b, y.c, y.d, y.tx, y.ty};
    for (int i = 0; i < 6; ++i)
        if (std::bit_cast<std::uint32_t>(xs[i]) != std::bit_cast<std::uint32_t>(ys[i])) return false;
    return true;
}

// apply runs once on the family already looked at and once on the fresh one, so it must reach the
// nodes only through its argument and do the same both times.
struct Change {
    const char* name;
    std::function<void(Family&)> apply;
};

std::ostream& operator<<(std::ostream& out, const Change& c) {
    return out << c.name;
}

class KeptTransform : public ::testing::TestWithParam<Change> {
protected:
    Director director;
    FrameDriver driver{director};
};

// A node keeps its transforms between looks. After any change to it, to an ancestor or to its
// place in the tree, each look gives to the bit what a family built afresh in the changed state
// gives, and not what it gave before.
TEST_P(KeptTransform, ALookAfterAChangeSeesTheChange) {
    Family kept;
    // These four looks make the nodes keep results that could go stale; only the first is needed
    // later, as a copy to compare with.
    const AffineTransform before = kept.node->getNodeToWorldTransform();
    kept.node->getWorldToNodeTransform();
    kept.node->getNodeToParentTransform();
    kept.parent->getNodeToWorldTransform();
    GetParam().apply(kept);

    // Changed before any look is taken at it, fresh has no earlier transform to fall back on, so
    // its results are the reference.
    Family fresh;
    GetParam().apply(fresh);
    // Guards the table itself: a row that left the node where it was would let a stale transform
    // pass the checks below.
    EXPECT_FALSE(sameBits(kept.node->getNodeToWorldTransform(), before)) << "the change moves the node";
    EXPECT_TRUE(sameBits(kept.node->getNodeToWorldTransform(), fresh.node->getNodeToWorldTransform()));
    EXPECT_TRUE(sameBits(kept.node->getWorldToNodeTransform(), fresh.node->getWorldToNodeTransform()));
    EXPECT_TRUE(sameBits(kept.node->getNodeToParentTransform(), fresh.node->getNodeToParentTransform()));
    // ParentGone clears parent, and it does so in both families, so this one check covers
    // fresh.parent too.
    if (kept.parent) {
        EXPECT_TRUE(sameBits(kept.parent->getNodeToWorldTransform(), fresh.parent->getNodeToWorldTransform()));
    }
}

// Every row must alter the node's world transform, or the first expectation fails, so values
// differ from the constructor's: GrandPosition takes y from 200 to 201, ParentPosition takes x
// from 40 to 41. Rows on parent and grand check that a change above reaches the node.
const Change kChanges[] = {
    {"NodePosition", [](Family& f) { f.node->setPosition(12, 7); }},
    {"NodePositionX", [](Family& f) { f.node->setPositionX(-3); }},
    {"NodePositionY", [](Family& f) { f.node->setPositionY(30); }},
    {"NodeAnchor",
     [](Family& f) {
         f.node->setAnchorPoint({0, 1});
     }},
    {"NodeContentSize",
     [](Family& f) {
         f.node->setContentSize({80, 20});
     }},
    {"NodeContentOrigin",
     [](Family& f) {
         f.node->setContentOrigin({-50, -25});
     }},
    {"NodeScale", [](Family& f) { f.node->setScale(0.5f); }},
    {"NodeScaleXY", [](Family& f) { f.node->setScale(0.5f, 3); }},
    {"NodeScaleX", [](Family& f) { f.node->setScaleX(-1); }},
    {"NodeScaleY", [](Family& f) { f.node->setScaleY(2); }},
    {"NodeRotation", [](Family& f) { f.node->setRotation(95); }},
    {"NodeRotationToNone", [](Family& f) { f.node->setRotation(0); }},
    {"NodePlacedByCorner", [](Family& f) { f.node->setPlacedByCorner(true); }},
    {"ParentPosition", [](Family& f) { f.parent->setPosition(41, -20); }},
    {"ParentRotation", [](Family& f) { f.parent->setRotation(45); }},
    {"ParentScale", [](Family& f) { f.parent->setScale(1.25f); }},
    {"ParentAnchor",
     [](Family& f) {
         f.parent->setAnchorPoint({0, 0});
     }},
    {"ParentContentSize",
     [](Family& f) {
         f.parent->setContentSize({10, 10});
     }},
    {"GrandPosition", [](Family& f) { f.grand->setPositionY(201); }},
    {"GrandRotation", [](Family& f) { f.grand->setRotation(-30); }},
    {"GrandScale", [](Family& f) { f.grand->setScaleY(1); }},
    {"GrandPlacedByCorner", [](Family& f) { f.grand->setPlacedByCorner(true); }},
    {"MovedToTheUncle",
     [](Family& f) {
         // Between the two calls the node has no parent and lives on the family's reference. The
         // move trades the parent's turn of -15 for the uncle's scale of 2.
         f.parent->removeChild(f.node, false);
         f.uncle->addChild(f.node);
     }},
    {"TakenOut", [](Family& f) { f.node->removeFromParentAndCleanup(false); }},
    {"ParentGone",
     [](Family& f) {
         // This extra reference keeps parent valid through the removal and the drain. The drain
         // takes away the pool's references first, so that the release below can be the last one,
         // with node never taken out of parent beforehand. Clearing the pointer then keeps the
         // test from looking at parent again.
         f.parent->retain();
         f.parent->removeFromParent();
         AutoreleasePool::current().drain();
         f.parent->release();
         f.parent = nullptr;
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptTransform, ::testing::ValuesIn(kChanges),
                         [](const auto& p) { return std::string(p.param.name); });

// A node looked at on its own, then added under another: the look after sees the parent's
// transform too.
TEST_F(KeptTransform, ALookAfterBeingAddedSeesTheParent) {
    Node* parent = Node::create();
    parent->setPosition(100, 40);
    parent->setRotation(20);
    Node* node = Node::create();
    node->setPosition(5, 5);
    // With no parent yet, only the node's own geometry counts. Both directions are looked at
    // before the add, so that each has a result to go stale.
    const AffineTransform alone = node->getNodeToWorldTransform();
    node->getWorldToNodeTransform();
    parent->addChild(node);
    const AffineTransform expected = parent->getNodeToParentTransform() * node->getNodeToParentTransform();
    EXPECT_FALSE(sameBits(alone, expected));
    EXPECT_TRUE(sameBits(node->getNodeToWorldTransform(), expected));
    EXPECT_TRUE(sameBits(node->getWorldToNodeTransform(), expected.inverse()));
}

struct TreeChange {
    const char* name;
    std::function<void(Scene* running, Node* inRunning, Node* elsewhere)> apply;
    bool changesRunning;
};

std::ostream& operator<<(std::ostream& out, const TreeChange& c) {
    return out << c.name;
}

class TreeVersion : public ::testing::TestWithParam<TreeChange> {
protected:
    Director director;
    FrameDriver driver{director};
};

// A tree's version follows changes of drawing order in that tree alone: building another tree
// (the next scene, a node not added yet) leaves the running scene's version as it is.
TEST_P(TreeVersion, FollowsChangesOfDrawingOrderInItsOwnTree) {
    Scene* running = Scene::create();
    Node* inRunning = Node::create();
    Node* sibling = Node::create();
    running->addChild(inRunning);
    running->addChild(sibling);
    inRunning->addChild(Node::create());
    Node* elsewhere = Node::create();
    // elsewhere has no parent to hold it, so it needs a reference of its own to last through
    // driver.step() and the row's change.
    elsewhere->retain();
    elsewhere->addChild(Node::create());
    director.runWithScene(running);
    driver.step();

    // Read after the scene is running and a frame has passed, so that building the scene is not
    // taken for the change.
    const std::uint64_t before = running->treeVersion();
    EXPECT_EQ(inRunning->treeVersion(), before) << "every node of a tree answers for it";
    GetParam().apply(running, inRunning, elsewhere);
    EXPECT_EQ(running->treeVersion() != before, GetParam().changesRunning);
    elsewhere->release();
}

// The true rows change what the running tree holds or its drawing order. SameGlobalZOrder expects
// that setting 0 on a node whose order was never set counts as no change. ElsewhereAddedToRunning
// is the one row where the outside tree counts, since it joins the scene.
const TreeChange kTreeChanges[] = {
    {"ChildAdded", [](Scene*, Node* n, Node*) { n->addChild(Node::create()); }, true},
    {"ChildRemoved", [](Scene*, Node* n, Node*) { n->removeAllChildren(); }, true},
    {"Reordered", [](Scene* s, Node* n, Node*) { s->reorderChild(n, 5); }, true},
    {"LocalZOrder", [](Scene*, Node* n, Node*) { n->setLocalZOrder(-1); }, true},
    {"GlobalZOrder", [](Scene*, Node* n, Node*) { n->getChildren()[0]->setGlobalZOrder(3); }, true},
    {"SameGlobalZOrder", [](Scene*, Node* n, Node*) { n->setGlobalZOrder(0); }, false},
    {"Moved", [](Scene*, Node* n, Node*) { n->setPosition(5, 5); }, false},
    {"Renamed", [](Scene*, Node* n, Node*) { n->setName("other"); }, false},
    {"ElsewhereChildAdded", [](Scene*, Node*, Node* e) { e->addChild(Node::create()); }, false},
    {"ElsewhereChildRemoved", [](Scene*, Node*, Node* e) { e->removeAllChildren(); }, false},
    {"ElsewhereGlobalZOrder", [](Scene*, Node*, Node* e) { e->setGlobalZOrder(2); }, false},
    {"ElsewhereAddedToRunning", [](Scene*, Node* n, Node* e) { n->addChild(e); }, true},
    {"ElsewhereBuiltThenAdded",
     [](Scene*, Node*, Node* e) {
         Node* built = Node::create();
         built->addChild(Node::create());
         e->addChild(built);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Changes, TreeVersion, ::testing::ValuesIn(kTreeChanges),
                         [](const auto& p) { return std::string(p.param.name); });

// A transition draws two scenes that are not its children: a change in either is a change in
// what it draws.
TEST_F(TreeVersion, ATransitionAnswersForBothScenes) {
    Scene* outgoing = Scene::create();
    // TransitionScene::create() below is given only the incoming scene, so the outgoing one must
    // already be running by then.
    director.runWithScene(outgoing);
    driver.step();
    Scene* incoming = Scene::create();
    TransitionScene* transition = TransitionScene::create(1.0f, incoming);
    ASSERT_NE(transition, nullptr);
    transition->retain();

    std::uint64_t version = transition->treeVersion();
    incoming->addChild(Node::create());
    EXPECT_NE(transition->treeVersion(), version) << "the incoming scene";
    version = transition->treeVersion();
    outgoing->addChild(Node::create());
    EXPECT_NE(transition->treeVersion(), version) << "the outgoing scene";
    version = transition->treeVersion();
    Scene::create()->addChild(Node::create());
    EXPECT_EQ(transition->treeVersion(), version) << "another scene";
    transition->release();
}

}  // namespace
