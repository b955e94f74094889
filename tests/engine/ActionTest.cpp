// The action system on the virtual clock: timing, composites, easings, the everyday actions,
// stop semantics, re-entrant callbacks and bad input.
#include "engine/core/ActionComposites.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#include "support/TestSupport.h"

using namespace engine;

namespace {

// What test actions and callbacks saw, in order. Declared before the director in the fixture so
// that it outlives the teardown, which still stops actions pointing here.
struct Journal {
    std::vector<std::string> lines;
    // Keyed by probe name, with one t for each update. Reading a name that has no updates yet
    // creates an empty list, which the tests use to show that no step was taken.
    std::map<std::string, std::vector<float>> updates;
    std::vector<std::uint64_t> ticks;  // frame numbers of tick() callbacks
    // The result is signed, as std::count returns a signed difference, so the tests compare it
    // with plain integers.
    long count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

// A derived interval action as game code writes them: journals its start, its updates (the end,
// t == 1, as a line) and its stop.
class Probe : public ActionInterval {
public:
    // The new probe is handed to the autorelease pool, so the returned pointer stays valid only if
    // something retains it, such as a node that runs it or an action that wraps it.
    static Probe* create(Journal& journal, std::string name, float d) {
        auto* p = new Probe();
        p->journal_ = &journal;
        p->name_ = std::move(name);
        p->initWithDuration(d);
        p->autorelease();
        return p;
    }
    void startWithTarget(Node* target) override {
        // The base class goes first so that the target is set up before the start is journalled.
        ActionInterval::startWithTarget(target);
        journal_->lines.push_back(name_ + " start");
    }
    void update(float t) override {
        journal_->updates[name_].push_back(t);
        // An exact comparison works because an action's last step passes exactly 1. Values above
        // 1, which an overshooting ease hands down on the way, go into updates but do not count as
        // an end.
        if (t == 1.0f) journal_->lines.push_back(name_ + " end");
    }
    void stop() override {
        journal_->lines.push_back(name_ + " stop");
        ActionInterval::stop();
    }
    // The copy writes to the same journal under the same name, so its lines cannot be told from
    // those of the first probe; only the counts grow.
    Probe* clone() const override { return create(*journal_, name_, getDuration()); }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

// A node with a percentage, for ProgressTo.
class PercentNode : public Node, public PercentageTarget {
public:
    static PercentNode* create() { return createAutoreleased<PercentNode>(); }
    // ProgressTo reads its starting value here and writes through the setter, so the node needs no
    // drawing code to take part.
    float getPercentage() const override { return percent_; }
    void setPercentage(float p) override { percent_ = p; }

private:
    float percent_ = 0;
};

using Lines = std::vector<std::string>;

using testsupport::ByName;
using testsupport::PrintTo;

// A running scene with holder -> node in it, and a log capture.
struct Actions : ::testing::Test {
    Journal journal;
    Lines logs;
    // The sink is registered while the members are being built, so problems logged during the rest
    // of the setup are captured as well. It needs logs, which is declared above it, to exist
    // already.
    int sink = addLogSink([this](const std::string& line) { logs.push_back(line); });
    Director director;
    FrameDriver driver{director};
    // These are plain pointers that own nothing. The constructor body attaches them at once, and
    // from then on the director holds the scene, the scene the holder, and the holder the node.
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    PercentNode* node = PercentNode::create();

    Actions() {
        director.runWithScene(scene);
        scene->addChild(holder);
        holder->addChild(node);
    }
    // This runs before the members are destroyed, so the sink is gone while logs still exists, and
    // lines logged during the director's teardown are not captured.
    ~Actions() override { removeLogSink(sink); }

    Probe* probe(const std::string& name, float d) { return Probe::create(journal, name, d); }
    CallFunc* mark(const std::string& name) {
        // The name is copied into the callback, which runs frames after the argument has gone out
        // of scope.
        return CallFunc::create([this, name] { journal.lines.push_back(name); });
    }
    CallFunc* tick() {
        // Records the frame number instead of a name, so several calls within one frame show up as
        // equal numbers. The first frame after the setup is 1.
        return CallFunc::create([this] { journal.ticks.push_back(director.getFrameCount()); });
    }
    // Counts over the whole director, so actions on the holder are included, unlike the count a
    // single node gives.
    size_t running() { return director.getActionManager().getNumberOfRunningActions(); }
    bool logged(const std::string& part) const {
        // A substring is enough, so tests pin the telling part of a message and not its full
        // wording.
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
};

// --- timing ----------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    float duration;
    int frames;  // the frame it finishes in, counting from the first after runAction
};

class ActionTiming : public Actions, public ::testing::WithParamInterface<TimingCase> {};

// Steps a probe one frame at a time, checking one update a frame. At 60 frames a second, frame 3
// of a 0.1 s action must give t = 3 / 6 = 0.5.
TEST_P(ActionTiming, StepsFromTheNextFrameAndFinishesInItsFrame) {
    const TimingCase c = GetParam();
    node->runAction(probe("P", c.duration));
    EXPECT_TRUE(journal.updates["P"].empty()) << "no step in the frame it was run";
    for (int f = 1; f <= c.frames; ++f) {
        driver.step();
        const auto& ts = journal.updates["P"];
        // Fails at once on a skipped or doubled update, and so also guards the back() below
        // against an empty list.
        ASSERT_EQ(ts.size(), static_cast<size_t>(f));
        if (f < c.frames) {
            EXPECT_NEAR(ts.back(), f / (60.0 * c.duration), 1e-4) << "frame " << f;
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "frame " << f;
        }
    }
    // The end is exact even when the duration is no whole number of frames: 0.49 s is 29.4 frames,
    // so frame 30 would give about 1.02 and has to be cut to 1.
    EXPECT_EQ(journal.updates["P"].back(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "leaves the count in the frame it finishes";
    // Ten more frames must add neither an update nor a second stop.
    driver.step(10);
    EXPECT_EQ(journal.updates["P"].size(), static_cast<size_t>(c.frames));
    EXPECT_EQ(journal.lines, (Lines{"P start", "P end", "P stop"}));
}

INSTANTIATE_TEST_SUITE_P(Durations, ActionTiming,
                         ::testing::Values(TimingCase{"Zero", 0.0f, 1}, TimingCase{"OneFrame", 1.0f / 60.0f, 1},
                                           TimingCase{"Tenth", 0.1f, 6}, TimingCase{"Quarter", 0.25f, 15},
                                           TimingCase{"Point3", 0.3f, 18}, TimingCase{"Point49", 0.49f, 30},
                                           TimingCase{"Half", 0.5f, 30}, TimingCase{"Point51", 0.51f, 31},
                                           TimingCase{"One", 1.0f, 60}, TimingCase{"Two", 2.0f, 120},
                                           TimingCase{"Five", 5.0f, 300}, TimingCase{"Ten", 10.0f, 600}),
                         ByName());

TEST_F(Actions, MoveByOfHalfASecondTakesThirtyFrames) {
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    driver.step(29);
    // Frame 29 is at 29/30 of the way, so x is about 29 here; the next frame must land on 30
    // exactly.
    EXPECT_LT(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.step();
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ActionRunDuringAFrameTakesItsFirstStepInTheNext) {
    // The outer callback runs in frame 1 and starts the probe there, but the probe must not be
    // stepped in that same frame. Its 30 updates therefore fall in frames 2 to 31.
    node->runAction(CallFunc::create([this] { node->runAction(probe("P", 0.5f)); }));
    driver.step();
    EXPECT_EQ(journal.lines, (Lines{"P start"}));
    EXPECT_TRUE(journal.updates["P"].empty());
    driver.step(30);
    EXPECT_EQ(journal.updates["P"].size(), 30u);
    EXPECT_EQ(journal.lines, (Lines{"P start", "P end", "P stop"}));
}

TEST_F(Actions, ActionOfANodeOutsideTheTreeWaitsUntilItEnters) {
    // No parent holds this node, so the RefPtr keeps it alive while frames pass.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(0.5f, {30, 0}));
    driver.step(10);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u) << "waiting counts as not finished";
    // The ten frames spent outside the tree must not count: the move still needs a full 30 frames
    // from here.
    holder->addChild(loose.get());
    driver.step(29);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
    driver.step();
    EXPECT_EQ(loose->getPositionX(), 30.0f);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
}

// Five actions run on the node and one on the holder. Frame 1 ends the instant and the zero delay,
// frame 6 the 0.1 s move, frame 15 the holder's delay and frame 30 the 0.5 s move. The endless
// repeat remains, so both counts settle at 1.
TEST_F(Actions, CountDropsInTheFrameEachActionFinishes) {
    node->runAction(mark("instant"));
    node->runAction(DelayTime::create(0));
    node->runAction(MoveBy::create(0.1f, {1, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 1}));
    node->runAction(RepeatForever::create(DelayTime::create(0.1f)));
    holder->runAction(DelayTime::create(0.25f));
    struct Checkpoint {
        int frame;
        size_t onNode, total;
    };
    const Checkpoint checkpoints[] = {{0, 5, 6},  {1, 3, 4},  {5, 3, 4},  {6, 2, 3},  {14, 2, 3},
                                      {15, 2, 2}, {29, 2, 2}, {30, 1, 1}, {120, 1, 1}};
    int frame = 0;
    for (const Checkpoint& c : checkpoints) {
        // Checkpoints hold absolute frame numbers, so the step is the distance from the previous
        // one; for the first, that is zero frames. The rows must therefore be in rising order.
        driver.step(static_cast<std::uint64_t>(c.frame - frame));
        frame = c.frame;
        EXPECT_EQ(node->getNumberOfRunningActions(), c.onNode) << "after frame " << frame;
        EXPECT_EQ(running(), c.total) << "after frame " << frame;
    }
}

// --- sequences -------------------------------------------------------------------------------

struct SequenceCase {
    const char* name;
    FiniteTimeAction* (*make)(Actions&);
    std::vector<std::pair<int, Lines>> checkpoints;  // after that many frames: lines since the previous one
};

class ActionSequence : public Actions, public ::testing::WithParamInterface<SequenceCase> {};

// Compares just the lines added since the last checkpoint, so an event that comes too early or too
// late fails at the checkpoint where it shows.
TEST_P(ActionSequence, FinishesEveryCrossedPartInOrderWithinTheFrame) {
    const SequenceCase& c = GetParam();
    node->runAction(c.make(*this));
    int frame = 0;
    size_t seen = 0;
    for (const auto& [at, lines] : c.checkpoints) {
        driver.step(static_cast<std::uint64_t>(at - frame));
        frame = at;
        // The slice starts at the first line not yet checked; an empty expected list means that
        // nothing may have happened in between.
        EXPECT_EQ(Lines(journal.lines.begin() + static_cast<std::ptrdiff_t>(seen), journal.lines.end()), lines)
            << "up to frame " << frame;
        seen = journal.lines.size();
    }
    EXPECT_EQ(running(), 0u) << "done in the frame of its last part";
    driver.step(60);
    EXPECT_EQ(journal.lines.size(), seen) << "each part once";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ActionSequence,
    ::testing::Values(
        SequenceCase{"InstantAndZeroPartsBetweenIntervals",
                     [](Actions& fx) -> FiniteTimeAction* {
                         // A ends exactly at 0.5 s in frame 30, so the callbacks and both
                         // zero-length parts run in that frame and C starts in it too. Zero-length
                         // parts add no time, and C ends at 1.0 s in frame 60.
                         return Sequence::create(fx.probe("A", 0.5f), fx.mark("a"), DelayTime::create(0),
                                                 fx.probe("B", 0), fx.mark("b"), fx.probe("C", 0.5f), fx.mark("c"));
                     },
                     {{29, {"A start"}},
                      {30, {"A end", "A stop", "a", "B start", "B end", "B stop", "b", "C start"}},
                      {59, {}},
                      {60, {"C end", "C stop", "c"}}}},
        SequenceCase{
            "AllPartsShorterThanAFrame",
            [](Actions& fx) -> FiniteTimeAction* {
                // The parts add up to 0.012 s, less than the 0.0167 s of one frame, so the whole
                // chain has to start, end and stop within frame 1.
                return Sequence::create(fx.probe("A", 0.004f), fx.mark("a"), fx.probe("B", 0.005f), fx.mark("b"),
                                        fx.probe("C", 0.003f));
            },
            {{1,
              {"A start", "A end", "A stop", "a", "B start", "B end", "B stop", "b", "C start", "C end", "C stop"}}}},
        SequenceCase{"OnlyInstants",
                     [](Actions& fx) -> FiniteTimeAction* {
                         // The total duration is zero, so no share of it can be worked out by
                         // division; the parts must still run in order in the first frame.
                         return Sequence::create(fx.mark("a"), fx.mark("b"), DelayTime::create(0), fx.mark("c"));
                     },
                     {{1, {"a", "b", "c"}}}},
        SequenceCase{"ShortPartsCrossedInOneFrame",
                     [](Actions& fx) -> FiniteTimeAction* {
                         // B ends at 0.505 s and C at 0.510 s. Frame 31 is at about 0.517 s, so it
                         // crosses both and starts D. The total of 1.01 s is 60.6 frames, which
                         // puts the end of D in frame 61.
                         return Sequence::create(fx.probe("A", 0.5f), fx.probe("B", 0.005f), fx.mark("a"),
                                                 fx.probe("C", 0.005f), fx.probe("D", 0.5f));
                     },
                     {{30, {"A start", "A end", "A stop", "B start"}},
                      {31, {"B end", "B stop", "a", "C start", "C end", "C stop", "D start"}},
                      {60, {}},
                      {61, {"D end", "D stop"}}}},
        SequenceCase{"UnevenPartsEndExactly",
                     [](Actions& fx) -> FiniteTimeAction* {
                         // Boundaries lie at 0.1, 0.3 and 0.6 s, or frames 6, 18 and 36. These
                         // fractions have no exact float form, so the case catches rounding that
                         // would push a part into the next frame.
                         return Sequence::create(fx.probe("A", 0.1f), fx.probe("B", 0.2f), fx.probe("C", 0.3f));
                     },
                     {{6, {"A start", "A end", "A stop", "B start"}},
                      {18, {"B end", "B stop", "C start"}},
                      {35, {}},
                      {36, {"C end", "C stop"}}}}),
    ByName());

// --- instant actions -------------------------------------------------------------------------

struct InstantCase {
    const char* name;
    void (*prepare)(Actions&);  // also undoes the effect, to show it does not come back
    FiniteTimeAction* (*make)(Actions&);
    bool (*acted)(const Actions&);
};

class ActionInstantKind : public Actions, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(ActionInstantKind, ActsOnItsStepOnce) {
    const InstantCase& c = GetParam();
    // Removing the node from its parent drops the parent's reference; this one keeps the node
    // alive for the checks that follow.
    RefPtr<Node> keep(node);
    c.prepare(*this);
    node->runAction(c.make(*this));
    EXPECT_FALSE(c.acted(*this)) << "acts on its step, not when run";
    driver.step();
    EXPECT_TRUE(c.acted(*this));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Undoing the effect and stepping on tells "acted once" from "acts every frame": an action
    // that still ran would bring the effect back.
    c.prepare(*this);
    driver.step(10);
    EXPECT_FALSE(c.acted(*this)) << "acts once";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionInstantKind,
    ::testing::Values(InstantCase{"Show", [](Actions& fx) { fx.node->setVisible(false); },
                                  [](Actions&) -> FiniteTimeAction* { return Show::create(); },
                                  [](const Actions& fx) { return fx.node->isVisible(); }},
                      InstantCase{"Hide", [](Actions& fx) { fx.node->setVisible(true); },
                                  [](Actions&) -> FiniteTimeAction* { return Hide::create(); },
                                  [](const Actions& fx) { return !fx.node->isVisible(); }},
                      InstantCase{"Place", [](Actions& fx) { fx.node->setPosition(0, 0); },
                                  [](Actions&) -> FiniteTimeAction* {
                                      return Place::create({7, 9});
                                  },
                                  [](const Actions& fx) {
                                      return fx.node->getPosition() == Vec2{7, 9};
                                  }},
                      InstantCase{"RemoveSelf",
                                  [](Actions& fx) {
                                      // The first time the node already has its parent and nothing
                                      // happens. The second time, after the removal, this puts the
                                      // node back so that another removal would show.
                                      if (!fx.node->getParent()) fx.holder->addChild(fx.node);
                                  },
                                  [](Actions&) -> FiniteTimeAction* { return RemoveSelf::create(); },
                                  [](const Actions& fx) { return fx.node->getParent() == nullptr; }},
                      InstantCase{"CallFunc", [](Actions& fx) { fx.journal.lines.clear(); },
                                  [](Actions& fx) -> FiniteTimeAction* { return fx.mark("called"); },
                                  [](const Actions& fx) { return fx.journal.count("called") == 1; }}),
    ByName());

// --- easings ---------------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    ActionEase* (*make)(ActionInterval*);
    // Spot values on the curve that a smooth but wrong formula would miss; the exact ends 0 and 1
    // are checked for all curves apart from these.
    std::vector<std::pair<float, float>> known;  // (t, eased t)
    bool overshoots;                             // rises above 1 on the way
    bool undershoots;                            // dips below 0 on the way
};

class ActionEasing : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(ActionEasing, CurveKeepsItsEndsAndKnownValues) {
    const EaseCase& c = GetParam();
    // The ease is evaluated directly and is not run here, so the inner delay merely fills the
    // required argument.
    ActionEase* e = c.make(DelayTime::create(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ease(0.0f), 0.0f);
    EXPECT_EQ(e->ease(1.0f), 1.0f);
    for (const auto& [t, v] : c.known) EXPECT_NEAR(e->ease(t), v, 1e-5) << "t = " << t;
    // Starting both at 0 is fair because the curve itself starts there. The scan then takes 1001
    // points and keeps the lowest and highest.
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float v = e->ease(static_cast<float>(i) / 1000.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (c.overshoots) {
        EXPECT_GT(hi, 1.01f);
    } else {
        // A curve that should stay in range gets a millionth of slack for rounding, while one that
        // should leave it has to do so by more than a hundredth.
        EXPECT_LE(hi, 1.0f + 1e-6f);
    }
    if (c.undershoots) {
        EXPECT_LT(lo, -0.01f);
    } else {
        EXPECT_GE(lo, -1e-6f);
    }
}

TEST_P(ActionEasing, EasedSequenceEndsOnTargetAndCallsItsCallbacksOnce) {
    // The eased time may pass 1 before the end, and pass it again: the callbacks still run once.
    node->runAction(GetParam().make(
        Sequence::create(MoveTo::create(0.25f, {100, 37}), mark("middle"), ScaleTo::create(0.25f, 1.5f))));
    // This callback sits at the very end of its sequence, at eased time 1. A curve that overshoots
    // reaches that point early, falls back in time, and reaches it again.
    holder->runAction(GetParam().make(Sequence::create(MoveBy::create(0.5f, {10, 0}), mark("last"))));
    driver.step(29);
    // How far the eased time has got by frame 29 depends on the curve, so a callback may have run
    // or not; it just must not have run twice.
    EXPECT_LE(journal.count("middle"), 1);
    EXPECT_LE(journal.count("last"), 1);
    driver.step();
    // The final step passes exactly 1, so position and scale must equal their targets without
    // tolerance, whatever the curve did before.
    EXPECT_EQ(node->getPosition(), (Vec2{100, 37}));
    EXPECT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(holder->getPositionX(), 10.0f);
    EXPECT_EQ(running(), 0u);
    driver.step(30);
    EXPECT_EQ(journal.count("middle"), 1);
    EXPECT_EQ(journal.count("last"), 1);
}

// The values follow from the usual formulas. BackIn at 0.5 gives 0.25 * (2.70158 * 0.5 - 1.70158)
// = -0.0876975, and BackOut mirrors it as 1.0876975. ElasticOut with period 1 gives 1 + 2^-5 =
// 1.03125 at 0.5. BounceOut touches 1 at each multiple listed for a landing and dips between them,
// so it neither overshoots nor undershoots.
INSTANTIATE_TEST_SUITE_P(
    Curves, ActionEasing,
    ::testing::Values(EaseCase{"BackIn",
                               [](ActionInterval* a) -> ActionEase* { return EaseBackIn::create(a); },
                               {{0.5f, -0.0876975f}},
                               false,
                               true},
                      EaseCase{"BackOut",
                               [](ActionInterval* a) -> ActionEase* { return EaseBackOut::create(a); },
                               {{0.5f, 1.0876975f}, {0.58f, 1.100004f}},
                               true,
                               false},
                      EaseCase{"ElasticOutDefaultPeriod",
                               [](ActionInterval* a) -> ActionEase* { return EaseElasticOut::create(a); },
                               {{0.15f, 1.3535534f}, {0.5f, 1.015625f}},
                               true,
                               false},
                      EaseCase{"ElasticOutPeriodOne",
                               [](ActionInterval* a) -> ActionEase* { return EaseElasticOut::create(a, 1.0f); },
                               {{0.25f, 1.0f}, {0.5f, 1.03125f}, {0.75f, 1.0f}},
                               true,
                               false},
                      EaseCase{"BounceOut",
                               [](ActionInterval* a) -> ActionEase* { return EaseBounceOut::create(a); },
                               {{1 / 2.75f, 1.0f},
                                {1.5f / 2.75f, 0.75f},
                                {2 / 2.75f, 1.0f},
                                {2.25f / 2.75f, 0.9375f},
                                {2.5f / 2.75f, 1.0f},
                                {2.625f / 2.75f, 0.984375f},
                                {0.5f, 0.765625f}},
                               false,
                               false}),
    ByName());

// Two scalings of 0.2 s under one ease take 24 frames. The loop runs 23 of them to watch the swing
// and leaves the last for the exact end.
TEST_F(Actions, TapPulseOvershootsAndSettlesAtExactlyOne) {
    node->runAction(EaseBackOut::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f))));
    // The low mark starts above any scale reached here, so the first value taken replaces it.
    float hi = 1, lo = 2;
    for (int f = 0; f < 23; ++f) {
        driver.step();
        hi = std::max(hi, node->getScale());
        // The low mark is taken only after the swell has passed 1.05, as the scale also begins at
        // 1.0 and those early frames say nothing about the way back.
        if (hi > 1.05f) lo = std::min(lo, node->getScale());
    }
    EXPECT_GT(hi, 1.05f) << "swells towards 1.1 first";
    // The eased time peaks near 1.1. The second scaling covers 0.5 to 1, so it is at (1.1 - 0.5) /
    // 0.5 = 1.2 of its way there, and the scale is 1.1 - 0.1 * 1.2 = 0.98.
    EXPECT_LT(lo, 0.99f) << "overshoots past 1.0 on the way back";
    EXPECT_GT(lo, 0.97f);
    driver.step();
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(running(), 0u);
}

// --- repeats ---------------------------------------------------------------------------------

struct RepeatCase {
    const char* name;
    unsigned times;
    float delay;
    // One entry for each run, so its length equals times; the last entry is the frame in which the
    // whole repeat ends, and the list may not be empty.
    std::vector<std::uint64_t> tickFrames;
};

class ActionRepeat : public Actions, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(ActionRepeat, FiresItsCallbackOncePerRun) {
    const RepeatCase& c = GetParam();
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(c.delay), tick()), c.times));
    const std::uint64_t last = c.tickFrames.back();
    // Stops one frame short of the last expected call, to show that the repeat is still running,
    // and then steps into it.
    driver.step(last - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.step();
    EXPECT_EQ(journal.ticks, c.tickFrames);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    driver.step(60);
    EXPECT_EQ(journal.ticks, c.tickFrames);
}

// Time left over from one run goes into the next. With runs of 0.005 s, frame 1 at 0.0167 s covers
// three of them, and the runs ending at 0.020 and 0.025 s fall in frame 2. Runs of zero length all
// happen in frame 1.
INSTANTIATE_TEST_SUITE_P(Counts, ActionRepeat,
                         ::testing::Values(RepeatCase{"Once", 1, 0.1f, {6}}, RepeatCase{"Three", 3, 0.1f, {6, 12, 18}},
                                           RepeatCase{"Ten", 10, 0.05f, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}},
                                           RepeatCase{"FourInstant", 4, 0.0f, {1, 1, 1, 1}},
                                           RepeatCase{"FiveShorterThanAFrame", 5, 0.005f, {1, 1, 1, 2, 2}}),
                         ByName());

// A repeat counted in the billions as the last part of a sequence: a delay, a place, then a
// move there and back each second, frame by frame from the frame the delay ends.
TEST_F(Actions, ARepeatOfBillionsInsideASequenceMovesFrameByFrame) {
    const Vec2 p{100, 200};
    // The repeat lasts about 4.29 billion seconds. Floats of that size are 256 s or more apart, so
    // the 0.2 s delay disappears when added to it; the checks below would show any motion lost to
    // such rounding.
    node->runAction(Sequence::create(
        DelayTime::create(0.2f), Place::create(p),
        Repeat::create(Sequence::create(MoveTo::create(0.5f, {115, 200}), MoveTo::create(0.5f, p)), 4294967294u)));
    // The delay of 0.2 s is 12 frames, so after 11 the node has not been placed yet.
    driver.step(11);
    EXPECT_EQ(node->getPosition(), Vec2{}) << "still waiting out the delay";
    driver.step();
    EXPECT_EQ(node->getPosition(), p) << "placed as the delay ends";
    std::vector<int> misplaced;  // frames after the place
    for (int f = 1; f <= 150; ++f) {
        driver.step();
        const int inCycle = f % 60;
        // The expected x rises by 15 over 30 frames and falls back over the next 30. For f = 45,
        // inCycle is 45, which leaves 60 - 45 = 15, so x is 100 + 15 * 15 / 30 = 107.5.
        const float expected = 100 + 15 * static_cast<float>(inCycle <= 30 ? inCycle : 60 - inCycle) / 30;
        if (std::abs(node->getPositionX() - expected) > 0.01f || node->getPositionY() != 200) misplaced.push_back(f);
    }
    // Collecting the frames and comparing once lists every misplaced frame in the failure message.
    EXPECT_EQ(misplaced, std::vector<int>{});
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, RepeatForeverKeepsGoingAndCarriesTheOvershoot) {
    // 0.025 s is one and a half frames: without the carry each run would take two frames (50 runs).
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.025f), tick())));
    driver.step(100);
    // 100 frames are 1.667 s, and 1.667 / 0.025 = 66.7, so 66 runs are complete.
    EXPECT_EQ(journal.ticks.size(), 66u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The repeat has no end of its own, so it has to be stopped; the count must then stand still.
    node->stopAllActions();
    driver.step(10);
    EXPECT_EQ(journal.ticks.size(), 66u);
}

// --- rotate-to -------------------------------------------------------------------------------

struct RotateCase {
    const char* name;
    float from, to, travel;  // travel 180: either way round
};

class ActionRotateTo : public Actions, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(ActionRotateTo, TakesTheShortWay) {
    const RotateCase& c = GetParam();
    // The node's angle is set before the action runs, because the turn is worked out from the
    // angle it has when the action starts.
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    driver.step(30);
    // Measured from the starting angle without folding, so a turn from 350 to 10 reads as +20 at
    // the end and about +10 here.
    const float half = node->getRotation() - c.from;
    driver.step(30);
    const float travel = node->getRotation() - c.from;
    // Half a circle is equally short both ways, so just the size is checked. The steadiness check
    // below uses the measured travel and works for either sign.
    if (c.travel == 180) {
        EXPECT_NEAR(std::abs(travel), 180.0f, 1e-3);
    } else {
        EXPECT_NEAR(travel, c.travel, 1e-3);
    }
    EXPECT_NEAR(half, travel / 2, 1e-2) << "turns steadily one way";
    // The rotation is not brought back into 0 to 360: from 350 the node ends at 370. The remainder
    // takes out whole turns, 370 - 10 = 360, and leaves 0.
    EXPECT_NEAR(std::remainder(node->getRotation() - c.to, 360.0f), 0.0f, 1e-3) << "ends facing the target";
}

// The travel is the difference with whole turns removed. From 350 to 10 it is -340 + 360 = 20,
// from 720 to 90 it is -630 + 720 = 90, and from 180 to -180 nothing is left to turn.
INSTANTIATE_TEST_SUITE_P(
    Angles, ActionRotateTo,
    ::testing::Values(RotateCase{"From350To10", 350, 10, 20}, RotateCase{"From10To350", 10, 350, -20},
                      RotateCase{"From0To180", 0, 180, 180}, RotateCase{"FromMinus170To170", -170, 170, -20},
                      RotateCase{"From170ToMinus170", 170, -170, 20}, RotateCase{"From720To90", 720, 90, 90},
                      RotateCase{"FromMinus720ToMinus350", -720, -350, 10}, RotateCase{"From90To0", 90, 0, -90},
                      RotateCase{"From180ToMinus180", 180, -180, 0}, RotateCase{"From45To45", 45, 45, 0}),
    ByName());

// --- everyday interval actions ---------------------------------------------------------------

using Pair = std::array<float, 2>;

struct IntervalCase {
    const char* name;
    // Sets the starting value the action works from; this has to happen before the action is run.
    void (*prepare)(PercentNode&);
    FiniteTimeAction* (*make)();  // one second long
    Pair (*read)(const PercentNode&);
    // Two numbers for any kind of action; a reading with a single value fills the second with 0 in
    // both the reading and the expectation.
    Pair mid, end;
    // Fades use 1 because the middle of 0 and 255 is 127.5 and an opacity may fall to either side
    // of it.
    float tolerance;  // mid-way
};

Pair position(const PercentNode& n) {
    return {n.getPositionX(), n.getPositionY()};
}
Pair scale(const PercentNode& n) {
    return {n.getScaleX(), n.getScaleY()};
}
Pair opacity(const PercentNode& n) {
    return {static_cast<float>(n.getOpacity()), 0};
}

class ActionInterval1s : public Actions, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ActionInterval1s, ReachesHalfWayAndEndsOnItsValue) {
    const IntervalCase& c = GetParam();
    c.prepare(*node);
    node->runAction(c.make());
    driver.step(30);
    const Pair mid = c.read(*node);
    EXPECT_NEAR(mid[0], c.mid[0], c.tolerance);
    EXPECT_NEAR(mid[1], c.mid[1], c.tolerance);
    // Together with the 30 frames above this makes 59, so the action must still count as running;
    // the next frame ends it.
    driver.step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(c.read(*node)[0], c.end[0]);
    EXPECT_FLOAT_EQ(c.read(*node)[1], c.end[1]);
    driver.step(10);
    // This comparison is exact, with no tolerance, and ten frames later also shows that nothing
    // pulls the value away again.
    EXPECT_EQ(c.read(*node), c.end) << "stays";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionInterval1s,
    ::testing::Values(IntervalCase{"MoveTo",
                                   [](PercentNode& n) { n.setPosition(20, 10); },
                                   []() -> FiniteTimeAction* {
                                       // Goes to a fixed point: half way from (20, 10) to (100,
                                       // 50) is (60, 30).
                                       return MoveTo::create(1, {100, 50});
                                   },
                                   position,
                                   {60, 30},
                                   {100, 50},
                                   0.01f},
                      IntervalCase{"MoveBy",
                                   [](PercentNode& n) { n.setPosition(20, 10); },
                                   []() -> FiniteTimeAction* {
                                       // Adds to the start: half of (30, -20) on top of (20, 10)
                                       // is (35, 0), and the whole gives (50, -10).
                                       return MoveBy::create(1, {30, -20});
                                   },
                                   position,
                                   {35, 0},
                                   {50, -10},
                                   0.01f},
                      IntervalCase{"ScaleToOneFactor",
                                   [](PercentNode& n) { n.setScale(1); },
                                   []() -> FiniteTimeAction* { return ScaleTo::create(1, 3); },
                                   scale,
                                   {2, 2},
                                   {3, 3},
                                   0.001f},
                      IntervalCase{"ScaleToTwoFactors",
                                   [](PercentNode& n) { n.setScale(0.5f, 2); },
                                   []() -> FiniteTimeAction* { return ScaleTo::create(1, 2, 0.5f); },
                                   scale,
                                   {1.25f, 1.25f},
                                   {2, 0.5f},
                                   0.001f},
                      IntervalCase{"RotateBy",
                                   [](PercentNode& n) { n.setRotation(30); },
                                   []() -> FiniteTimeAction* { return RotateBy::create(1, 450); },
                                   [](const PercentNode& n) -> Pair {
                                       // The angle is read as it stands. Turning by 450 from 30
                                       // passes 255 half way and ends at 480, not at the
                                       // equivalent 120, so a full extra turn would not go
                                       // unnoticed.
                                       return {n.getRotation(), 0};
                                   },
                                   {255, 0},
                                   {480, 0},
                                   0.01f},
                      IntervalCase{"FadeTo",
                                   [](PercentNode& n) { n.setOpacity(255); },
                                   []() -> FiniteTimeAction* { return FadeTo::create(1, 55); },
                                   opacity,
                                   {155, 0},
                                   {55, 0},
                                   1},
                      IntervalCase{"FadeIn",
                                   [](PercentNode& n) { n.setOpacity(0); },
                                   []() -> FiniteTimeAction* { return FadeIn::create(1); },
                                   opacity,
                                   {127.5f, 0},
                                   {255, 0},
                                   1},
                      IntervalCase{"FadeOut",
                                   [](PercentNode& n) { n.setOpacity(255); },
                                   []() -> FiniteTimeAction* { return FadeOut::create(1); },
                                   opacity,
                                   {127.5f, 0},
                                   {0, 0},
                                   1},
                      IntervalCase{"ProgressTo",
                                   [](PercentNode& n) { n.setPercentage(20); },
                                   []() -> FiniteTimeAction* { return ProgressTo::create(1, 80); },
                                   [](const PercentNode& n) -> Pair {
                                       return {n.getPercentage(), 0};
                                   },
                                   {50, 0},
                                   {80, 0},
                                   0.01f},
                      IntervalCase{"DelayTime",
                                   [](PercentNode& n) { n.setPosition(5, 5); },
                                   []() -> FiniteTimeAction* { return DelayTime::create(1); },
                                   position,
                                   {5, 5},
                                   {5, 5},
                                   0},
                      IntervalCase{
                          "SequenceOfMoves",
                          [](PercentNode& n) { n.setPosition(0, 0); },
                          []() -> FiniteTimeAction* {
                              // The reading at 0.5 s falls on the join of the two moves: the first
                              // is complete and the second has made no progress, which gives (40,
                              // 0).
                              return Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {0, 40}));
                          },
                          position,
                          {40, 0},
                          {40, 40},
                          0.01f},
                      IntervalCase{"SpawnOfMoveAndFade",
                                   [](PercentNode& n) {
                                       n.setPosition(0, 0);
                                       n.setOpacity(255);
                                   },
                                   []() -> FiniteTimeAction* {
                                       // A spawn lasts as long as its longest part, here 1 s. The
                                       // fade ends at 0.5 s, so the opacity is already 55 at the
                                       // middle and must stay there while the move goes on.
                                       return Spawn::create(MoveBy::create(1, {100, 0}), FadeTo::create(0.5f, 55));
                                   },
                                   [](const PercentNode& n) -> Pair {
                                       return {n.getPositionX(), static_cast<float>(n.getOpacity())};
                                   },
                                   {50, 55},
                                   {100, 55},
                                   0.01f}),
    ByName());

struct JumpCase {
    const char* name;
    Vec2 delta;
    float height;
    // Should divide 60, since the landing checks pick whole frames at 60 * k / jumps.
    int jumps;
};

class ActionJumpBy : public Actions, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ActionJumpBy, HopsToItsHeightAndLandsAtStartPlusDelta) {
    const JumpCase& c = GetParam();
    const Vec2 start{10, 20};
    node->setPosition(start);
    node->runAction(JumpBy::create(1, c.delta, c.height, c.jumps));
    std::vector<float> hop;  // height above the straight line, per frame
    for (int f = 1; f <= 60; ++f) {
        driver.step();
        const float t = static_cast<float>(f) / 60.0f;
        // Taking away the straight path from start to end leaves the height of the hop alone, so
        // the same checks fit level, rising and falling jumps.
        hop.push_back(node->getPositionY() - (start.y + c.delta.y * t));
        EXPECT_NEAR(node->getPositionX(), start.x + c.delta.x * t, 1e-3);
    }
    // With 1, 2 or 3 hops in 60 frames the tops fall on frames 30, 15 and 10, so a sampled frame
    // hits the peak and a thousandth of the height is enough tolerance.
    EXPECT_NEAR(*std::max_element(hop.begin(), hop.end()), c.height, c.height * 1e-3);
    for (int k = 1; k < c.jumps; ++k)
        EXPECT_NEAR(hop[60 * k / c.jumps - 1], 0, c.height * 1e-3) << "lands between hops";
    EXPECT_EQ(node->getPosition(), start + c.delta);
}

INSTANTIATE_TEST_SUITE_P(Hops, ActionJumpBy,
                         ::testing::Values(JumpCase{"OneHop", {100, 0}, 50, 1}, JumpCase{"TwoHopsUp", {-60, 30}, 40, 2},
                                           JumpCase{"ThreeHopsDown", {0, -90}, 25, 3}),
                         ByName());

struct AnimateCase {
    const char* name;
    float delay;
    // The delay times 60, written as a whole number so that the expected picture comes from
    // integer division.
    int framesPerPicture;
};

class ActionAnimate : public Actions, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(ActionAnimate, ShowsEachPictureInTurnAndKeepsTheLast) {
    const AnimateCase& c = GetParam();
    const std::vector<std::string> pictures{"a.png", "b.png", "c.png", "d.png"};
    const int n = static_cast<int>(pictures.size());
    // The sprite starts with a picture outside the animation, so the check after runAction shows
    // that running it changes nothing yet.
    Sprite* sprite = Sprite::create("x.png");
    holder->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(pictures, c.delay)));
    EXPECT_EQ(sprite->getTexture()->getName(), "x.png");
    for (int f = 1; f <= n * c.framesPerPicture; ++f) {
        driver.step();
        // With three frames a picture, frames 1 and 2 show index 0 and frame 3 already shows index
        // 1. The last frame, 12, would give index 4 and is held at 3. With one frame a picture,
        // frame 1 therefore shows b.png.
        EXPECT_EQ(sprite->getTexture()->getName(),
                  pictures[static_cast<size_t>(std::min(f / c.framesPerPicture, n - 1))])
            << "frame " << f;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The end of the animation does not bring back the texture the sprite had before.
    driver.step(30);
    EXPECT_EQ(sprite->getTexture()->getName(), "d.png");
}

INSTANTIATE_TEST_SUITE_P(Delays, ActionAnimate,
                         ::testing::Values(AnimateCase{"OneFrameEach", 1.0f / 60.0f, 1},
                                           AnimateCase{"ThreeFramesEach", 0.05f, 3},
                                           AnimateCase{"SixFramesEach", 0.1f, 6},
                                           AnimateCase{"NineFramesEach", 0.15f, 9},
                                           AnimateCase{"TwelveFramesEach", 0.2f, 12}),
                         ByName());

TEST_F(Actions, AnimateUnderRepeatForeverStartsOverFromTheFirstPicture) {
    Sprite* sprite = Sprite::create("x.png");
    holder->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(Animation::create({"a.png", "b.png"}, 0.1f))));
    // Two pictures of 0.1 s make a run of 12 frames. Its last frame still shows the second
    // picture, and the first returns one frame later.
    driver.step(12);
    EXPECT_EQ(sprite->getTexture()->getName(), "b.png");
    driver.step();
    EXPECT_EQ(sprite->getTexture()->getName(), "a.png");
}

// --- stop runs exactly once ------------------------------------------------------------------

struct Wrapper {
    const char* name;
    // Builds the action around a given probe; whatever it returns is what gets the tag and is run,
    // while the probe inside does the journalling.
    Action* (*wrap)(Probe*);
    int runs;  // starts of the probe when left to finish
};

struct Interruption {
    const char* name;
    void (*apply)(Actions&);
    bool immediate;  // false: takes effect at the end of the next frame
};

// The forms in which an action can be nested. In the spawn the other part goes on for half a
// second after the probe has finished, so the end of the spawn must not stop the probe a second
// time. The repeat starts and stops the same probe twice.
const Wrapper kWrappers[] = {
    {"Bare", [](Probe* p) -> Action* { return p; }, 1},
    {"InSequence",
     [](Probe* p) -> Action* { return Sequence::create(DelayTime::create(0.05f), p, DelayTime::create(0.05f)); }, 1},
    {"LastInSequence", [](Probe* p) -> Action* { return Sequence::create(DelayTime::create(0.05f), p); }, 1},
    {"Eased", [](Probe* p) -> Action* { return EaseBackOut::create(p); }, 1},
    {"InSpawn", [](Probe* p) -> Action* { return Spawn::create(p, DelayTime::create(1)); }, 1},
    {"Repeated", [](Probe* p) -> Action* { return Repeat::create(p, 2); }, 2},
};

// The ways an action can end. StopAction finds its action by tag 7, which the test puts on the
// outermost action, and the scene change waits for the end of a frame, so it is the one row that
// is not immediate.
const Interruption kInterruptions[] = {
    {"Finishes", [](Actions&) {}, true},
    {"StopAllActions", [](Actions& fx) { fx.node->stopAllActions(); }, true},
    {"StopAction", [](Actions& fx) { fx.node->stopActionByTag(7); }, true},
    {"RemovedFromParent", [](Actions& fx) { fx.node->removeFromParent(); }, true},
    {"ParentRemoved", [](Actions& fx) { fx.holder->removeFromParent(); }, true},
    {"SceneReplaced", [](Actions& fx) { fx.director.replaceScene(Scene::create()); }, false},
};

std::string stopCaseName(const ::testing::TestParamInfo<std::tuple<Wrapper, Interruption>>& info) {
    // GoogleTest needs a unique name for each pair; joining the two parts gives for example
    // "Bare_StopAllActions".
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

class ActionStop : public Actions, public ::testing::WithParamInterface<std::tuple<Wrapper, Interruption>> {};

TEST_P(ActionStop, DerivedActionStopsExactlyOnce) {
    const auto& [w, cut] = GetParam();
    Action* action = w.wrap(probe("P", 0.5f));
    action->setTag(7);
    node->runAction(action);
    // Ten frames are 0.167 s: past the 0.05 s delay some wrappers put in front, and well before
    // the end of the 0.5 s probe, so each form is cut while its probe is running.
    driver.step(10);
    ASSERT_EQ(journal.count("P start"), 1);
    cut.apply(*this);
    // The row that interrupts nothing is recognised by its text, so this literal has to match the
    // name in the table.
    const bool finishes = std::string(cut.name) == "Finishes";
    if (cut.immediate && !finishes) {
        EXPECT_EQ(journal.count("P stop"), 1) << "stops when asked";
    }
    // A scene change needs one more frame to take effect and the probe may still be updated in it.
    // The updates are counted after that frame, so that one is not taken for an update after the
    // stop.
    driver.step(cut.immediate ? 0 : 1);
    const size_t updates = journal.updates["P"].size();
    // Two seconds is more than the longest form needs, including the two runs of the repeat.
    driver.step(120);
    // An interrupted repeat must not begin its second run, so one start and one stop are expected
    // there too.
    const long runs = finishes ? w.runs : 1;
    EXPECT_EQ(journal.count("P start"), runs);
    EXPECT_EQ(journal.count("P stop"), runs);
    EXPECT_EQ(journal.lines.back(), "P stop");
    if (finishes) {
        EXPECT_EQ(journal.count("P end"), runs);
    } else {
        EXPECT_EQ(journal.updates["P"].size(), updates) << "no update after its stop";
    }
    EXPECT_EQ(running(), 0u);
}

// Crosses six forms with six endings, 36 cases in all, so a new row in either table is tested
// against the whole of the other.
INSTANTIATE_TEST_SUITE_P(Cases, ActionStop,
                         ::testing::Combine(::testing::ValuesIn(kWrappers), ::testing::ValuesIn(kInterruptions)),
                         stopCaseName);

// --- re-entrant callbacks --------------------------------------------------------------------

struct ReentrancyCase {
    const char* name;
    FiniteTimeAction* (*make)(Actions&);
    // The probe is a witness: "Q stop" without "Q end" shows that it was cut short along with the
    // action under test.
    Lines lines;       // with a one-second probe Q run alongside
    size_t nodesLeft;  // under the scene: 2 = holder and node, 1 = holder, 0 = none
};

size_t countNodes(const Node* n) {
    size_t total = 0;
    // The node passed in is not counted itself, just what hangs below it.
    for (const Node* c : n->getChildren()) total += 1 + countNodes(c);
    return total;
}

class ActionReentrancy : public Actions, public ::testing::WithParamInterface<ReentrancyCase> {};

TEST_P(ActionReentrancy, CallbackThatEndsItsOwnNodeStopsTheRest) {
    const ReentrancyCase& c = GetParam();
    driver.step();  // the node is held by its parent alone from here
    node->runAction(c.make(*this));
    // Runs after the tested action on the same node, so an ending triggered in the middle of the
    // frame also has to deal with an action that comes later in the list.
    node->runAction(probe("Q", 1.0f));
    driver.step(120);
    EXPECT_EQ(journal.lines, c.lines);
    EXPECT_EQ(countNodes(scene), c.nodesLeft);
    EXPECT_EQ(running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ActionReentrancy,
    ::testing::Values(
        ReentrancyCase{"StopAllActionsOfItsNode",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The callback stops the very sequence that is calling it. The sequence
                           // must notice this on return and leave out the remaining parts,
                           // although the same frame would otherwise have run "b" and started the
                           // probe.
                           return Sequence::create(DelayTime::create(0.1f), fx.mark("a"),
                                                   CallFunc::create([n = fx.node] { n->stopAllActions(); }),
                                                   fx.mark("b"), fx.probe("P", 0.1f), fx.mark("c"));
                       },
                       {"Q start", "a", "Q stop"},
                       2},
        ReentrancyCase{"StopAllActionsThenRunAnother",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The old actions end, but one added after the stop in the same
                           // callback must survive: "fresh" appears after "Q stop", and "b" of the
                           // stopped sequence does not.
                           return Sequence::create(DelayTime::create(0.1f), CallFunc::create([&fx] {
                                                       fx.node->stopAllActions();
                                                       fx.node->runAction(fx.mark("fresh"));
                                                   }),
                                                   fx.mark("b"));
                       },
                       {"Q start", "Q stop", "fresh"},
                       2},
        ReentrancyCase{"RemoveSelf",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The removal drops the parent's reference, the last one outside the
                           // engine, while the node's own action is still being stepped. The later
                           // parts must not run on it.
                           return Sequence::create(DelayTime::create(0.1f), fx.mark("a"), RemoveSelf::create(),
                                                   fx.mark("b"), fx.probe("P", 0.1f), fx.mark("c"));
                       },
                       {"Q start", "a", "Q stop"},
                       1},
        ReentrancyCase{"RemoveFromParent",
                       [](Actions& fx) -> FiniteTimeAction* {
                           return Sequence::create(DelayTime::create(0.1f), fx.mark("a"),
                                                   CallFunc::create([n = fx.node] { n->removeFromParent(); }),
                                                   fx.mark("b"));
                       },
                       {"Q start", "a", "Q stop"},
                       1},
        ReentrancyCase{"RemoveItsParent",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The node goes together with its parent, so nothing is left below the
                           // scene, and the actions of a child have to stop just as those of the
                           // removed node do.
                           return Sequence::create(DelayTime::create(0.1f), fx.mark("a"),
                                                   CallFunc::create([h = fx.holder] { h->removeFromParent(); }),
                                                   fx.mark("b"));
                       },
                       {"Q start", "a", "Q stop"},
                       0},
        ReentrancyCase{"RemoveSelfInsideOvershootingEase",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The eased time passes 1 after about 37 % of the duration, so the
                           // removal happens with more than half of the frames to come. Those must
                           // neither call "a" again nor move the node.
                           return EaseBackOut::create(Sequence::create(MoveBy::create(0.2f, {10, 0}), fx.mark("a"),
                                                                       RemoveSelf::create(), fx.mark("b")));
                       },
                       {"Q start", "a", "Q stop"},
                       1},
        ReentrancyCase{"RemoveSelfInsideRepeat",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The removal in the first run has to end the repeat as well, so "a"
                           // appears once and not three times.
                           return Repeat::create(
                               Sequence::create(DelayTime::create(0.05f), fx.mark("a"), RemoveSelf::create()), 3);
                       },
                       {"Q start", "a", "Q stop"},
                       1},
        ReentrancyCase{"RemoveSelfInsideSpawn",
                       [](Actions& fx) -> FiniteTimeAction* {
                           // The first branch removes the node at 0.05 s while the second is still
                           // waiting. Its callback, due at 0.1 s, must not come.
                           return Spawn::create(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()),
                                                Sequence::create(DelayTime::create(0.1f), fx.mark("b")));
                       },
                       {"Q start", "Q stop"},
                       1}),
    ByName());

// --- bad input -------------------------------------------------------------------------------

struct BadInputCase {
    const char* name;
    void (*run)(Actions&);
    // A part of the expected log line; it may be written when the action is created or when it is
    // run, as the sink covers both.
    const char* logPart;
    void (*check)(Actions&);  // after a second of frames; may be null
};

class ActionBadInput : public Actions, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(ActionBadInput, LogsAndCarriesOn) {
    const BadInputCase& c = GetParam();
    c.run(*this);
    // One second is longer than any action used here, so an action still running afterwards is one
    // that got stuck.
    driver.step(60);
    EXPECT_TRUE(logged(c.logPart)) << "expected a log line with: " << c.logPart;
    EXPECT_EQ(running(), 0u);
    if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionBadInput,
    ::testing::Values(
        BadInputCase{"NullAction", [](Actions& fx) { EXPECT_EQ(fx.node->runAction(nullptr), nullptr); },
                     "runAction with a null action", nullptr},
        BadInputCase{"NullPartsInSequence",
                     [](Actions& fx) {
                         // The casts give the nulls an action pointer type. One null stands first
                         // and one in the middle, and both are left out while "a" and "b" keep
                         // their order.
                         fx.node->runAction(Sequence::create(static_cast<FiniteTimeAction*>(nullptr), fx.mark("a"),
                                                             static_cast<FiniteTimeAction*>(nullptr), fx.mark("b")));
                     },
                     "null action",
                     [](Actions& fx) {
                         EXPECT_EQ(fx.journal.lines, (Lines{"a", "b"}));
                     }},
        BadInputCase{"NegativeDuration",
                     [](Actions& fx) {
                         // A negative duration is treated as zero: the move is complete on its
                         // first step, so x is 10 and the next part runs in frame 1.
                         fx.node->runAction(Sequence::create(MoveBy::create(-1, {10, 0}), fx.tick()));
                     },
                     "negative",
                     [](Actions& fx) {
                         EXPECT_EQ(fx.journal.ticks, (std::vector<std::uint64_t>{1}));
                         EXPECT_EQ(fx.node->getPositionX(), 10.0f);
                     }},
        BadInputCase{"NaNDuration",
                     [](Actions& fx) {
                         // NaN compares false with everything, so a plain test for "less than 0"
                         // would let it through; it has to count as zero as well, which puts the
                         // tick in frame 1.
                         fx.node->runAction(
                             Sequence::create(DelayTime::create(std::numeric_limits<float>::quiet_NaN()), fx.tick()));
                     },
                     "duration", [](Actions& fx) { EXPECT_EQ(fx.journal.ticks, (std::vector<std::uint64_t>{1})); }},
        BadInputCase{"RepeatZeroTimes",
                     [](Actions& fx) {
                         // Whether a count of zero means no run or a single one is left open; what
                         // matters is the log line and that the repeat ends.
                         fx.node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), fx.tick()), 0));
                     },
                     "0 times", [](Actions& fx) { EXPECT_LE(fx.journal.ticks.size(), 1u); }},
        BadInputCase{"RepeatOfNull", [](Actions& fx) { fx.node->runAction(Repeat::create(nullptr, 3)); },
                     "Repeat of a null action", nullptr},
        BadInputCase{"RepeatForeverOfNull", [](Actions& fx) { fx.node->runAction(RepeatForever::create(nullptr)); },
                     "RepeatForever of a null action", nullptr},
        BadInputCase{
            "EaseOfNull",
            [](Actions& fx) { fx.node->runAction(Sequence::create(EaseBackOut::create(nullptr), fx.mark("a"))); },
            "easing of a null action", [](Actions& fx) { EXPECT_EQ(fx.journal.lines, (Lines{"a"})); }},
        BadInputCase{"ElasticPeriodZero",
                     [](Actions& fx) {
                         // The elastic formula divides by the period, so zero cannot be used as it
                         // is; the move must still end at 10 and not at NaN.
                         fx.node->runAction(EaseElasticOut::create(MoveBy::create(0.5f, {10, 0}), 0));
                     },
                     "period", [](Actions& fx) { EXPECT_EQ(fx.node->getPositionX(), 10.0f); }},
        BadInputCase{"JumpWithoutJumps",
                     [](Actions& fx) {
                         // Without hops the jump still has to arrive at start plus delta, here
                         // (10, 0).
                         fx.node->runAction(JumpBy::create(0.5f, {10, 0}, 5, 0));
                     },
                     "jumps",
                     [](Actions& fx) {
                         EXPECT_EQ(fx.node->getPosition(), (Vec2{10, 0}));
                     }},
        BadInputCase{"EmptyCallFunc", [](Actions& fx) { fx.node->runAction(CallFunc::create(nullptr)); },
                     "empty function", nullptr},
        BadInputCase{"ProgressToOnAPlainNode", [](Actions& fx) { fx.holder->runAction(ProgressTo::create(0.5f, 50)); },
                     "without a percentage", nullptr},
        BadInputCase{"AnimateOnAPlainNode",
                     [](Actions& fx) { fx.holder->runAction(Animate::create(Animation::create({"a.png"}, 0.1f))); },
                     "not a sprite", nullptr},
        BadInputCase{"AnimationWithoutPictures",
                     [](Actions& fx) { fx.node->runAction(Animate::create(Animation::create({}, 0.1f))); },
                     "without pictures", nullptr},
        BadInputCase{"SameActionRunTwice",
                     [](Actions& fx) {
                         // The second run of the same object is refused and logged. If both
                         // counted, or the first were restarted from a new position, x would not
                         // end at exactly 10.
                         Action* move = MoveBy::create(0.5f, {10, 0});
                         fx.node->runAction(move);
                         fx.node->runAction(move);
                     },
                     "run again", [](Actions& fx) { EXPECT_EQ(fx.node->getPositionX(), 10.0f); }}),
    ByName());

}  // namespace
