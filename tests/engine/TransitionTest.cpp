/*
 * Checks how a transition carries two scenes at once, swaps which one is visible, and hands over
 * to the incoming scene with input switched off in between. Scenes built by makeScene() count
 * entering, leaving, destruction and the steps of a long action into a Counts object, so a scene
 * entered twice or freed too late shows up as a wrong number. A replacement takes effect in a
 * stepped frame, after which the transition is the running scene until it finishes. Checks near
 * the swap or the end stay a few frames away from it, as the exact frame is not what they test.
 */
#include "engine/core/ActionComposites.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;

// One frame in seconds, used as a margin: tests stop two frames before a moment and then advance
// four, landing two frames past it.
constexpr double kFrame = 1.0 / 60.0;

// What happened to one scene and its content.
struct Counts {
    // Kept outside the scene so that the numbers can still be read after it is destroyed.
    int enters = 0, exits = 0, destroyed = 0;
    int steps = 0, stops = 0;  // of the long action run on the scene's layer
};

// counts must be set before the scene is entered or destroyed, since both write through it without
// a null check; makeScene() does so.
class CountingScene : public Scene {
public:
    Counts* counts = nullptr;
    Layer* layer = nullptr;
    void onEnter() override {
        ++counts->enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++counts->exits;
        Scene::onExit();
    }

protected:
    // Protected, so code outside cannot delete the scene directly. It goes when its last reference
    // is released, which is the moment destroyed records.
    ~CountingScene() override { ++counts->destroyed; }
};

// Runs for far longer than any test; writes its steps and its stop.
class LongProbe : public ActionInterval {
public:
    Counts* counts = nullptr;
    // The result is autoreleased: runAction() or a RefPtr has to take hold of it for it to last.
    static LongProbe* make(Counts* c) {
        auto* a = new LongProbe();
        a->initWithDuration(1000);
        a->counts = c;
        a->autorelease();
        return a;
    }
    // A clone reports to the same Counts as its source.
    LongProbe* clone() const override { return make(counts); }
    // Ignores the progress value, as just the number of calls matters: one for each frame in which
    // the action is stepped.
    void update(float) override { ++counts->steps; }
    void stop() override {
        ++counts->stops;
        ActionInterval::stop();
    }
};

// A scene with a coloured layer that runs a LongProbe from its first frame.
CountingScene* makeScene(Counts& c, const Color4B& color) {
    auto* s = createAutoreleased<CountingScene>();
    // Set first, because the layer and action added next belong to a scene that can now be
    // entered.
    s->counts = &c;
    s->layer = LayerColor::create(color);
    s->addChild(s->layer);
    s->layer->runAction(LongProbe::make(&c));
    return s;
}

// The shape of the game's round mask transition: a mask shrinks over the outgoing scene, the
// scenes swap, and it grows again over the incoming one.
class MaskTransition : public TransitionScene {
public:
    using TransitionScene::init;
    // Declaring init here would hide the inherited overloads, which is why the using declaration
    // above brings them back.
    bool init(float d, Scene* incoming) { return initWithDuration(d, incoming); }
    Sprite* mask = nullptr;

    // The base class goes first, so both scenes are in place before the mask is laid over them.
    void onEnter() override {
        TransitionScene::onEnter();
        mask = Sprite::createWithTexture(Texture2D::create("mask", "", {200, 200}, true));
        mask->setPosition(384, 512);
        addChild(mask, 1);
        // With a duration of 1 the mask shrinks for 0.5 seconds, the scenes swap while its scale
        // is 0, it grows for another 0.5, and finish() hands over. The callbacks hold a bare this,
        // which works because the mask that runs them is a child of the transition.
        const float half = getDuration() / 2;
        mask->runAction(Sequence::create(ScaleTo::create(half, 0.0f), CallFunc::create([this] { hideOutShowIn(); }),
                                         ScaleTo::create(half, 1.0f), CallFunc::create([this] { finish(); })));
    }
};

// The members are public because the table of bad transitions reaches them through a
// TransitionTest reference, which protected access would not allow from the class TEST_F derives.
class TransitionTest : public ::testing::Test {
public:
    Counts out, in;  // outlive the director, which frees the scenes
    Director director;
    FrameDriver driver{director};
    CountingScene* a = makeScene(out, {255, 0, 0, 255});
    CountingScene* b = makeScene(in, {0, 0, 255, 255});
    std::vector<std::pair<Scene*, Scene*>> hooked;
    std::vector<Scene*> observed;
    RefPtr<Scene> holdB = b;  // the incoming scene lives past the pool's drain until replaced

    // The hook and observer are set before the first scene runs, so the observer sees that scene
    // too. The step makes sure it is running when a test begins.
    void SetUp() override {
        director.setSceneChangeHook([this](Scene* r, Scene* i) { hooked.emplace_back(r, i); });
        director.setSceneObserver([this](Scene* s) { observed.push_back(s); });
        director.runWithScene(a);
        driver.step();
    }
    // Replaces the running scene and runs the frame in which the transition starts.
    TransitionScene* start(TransitionScene* t) {
        director.replaceScene(t);
        driver.step();
        // By now the transition holds the incoming scene. Letting go here leaves the engine's
        // references to decide when the scene is freed.
        holdB = nullptr;
        return t;
    }
    bool running(const Scene* s) const { return director.getRunningScene() == s; }
    // Where in the last frame's draw list the node's commands are; -1 when absent.
    int drawnAt(const Node* n) const {
        // An earlier index is drawn earlier, so comparing two results tells which node lies on
        // top.
        const auto& cmds = director.getDrawList().commands();
        auto it = std::find_if(cmds.begin(), cmds.end(), [n](const DrawCommand& c) { return c.node == n; });
        return it == cmds.end() ? -1 : static_cast<int>(it - cmds.begin());
    }
};

TEST_F(TransitionTest, FadeRunsBothScenesAndSwapsHalfway) {
    TransitionScene* t = start(TransitionFade::create(1.0f, b));
    EXPECT_TRUE(running(t));
    EXPECT_FALSE(director.getEventDispatcher().isEnabled());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(in.enters, 1);

    const int outSteps = out.steps, inSteps = in.steps;
    // 28 frames, which stops short of the swap. The incoming scene is already running and stepping
    // its actions, though it is invisible and adds nothing to the draw list.
    driver.advance(0.5 - 2 * kFrame);
    EXPECT_GT(out.steps, outSteps) << "the outgoing scene's actions step";
    EXPECT_GT(in.steps, inSteps) << "the incoming scene's actions step";
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_GE(drawnAt(a->layer), 0);
    EXPECT_EQ(drawnAt(b->layer), -1);

    // Crosses the middle: visibility and drawing have changed sides, while the transition itself
    // is still the running scene.
    driver.advance(4 * kFrame);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(drawnAt(a->layer), -1);
    EXPECT_GE(drawnAt(b->layer), 0);
    EXPECT_TRUE(running(t));
}

TEST_F(TransitionTest, FadeHandsOverToTheIncomingScene) {
    TransitionScene* t = start(TransitionFade::create(1.0f, b));
    driver.advance(1.0 - 2 * kFrame);
    EXPECT_TRUE(running(t)) << "the fade lasts its duration";
    EXPECT_EQ(out.stops, 0);
    driver.advance(4 * kFrame);

    EXPECT_TRUE(running(b));
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
    EXPECT_TRUE(b->isVisible());
    // The incoming scene was entered when the transition began. It must not be entered again or
    // leave at the hand-over, as that would stop its actions.
    EXPECT_EQ(in.enters, 1);
    EXPECT_EQ(in.exits, 0);
    EXPECT_EQ(in.stops, 0);
    EXPECT_EQ(out.exits, 1);
    EXPECT_EQ(out.stops, 1);
    // The transition held the last reference to the outgoing scene, so the hand-over also frees
    // it.
    EXPECT_EQ(out.destroyed, 1);

    const int inSteps = in.steps;
    driver.step(3);
    EXPECT_EQ(in.steps, inSteps + 3) << "the incoming scene goes on as the running scene";
}

TEST_F(TransitionTest, HookAndObserverSeeTheHandOver) {
    TransitionScene* t = start(TransitionFade::create(0.5f, b));
    driver.advance(1.0);
    // The hook gets pairs of old and new scene and is silent for the first scene; the observer
    // gets single scenes and includes it.
    EXPECT_EQ(hooked, (std::vector<std::pair<Scene*, Scene*>>{{a, t}, {t, b}}));
    EXPECT_EQ(observed, (std::vector<Scene*>{a, t, b}));
}

TEST_F(TransitionTest, InputIsOffWhileTheTransitionRuns) {
    int touches = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    // The listener belongs to the incoming scene's layer, which is already running during the
    // fade, so the disabled dispatcher is what keeps touches from it.
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, b->layer);
    start(TransitionFade::create(1.0f, b));
    // Taps are queued 15, 30 and 45 frames after the start, so they fall before, around and after
    // the swap.
    for (int k = 0; k < 3; ++k) {
        driver.step(15);
        director.queueTouchDown(1, {100, 100});
        director.queueTouchUp(1, {100, 100});
    }
    driver.advance(1.0);
    EXPECT_EQ(touches, 0);
    // The same touch gets through after the end, which shows that the listener worked and was
    // merely held back.
    director.queueTouchDown(1, {100, 100});
    driver.step();
    EXPECT_EQ(touches, 1);
}

// The outgoing scene's timers still fire while it is carried along, and the incoming scene's
// start; either may ask for input, and neither gets it before the transition ends.
TEST(TransitionInput, NoTouchReachesEitherSceneWhateverTheirTimersAsk) {
    struct Case {
        const char* title;
        bool fromOutgoing;  // the outgoing scene's layer asks, else the incoming one's
        float at;           // seconds into the transition
    };
    const Case cases[] = {
        {"OutgoingBeforeTheSwap", true, 0.2f},
        {"OutgoingAfterTheSwap", true, 0.7f},
        {"IncomingAtOnce", false, 0.0f},
        {"IncomingAfterTheSwap", false, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Declared before the director, so they are destroyed after it: the scenes still write to
        // them during its teardown.
        Counts o, i;
        Director d;
        FrameDriver drive{d};
        CountingScene* sa = makeScene(o, {255, 0, 0, 255});
        CountingScene* sb = makeScene(i, {0, 0, 255, 255});
        RefPtr<Scene> holdB = sb;  // until the transition holds it
        std::vector<bool> switched;
        // Records changes of the switch, so an interruption too short to be seen between frames
        // would still leave an entry.
        d.getEventDispatcher().setSwitchObserver([&](bool on) { switched.push_back(on); });
        int touches = 0;
        for (Layer* layer : {sa->layer, sb->layer}) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [&](Touch*, Event*) {
                ++touches;
                return true;
            };
            d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
        }
        d.runWithScene(sa);
        drive.step();
        Layer* asking = c.fromOutgoing ? sa->layer : sb->layer;
        // Scheduled before the replacement. The outgoing scene's clock is already running, while
        // the incoming one's starts when the transition enters it.
        asking->scheduleOnce([&](float) { d.getEventDispatcher().setEnabled(true); }, c.at, "input on");
        d.replaceScene(TransitionFade::create(1.0f, sb));
        drive.step();
        holdB = nullptr;
        int framesOn = 0;
        // With the starting step this makes 59 frames, one short of the full second, so the loop
        // stays inside the transition.
        for (int frame = 0; frame < 58; ++frame) {
            drive.step();
            framesOn += d.getEventDispatcher().isEnabled() ? 1 : 0;
            d.queueTouchDown(1, {100, 100});
            d.queueTouchUp(1, {100, 100});
        }
        EXPECT_EQ(framesOn, 0);
        EXPECT_EQ(touches, 0);
        // A request to switch input on during the transition is held back without being reported
        // as a switch.
        EXPECT_EQ(switched, std::vector<bool>{false}) << "no switch between the start and the end";
        drive.advance(0.1);
        EXPECT_EQ(d.getRunningScene(), sb);
        EXPECT_TRUE(d.getEventDispatcher().isEnabled());
        EXPECT_EQ(switched, (std::vector<bool>{false, true}));
        d.queueTouchDown(1, {100, 100});
        drive.step();
        EXPECT_EQ(touches, 1) << "the incoming scene hears the first touch after the end";
    }
}

TEST_F(TransitionTest, CustomTransitionSwapsAndFinishesItself) {
    auto* t = static_cast<MaskTransition*>(start(createAutoreleased<MaskTransition>(1.0f, b)));
    ASSERT_NE(t, nullptr);
    driver.advance(0.25);
    // A quarter second is half of the shrinking phase, so the scale is near 0.5. One frame changes
    // it by about 0.033, so the tolerance allows for being one frame off.
    EXPECT_NEAR(t->mask->getScale(), 0.5f, 0.05f);
    // Both scenes are drawn, the outgoing one first, the mask over them.
    const int outAt = drawnAt(a->layer), inAt = drawnAt(b->layer), maskAt = drawnAt(t->mask);
    EXPECT_GE(outAt, 0);
    EXPECT_GT(inAt, outAt);
    EXPECT_GT(maskAt, inAt);

    // At 0.75 seconds the mask is halfway through growing, so it has the same scale as before but
    // now lies over the incoming scene.
    driver.advance(0.5);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_NEAR(t->mask->getScale(), 0.5f, 0.05f);
    // The transition may be freed once it has finished, so t is not used after this line.
    driver.advance(0.25 + 2 * kFrame);

    EXPECT_TRUE(running(b));
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
    EXPECT_EQ(in.enters, 1);
    EXPECT_EQ(out.stops, 1);
    EXPECT_EQ(out.destroyed, 1);
}

// Another replacement arrives while a fade from a to b is under way.
TEST(TransitionCutShort, LeavesNoSceneRunningTwice) {
    struct Case {
        const char* title;
        bool toIncoming;  // the replacement brings b itself rather than a third scene
        bool faded;       // the replacement is itself a fade, outlasting the first one
    };
    const Case cases[] = {
        {"PlainToThirdScene", false, false},
        {"FadeToThirdScene", false, true},
        {"PlainToIncoming", true, false},
        {"FadeToIncoming", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Declared outside the inner block, so the counts can be checked once the director there
        // is gone.
        Counts o, i, third;
        {
            Director d;
            FrameDriver drive{d};
            CountingScene* sa = makeScene(o, {255, 0, 0, 255});
            CountingScene* sb = makeScene(i, {0, 0, 255, 255});
            CountingScene* sc = makeScene(third, {0, 255, 0, 255});
            RefPtr<Scene> holdB = sb, holdC = sc;
            d.runWithScene(sa);
            d.replaceScene(TransitionFade::create(1.0f, sb));
            drive.advance(0.3);

            Scene* target = c.toIncoming ? static_cast<Scene*>(sb) : sc;
            // Replaces the transition itself after 0.3 seconds. A second fade then runs until
            // about 1.3, past the 1.0 at which the first would have ended.
            d.replaceScene(c.faded ? TransitionFade::create(1.0f, target) : target);
            drive.advance(0.7);  // the first fade's own end falls here
            drive.advance(1.0);
            // The test's own references would keep the scenes from being freed and make the
            // destroyed counts meaningless.
            holdB = nullptr;
            holdC = nullptr;
            drive.step();

            EXPECT_EQ(d.getRunningScene(), target);
            EXPECT_TRUE(target->isVisible());
            EXPECT_TRUE(d.getEventDispatcher().isEnabled());
            EXPECT_EQ(o.exits, 1);
            EXPECT_EQ(o.stops, 1);
            EXPECT_EQ(o.destroyed, 1);
            // Holds in all four cases: when b is also the new target it passes over without
            // leaving and entering again.
            EXPECT_EQ(i.enters, 1);
            if (c.toIncoming) {
                EXPECT_TRUE(sb->isRunning());
                EXPECT_EQ(i.exits, 0);
                EXPECT_EQ(i.stops, 0);
                // The third scene was created but never shown, so it must not have been entered.
                EXPECT_EQ(third.enters, 0);
            } else {
                EXPECT_EQ(i.exits, 1);
                EXPECT_EQ(i.stops, 1);
                EXPECT_EQ(i.destroyed, 1);
                EXPECT_TRUE(sc->isRunning());
                EXPECT_EQ(third.enters, 1);
            }
        }
        // Scenes still running inside the block leave when the director is destroyed, so entries
        // and exits have to match here.
        EXPECT_EQ(i.enters, i.exits) << "the director's teardown leaves nothing running";
        EXPECT_EQ(third.enters, third.exits);
    }
}

TEST_F(TransitionTest, BadTransitionsAreLogged) {
    struct Case {
        const char* title;
        // Takes the fixture as an argument because the rows need its scenes, and one of them must
        // pass the scene that is running.
        std::function<TransitionScene*(TransitionTest&)> make;
        const char* logged;
        bool created;
    };
    const Case cases[] = {
        {"NoIncomingScene", [](TransitionTest&) { return TransitionFade::create(1.0f, nullptr); }, "incoming", false},
        {"ToTheRunningScene", [](TransitionTest& t) { return TransitionFade::create(1.0f, t.a); }, "already running",
         false},
        {"NegativeDuration", [](TransitionTest& t) { return TransitionFade::create(-1.0f, t.b); }, "negative", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> lines;
        // Listens just while the transition is created, and is removed before lines goes out of
        // scope.
        const int sink = addLogSink([&](const std::string& line) { lines.push_back(line); });
        TransitionScene* t = c.make(*this);
        removeLogSink(sink);
        // A missing or already running scene gives a null result, while a negative duration is
        // logged and still gives a usable transition.
        EXPECT_EQ(t != nullptr, c.created);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }));
    }
    // A transition of no duration still hands over.
    start(TransitionFade::create(-1.0f, b));
    // A few frames suffice, since the negative duration leaves nothing to wait for; the outgoing
    // scene is still freed as after a full fade.
    driver.step(3);
    EXPECT_TRUE(running(b));
    EXPECT_EQ(out.destroyed, 1);
}

}  // namespace
