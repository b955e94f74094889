/*
 * Checks in which frame a node's timers and updates run, how repeated requests under one key
 * combine, and what happens when callbacks change timers in the middle of a frame. A test puts
 * nodes in a running scene, arms timers on them, steps the driver a whole number of frames and
 * compares what the callbacks recorded with an expected list. The director's frame counter is the
 * shared clock, and most results are frames counted from a start value noted by the test. The
 * callbacks write into locals of the test body, so frames must be stepped while those locals are
 * alive.
 */
#include "engine/core/Director.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "support/TestSupport.h"

namespace {

using namespace engine;
using Frames = std::vector<std::uint64_t>;
using Lines = std::vector<std::string>;

using testsupport::ByName;
using testsupport::LogCapture;
using testsupport::PrintTo;


// A node that makes the scheduler's calls visible: update() forwards to a function the test can
// swap, and the two tick methods count their calls so that their member pointers can serve as
// timer keys.
class Probe : public Node {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    void update(float dt) override {
        // A test that leaves onUpdate unset is still fine, as calling an empty std::function would
        // throw.
        if (onUpdate) onUpdate(dt);
    }
    void tickA(float) { ++ticksA; }
    void tickB(float) { ++ticksB; }

    std::function<void(float)> onUpdate;
    int ticksA = 0;
    int ticksB = 0;
};

// GoogleTest builds a new fixture for each test, so frame counts do not carry over from one test
// to the next. The director is declared before the driver because the driver is constructed from
// it.
class SchedulerTest : public ::testing::Test {
protected:
    Director director;
    FrameDriver driver{director};
    Scene* scene = Scene::create();

    void SetUp() override { director.runWithScene(scene); }
    std::uint64_t frame() const { return director.getFrameCount(); }
    // The node goes straight into the running scene, so its timers advance with the next step. The
    // caller gets a plain pointer and relies on the scene to keep the node alive.
    Probe* probe() {
        Probe* p = Probe::create();
        scene->addChild(p);
        return p;
    }
};

// --- when timers fire ------------------------------------------------------------------------

struct Timing {
    const char* name;
    bool once;
    float seconds;
    // At 60 frames a second an interval of 0.5 gives 30 here; an interval of 0 gives 1, since a
    // timer fires at most once a frame.
    std::uint64_t framesApart;  // frames from the call to the first firing, and between firings
    std::uint64_t run;
};

class TimerTiming : public SchedulerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(TimerTiming, FiresOneIntervalAfterTheCallThenEveryInterval) {
    const Timing& c = GetParam();
    Probe* p = probe();
    driver.step(7);  // the call is not aligned with the clock's start
    // Taken after the seven frames, so the recorded numbers are distances from the schedule call
    // and not absolute frame counts.
    const std::uint64_t start = frame();
    Frames fired;
    auto record = [&](float) { fired.push_back(frame() - start); };
    if (c.once) {
        p->scheduleOnce(record, c.seconds, "t");
    } else {
        p->schedule(record, c.seconds, "t");
    }
    driver.step(c.run);

    Frames expected;
    // The bound is inclusive because a firing due in the last stepped frame counts.
    // EveryHalfSecond with run 90 expects 30, 60 and 90; OnceAfterASecond stops at 60 although 180
    // frames are run.
    for (std::uint64_t f = c.framesApart; f <= c.run; f += c.framesApart) {
        expected.push_back(f);
        if (c.once) break;
    }
    EXPECT_EQ(fired, expected);
    // A one-shot gives up its key once it has fired, while a repeating timer keeps it.
    EXPECT_EQ(p->isScheduled("t"), !c.once);
}

// The ten-minute rows look for drift: 0.1f and 1.0f / 3.0f have no exact binary value, so a
// rounding error that builds up over 36000 frames would move one of the 6000 or 1800 firings to a
// neighbouring frame.
INSTANTIATE_TEST_SUITE_P(Scheduler, TimerTiming,
                         ::testing::Values(Timing{"EverySecond", false, 1.0f, 60, 180},
                                           Timing{"EveryHalfSecond", false, 0.5f, 30, 90},
                                           Timing{"EveryFrame", false, 0.0f, 1, 5},
                                           Timing{"EveryTenthForTenMinutes", false, 0.1f, 6, 36000},
                                           Timing{"EveryThirdForTenMinutes", false, 1.0f / 3.0f, 20, 36000},
                                           Timing{"OnceAfterASecond", true, 1.0f, 60, 180},
                                           Timing{"OnceWithZeroDelay", true, 0.0f, 1, 10}),
                         ByName());

struct ZeroDelayCase {
    const char* name;
    // Calls arm() once, from the place the case names.
    void (*arrange)(Probe* p, const std::function<void()>& arm);
};

class ZeroDelay : public SchedulerTest, public ::testing::WithParamInterface<ZeroDelayCase> {};

TEST_P(ZeroDelay, FiresOnTheNextFrameNeverInsideTheCall) {
    Probe* p = probe();
    // Zero means arm() has not run. The two frames stepped before arrange() make a real value at
    // least 2, so the two cannot be confused.
    std::uint64_t calledIn = 0;
    bool inCall = false;
    bool firedInCall = false;
    Frames fired;
    // inCall is true just while scheduleOnce() is on the stack, so a callback run synchronously
    // from there would be caught by firedInCall.
    auto arm = [&] {
        calledIn = frame();
        inCall = true;
        p->scheduleOnce(
            [&](float) {
                // Once set, the flag stays set, so a later correct firing cannot hide an early
                // one.
                firedInCall = firedInCall || inCall;
                fired.push_back(frame());
            },
            0.0f, "k");
        inCall = false;
    };
    driver.step(2);
    GetParam().arrange(p, arm);
    // Long enough for the 0.1 second timers, which need 6 frames, and for an unwanted second
    // firing to show up.
    driver.step(30);

    ASSERT_NE(calledIn, 0u) << "arm() was never called";
    EXPECT_FALSE(firedInCall);
    // InAnotherTimer, for example, is arranged at frame 2, its first timer fires at frame 8 and
    // calls arm(), and the zero-delay callback must then run at frame 9 and not again.
    EXPECT_EQ(fired, Frames{calledIn + 1});
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, ZeroDelay,
    ::testing::Values(
        ZeroDelayCase{"BetweenFrames", [](Probe*, const std::function<void()>& arm) { arm(); }},
        ZeroDelayCase{"InAnAction",
                      [](Probe* p, const std::function<void()>& arm) { p->runAction(CallFunc::create(arm)); }},
        ZeroDelayCase{"InAnUpdate",
                      [](Probe* p, const std::function<void()>& arm) {
                          // arm is captured by value because the parameter refers to a temporary
                          // std::function, converted from the test's lambda, that is gone once
                          // arrange() returns. The copy still writes to the test's locals.
                          p->onUpdate = [p, arm](float) {
                              // Without this, update() would call arm() again in the following
                              // frames and move calledIn on.
                              p->unscheduleUpdate();
                              arm();
                          };
                          p->scheduleUpdate();
                      }},
        ZeroDelayCase{"InAnotherTimer",
                      [](Probe* p, const std::function<void()>& arm) {
                          p->scheduleOnce([arm](float) { arm(); }, 0.1f, "other");
                      }},
        // The key fires, and its own callback schedules it again.
        ZeroDelayCase{"InItsOwnCallback",
                      [](Probe* p, const std::function<void()>& arm) {
                          // This first firing is not recorded, as its callback just calls arm().
                          // Clearing the key after the callback returns would wrongly drop the
                          // timer that arm() has just put there.
                          p->scheduleOnce([arm](float) { arm(); }, 0.1f, "k");
                      }}),
    ByName());

TEST_F(SchedulerTest, ScheduleUpdateCallsUpdateEveryFrameUntilUnscheduled) {
    Probe* p = probe();
    std::vector<float> dts;
    p->onUpdate = [&](float dt) { dts.push_back(dt); };
    p->scheduleUpdate();
    p->scheduleUpdate();  // still once a frame
    driver.step(3);
    // Parentheses, not braces, make this three copies of one value. The comparison is exact:
    // update() must receive the fixed frame interval, narrowed to float.
    EXPECT_EQ(dts, std::vector<float>(3, static_cast<float>(director.getAnimationInterval())));
    p->unscheduleUpdate();
    driver.step(2);
    EXPECT_EQ(dts.size(), 3u);
}

// --- keys --------------------------------------------------------------------------------------

struct Call {
    // The call is made before the step that follows, so a call at 10 comes after ten complete
    // frames.
    std::uint64_t at;  // frames after the start
    bool once;
    float seconds;
};

// One history of calls on a single key, with the frames in which that key must fire as a result.
struct Rescheduling {
    const char* name;
    std::vector<Call> calls;  // all on key "k" of one node
    std::uint64_t run;
    Frames expected;  // frames after the start
};

class Reschedule : public SchedulerTest, public ::testing::WithParamInterface<Rescheduling> {};

// The time already waited carries over; the new timing applies to the one pending firing.
TEST_P(Reschedule, KeepsOnePendingFiringWithTheNewTiming) {
    const Rescheduling& c = GetParam();
    Probe* p = probe();
    driver.step(3);
    const std::uint64_t start = frame();
    Frames fired;
    for (std::uint64_t f = 0; f < c.run; ++f) {
        // Calls with the same frame are made in list order, which is what makes OnceThenRepeating
        // differ from its reverse.
        for (const Call& call : c.calls) {
            if (call.at != f) continue;
            auto record = [&](float) { fired.push_back(frame() - start); };
            if (call.once) {
                p->scheduleOnce(record, call.seconds, "k");
            } else {
                p->schedule(record, call.seconds, "k");
            }
        }
        // This step produces frame f + 1, so a zero-delay call at 0 is recorded as 1.
        driver.step();
    }
    EXPECT_EQ(fired, c.expected);
}

// In ShorterInterval ten frames have passed when the interval becomes 15 frames, so the next
// firing is at 15 and not 25; in LongerInterval it is at 60 and not 70. In OnceAgainAfterItFired
// nothing is pending at 40, so no waiting carries over and the second firing comes a full 30
// frames later, at 70.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, Reschedule,
    ::testing::Values(Rescheduling{"SameIntervalTwice", {{0, false, 0.5f}, {0, false, 0.5f}}, 90, {30, 60, 90}},
                      Rescheduling{"ShorterInterval", {{0, false, 1.0f}, {10, false, 0.25f}}, 45, {15, 30, 45}},
                      Rescheduling{"LongerInterval", {{0, false, 0.25f}, {10, false, 1.0f}}, 120, {60, 120}},
                      Rescheduling{"OnceWithZeroDelayTwice", {{0, true, 0.0f}, {0, true, 0.0f}}, 10, {1}},
                      Rescheduling{"OnceThenRepeating", {{0, true, 1.0f}, {0, false, 0.5f}}, 90, {30, 60, 90}},
                      // The pending firing at 60 becomes the last one.
                      Rescheduling{"RepeatingThenOnce", {{0, false, 0.5f}, {40, true, 0.5f}}, 150, {30, 60}},
                      Rescheduling{"OnceAgainAfterItFired", {{0, true, 0.5f}, {40, true, 0.5f}}, 150, {30, 70}}),
    ByName());

// The key is the pair of node and member pointer: one method on two nodes gives two timers, as do
// two methods on one node. With no interval given, they fire once a frame.
TEST_F(SchedulerTest, AMethodKeyIsThatMethodOnThatNode) {
    Probe* a = probe();
    Probe* b = probe();
    a->schedule(&Probe::tickA);
    a->schedule(&Probe::tickA);  // the same key: still one timer
    a->schedule(&Probe::tickB);
    b->schedule(&Probe::tickA);
    driver.step(3);
    EXPECT_EQ(a->ticksA, 3);
    EXPECT_EQ(a->ticksB, 3);
    EXPECT_EQ(b->ticksA, 3);

    a->unschedule(&Probe::tickA);
    EXPECT_FALSE(a->isScheduled(&Probe::tickA));
    EXPECT_TRUE(a->isScheduled(&Probe::tickB));
    EXPECT_TRUE(b->isScheduled(&Probe::tickA));
    EXPECT_FALSE(a->isScheduled("tickB"));  // a name is not a method key
    // Two more frames take the surviving timers from 3 to 5, while the removed one stays at 3.
    driver.step(2);
    EXPECT_EQ(a->ticksA, 3);
    EXPECT_EQ(a->ticksB, 5);
    EXPECT_EQ(b->ticksA, 5);
}

struct Unscheduling {
    const char* what;
    void (*remove)(Probe* p);
    // Which of timer "a", timer "b" and the per-frame update must go on after remove().
    bool aLeft, bLeft, updateLeft;
};

TEST_F(SchedulerTest, UnscheduleRemovesWhatItNames) {
    const Unscheduling cases[] = {
        {"unschedule(key)", [](Probe* p) { p->unschedule("a"); }, false, true, true},
        {"unscheduleUpdate", [](Probe* p) { p->unscheduleUpdate(); }, true, true, false},
        {"unscheduleAllCallbacks", [](Probe* p) { p->unscheduleAllCallbacks(); }, false, false, false},
    };
    for (const Unscheduling& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node per case, since the previous case has removed some of the timers on its own.
        Probe* p = probe();
        int a = 0, b = 0, updates = 0;
        p->schedule([&](float) { ++a; }, 0.0f, "a");
        p->schedule([&](float) { ++b; }, 0.0f, "b");
        p->onUpdate = [&](float) { ++updates; };
        p->scheduleUpdate();
        driver.step(2);
        c.remove(p);
        driver.step(3);
        // Two frames run before the removal and three after it, so a survivor reaches 5 and a
        // removed one stays at 2.
        EXPECT_EQ(a, c.aLeft ? 5 : 2);
        EXPECT_EQ(b, c.bLeft ? 5 : 2);
        EXPECT_EQ(updates, c.updateLeft ? 5 : 2);
        p->removeFromParent();  // drops what is left before the counters go
    }
}

// --- changes made while firing ---------------------------------------------------------------

TEST_F(SchedulerTest, CallbacksThatChangeTimersWhileFiringNeitherSkipNorRepeat) {
    Probe* n = probe();
    Probe* m = probe();
    const std::uint64_t start = frame();
    Lines fired;
    // An entry is the frame since the start followed by the key, such as "3A", so one list shows
    // both timing and order within a frame.
    auto note = [&](const char* key) { fired.push_back(std::to_string(frame() - start) + key); };

    // A, B and C fire every frame on n, D on m, in that order.
    n->schedule(
        [&](float) {
            note("A");
            if (frame() - start != 3) return;
            // The callback goes on using its captures after removing itself, so its function
            // object has to stay alive until it returns.
            n->unschedule("A");  // itself
            n->unschedule("B");  // due later in this frame
            m->unschedule("D");  // on a node that comes later
            // E joins behind C on the same node and waits for the next frame, hence "4C" before
            // "4E" and no "3E".
            n->schedule(
                [&](float) {
                    note("E");
                    if (frame() - start != 4) return;
                    // C has already written "4C", so the removal shows first as a missing "5C".
                    n->unschedule("C");  // already fired this frame
                    Probe* q = probe();  // a new node, scheduled while firing
                    q->scheduleOnce([&](float) { note("F"); }, 0.0f, "F");
                },
                0.0f, "E");
        },
        0.0f, "A");
    n->schedule([&](float) { note("B"); }, 0.0f, "B");
    // A named std::function, because the body passes itself to schedule() and a lambda held in an
    // auto variable cannot refer to itself.
    std::function<void(float)> c = [&](float) {
        note("C");
        if (frame() - start == 2) n->schedule(c, 0.0f, "C");  // itself again: still one firing a frame
    };
    n->schedule(c, 0.0f, "C");
    m->schedule([&](float) { note("D"); }, 0.0f, "D");
    driver.step(6);

    // In frame 3 A removes B and D before their turn, so just "3A" and "3C" appear. In frame 4 E
    // removes C and adds F, which fires once in frame 5, leaving E alone in frame 6.
    EXPECT_EQ(fired, (Lines{"1A", "1B", "1C", "1D", "2A", "2B", "2C", "2D", "3A", "3C", "4C", "4E", "5E", "5F",
                            "6E"}));
}

TEST_F(SchedulerTest, OneFrameStepsActionsThenUpdatesThenTimers) {
    Probe* p = probe();
    Lines order;
    auto note = [&](const char* what) { order.push_back(std::to_string(frame()) + what); };
    // Added in the reverse of the frame's order, so that adding order cannot explain the result.
    p->scheduleOnce([&](float) { note(" timer"); }, 0.0f, "t");
    p->onUpdate = [&](float) {
        note(" update");
        p->unscheduleUpdate();
    };
    p->scheduleUpdate();
    p->runAction(CallFunc::create([&] { note(" action"); }));
    driver.step(2);
    // The second frame adds nothing, because each of the three ran once and was then finished or
    // unscheduled.
    EXPECT_EQ(order, (Lines{"1 action", "1 update", "1 timer"}));
}

// --- bad input ---------------------------------------------------------------------------------

TEST_F(SchedulerTest, NegativeIntervalOrDelayIsLoggedAndTakenAsZero) {
    struct Case {
        const char* what;
        void (*arm)(Probe* p, const std::function<void(float)>& cb);
        Frames expected;
    };
    const Case cases[] = {
        {"schedule", [](Probe* p, const std::function<void(float)>& cb) { p->schedule(cb, -1.0f, "k"); }, {1, 2, 3}},
        {"scheduleOnce", [](Probe* p, const std::function<void(float)>& cb) { p->scheduleOnce(cb, -0.5f, "k"); },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe* p = probe();
        const std::uint64_t begin = frame();
        Frames fired;
        // Created anew for each case, so that a message from the previous case cannot satisfy this
        // one.
        LogCapture logs;
        c.arm(p, [&](float) { fired.push_back(frame() - begin); });
        EXPECT_TRUE(logs.has("negative")) << (logs.lines.empty() ? "no log line" : logs.lines.front());
        driver.step(3);
        // Taken as zero, the repeating timer fires in each of the three frames and the one-shot in
        // the first.
        EXPECT_EQ(fired, c.expected);
        p->removeFromParent();
    }
}

}  // namespace
