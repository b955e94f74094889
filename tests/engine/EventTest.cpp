/*
 * Feeds touches, keys and accelerometer readings to a Director and checks which listeners hear
 * them, in which order and with which coordinates. Input is queued on the director, waits for the
 * next driver.step() and goes through the event dispatcher to listeners tied to nodes. A Recorder
 * turns each touch callback into a line, so a test can compare a whole exchange at once. The later
 * groups change the tree, the listeners or the dispatcher's switch between inputs or in the middle
 * of a delivery. Cases that change the tree share one scene, which is emptied between them.
 */
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include "support/TestSupport.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

using testsupport::LogCapture;
using testsupport::PrintTo;

// Writes what each touch listener hears as "name:began", "name:moved", "name:ended".
struct Recorder {
    Lines heard;
    std::function<void(const std::string& what)> onHeard;  // a test's reaction inside the callback

    // claim is the answer given at began; a listener that answers false gets no move and no end of
    // that touch. name and claim are captured by value because the callbacks run after this call
    // has returned, while the recorder itself is captured by pointer and has to outlive the
    // listener.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            note(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { note(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { note(name + ":ended"); };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    void note(const std::string& what) {
        heard.push_back(what);
        // The line is in the list before the reaction runs, so it stays even if the reaction
        // removes the listener's own node.
        if (onHeard) onHeard(what);
    }
};

class EventTest : public ::testing::Test {
public:
    Recorder rec;  // outlives the director, whose teardown drops the listeners
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();

    // No frame has run yet, so the scene is handed to the director before the pool can let go of
    // it.
    void SetUp() override { director.runWithScene(scene); }

    // Of layers added to one parent with the same z, the later lies on top; the tests rely on this
    // when they name listeners "bottom" and "top".
    Layer* layer(Node* parent, int z = 0) {
        Layer* l = Layer::create();
        parent->addChild(l, z);
        return l;
    }
    // Down, a move and up, one frame each.
    void tap(Vec2 view = {100, 100}) {
        director.queueTouchDown(1, view);
        driver.step();
        director.queueTouchMove(1, view + Vec2{5, 5});
        driver.step();
        director.queueTouchUp(1, view + Vec2{5, 5});
        driver.step();
    }
    EventDispatcher& dispatcher() { return director.getEventDispatcher(); }
};

TEST_F(EventTest, TouchArrivesNextFrameInGlCoordinates) {
    struct Case {
        Vec2 view, gl;
    };
    // In the view y grows downwards from the top, in GL upwards from the bottom of a window 1024
    // high: 24 becomes 1024 - 24 = 1000, the middle at 512 stays, and x is the same in both.
    const Case cases[] = {
        {{100, 24}, {100, 1000}}, {{0, 0}, {0, 1024}}, {{768, 1024}, {768, 0}}, {{384, 512}, {384, 512}}};
    std::vector<Vec2> began, ended, viewAtBegan;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getLocation());
        viewAtBegan.push_back(t->getLocationInView());
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { ended.push_back(t->getLocation()); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, layer(scene));
    driver.step();

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view (" << c.view.x << ", " << c.view.y << ")");
        began.clear();
        director.queueTouchDown(3, c.view);
        EXPECT_TRUE(began.empty()) << "input waits for the next frame";
        driver.step();
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0], c.gl);
        EXPECT_EQ(viewAtBegan.back(), c.view);
        director.queueTouchUp(3, c.view);
        driver.step();
        EXPECT_EQ(ended.back(), c.gl);
    }
}

// The observer sees input as the dispatcher gets it: in GL coordinates, and nothing while off.
TEST_F(EventTest, TheInputObserverSeesWhatReachesTheDispatcher) {
    using Kind = Director::InputNote::Kind;
    std::vector<std::tuple<Kind, Vec2, KeyCode>> notes;
    director.setInputObserver([&](const Director::InputNote& n) { notes.emplace_back(n.kind, n.location, n.key); });
    director.queueTouchDown(1, {100, 24});
    director.queueTouchMove(1, {110, 34});
    director.queueTouchDown(1, {120, 44});  // a second down ends the first touch
    director.queueTouchUp(1, {130, 54});
    director.queueTouchDown(4, {10, 24});
    director.queueTouchCancel(4, {20, 24});  // the system took the finger
    director.queueTouchUp(4, {30, 24});      // and its late up finds no touch
    director.queueKey(KeyCode::Back, true);
    director.queueKey(KeyCode::Back, false);
    driver.step();
    dispatcher().setEnabled(false);
    // Queued while the switch is off, these leave no note, although the observer is still set.
    director.queueTouchDown(2, {1, 1});
    director.queueKey(KeyCode::Back, false);
    driver.step();
    dispatcher().setEnabled(true);
    // The observer refers to notes, which goes out of scope before the director does.
    director.setInputObserver(nullptr);
    // The nine calls made while input is on give nine notes, but not one each: the second down
    // gives two, a cancel at the old place (110, 990) and a down at the new, and the late up gives
    // none. The system's cancel carries its own place, (20, 1000).
    EXPECT_EQ(notes, (std::vector<std::tuple<Kind, Vec2, KeyCode>>{{Kind::TouchDown, {100, 1000}, KeyCode::None},
                                                                   {Kind::TouchMove, {110, 990}, KeyCode::None},
                                                                   {Kind::TouchCancel, {110, 990}, KeyCode::None},
                                                                   {Kind::TouchDown, {120, 980}, KeyCode::None},
                                                                   {Kind::TouchUp, {130, 970}, KeyCode::None},
                                                                   {Kind::TouchDown, {10, 1000}, KeyCode::None},
                                                                   {Kind::TouchCancel, {20, 1000}, KeyCode::None},
                                                                   {Kind::KeyPress, {}, KeyCode::Back},
                                                                   {Kind::KeyRelease, {}, KeyCode::Back}}));
}

TEST_F(EventTest, MovedTouchKeepsItsPreviousLocation) {
    Vec2 location, previous, start;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        location = t->getLocation();
        previous = t->getPreviousLocation();
        start = t->getStartLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, layer(scene));
    director.queueTouchDown(1, {100, 24});
    // Both moves reach the listener within one frame, one after the other. At the last the
    // previous place is therefore that of the first move, (110, 1024 - 44) = (110, 980); had they
    // been merged, it would be the start.
    director.queueTouchMove(1, {110, 44});
    director.queueTouchMove(1, {130, 34});
    driver.step();
    EXPECT_EQ(location, (Vec2{130, 990}));
    EXPECT_EQ(previous, (Vec2{110, 980}));
    EXPECT_EQ(start, (Vec2{100, 1000}));
}

// --- delivery order -------------------------------------------------------------------------

struct NodeSpec {
    const char* name;
    const char* parent;  // nullptr: the scene
    int localZ = 0;
    float globalZ = 0;
};
struct OrderCase {
    const char* title;
    std::vector<NodeSpec> nodes;  // added in this order
    Lines expected;               // began order
};

// EventTest is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class EventOrderTest : public EventTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EventOrderTest, TopmostHearsFirst) {
    std::map<std::string, Node*> byName;
    for (const NodeSpec& spec : GetParam().nodes) {
        // at() throws for an unknown name, so a case must list a parent before its children.
        Node* parent = spec.parent ? byName.at(spec.parent) : scene;
        Layer* n = layer(parent, spec.localZ);
        n->setGlobalZOrder(spec.globalZ);
        byName[spec.name] = n;
        // Nobody claims, so the touch goes on through all the nodes and the lines show the
        // complete order.
        rec.listen(n, spec.name, false);
    }
    director.queueTouchDown(1, {10, 10});
    driver.step();
    Lines order;
    for (const auto& h : rec.heard) order.push_back(h.substr(0, h.find(':')));
    EXPECT_EQ(order, GetParam().expected);
}

// The order is the tree's, backwards: in DeepTree A, A1, A2, B, B1 becomes B1, B, A2, A1, A. A
// child with a negative local z comes after its parent. Global z goes before all of that: in the
// last case AC (2) and B (1) are first, and C and A, both 0, follow with the later sibling ahead.
INSTANTIATE_TEST_SUITE_P(
    Trees, EventOrderTest,
    ::testing::Values(
        OrderCase{"ChildBeforeParent", {{"P", nullptr}, {"C", "P"}}, {"C", "P"}},
        OrderCase{"LaterSiblingFirst", {{"S1", nullptr}, {"S2", nullptr}, {"S3", nullptr}}, {"S3", "S2", "S1"}},
        OrderCase{"HigherLocalZFirst", {{"high", nullptr, 5}, {"low", nullptr, 1}}, {"high", "low"}},
        OrderCase{
            "ChildBelowParentAfterIt", {{"P", nullptr}, {"under", "P", -1}, {"over", "P", 1}}, {"over", "P", "under"}},
        OrderCase{"DeepTree",
                  {{"A", nullptr}, {"A1", "A"}, {"A2", "A"}, {"B", nullptr}, {"B1", "B"}},
                  {"B1", "B", "A2", "A1", "A"}},
        OrderCase{
            "GlobalZOverridesTree", {{"lifted", nullptr, 0, 1}, {"P", nullptr}, {"C", "P"}}, {"lifted", "C", "P"}},
        OrderCase{"GlobalZLiftsChildAboveLaterSiblings",
                  {{"A", nullptr}, {"AC", "A", 0, 2}, {"B", nullptr, 0, 1}, {"C", nullptr}},
                  {"AC", "B", "C", "A"}}),
    [](const auto& p) { return std::string(p.param.title); });

// The order is worked out once and kept: every change between two touches shows in the next.
TEST_F(EventTest, OrderFollowsEachChangeBetweenTouches) {
    struct Nodes {
        Node *a, *b, *c;
        RefPtr<Node> d;  // listening, not in the tree
        EventListener *listenerB, *listenerC;
    };
    struct Case {
        const char* title;
        std::function<void(EventTest&, Nodes&)> change;
        Lines expected;
    };
    // The expected order is that of the second touch. Two listeners on one node hear in the order
    // they were added, so A2 follows A, while among sibling nodes the later one goes first.
    const Case cases[] = {
        {"Nothing", [](EventTest&, Nodes&) {}, {"C", "B", "A"}},
        {"LocalZRaisesTheBottom", [](EventTest&, Nodes& n) { n.a->setLocalZOrder(5); }, {"A", "C", "B"}},
        {"GlobalZRaisesTheBottom", [](EventTest&, Nodes& n) { n.a->setGlobalZOrder(1); }, {"A", "C", "B"}},
        {"NodeAddedOnTop", [](EventTest& t, Nodes& n) { t.scene->addChild(n.d.get()); }, {"D", "C", "B", "A"}},
        {"NodeAddedUnderTheBottom",
         [](EventTest&, Nodes& n) { n.a->addChild(n.d.get(), -1); },
         {"C", "B", "A", "D"}},
        {"NodeMovedUnderAnother",
         [](EventTest&, Nodes& n) {
             // The scene may hold the last reference, so c needs one of its own between leaving
             // the scene and joining a.
             n.c->retain();
             // Without cleanup the listener stays with the node; it is expected to hear from the
             // new place.
             n.c->removeFromParentAndCleanup(false);
             n.a->addChild(n.c);
             n.c->release();
         },
         {"B", "C", "A"}},
        {"NodeRemovedWithoutCleanup",
         [](EventTest&, Nodes& n) { n.b->removeFromParentAndCleanup(false); },
         {"C", "A"}},
        {"NodeRemoved", [](EventTest&, Nodes& n) { n.c->removeFromParent(); }, {"B", "A"}},
        {"ListenerRemoved",
         [](EventTest& t, Nodes& n) { t.dispatcher().removeEventListener(n.listenerB); },
         {"C", "A"}},
        {"ListenerAdded", [](EventTest& t, Nodes& n) { t.rec.listen(n.a, "A2", false); }, {"C", "B", "A", "A2"}},
        {"ListenerDisabled", [](EventTest&, Nodes& n) { n.listenerC->setEnabled(false); }, {"B", "A"}},
        {"NodePaused", [](EventTest&, Nodes& n) { n.b->pause(); }, {"C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        scene->removeAllChildren();
        rec.heard.clear();
        // Braced initialisers run from left to right, so a is added first and lies lowest and c
        // lies on top. d has no parent and is kept by its RefPtr.
        Nodes n{layer(scene), layer(scene), layer(scene), Layer::create(), nullptr, nullptr};
        rec.listen(n.a, "A", false);
        n.listenerB = rec.listen(n.b, "B", false);
        n.listenerC = rec.listen(n.c, "C", false);
        rec.listen(n.d.get(), "D", false);
        director.queueTouchDown(1, {10, 10});
        driver.step();
        // This touch makes the dispatcher settle its order before the change; without it the
        // second touch could not show an outdated one. D is silent, since its node is not in the
        // tree.
        ASSERT_EQ(rec.heard, (Lines{"C:began", "B:began", "A:began"}));
        rec.heard.clear();
        c.change(*this, n);
        director.queueTouchDown(2, {10, 10});
        driver.step();
        Lines order;
        for (const auto& h : rec.heard) order.push_back(h.substr(0, h.find(':')));
        EXPECT_EQ(order, c.expected);
    }
}

// A scene replaced by one built before the last touch: nothing in either tree changes, and still
// the touch goes to the scene on screen.
TEST_F(EventTest, TheOrderFollowsTheSceneOnScreen) {
    RefPtr<Scene> next = Scene::create();
    rec.listen(layer(next.get()), "next", false);
    director.queueTouchDown(1, {10, 10});
    driver.step();
    EXPECT_TRUE(rec.heard.empty());
    director.replaceScene(next.get());
    // The replacement takes effect at the end of this frame, so the second touch has to be queued
    // after it.
    driver.step();
    director.queueTouchDown(2, {10, 10});
    driver.step();
    EXPECT_EQ(rec.heard, (Lines{"next:began"}));
}

// --- claiming and swallowing ------------------------------------------------------------------

struct ClaimCase {
    const char* title;
    // topSwallows counts only together with topClaims: a swallower that declines lets the touch go
    // on to the bottom listener, which itself never swallows.
    bool topClaims, topSwallows, bottomClaims;
    Lines expected;
};

class EventClaimTest : public EventTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(EventClaimTest, MovesAndEndGoToClaimers) {
    const ClaimCase& c = GetParam();
    rec.listen(layer(scene), "bottom", c.bottomClaims);
    rec.listen(layer(scene), "top", c.topClaims, c.topSwallows);
    tap();
    EXPECT_EQ(rec.heard, c.expected);
}

// With two claimers each phase goes to both, top first, before the next phase begins: began,
// began, moved, moved, ended, ended.
INSTANTIATE_TEST_SUITE_P(
    Listeners, EventClaimTest,
    ::testing::Values(
        ClaimCase{"SwallowingClaimHidesTouch", true, true, true, {"top:began", "top:moved", "top:ended"}},
        ClaimCase{"NonSwallowingClaimLetsTouchThrough",
                  true,
                  false,
                  true,
                  {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        ClaimCase{"DeclinedSwallowerPassesTouchOn",
                  false,
                  true,
                  true,
                  {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        ClaimCase{
            "DeclinerGetsNoMoveOrEnd", true, false, false, {"top:began", "bottom:began", "top:moved", "top:ended"}},
        ClaimCase{"NobodyClaims", false, false, false, {"top:began", "bottom:began"}}),
    [](const auto& p) { return std::string(p.param.title); });

TEST_F(EventTest, TwoFingersAreClaimedApart) {
    Layer* left = layer(scene);
    Layer* right = layer(scene);
    std::map<int, std::string> claimedBy;
    Lines ends;
    auto listen = [&](Node* node, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        // The right layer is on top and would hide every touch it claims. Finger 1 at x = 100
        // gives true == false there, so it is declined and goes on to the left; finger 2 at x =
        // 600 gives false == false and is claimed at once.
        l->setSwallowTouches(true);
        // name is copied because the parameter is gone when the callback runs; claimedBy and ends
        // live to the end of the test.
        l->onTouchBegan = [&, name](Touch* t, Event*) {
            // Each side claims the fingers on its half of the window.
            const bool mine = (t->getLocation().x < 384) == (name == "left");
            if (mine) claimedBy[t->getId()] = name;
            return mine;
        };
        l->onTouchEnded = [&, name](Touch* t, Event*) { ends.push_back(name + std::to_string(t->getId())); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    };
    listen(left, "left");
    listen(right, "right");
    director.queueTouchDown(1, {100, 500});
    director.queueTouchDown(2, {600, 500});
    driver.step();
    director.queueTouchUp(2, {600, 500});
    director.queueTouchUp(1, {100, 500});
    driver.step();
    EXPECT_EQ(claimedBy, (std::map<int, std::string>{{1, "left"}, {2, "right"}}));
    EXPECT_EQ(ends, (Lines{"right2", "left1"}));
}

// --- who hears ------------------------------------------------------------------------------

TEST_F(EventTest, TheSwitchObserverHearsEachChangeOnce) {
    std::vector<bool> heard;
    dispatcher().setSwitchObserver([&](bool on) { heard.push_back(on); });
    dispatcher().setEnabled(true);  // already on
    dispatcher().setEnabled(false);
    dispatcher().setEnabled(false);
    dispatcher().setEnabled(true);
    // Four calls, two changes: only a call that alters the state is passed on.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    dispatcher().setSwitchObserver(nullptr);
}

TEST_F(EventTest, ACustomEventReachesTheListenersOfItsNameWithItsSourceEvenWithInputOff) {
    Lines heard;
    Node* source = layer(scene);
    EventListenerCustom* first = dispatcher().addCustomEventListener("stands", [&](EventCustom* e) {
        heard.push_back("first " + e->getEventName() + (e->getSource() == source ? " from the layer" : ""));
    });
    dispatcher().addCustomEventListener("stands", [&](EventCustom*) {
        heard.push_back("second");
        // Removing a listener while the event goes round takes effect from the next event; a
        // second removal of the same listener changes nothing.
        dispatcher().removeEventListener(first);
    });
    dispatcher().addCustomEventListener("other", [&](EventCustom*) { heard.push_back("other"); });
    // The switch governs input alone. Custom events also need no frame: they arrive inside the
    // dispatchCustomEvent call, so no step follows.
    dispatcher().setEnabled(false);
    dispatcher().dispatchCustomEvent("stands", source);
    dispatcher().dispatchCustomEvent("stands");
    dispatcher().setEnabled(true);
    EXPECT_EQ(heard, (Lines{"first stands from the layer", "second", "second"}));
}

TEST_F(EventTest, DisabledListenerHearsNothing) {
    rec.listen(layer(scene), "bottom");
    EventListener* top = rec.listen(layer(scene), "top");
    top->setEnabled(false);
    tap();
    EXPECT_EQ(rec.heard, (Lines{"bottom:began", "bottom:moved", "bottom:ended"}));
    rec.heard.clear();
    top->setEnabled(true);
    tap();
    EXPECT_EQ(rec.heard.front(), "top:began");
}

TEST_F(EventTest, ListenersOfNodesNotRunningHearNothing) {
    struct Case {
        const char* title;
        // Makes a node with a listener "gone" and keeps the node alive through the touch.
        std::function<RefPtr<Node>(EventTest&)> make;
    };
    const Case cases[] = {
        {"NeverAdded",
         [](EventTest& t) {
             RefPtr<Node> n = Layer::create();
             t.rec.listen(n.get(), "gone");
             return n;
         }},
        {"RemovedWithoutCleanup",
         [](EventTest& t) {
             RefPtr<Node> n = t.layer(t.scene);
             t.rec.listen(n.get(), "gone");
             n->removeFromParentAndCleanup(false);
             return n;
         }},
        {"Removed",
         [](EventTest& t) {
             RefPtr<Node> n = t.layer(t.scene);
             t.rec.listen(n.get(), "gone");
             n->removeFromParent();
             return n;
         }},
        {"ParentRemoved",
         [](EventTest& t) {
             Node* parent = t.layer(t.scene);
             RefPtr<Node> n = t.layer(parent);
             t.rec.listen(n.get(), "gone");
             // Only the parent is taken out; the node below it has to fall silent with it.
             parent->removeFromParent();
             return n;
         }},
        {"ListenerRemoved",
         [](EventTest& t) {
             RefPtr<Node> n = t.layer(t.scene);
             t.dispatcher().removeEventListener(t.rec.listen(n.get(), "gone"));
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        scene->removeAllChildren();
        rec.heard.clear();
        // Shows that the touch was delivered, so that the silence of "gone" means something.
        rec.listen(layer(scene), "witness");
        // Holds the node through the tap, so it is silent because it is not running and not
        // because it was destroyed.
        RefPtr<Node> keep = c.make(*this);
        tap();
        EXPECT_EQ(rec.heard, (Lines{"witness:began", "witness:moved", "witness:ended"}));
    }
}

TEST_F(EventTest, NodeRemovedWithoutCleanupHearsAgainOnceBack) {
    RefPtr<Node> node = layer(scene);
    rec.listen(node.get(), "n");
    // The listener stays registered while its node is out of the tree: it hears nothing during the
    // first tap and is back after addChild without a second listen call.
    node->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(rec.heard.empty());
    scene->addChild(node.get());
    tap();
    EXPECT_EQ(rec.heard, (Lines{"n:began", "n:moved", "n:ended"}));
}

// A listener's callback changes the tree or the listeners while the touch is being delivered.
TEST_F(EventTest, RemovalsDuringDispatchAreSafe) {
    struct Case {
        const char* title;
        const char* when;  // what the top listener has just heard
        std::function<void(EventTest&, Node* top, Node* bottom, EventListener* bottomListener)> act;
        Lines expected;
    };
    // Removals count from the next delivery, even within the same touch: a bottom node removed at
    // top's began never hears its own began. A claimer that removes its own node at began loses
    // the rest of the touch, and bottom, not hidden, gets all of it. With everything gone at top's
    // move, neither bottom's move nor an end follows.
    const Case cases[] = {
        {"BottomNodeRemovedAtBegan",
         "top:began",
         [](EventTest&, Node*, Node* bottom, EventListener*) { bottom->removeFromParent(); },
         {"top:began", "top:moved", "top:ended"}},
        {"BottomListenerRemovedAtBegan",
         "top:began",
         [](EventTest& t, Node*, Node*, EventListener* l) { t.dispatcher().removeEventListener(l); },
         {"top:began", "top:moved", "top:ended"}},
        {"OwnNodeRemovedAtBegan",
         "top:began",
         [](EventTest&, Node* top, Node*, EventListener*) { top->removeFromParent(); },
         {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"EverythingRemovedAtMoved",
         "top:moved",
         [](EventTest& t, Node*, Node*, EventListener*) { t.scene->removeAllChildren(); },
         {"top:began", "bottom:began", "top:moved"}},
        {"OwnNodeRemovedAtEnded",
         "top:ended",
         [](EventTest&, Node* top, Node*, EventListener*) { top->removeFromParent(); },
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        scene->removeAllChildren();
        rec.heard.clear();
        Node* bottom = layer(scene);
        EventListener* bottomListener = rec.listen(bottom, "bottom");
        Node* top = layer(scene);
        rec.listen(top, "top");
        driver.step();  // the pool lets go, so a removed node dies at once
        // Refers to variables of this pass, which is why onHeard is emptied after the tap, before
        // they go.
        rec.onHeard = [&](const std::string& what) {
            if (what == c.when) c.act(*this, top, bottom, bottomListener);
        };
        tap();
        rec.onHeard = nullptr;
        EXPECT_EQ(rec.heard, c.expected);
    }
}

// --- the global switch ----------------------------------------------------------------------

TEST_F(EventTest, SwitchedOffDispatcherDropsEverything) {
    // With onBeforeFrame the input is queued while off and the switch is on again before any
    // frame. It must still be dropped, so what counts is the state when input is queued, not when
    // it would be delivered.
    for (bool onBeforeFrame : {false, true}) {
        SCOPED_TRACE(onBeforeFrame ? "switched on before the next frame" : "switched on a frame later");
        rec.heard.clear();
        rec.listen(layer(scene), "n");
        Lines keys;
        auto* keyboard = EventListenerKeyboard::create();
        keyboard->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back(std::to_string(static_cast<int>(k))); };
        dispatcher().addEventListenerWithSceneGraphPriority(keyboard, scene);
        int tilts = 0;
        dispatcher().addEventListenerWithSceneGraphPriority(
            EventListenerAcceleration::create([&](Acceleration*, Event*) { ++tilts; }), scene);

        dispatcher().setEnabled(false);
        director.setAccelerometerEnabled(true);
        director.queueTouchDown(1, {100, 100});
        director.queueTouchMove(1, {110, 100});
        director.queueTouchUp(1, {110, 100});
        director.queueKey(KeyCode::Back, false);
        if (!onBeforeFrame) driver.step(2);
        EXPECT_EQ(tilts, 0);
        dispatcher().setEnabled(true);
        // Switched off before the next frames, which would otherwise bring readings now that the
        // dispatcher is on.
        director.setAccelerometerEnabled(false);
        driver.step(2);
        EXPECT_TRUE(rec.heard.empty());
        EXPECT_TRUE(keys.empty());
        EXPECT_EQ(tilts, 0);

        tap();  // on again: input flows
        EXPECT_EQ(rec.heard, (Lines{"n:began", "n:moved", "n:ended"}));
        scene->removeAllChildren();
        // The keyboard and tilt listeners hang on the scene, which stays, and refer to keys and
        // tilts of this pass; removing the layers does not reach them.
        dispatcher().removeEventListenersForTarget(scene);
    }
}

// A finger whose down or up falls while input is off stays unheard for the rest of its life.
TEST_F(EventTest, FingerCrossingTheSwitchIsNotHeardLater) {
    struct Case {
        const char* script;  // d/m/u: down, move, up of finger 1; 0/1: input off/on; s: a frame
        Lines expected;
    };
    // The rows lose different parts of a touch. In the second the down is dropped, so the later
    // move and up belong to no touch. The third does the same without a frame while off. In the
    // fourth the up and a new down are lost, and what follows revives neither touch. In the last
    // only a move is lost; the finger never left, so its end is heard.
    const Case cases[] = {
        {"d s 0 u s 1 m u s", {"n:began"}},
        {"0 d s 1 m u s", {}},
        {"0 d 1 m u s", {}},
        {"d s 0 u d s 1 m u s", {"n:began"}},
        {"d s 0 m s 1 u s", {"n:began", "n:ended"}},
    };
    // One listener serves all rows, so a touch left over from one row would show up in the next.
    rec.listen(layer(scene), "n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        rec.heard.clear();
        for (const char* op = c.script; *op; ++op) {
            switch (*op) {
                case 'd':
                    director.queueTouchDown(1, {100, 100});
                    break;
                case 'm':
                    director.queueTouchMove(1, {120, 100});
                    break;
                case 'u':
                    director.queueTouchUp(1, {120, 100});
                    break;
                case '0':
                    dispatcher().setEnabled(false);
                    break;
                case '1':
                    dispatcher().setEnabled(true);
                    break;
                case 's':
                    driver.step();
                    break;
                default:
                    break;
            }
        }
        EXPECT_EQ(rec.heard, c.expected);
    }
}

// --- keyboard and accelerometer ------------------------------------------------------------

TEST_F(EventTest, KeyCodesReachKeyboardListeners) {
    // The table gives keys as plain numbers; if Back ever had another value, this stops the build.
    static_assert(static_cast<int>(KeyCode::Back) == 6);
    struct Case {
        int code;
        bool pressed;
        Lines expected;  // "pressed N" / "released N"; empty: dropped with a log line
    };
    const Case cases[] = {
        {6, false, {"released 6"}}, {6, true, {"pressed 6"}}, {35, false, {"released 35"}},
        {9999, false, {}},          {-3, true, {}},
    };
    Lines heard;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](KeyCode k, Event*) { heard.push_back("pressed " + std::to_string(static_cast<int>(k))); };
    l->onKeyReleased = [&](KeyCode k, Event*) { heard.push_back("released " + std::to_string(static_cast<int>(k))); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, layer(scene));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        heard.clear();
        LogCapture logs;
        director.queueKey(c.code, c.pressed);
        driver.step();
        EXPECT_EQ(heard, c.expected);
        // A dropped code has to be named in the log, and a known one must log nothing at all.
        if (c.expected.empty())
            EXPECT_TRUE(logs.has(std::to_string(c.code)));
        else
            EXPECT_TRUE(logs.lines.empty());
    }
}

TEST_F(EventTest, BackKeyReleaseGoesTopmostFirst) {
    Lines heard;
    for (const char* name : {"menu", "overlay"}) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&heard, name](KeyCode k, Event*) {
            if (k == KeyCode::Back) heard.push_back(name);
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, layer(scene));
    }
    director.queueKey(KeyCode::Back, false);
    driver.step();
    // A key is not claimed like a touch: both listeners hear the release, the later layer first.
    EXPECT_EQ(heard, (Lines{"overlay", "menu"}));
}

TEST_F(EventTest, AccelerometerGivesOneReadingPerFrameWhileOn) {
    struct Reading {
        std::uint64_t frame;
        double x, y, z;
    };
    std::vector<Reading> readings;
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) {
            readings.push_back({director.getFrameCount(), a->x, a->y, a->z});
        }),
        layer(scene));
    // Set while the sensor is off, this value is kept and is the first reading once it is on.
    director.setAcceleration(0.1, -0.5, -0.98);
    driver.step(2);
    EXPECT_TRUE(readings.empty()) << "the sensor is off";

    director.setAccelerometerEnabled(true);
    driver.step(3);
    director.setAcceleration(-0.25, 0.0, 1.0);
    driver.step();
    director.setAccelerometerEnabled(false);
    driver.step(3);

    ASSERT_EQ(readings.size(), 4u);
    // Frames 1 and 2 ran with the sensor off, so the four readings come from frames 3, 4, 5 and 6,
    // and the three frames after the sensor went off add none.
    for (size_t i = 0; i < readings.size(); ++i) EXPECT_EQ(readings[i].frame, 3 + i);
    EXPECT_DOUBLE_EQ(readings[0].x, 0.1);
    EXPECT_DOUBLE_EQ(readings[2].y, -0.5);
    EXPECT_DOUBLE_EQ(readings[2].z, -0.98);
    // The values set after the third reading show in the very next frame.
    EXPECT_DOUBLE_EQ(readings[3].x, -0.25);
    EXPECT_DOUBLE_EQ(readings[3].z, 1.0);
}

}  // namespace
