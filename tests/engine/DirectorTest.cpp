/*
 * Steps a Director frame by frame through a FrameDriver and checks when things happen: scene
 * changes, input, actions, timers, posted functions and drawing. A test asks the director for
 * something, in several cases looks at the state before the frame, then steps and looks again.
 * Nodes and actions that write a line into a list shared with the test make the order inside a
 * frame visible. The last test follows the texture cache through a transition between two scenes.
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
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TransitionScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "support/TestSupport.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

using testsupport::LogCapture;

// Writes each step of a frame it takes part in: its per-frame update and its drawing.
class Probe : public Node {
public:
    Lines* out = nullptr;
    std::string name;
    // Comes back autoreleased, so it has to be added to a parent before the next frame lets the
    // pool go.
    static Probe* make(Lines* out, std::string name) {
        Probe* p = createAutoreleased<Probe>();
        p->out = out;
        p->name = std::move(name);
        return p;
    }
    void update(float) override { out->push_back(name + " update"); }
    void draw(DrawList&, const AffineTransform&) const override { out->push_back(name + " draw"); }
};

// An interval action that writes its steps.
class StepProbe : public ActionInterval {
public:
    std::function<void()> onStep;
    static StepProbe* make(float d, std::function<void()> fn) {
        auto* a = new StepProbe();
        a->initWithDuration(d);
        a->onStep = std::move(fn);
        a->autorelease();
        return a;
    }
    // The copy shares whatever the function captured by reference, so its steps are written to the
    // same list.
    StepProbe* clone() const override { return make(getDuration(), onStep); }
    void update(float) override { onStep(); }
};

// A backend that counts the frames it is given.
struct CountingBackend : RenderBackend {
    int frames = 0;
    size_t lastCommands = 0;
    void render(const DrawList& list, const Size&) override {
        ++frames;
        lastCommands = list.commands().size();
    }
};

class DirectorTest : public ::testing::Test {
public:
    Lines seen;  // outlives the director, which owns the probes writing to it
    Director director;
    FrameDriver driver{director};
    std::vector<RefPtr<Scene>> kept;  // scenes waiting to run live past the pool's drain
    // The raw pointer stays good when the vector grows, because it points at the scene and not at
    // the vector's slot.
    Scene* keep(Scene* s) { return kept.emplace_back(s).get(); }
    // The initialisers of a and b store into kept, so these two must stay below it: members are
    // set up in the order of their declaration.
    Scene* a = keep(Scene::create());
    Scene* b = keep(Scene::create());
};

// No frame is stepped here: the first scene is expected to be running, children included, and the
// observer told, by the time the call returns.
TEST_F(DirectorTest, RunWithSceneRunsItNow) {
    Node* child = Node::create();
    a->addChild(child);
    std::vector<Scene*> observed;
    director.setSceneObserver([&](Scene* s) { observed.push_back(s); });
    director.runWithScene(a);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(observed, std::vector<Scene*>{a});
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheEndOfTheFrame) {
    director.runWithScene(a);
    Node* n = Node::create();
    a->addChild(n);
    std::vector<std::pair<Scene*, Scene*>> hooked;
    std::vector<Scene*> observed;
    director.setSceneChangeHook([&](Scene* running, Scene* incoming) {
        EXPECT_EQ(director.getRunningScene(), a) << "the hook runs before anything changes";
        hooked.emplace_back(running, incoming);
    });
    director.setSceneObserver([&](Scene* s) { observed.push_back(s); });
    // The observer of replacements hears of each one after the hook.
    std::vector<std::pair<Scene*, Scene*>> replaced;
    director.setReplaceObserver([&](Scene* running, Scene* incoming) {
        // At the first replacement this reads 1 == 0 + 1: the hook has added its pair and this
        // observer has not yet.
        EXPECT_EQ(hooked.size(), replaced.size() + 1);
        replaced.emplace_back(running, incoming);
    });
    // Within one frame: the action asks for the replacement; the timer and the posted function
    // that come after it in the frame still see the old scene.
    std::vector<std::pair<std::uint64_t, Scene*>> timerSaw;
    Scene* postedSaw = nullptr;
    n->schedule([&](float) { timerSaw.emplace_back(director.getFrameCount(), director.getRunningScene()); }, 0.0f,
                "watch");
    // At 1/60 s a frame, three frames make 0.05 s, short of the delay of 0.06; the fourth reaches
    // 0.067 and asks for the replacement.
    n->runAction(Sequence::create(DelayTime::create(0.06f), CallFunc::create([&] {
                                      director.replaceScene(b);
                                      EXPECT_EQ(director.getRunningScene(), a);
                                      // Posted while actions run, and still run in this frame: in
                                      // the next one it would find b.
                                      director.runOnGameThread([&] { postedSaw = director.getRunningScene(); });
                                  })));
    driver.step(3);
    EXPECT_TRUE(hooked.empty());
    driver.step();
    // Read after the step, yet equal to the count the timer saw inside it, so the number holds
    // from the timers to the end of the frame.
    const std::uint64_t replacedIn = director.getFrameCount();
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_EQ(hooked, (std::vector<std::pair<Scene*, Scene*>>{{a, b}}));
    EXPECT_EQ(replaced, hooked);
    EXPECT_EQ(observed, std::vector<Scene*>{b});
    ASSERT_FALSE(timerSaw.empty());
    EXPECT_EQ(timerSaw.back(), std::make_pair(replacedIn, a));
    EXPECT_EQ(postedSaw, a);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    const size_t firings = timerSaw.size();
    driver.step(3);
    EXPECT_EQ(timerSaw.size(), firings) << "the old scene's timers went with it";
}

// b gives way to c before any frame runs. The fixture's kept list holds all three scenes, so a and
// b can still be asked after they lost their place.
TEST_F(DirectorTest, LastReplacementOfAFrameWins) {
    director.runWithScene(a);
    Scene* c = keep(Scene::create());
    director.replaceScene(b);
    director.replaceScene(c);
    driver.step();
    EXPECT_EQ(director.getRunningScene(), c);
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, FrameRunsItsStepsInOrder) {
    director.runWithScene(a);
    Probe* pa = Probe::make(&seen, "a");
    Probe* pb = Probe::make(&seen, "b");
    a->addChild(pa);
    b->addChild(pb);
    pa->scheduleUpdate();
    // The 100 seconds outlast the three frames of the test, so the action has a step in each of
    // them.
    pa->runAction(StepProbe::make(100, [&] { seen.push_back("action"); }));
    pa->schedule([&](float) { seen.push_back("timer"); }, 0.0f, "timer");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        seen.push_back("input");
        return false;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, pa);
    director.setSceneObserver([&](Scene*) { seen.push_back("replaced"); });
    CountingBackend backend;
    // Without a backend nothing is drawn until the list is read, and the line "b draw" would be
    // missing.
    director.setRenderBackend(&backend);
    driver.step(2);

    // Drops the lines of the first two frames, so that the list compared below is that of a single
    // frame.
    seen.clear();
    director.queueTouchDown(1, {10, 10});
    director.runOnGameThread([&] {
        seen.push_back("posted");
        director.replaceScene(b);
    });
    driver.step();
    // The scene is replaced after the posted functions and before drawing, so this frame updates a
    // and draws b.
    EXPECT_EQ(seen, (Lines{"input", "action", "a update", "timer", "posted", "replaced", "b draw"}));
}

// Nobody looks at a headless frame's drawing until its list is read; then it is drawn once, as
// the frame left the scene.
TEST_F(DirectorTest, WithoutABackendTheDrawListIsBuiltWhenItIsRead) {
    director.runWithScene(a);
    Probe* p = Probe::make(&seen, "p");
    a->addChild(p);
    EXPECT_TRUE(director.getDrawList().commands().empty()) << "nothing is drawn before the first frame";
    driver.step(5);
    EXPECT_TRUE(seen.empty()) << "five frames, no drawing";

    Sprite* sprite = Sprite::createWithTexture(Texture2D::create("s", "", {10, 10}, true));
    a->addChild(sprite);
    driver.step();
    // The probe's draw writes a line but adds no command, so the sprite's is the only one.
    ASSERT_EQ(director.getDrawList().commands().size(), 1u);
    EXPECT_EQ(director.getDrawList().commands()[0].node, sprite);
    EXPECT_EQ(seen, Lines{"p draw"}) << "read twice, drawn once";

    sprite->setVisible(false);
    EXPECT_EQ(director.getDrawList().commands().size(), 1u) << "what the last frame drew";
    driver.step();
    EXPECT_TRUE(director.getDrawList().commands().empty());
    EXPECT_EQ(seen, (Lines{"p draw", "p draw"}));

    CountingBackend backend;
    director.setRenderBackend(&backend);
    driver.step(3);
    EXPECT_EQ(backend.frames, 3);
    // Two lines from the lists read above and one for each of the three backend frames make five.
    EXPECT_EQ(seen.size(), 5u) << "a backend has every frame drawn";
}

TEST_F(DirectorTest, RunOnGameThreadFromOtherThreadsRunsInTheNextFrame) {
    director.runWithScene(a);
    const std::thread::id gameThread = std::this_thread::get_id();
    constexpr int kThreads = 4, kPosts = 50;
    int ran = 0;  // touched on the game thread only
    bool allOnGameThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i)
                director.runOnGameThread([&] {
                    ++ran;
                    allOnGameThread = allOnGameThread && std::this_thread::get_id() == gameThread;
                });
        });
    }
    // The threads hold references to this function's variables, so they must end before it does;
    // and once they have, all 200 functions are waiting for a single frame.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0) << "nothing runs before the next frame";
    driver.step();
    EXPECT_EQ(ran, kThreads * kPosts);
    EXPECT_TRUE(allOnGameThread);
    driver.step();
    EXPECT_EQ(ran, kThreads * kPosts) << "each function runs once";
}

TEST_F(DirectorTest, PauseHoldsActionsAndTimersButNotInputPostsOrDrawing) {
    director.runWithScene(a);
    Probe* p = Probe::make(&seen, "p");
    a->addChild(p);
    p->runAction(MoveBy::create(1.0f, {60, 0}));
    int timer = 0, touches = 0, posted = 0;
    p->schedule([&](float) { ++timer; }, 0.0f, "t");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, p);
    CountingBackend backend;
    director.setRenderBackend(&backend);
    driver.step(2);
    // The move takes a second and two frames have passed, so it is still under way: a finished
    // move would stand still with or without the pause.
    const Vec2 before = p->getPosition();
    const int timerBefore = timer;

    director.pause();
    EXPECT_TRUE(director.isPaused());
    seen.clear();
    director.queueTouchDown(1, {10, 10});
    director.runOnGameThread([&] { ++posted; });
    driver.step(10);
    EXPECT_EQ(p->getPosition(), before);
    EXPECT_EQ(timer, timerBefore);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(seen.size(), 10u) << "every paused frame still draws";
    // Two frames before the pause and ten during it.
    EXPECT_EQ(backend.frames, 12);

    director.resume();
    EXPECT_FALSE(director.isPaused());
    driver.step(2);
    EXPECT_GT(p->getPositionX(), before.x);
    EXPECT_GT(timer, timerBefore);
}

TEST_F(DirectorTest, BadInputIsLoggedAndIgnored) {
    struct Case {
        const char* title;
        std::function<void(DirectorTest&)> call;
        const char* logged;
    };
    const Case cases[] = {
        {"RunNullScene", [](DirectorTest& t) { t.director.runWithScene(nullptr); }, "runWithScene"},
        {"ReplaceWithNullScene", [](DirectorTest& t) { t.director.replaceScene(nullptr); }, "replaceScene"},
        {"ZeroFrameInterval", [](DirectorTest& t) { t.director.setAnimationInterval(0); }, "interval"},
        {"EmptyDesignSize",
         [](DirectorTest& t) { t.director.setDesignResolutionSize(0, 1024, ResolutionPolicy::ExactFit); },
         "design size"},
    };
    director.runWithScene(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LogCapture logs;
        c.call(*this);
        // A bad scene that had been queued instead of ignored would show only at the end of a
        // frame.
        driver.step();
        EXPECT_TRUE(logs.has(c.logged));
        EXPECT_EQ(director.getRunningScene(), a);
        EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
        // The size in force from the start, as the fixture sets none; the refused (0, 1024) must
        // leave it alone.
        EXPECT_EQ(director.getWinSize(), (Size{768, 1024}));
    }
}

TEST_F(DirectorTest, RunWithSceneWhileRunningReplacesAtTheEndOfTheFrame) {
    director.runWithScene(a);
    LogCapture logs;
    // With a scene already running the call is logged and then works like replaceScene, so a stays
    // until the frame ends.
    director.runWithScene(b);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_TRUE(logs.has("runWithScene"));
    driver.step();
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

}  // namespace

// --- pictures after a scene change ------------------------------------------------------------

// Once a scene has settled on screen, the texture cache holds what it and any other holder use,
// and nothing that only the scene before used; through a transition both scenes keep theirs.
TEST_F(DirectorTest, ASettledSceneKeepsOnlyThePicturesStillHeld) {
    director.getAssetManifest().loadFromString(
        R"({"pictures": {"old.png": [8, 8], "shared.png": [8, 8], "new.png": [8, 8], "kept.png": [8, 8]}})");
    TextureCache& cache = director.getTextureCache();
    // Asks for each name without loading it, or old.png could not be found missing at the end.
    const auto held = [&] {
        Lines names;
        for (const char* name : {"old.png", "shared.png", "new.png", "kept.png"})
            if (cache.getTextureForKey(name)) names.push_back(name);
        return names;
    };
    const auto sceneOf = [](std::initializer_list<const char*> pictures) {
        Scene* scene = Scene::create();
        for (const char* picture : pictures) scene->addChild(Sprite::create(picture));
        return scene;
    };
    // No sprite uses kept.png, so this reference alone holds it in the cache.
    const RefPtr<Texture2D> heldElsewhere = cache.addImage("kept.png");
    director.runWithScene(sceneOf({"old.png", "shared.png"}));
    driver.step();
    const std::uint64_t first = director.getDrawList().sceneNumber();

    director.replaceScene(TransitionFade::create(0.5f, sceneOf({"shared.png", "new.png"})));
    driver.step();
    EXPECT_EQ(held(), (Lines{"old.png", "shared.png", "new.png", "kept.png"})) << "during the transition";
    EXPECT_EQ(director.getDrawList().sceneNumber(), first) << "a transition is not a scene of its own";

    // The fade takes 0.5 s; running for 1 s goes past its end and lets the incoming scene settle.
    driver.runUntil(director.getTotalTime() + 1.0);
    EXPECT_EQ(held(), (Lines{"shared.png", "new.png", "kept.png"}));
    EXPECT_EQ(director.getDrawList().sceneNumber(), first + 1);
    // What runs now is the scene that was inside the transition, with its two sprites, and not the
    // transition itself.
    EXPECT_EQ(director.getRunningScene()->getChildrenCount(), 2u);
}
