/*
 * Puts a node through entering, leaving, pausing and being freed, and checks what becomes of its
 * action, its timer and its per-frame update. In most tests keepBusy gives a Probe these three,
 * the FrameDriver steps a number of 1/60 s frames, and the test reads the Counts their callbacks
 * wrote. The 0.5 s timer is thus due on the 30th counted frame, and many step counts are chosen to
 * stop one frame short of it and then cross it. Enter and exit order goes into a shared journal,
 * and destruction into a counter that outlives the node. A test that reads a node after its
 * removal holds it in a RefPtr, because the tree's reference goes with the removal.
 */
#include "engine/core/ActionComposites.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;

// What a node's action, timer and update did.
struct Counts {
    int stops = 0;
    // Runs from 0 to 1. The action lasts 1 s, so this is also the time in seconds, and 30 frames
    // give 30 * kFrame = 0.5.
    float t = 0.0f;  // the action's progress
    int fired = 0;
    int updates = 0;
};

// An action of the kind game code derives: it reports its progress and its stop.
class Watched : public ActionInterval {
public:
    // Hands the action over autoreleased: unless something such as runAction retains it, it goes
    // when the pool is next emptied.
    static Watched* create(float d, Counts& c) {
        auto* a = new Watched(c);
        a->initWithDuration(d);
        a->autorelease();
        return a;
    }
    // The copy reports into the same Counts, so its progress and stops mix with those of this
    // action.
    Watched* clone() const override { return create(getDuration(), counts_); }
    void update(float t) override { counts_.t = t; }
    // Counts first and then lets the base class do its own stop. A second stop of one action would
    // show up as stops == 2.
    void stop() override {
        ++counts_.stops;
        ActionInterval::stop();
    }

private:
    explicit Watched(Counts& c) : counts_(c) {}
    Counts& counts_;
};

// A node that reports its life to the test: enter and exit to a journal, destruction to a counter,
// and updates and exits to callbacks the test sets.
class Probe : public Node {
public:
    // The probe belongs to the pool until a parent or a RefPtr retains it. A null journal or
    // counter switches that report off; one that is given must outlive the probe, since the
    // destructor and onExit write through these pointers.
    static Probe* create(const std::string& name = "", Lines* journal = nullptr, int* deaths = nullptr) {
        Probe* p = createAutoreleased<Probe>();
        p->setName(name);
        p->journal_ = journal;
        p->deaths_ = deaths;
        return p;
    }
    ~Probe() override {
        if (deaths_) ++*deaths_;
    }
    // Notes the moment of arrival before Node::onEnter runs, so the journal and the parent's state
    // show how things stood before this node became active.
    void onEnter() override {
        if (journal_) journal_->push_back("enter " + getName());
        parentRanAtEnter = getParent() && getParent()->isRunning();
        Node::onEnter();
    }
    // The hook runs before Node::onExit, while the removal that caused the exit is still under
    // way. That lets a test change the tree in the middle of a removal.
    void onExit() override {
        if (journal_) journal_->push_back("exit " + getName());
        parentRanAtExit = getParent() && getParent()->isRunning();
        if (onExitDo) onExitDo();
        Node::onExit();
    }
    void update(float dt) override {
        if (onUpdate) onUpdate(dt);
    }

    std::function<void(float)> onUpdate;
    std::function<void()> onExitDo;
    // Both flags stay false for a node without a parent. The tests expect true at enter and false
    // at exit for nodes below the top one: a parent starts running before its children enter and
    // has stopped before they exit.
    bool parentRanAtEnter = false;
    bool parentRanAtExit = false;

private:
    Lines* journal_ = nullptr;
    int* deaths_ = nullptr;
};

class LifecycleTest : public ::testing::Test {
protected:
    // A deque because emplace_back leaves references to earlier elements valid. Callbacks hold
    // such references, and some tests call keepBusy more than once.
    std::deque<Counts> counts;  // outlives the director, whose teardown stops the actions
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();

    // Hands the autoreleased scene to the director before the first step, at the end of which the
    // pool would let it go.
    void SetUp() override { director.runWithScene(scene); }

    // A 1 s action, a timer every 0.5 s and a per-frame update on n.
    Counts& keepBusy(Probe* n) {
        // The reference goes into the action and both lambdas, so they all write to the element
        // the caller gets back. The timer's key "half" is what the tests pass to isScheduled.
        Counts& c = counts.emplace_back();
        n->runAction(Watched::create(1.0f, c));
        n->schedule([&c](float) { ++c.fired; }, 0.5f, "half");
        n->onUpdate = [&c](float) { ++c.updates; };
        n->scheduleUpdate();
        return c;
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// --- running -----------------------------------------------------------------------------------

TEST_F(LifecycleTest, ActionsAndTimersOfANodeOutsideTheSceneWaitUntilItEnters) {
    for (bool insideAParent : {false, true}) {
        SCOPED_TRACE(insideAParent ? "inside a detached parent" : "on its own");
        // Held by a RefPtr because nothing else keeps a detached node: the pool lets go during the
        // steps that follow.
        RefPtr<Probe> n = Probe::create();
        RefPtr<Node> top = insideAParent ? Node::create() : n.get();
        if (insideAParent) top->addChild(n.get());
        Counts& c = keepBusy(n.get());
        // 45 frames exceed the timer's 30, so a timer that ran outside the scene would have fired
        // by now.
        driver.step(45);
        EXPECT_FALSE(n->isRunning());
        EXPECT_EQ(c.updates, 0);
        EXPECT_EQ(c.fired, 0);
        EXPECT_EQ(c.t, 0.0f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        EXPECT_TRUE(n->isScheduled("half"));

        scene->addChild(top.get());
        EXPECT_TRUE(n->isRunning());
        // The 45 frames outside do not count towards the interval: after 29 frames inside the
        // timer is still waiting, and the 30th fires it.
        driver.step(29);
        EXPECT_EQ(c.fired, 0);
        driver.step(1);
        EXPECT_EQ(c.fired, 1);
        EXPECT_EQ(c.updates, 30);
        EXPECT_NEAR(c.t, 30 * kFrame, 1e-5f);
        top->removeFromParent();
    }
}

TEST_F(LifecycleTest, EnterAndExitGoFromParentToChildren) {
    Lines journal;
    // Only the top needs a RefPtr. It keeps its children, and they keep theirs, so the whole tree
    // can still be read after it leaves the scene.
    RefPtr<Probe> a = Probe::create("a", &journal);
    Probe* b = Probe::create("b", &journal);
    Probe* c = Probe::create("c", &journal);
    Probe* d = Probe::create("d", &journal);
    a->addChild(b);
    a->addChild(c);
    b->addChild(d);
    EXPECT_TRUE(journal.empty()) << "a tree outside the scene does not enter";

    scene->addChild(a.get());
    // Depth first: d, the child of b, enters before b's sibling c.
    EXPECT_EQ(journal, (Lines{"enter a", "enter b", "enter d", "enter c"}));
    for (Probe* p : {b, c, d}) {
        EXPECT_TRUE(p->isRunning()) << p->getName();
        EXPECT_TRUE(p->parentRanAtEnter) << p->getName();
    }

    journal.clear();
    Probe* e = Probe::create("e", &journal);
    c->addChild(e);  // into a running parent: enters at once
    EXPECT_EQ(journal, Lines{"enter e"});
    EXPECT_TRUE(e->isRunning());

    journal.clear();
    a->removeFromParent();
    EXPECT_EQ(journal, (Lines{"exit a", "exit b", "exit d", "exit c", "exit e"}));
    for (Probe* p : {a.get(), b, c, d, e}) EXPECT_FALSE(p->isRunning()) << p->getName();
    // The top node a is left out because its own parent, the scene, is still running when it
    // exits.
    for (Probe* p : {b, c, d, e}) EXPECT_FALSE(p->parentRanAtExit) << p->getName();
}

// --- removal -----------------------------------------------------------------------------------

struct Removal {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must get everything
    // through the arguments.
    void (*remove)(Director& director, Node* parent, Node* n);
    // True when the removal takes effect at the end of the next step instead of inside the call.
    bool atEndOfFrame;
};

class Removed : public LifecycleTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(Removed, StopsItsActionsAndRemovesItsTimers) {
    Node* parent = Node::create();
    scene->addChild(parent);
    RefPtr<Probe> n = Probe::create();
    // Tag 7 is what the removeChildByTag case looks for.
    parent->addChild(n.get(), 0, 7);
    Counts& c = keepBusy(n.get());
    driver.step(10);

    GetParam().remove(director, parent, n.get());
    if (GetParam().atEndOfFrame) {
        EXPECT_TRUE(n->isRunning());
        EXPECT_EQ(c.stops, 0);
        driver.step();  // the old scene still runs this frame
        // Ten frames before the call and one after it: the node is updated once more before the
        // new scene takes over.
        EXPECT_EQ(c.updates, 11);
    }
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(c.stops, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("half"));

    // Gone for good: entering again brings nothing back.
    const Counts before = c;
    // Not every case takes n itself out of its parent, and addChild refuses a child that still has
    // one.
    n->removeFromParent();
    // Asks the director instead of using the fixture's scene, which replaceScene has taken out of
    // use in one of the cases.
    director.getRunningScene()->addChild(n.get());
    // One second is long enough for the timer to fire twice and the action to finish, had either
    // survived.
    driver.step(60);
    EXPECT_EQ(c.updates, before.updates);
    EXPECT_EQ(c.fired, before.fired);
    EXPECT_EQ(c.t, before.t);
    EXPECT_EQ(c.stops, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Removed,
    ::testing::Values(Removal{"removeFromParent", [](Director&, Node*, Node* n) { n->removeFromParent(); }, false},
                      Removal{"removeChild", [](Director&, Node* parent, Node* n) { parent->removeChild(n); }, false},
                      Removal{"removeChildByTag", [](Director&, Node* parent, Node*) { parent->removeChildByTag(7); },
                              false},
                      Removal{"removeAllChildren", [](Director&, Node* parent, Node*) { parent->removeAllChildren(); },
                              false},
                      Removal{"removingItsParent", [](Director&, Node* parent, Node*) { parent->removeFromParent(); },
                              false},
                      Removal{"replaceScene", [](Director& d, Node*, Node*) { d.replaceScene(Scene::create()); }, true}),
    ByName());

TEST_F(LifecycleTest, AnExitThatRemovesASiblingLeavesTheTreeWhole) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "removeAllChildren" : "removeChild");
        Node* parent = Node::create();
        scene->addChild(parent);
        // All three nodes are removed before the next step, so the pool still holds them and the
        // pointer kept by the exit hook stays valid even when removeAllChildren has already taken
        // this node out.
        Node* before = Node::create();
        Probe* middle = Probe::create();
        Node* after = Node::create();
        for (Node* n : {before, static_cast<Node*>(middle), after}) parent->addChild(n);
        // Changes the parent's child list while the parent is removing middle. With removeChild,
        // middle starts at index 1 and moves to 0 when before goes; an index remembered from
        // earlier would then hit after.
        middle->onExitDo = [parent, before] { parent->removeChild(before); };
        if (all) {
            parent->removeAllChildren();
        } else {
            parent->removeChild(middle);
        }
        EXPECT_EQ(parent->getChildren(), all ? std::vector<Node*>{} : std::vector<Node*>{after});
        driver.step();  // draws what is left
        parent->removeFromParent();
    }
}

TEST_F(LifecycleTest, RemovalWithoutCleanupHoldsActionsAndTimersUntilAddedAgain) {
    RefPtr<Probe> n = Probe::create();
    scene->addChild(n.get());
    Counts& c = keepBusy(n.get());
    driver.step(15);

    // The false turns cleanup off: the action and timer stay with the node but stand still, as it
    // is no longer running.
    scene->removeChild(n.get(), false);
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(c.stops, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(n->isScheduled("half"));
    driver.step(60);
    EXPECT_EQ(c.updates, 15);
    EXPECT_EQ(c.fired, 0);
    EXPECT_NEAR(c.t, 15 * kFrame, 1e-5f);

    scene->addChild(n.get());
    // 15 frames before the removal plus 14 now make 29, one short of the interval; the 60 outside
    // do not count.
    driver.step(14);
    EXPECT_EQ(c.fired, 0);
    driver.step(1);  // the timer had waited 15 of its 30 frames
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(c.updates, 30);
    EXPECT_NEAR(c.t, 30 * kFrame, 1e-5f);
}

TEST_F(LifecycleTest, DirectorPauseHoldsActionsUpdatesAndTimers) {
    Probe* n = Probe::create();
    scene->addChild(n);
    Counts& c = keepBusy(n);
    driver.step(10);

    director.pause();
    driver.step(60);
    EXPECT_EQ(c.updates, 10);
    EXPECT_EQ(c.fired, 0);
    EXPECT_NEAR(c.t, 10 * kFrame, 1e-5f);

    director.resume();
    // The 60 paused frames are not made up for after resume: 10 + 19 = 29 leaves the timer
    // waiting, and the next frame fires it.
    driver.step(19);
    EXPECT_EQ(c.fired, 0);
    driver.step(1);
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(c.updates, 30);
    EXPECT_NEAR(c.t, 30 * kFrame, 1e-5f);
}

TEST_F(LifecycleTest, APausedNodeHoldsWhatIsAddedToItLater) {
    Probe* n = Probe::create();
    scene->addChild(n);
    // Paused before keepBusy, so the action, timer and update are added to a node that is in the
    // running scene but already on hold.
    n->pause();
    Counts& c = keepBusy(n);
    driver.step(30);
    EXPECT_EQ(c.updates, 0);
    EXPECT_EQ(c.fired, 0);
    EXPECT_EQ(c.t, 0.0f);

    n->resume();
    driver.step(30);
    EXPECT_EQ(c.updates, 30);
    EXPECT_EQ(c.fired, 1);
    EXPECT_NEAR(c.t, 30 * kFrame, 1e-5f);
}

// --- memory ------------------------------------------------------------------------------------

TEST_F(LifecycleTest, ACreatedNodeNobodyKeepsIsFreedAtTheEndOfTheFrame) {
    int deaths = 0;
    // The result is dropped on purpose, which leaves the pool's reference as the only one.
    Probe::create("", nullptr, &deaths);
    driver.step();
    EXPECT_EQ(deaths, 1);

    // Created during a frame, it lives to the end of that frame.
    Probe* host = Probe::create();
    scene->addChild(host);
    // Starts at -1 so that a timer that did not run cannot pass for a real count. The 1 expected
    // below is the probe from the first part, with the new one still alive.
    int deathsAtTimers = -1;
    host->runAction(CallFunc::create([&] { Probe::create("", nullptr, &deaths); }));
    host->scheduleOnce([&](float) { deathsAtTimers = deaths; }, 0.0f, "check");
    driver.step();
    EXPECT_EQ(deathsAtTimers, 1);
    EXPECT_EQ(deaths, 2);
}

TEST_F(LifecycleTest, ANodeInTheTreeLivesUntilItIsRemoved) {
    int deaths = 0;
    Probe* n = Probe::create("", nullptr, &deaths);
    scene->addChild(n);
    driver.step(10);
    EXPECT_EQ(deaths, 0);
    // After the steps the pool has let go and the tree holds the one reference left, so the
    // removal below frees the node at once, without another step. The pointer must not be used
    // after that.
    EXPECT_EQ(n->getReferenceCount(), 1u);
    n->removeFromParent();
    EXPECT_EQ(deaths, 1);
}

struct SelfRemoval {
    const char* name;
    // Makes n remove itself and then look at itself (it must still be there until the callback
    // returns); `after` counts what n does after its removal, which must be nothing.
    void (*arrange)(Probe* n, int& after);
};

// Removes n and reads it back: 0 when it is out of the tree and stopped.
int gone(Node* n) {
    n->removeFromParent();
    // The whole || chain is the condition of the ?:, so one leftover is enough to give 1. These
    // reads need n to outlive the loss of its last tree reference until the running callback
    // returns.
    return n->isRunning() || n->getParent() || n->getNumberOfRunningActions() > 0 ? 1 : 0;
}

class RemovesItself : public LifecycleTest, public ::testing::WithParamInterface<SelfRemoval> {};

TEST_P(RemovesItself, AndIsFreedSafelyAfterItsCallback) {
    int deaths = 0;
    int after = 0;
    Probe* n = Probe::create("", nullptr, &deaths);
    scene->addChild(n);
    driver.step();  // the pool lets go: the scene holds the only reference
    GetParam().arrange(n, after);
    // From here n may be gone, so the checks use the counters and the scene. 30 frames cover the
    // 0.1 s delays, about 6 frames, and leave time for stray callbacks to show.
    driver.step(30);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, RemovesItself,
    ::testing::Values(
        SelfRemoval{"InACallFunc",
                    [](Probe* n, int& after) {
                        n->runAction(Sequence::create(CallFunc::create([n, &after] { after += gone(n); }),
                                                      CallFunc::create([&after] { ++after; })));
                        // Due in the same frame as the action that removes n. Expecting no call
                        // relies on actions running before timers within a frame.
                        n->schedule([&after](float) { ++after; }, 0.0f, "later");
                    }},
        SelfRemoval{"ByRemoveSelf",
                    [](Probe* n, int& after) {
                        n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                                      CallFunc::create([&after] { ++after; })));
                    }},
        SelfRemoval{"InATimer",
                    [](Probe* n, int& after) {
                        n->schedule([n, &after](float) { after += gone(n); }, 0.1f, "remove");
                        // Runs from the first frames on, so it cannot simply count its calls: it
                        // adds 0 while "remove" is still scheduled and 1 if it is called after the
                        // removal.
                        n->schedule([&after, n](float) { after += n->isScheduled("remove") ? 0 : 1; }, 0.0f,
                                    "later");
                    }},
        SelfRemoval{"InAnUpdate", [](Probe* n, int& after) {
                        // The closure is stored in n itself, so freeing n during the call would
                        // destroy the function that is running.
                        n->onUpdate = [n, &after](float) { after += gone(n); };
                        n->scheduleUpdate();
                        n->schedule([&after](float) { ++after; }, 0.0f, "later");
                    }}),
    ByName());

// --- bad input ---------------------------------------------------------------------------------

TEST_F(LifecycleTest, BadAddChildIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        void (*add)(Node* root, Node* mid, Node* leaf);
    };
    const Case cases[] = {
        {"a null child", [](Node* root, Node*, Node*) { root->addChild(nullptr); }},
        {"a child that has a parent", [](Node* root, Node*, Node* leaf) { root->addChild(leaf); }},
        {"a child again to its parent, with a tag", [](Node*, Node* mid, Node* leaf) { mid->addChild(leaf, 3, 9); }},
        {"a node to itself", [](Node* root, Node*, Node*) { root->addChild(root); }},
        {"a node to its descendant", [](Node* root, Node*, Node* leaf) { leaf->addChild(root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A detached root, so that only the cycle check can refuse a node added under itself.
        RefPtr<Node> root = Node::create();
        Node* mid = Node::create();
        Node* leaf = Node::create();
        root->addChild(mid);
        mid->addChild(leaf);
        // Created after the tree is built, so the single expected line comes from the refused
        // call.
        LogCapture logs;
        c.add(root.get(), mid, leaf);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(root->getParent(), nullptr);
        EXPECT_EQ(root->getChildren(), std::vector<Node*>{mid});
        EXPECT_EQ(mid->getChildren(), std::vector<Node*>{leaf});
        EXPECT_TRUE(leaf->getChildren().empty());
        // Checks the case that passes z 3 and tag 9: a refused addChild must not apply them to the
        // child either.
        EXPECT_EQ(leaf->getTag(), Node::INVALID_TAG);
        EXPECT_EQ(leaf->getLocalZOrder(), 0);
        // The tree must still be usable: it enters the scene, is drawn for a frame and leaves
        // again.
        scene->addChild(root.get());
        driver.step();
        root->removeFromParent();
    }
}

}  // namespace
