/*
 * Checks where nodes end up, in what order children are kept and drawn, and what the draw list
 * says about them. The geometry tests are tables: a Placement describes a node, make builds it,
 * and the test compares mapped points or boxes with figures worked out by hand. The fixture runs
 * an empty, untransformed scene, so for a direct child of it parent space and world space agree.
 * Drawing tests either step the driver and read the director's list, or call drawNow to get a list
 * of the present state without a step.
 */
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/EventListener.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Allowed difference per coordinate, in units of the window. Floats near 1024 are spaced about
// 0.0001 apart, so this leaves room for a few rounding steps.
constexpr float kEps = 1e-3f;

::testing::AssertionResult near(const Vec2& got, const Vec2& want) {
    // Written as "within the limit" so that a NaN, for which the comparisons are false, ends up as
    // a failure.
    if (std::abs(got.x - want.x) <= kEps && std::abs(got.y - want.y) <= kEps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y
                                         << ")";
}

::testing::AssertionResult near(const Rect& got, const Rect& want) {
    // Compares the corner and the size as two points, so the same tolerance applies to all four
    // numbers.
    if (near(got.origin, want.origin) &&
        near(Vec2{got.size.width, got.size.height}, Vec2{want.size.width, want.size.height}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.origin.x << ", " << got.origin.y << ", " << got.size.width
                                         << ", " << got.size.height << "), want (" << want.origin.x << ", "
                                         << want.origin.y << ", " << want.size.width << ", " << want.size.height << ")";
}

// A director running an empty scene, with a few pictures known to the manifest.
class NodeTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the director and scene declared below already
    // exist here. A picture's two numbers are its width and height, which sprites made from that
    // name take as their size.
    NodeTest() {
        director.getAssetManifest().loadFromString(
            R"({"pictures": {"hero.png": [40, 30], "wide.png": [120, 10], "dot.png": [8, 8]}})");
        director.runWithScene(scene);
    }

    // The parent keeps the autoreleased sprite, so the raw pointer is good for as long as the
    // sprite stays in the tree.
    Sprite* sprite(Node* parent, int z = 0) {
        Sprite* s = Sprite::create("dot.png");
        parent->addChild(s, z);
        return s;
    }

    // Keeps the order of the commands, so comparing the result with a list of pointers checks the
    // drawing order and the number of commands together.
    std::vector<const Node*> drawnNodes(const DrawList& list) const {
        std::vector<const Node*> nodes;
        for (const DrawCommand& c : list.commands()) nodes.push_back(c.node);
        return nodes;
    }

    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();
};

// --- transforms ------------------------------------------------------------------------------

enum class Kind { Node, Layer, Scene };

// Describes a node without creating one, so the case tables can be built at program start, before
// any director exists. The chained calls return changed copies and set different fields, so their
// order has no influence on the result.
struct Placement {
    Kind kind = Kind::Node;
    Vec2 position;
    // Empty means that make leaves the anchor the node was created with, (0.5, 0.5) for all three
    // kinds.
    std::optional<Vec2> anchor;
    Vec2 scale{1, 1};
    float rotation = 0;

    Placement at(float x, float y) const {
        Placement p = *this;
        p.position = {x, y};
        return p;
    }
    Placement anchored(float x, float y) const {
        Placement p = *this;
        p.anchor = Vec2{x, y};
        return p;
    }
    Placement scaled(float x, float y) const {
        Placement p = *this;
        p.scale = {x, y};
        return p;
    }
    Placement rotated(float degrees) const {
        Placement p = *this;
        p.rotation = degrees;
        return p;
    }
};

Placement of(Kind kind) {
    Placement p;
    p.kind = kind;
    return p;
}
Placement aNode(float x, float y) {
    return of(Kind::Node).at(x, y);
}
// Stays at position (0, 0) unless at() follows, which puts its lower left corner on the parent's
// origin.
Placement aLayer() {
    return of(Kind::Layer);
}
Placement aScene() {
    return of(Kind::Scene);
}

// A plain node is 100 x 50; layers and scenes have the window's size.
Node* make(const Placement& p) {
    // The node comes back autoreleased: it must get a parent, or be finished with, before the
    // frame ends.
    Node* n = nullptr;
    switch (p.kind) {
        case Kind::Node:
            n = Node::create();
            n->setContentSize({100, 50});
            break;
        case Kind::Layer:
            n = Layer::create();
            break;
        case Kind::Scene:
            n = Scene::create();
            break;
    }
    n->setPosition(p.position);
    // Set only when the case names an anchor, so that the other cases test the defaults.
    if (p.anchor) n->setAnchorPoint(*p.anchor);
    n->setScale(p.scale.x, p.scale.y);
    n->setRotation(p.rotation);
    return n;
}

struct TransformCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    Placement placement;
    Vec2 local;
    Vec2 expected;  // in the parent's space
};

class NodeTransform : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointIntoParent) {
    const TransformCase& c = GetParam();
    Node* n = make(c.placement);
    // A standalone scene is its own root; everything else sits in the (untransformed) running scene.
    if (c.placement.kind != Kind::Scene) scene->addChild(n);
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(c.local), c.expected));
    // The same figure serves for both checks: the scene above n is untransformed, and a standalone
    // scene has nothing above it.
    EXPECT_TRUE(near(n->convertToWorldSpace(c.local), c.expected));
}

// To work out a plain node, take the point's offset from the anchor point, scale it, turn it, then
// add the position. ScaleXYAboutAnchor: (100, 50) - (50, 25) = (50, 25), scaled (100, 75), placed
// (300, 375). A turn of 90 degrees takes (x, y) to (y, -x), so in ScaleThenRotate (50, 0) becomes
// (100, 0), then (0, -100), and lands at (200, 200).
const TransformCase kTransformCases[] = {
    {"AnchorSitsAtPosition", aNode(200, 300), {50, 25}, {200, 300}},
    {"OriginOffsetByCentreAnchor", aNode(200, 300), {0, 0}, {150, 275}},
    {"AnchorBottomLeft", aNode(200, 300).anchored(0, 0), {0, 0}, {200, 300}},
    {"AnchorTopRight", aNode(200, 300).anchored(1, 1), {0, 0}, {100, 250}},
    {"ScaleXYAboutAnchor", aNode(200, 300).scaled(2, 3), {100, 50}, {300, 375}},
    {"Rotate90IsClockwise", aNode(200, 300).rotated(90), {100, 25}, {200, 250}},
    {"Rotate90TopGoesRight", aNode(200, 300).rotated(90), {50, 50}, {225, 300}},
    {"RotateMinus90IsCounterClockwise", aNode(200, 300).rotated(-90), {100, 25}, {200, 350}},
    {"ScaleThenRotate", aNode(200, 300).scaled(2, 1).rotated(90), {100, 25}, {200, 200}},
    {"NegativeScaleMirrors", aNode(200, 300).scaled(-1, 1), {100, 25}, {150, 300}},
    {"LayerPlacedByCorner", aLayer().at(10, 20), {0, 0}, {10, 20}},
    {"LayerScaleYKeepsCentre", aLayer().scaled(1, 0.8f), {384, 512}, {384, 512}},
    {"LayerScaleYAboutCentre", aLayer().scaled(1, 0.8f), {384, 1024}, {384, 512 + 512 * 0.8f}},
    {"LayerTopAnchorKeepsTop", aLayer().anchored(0.5f, 1.0f).scaled(1, 0.91f), {384, 1024}, {384, 1024}},
    {"LayerTopAnchorBottomRises", aLayer().anchored(0.5f, 1.0f).scaled(1, 0.91f), {384, 0}, {384, 1024 - 1024 * 0.91f}},
    {"LayerRotatesAboutCentre", aLayer().rotated(90), {384, 1024}, {896, 512}},
    {"ScenePlacedByCorner", aScene().at(5, 7), {0, 0}, {5, 7}},
    {"SceneScaleYAboutCentre", aScene().scaled(1, 0.8f), {0, 1024}, {0, 512 + 512 * 0.8f}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodeTransform, ::testing::ValuesIn(kTransformCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NodeTest, SceneAndLayerTakeTheWindowSize) {
    // The vector type is spelled out because a braced list of a Scene* and a Layer* has no common
    // element type to deduce.
    for (Node* n : std::vector<Node*>{Scene::create(), Layer::create()}) {
        EXPECT_EQ(n->getContentSize(), (Size{768, 1024}));
        EXPECT_EQ(n->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
        // The position then names the lower left corner of the unscaled box, while the anchor
        // remains the fixed point for scale and rotation. A layer at (0, 0) with scaleY 0.8 keeps
        // (384, 512) in place, and its top edge comes down from 1024 to 512 + 512 * 0.8 = 921.6.
        EXPECT_TRUE(n->isPlacedByCorner());
    }
    Node* plain = Node::create();
    EXPECT_EQ(plain->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(plain->isPlacedByCorner());
    EXPECT_EQ(plain->getTag(), Node::INVALID_TAG);
}

// --- bounding box ----------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    Placement placement;
    // Left, bottom, width and height in the parent's space. Width and height stay positive even
    // when a scale is negative.
    Rect expected;
};

class NodeBoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NodeBoundingBox, IsAxisAlignedBoxInParentSpace) {
    Node* n = make(GetParam().placement);
    scene->addChild(n);
    EXPECT_TRUE(near(n->getBoundingBox(), GetParam().expected));
}

// Rotated90: the half sizes 50 and 25 change places around (200, 300), so x runs from 175 to 225
// and y from 250 to 350. NegativeScaleX: with the anchor at the left edge the box flips over it
// and covers x from 100 to 200, so the origin is 100 and not 200.
const BoxCase kBoxCases[] = {
    {"Plain", aNode(200, 300), {150, 275, 100, 50}},
    {"Scaled", aNode(200, 300).scaled(2, 2), {100, 250, 200, 100}},
    {"AnchorBottomLeft", aNode(200, 300).anchored(0, 0), {200, 300, 100, 50}},
    {"AnchorTopRight", aNode(200, 300).anchored(1, 1), {100, 250, 100, 50}},
    {"Rotated90", aNode(200, 300).rotated(90), {175, 250, 50, 100}},
    {"NegativeScaleX", aNode(200, 300).anchored(0, 0).scaled(-1, 1), {100, 300, 100, 50}},
    {"NegativeScaleY", aNode(200, 300).scaled(1, -2), {150, 250, 100, 100}},
    {"LayerScaleY", aLayer().scaled(1, 0.8f), {0, 512 - 512 * 0.8f, 768, 1024 * 0.8f}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodeBoundingBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NodeTest, BoundingBoxIgnoresTheScaleOfAncestors) {
    scene->setScaleY(0.8f);  // the vertical view scale
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* hero = Sprite::create("hero.png");
    hero->setPosition(100, 100);
    layer->addChild(hero);

    // The anchor is the centre, so the 40 x 30 picture at (100, 100) starts at (80, 85). The
    // scene's 0.8 does not enter into it.
    EXPECT_TRUE(near(hero->getBoundingBox(), Rect{80, 85, 40, 30}));
    // Its place on screen does feel the scene's scale.
    EXPECT_TRUE(near(hero->convertToWorldSpace({20, 15}), Vec2{100, 512 - 412 * 0.8f}));
}

// --- space conversion ------------------------------------------------------------------------

TEST_F(NodeTest, ConvertToNodeAndWorldSpaceAreInverse) {
    // The chain mixes uneven and negative scales with rotations at two levels. Undoing it takes a
    // full inverse of the combined transform; reversing scale and rotation separately would not
    // do.
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    Node* arm = Node::create();
    arm->setContentSize({60, 20});
    arm->setAnchorPoint({0.2f, 0.7f});
    arm->setPosition(300, 400);
    arm->setRotation(30);
    arm->setScale(1.5f, -0.5f);
    layer->addChild(arm);
    Node* hand = Node::create();
    hand->setContentSize({10, 10});
    hand->setPosition(55, 5);
    hand->setRotation(-75);
    hand->setScale(2);
    arm->addChild(hand);

    // Two of the points lie outside the 10 x 10 node, because conversion is not limited to its
    // box.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{10, 10}, Vec2{-37.5f, 12}, Vec2{500, -250}}) {
        SCOPED_TRACE(::testing::Message() << "point (" << p.x << ", " << p.y << ")");
        EXPECT_TRUE(near(hand->convertToNodeSpace(hand->convertToWorldSpace(p)), p));
        EXPECT_TRUE(near(hand->convertToWorldSpace(hand->convertToNodeSpace(p)), p));
        // The world transform is the chain of the ancestors' transforms.
        EXPECT_TRUE(near(hand->convertToWorldSpace(p), layer->convertToWorldSpace(arm->getNodeToParentTransform().apply(
                                                           hand->getNodeToParentTransform().apply(p)))));
    }
}

TEST_F(NodeTest, TouchLocationIntoScaledLayer) {
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    std::vector<Vec2> inLayer;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        inLayer.push_back(layer->convertTouchToNodeSpace(touch));
        // Declines the touch after noting its place, so the queued ups add nothing to the list.
        return false;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);

    // View coordinates: origin top-left, so view y 924 is GL y 100.
    director.queueTouchDown(1, {384, 512});
    director.queueTouchUp(1, {384, 512});
    director.queueTouchDown(2, {100, 924});
    director.queueTouchUp(2, {100, 924});
    // Queued touches reach the listener during the step; until then inLayer is empty.
    driver.step();

    // Stops the test here if a touch is missing, since the next lines index the list.
    ASSERT_EQ(inLayer.size(), 2u);
    EXPECT_TRUE(near(inLayer[0], Vec2{384, 512}));
    // The inverse of the layer's scale about y = 512: (100 - 512) / 0.8 + 512 = -3. A touch in the
    // strip the shrunken layer leaves free thus maps to just below its bottom edge.
    EXPECT_TRUE(near(inLayer[1], Vec2{100, 512 - 412 / 0.8f}));
    EXPECT_TRUE(near(layer->convertToNodeSpace({100, 100}), Vec2{100, 512 - 412 / 0.8f}));
}

TEST_F(NodeTest, NullTouchIsLoggedNotFollowed) {
    std::vector<std::string> lines;
    const int sink = addLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(scene->convertTouchToNodeSpace(nullptr), (Vec2{}));
    // The sink writes to a local vector, so it is taken out before that vector goes away.
    removeLogSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start position 0 can match only at the beginning, which makes this a test for the
    // prefix.
    EXPECT_EQ(lines[0].rfind("engine:", 0), 0u) << lines[0];
}

// --- children, z-order, tags -----------------------------------------------------------------

TEST_F(NodeTest, ChildrenSortedByZThenInsertion) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    using Order = std::vector<Node*>;
    // Ascending z, with equal values in the order of adding: b has -1, d has 0, and a precedes c
    // at 1.
    EXPECT_EQ(parent->getChildren(), (Order{b, d, a, c}));

    // A reordered child joins its new z group after the children already in it.
    parent->reorderChild(b, 1);
    EXPECT_EQ(parent->getChildren(), (Order{d, a, c, b}));
    EXPECT_EQ(b->getLocalZOrder(), 1);

    // Setting the z a child already has leaves the order alone.
    a->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildren(), (Order{d, a, c, b}));

    a->setLocalZOrder(-5);
    // With the lowest z of all, a moves to the front and the others keep their order.
    EXPECT_EQ(parent->getChildren(), (Order{a, d, c, b}));

    // A z set before adding is kept by addChild without one.
    Node* e = Node::create();
    e->setLocalZOrder(3);
    parent->addChild(e);
    EXPECT_EQ(parent->getChildren().back(), e);
    EXPECT_EQ(e->getLocalZOrder(), 3);
}

TEST_F(NodeTest, ChildrenByTagAndName) {
    Node* tagged = Node::create();
    Node* named = Node::create();
    named->setName("door");
    scene->addChild(tagged, 0, 7);
    scene->addChild(named);
    EXPECT_EQ(tagged->getTag(), 7);
    EXPECT_EQ(scene->getChildByTag(7), tagged);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
    EXPECT_EQ(scene->getChildByName("door"), named);
    EXPECT_EQ(scene->getChildByName("window"), nullptr);

    // Keeps the node readable after the scene has dropped its own reference.
    RefPtr<Node> keep(tagged);
    scene->removeChildByTag(8);  // no such child: nothing happens
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_FALSE(keep->isRunning());
}

// --- drawing order ---------------------------------------------------------------------------

TEST_F(NodeTest, DrawsNegativeChildrenThenNodeThenTheRest) {
    // Siblings are drawn by z, and within a node its negative children come before it and the rest
    // after it. So back precedes its own child, which has z 0, while neg2 and neg1 precede root.
    Sprite* back = sprite(scene, -1);
    Sprite* backChild = sprite(back, 0);
    Sprite* root = sprite(scene, 0);
    // Added out of order on purpose.
    Sprite* pos1 = sprite(root, 1);
    Sprite* neg1 = sprite(root, -1);
    Sprite* pos0 = sprite(root, 0);
    Sprite* neg2 = sprite(root, -2);
    Sprite* pos0b = sprite(root, 0);
    Sprite* hidden = sprite(scene, 0);
    hidden->setVisible(false);
    sprite(hidden, 0);   // inside an invisible subtree
    sprite(hidden, -1);  // idem
    Sprite* front = sprite(scene, 2);

    driver.step();
    const std::vector<const Node*> expected{back, backChild, neg2, neg1, root, pos0, pos0b, pos1, front};
    // The scene itself is not in the list: it issues no draw command of its own.
    EXPECT_EQ(drawnNodes(director.getDrawList()), expected);
    EXPECT_EQ(drawnNodes(director.drawNow()), expected);

    hidden->setVisible(true);
    // The three additional commands are hidden and its two children, which all went missing
    // through the one invisible node above them.
    EXPECT_EQ(director.drawNow().commands().size(), expected.size() + 3);
}

TEST_F(NodeTest, GlobalZOrderSortsTheWholeFrameStably) {
    Sprite* a = sprite(scene);
    Sprite* b = sprite(scene);
    b->setGlobalZOrder(1);
    Sprite* bChild = sprite(b);  // does not inherit its parent's global z
    Sprite* c = sprite(scene);
    c->setGlobalZOrder(-1);
    Sprite* d = sprite(scene);
    d->setGlobalZOrder(1);
    Sprite* e = sprite(scene);

    driver.step();
    // In tree order the global values are a 0, b 1, bChild 0, c -1, d 1, e 0. Sorting keeps equal
    // values in tree order, so bChild is drawn before its own parent b.
    EXPECT_EQ(drawnNodes(director.getDrawList()), (std::vector<const Node*>{c, a, bChild, e, b, d}));
    for (const DrawCommand& cmd : director.getDrawList().commands())
        EXPECT_EQ(cmd.globalZ, cmd.node->getGlobalZOrder());
}

TEST_F(NodeTest, OpacityIsTheNodesOwn) {
    Sprite* parent = sprite(scene);
    parent->setOpacity(128);
    Sprite* child = sprite(parent);
    LayerColor* tint = LayerColor::create({10, 20, 30, 40});
    scene->addChild(tint);

    const DrawList list = director.drawNow();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].node, parent);
    EXPECT_EQ(list.commands()[0].opacity, 128);
    EXPECT_EQ(list.commands()[1].node, child);
    // The child keeps its full 255 under a parent at 128: opacities are not multiplied down the
    // tree.
    EXPECT_EQ(list.commands()[1].opacity, 255);
    EXPECT_EQ(list.commands()[2].kind, DrawCommand::Kind::Rect);
    // The fourth number of the layer's colour arrives as the command's opacity, and the first
    // three as its colour.
    EXPECT_EQ(list.commands()[2].opacity, 40);
    EXPECT_EQ(list.commands()[2].color, (Color3B{10, 20, 30}));
}

// --- sprites ---------------------------------------------------------------------------------

TEST_F(NodeTest, SpriteSizeFollowsItsTexture) {
    Sprite* s = Sprite::create("hero.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(s->getTexture()->getName(), "hero.png");

    s->setTexture("wide.png");
    EXPECT_EQ(s->getContentSize(), (Size{120, 10}));
    // The overload that takes a texture sets the size as well. The cache then returns this same
    // object for the key, as the last check confirms.
    s->setTexture(director.getTextureCache().addImage("hero.png"));
    EXPECT_EQ(s->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(s->getTexture(), director.getTextureCache().getTextureForKey("hero.png"));
}

TEST_F(NodeTest, SpriteWithoutTextureIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    const int sink = addLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* s = Sprite::create("hero.png");
    // The cast picks the texture overload; a bare nullptr could also be meant for the one that
    // takes a name.
    s->setTexture(static_cast<Texture2D*>(nullptr));
    removeLogSink(sink);

    // A refused texture leaves the old picture and size in place.
    EXPECT_EQ(s->getTexture()->getName(), "hero.png");
    EXPECT_EQ(s->getContentSize(), (Size{40, 30}));
    // One line for each refusal: the failed creation and the null setTexture.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("engine:", 0), 0u) << l;
}

TEST_F(NodeTest, SpriteDrawCommandCarriesPictureTransformAndFlips) {
    Sprite* s = Sprite::create("hero.png");
    s->setPosition(100, 200);
    s->setRotation(45);
    s->setColor({1, 2, 3});
    scene->addChild(s);

    // Goes through all four combinations to show that the flips are independent and travel as
    // flags, with size, colour and transform unchanged.
    for (const bool fx : {false, true}) {
        for (const bool fy : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "flipX " << fx << " flipY " << fy);
            s->setFlippedX(fx);
            s->setFlippedY(fy);
            const DrawList list = director.drawNow();
            ASSERT_EQ(list.commands().size(), 1u);
            const DrawCommand& c = list.commands()[0];
            EXPECT_EQ(c.kind, DrawCommand::Kind::Picture);
            EXPECT_EQ(c.node, s);
            EXPECT_EQ(c.picture, "hero.png");
            EXPECT_EQ(c.size, (Size{40, 30}));
            EXPECT_EQ(c.color, (Color3B{1, 2, 3}));
            EXPECT_EQ(c.flipX, fx);
            EXPECT_EQ(c.flipY, fy);
            // The corner (0, 0) and its opposite (40, 30) must land where the sprite's own
            // conversion puts them, which ties the command's transform to the node's position and
            // rotation.
            for (const Vec2 p : {Vec2{0, 0}, Vec2{40, 30}})
                EXPECT_TRUE(near(c.world.apply(p), s->convertToWorldSpace(p)));
        }
    }
}

}  // namespace
