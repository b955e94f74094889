// The cost of one frame of a busy screen on the virtual clock: 200 nodes, 100 of them running
// endless action sequences, 20 with a per-frame update and a few timers. The goal is under
// 20 microseconds a frame (docs/performance.md).
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

constexpr int kLayers = 4;
constexpr int kSpritesPerLayer = 49;  // 4 layers + 196 sprites = 200 nodes
constexpr int kAnimated = 100;
constexpr int kUpdated = 20;
constexpr int kTimed = 5;

// A sprite that turns a little every frame, as the game's idle animations do.
class Spinner : public Sprite {
public:
    void update(float dt) override { setRotation(getRotation() + 90.0f * dt); }
};

Action* loop(int i) {
    const float d = 0.25f + 0.05f * static_cast<float>(i % 7);
    auto* steps = Sequence::create(MoveBy::create(d, {40, 0}), ScaleTo::create(d, 1.2f), RotateBy::create(d, 90),
                                   EaseBackOut::create(MoveBy::create(d, {-40, 0})),
                                   Spawn::create(ScaleTo::create(d, 1.0f), FadeTo::create(d, 128)),
                                   FadeTo::create(d, 255), DelayTime::create(d * 0.5f));
    return RepeatForever::create(steps);
}

// Builds the screen in a fresh director and runs a second of frames so that every action and
// timer is in its steady state before measuring.
class BusyScreen {
public:
    BusyScreen() {
        director.getAssetManifest().loadFromString(
            R"({"pictures": {"Bg.png": [768, 1024], "Star.png": [32, 32], "Leaf.png": [48, 24]}})");
        Scene* scene = Scene::create();
        scene->setScaleY(0.91f);
        director.runWithScene(scene);
        int n = 0;
        for (int l = 0; l < kLayers; ++l) {
            Layer* layer = Layer::create();
            scene->addChild(layer, l);
            for (int s = 0; s < kSpritesPerLayer; ++s, ++n) {
                Sprite* sprite = nullptr;
                if (n < kUpdated) {
                    sprite = createAutoreleased<Spinner>(std::string("Star.png"));
                    sprite->scheduleUpdate();
                } else {
                    sprite = Sprite::create(n % 3 == 0 ? "Leaf.png" : "Star.png");
                }
                sprite->setPosition(static_cast<float>((n * 37) % 768), static_cast<float>((n * 53) % 1024));
                layer->addChild(sprite, s % 3 - 1);
                if (n >= kLayers && n < kLayers + kAnimated) sprite->runAction(loop(n));
                if (n % (kLayers * kSpritesPerLayer / kTimed) == 0)
                    sprite->schedule([sprite](float) { sprite->setVisible(!sprite->isVisible()); }, 0.5f,
                                     TimerKey("blink"));
            }
        }
        driver.step(60);
    }

    Director director;
    FrameDriver driver{director};
};

void BM_MainLoop(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.director.mainLoop();
    state.counters["commands"] = static_cast<double>(screen.director.getDrawList().commands().size());
    state.counters["actions"] = static_cast<double>(screen.director.getActionManager().getNumberOfRunningActions());
}
BENCHMARK(BM_MainLoop);

// The drawing part of a frame alone, to tell it from stepping.
void BM_DrawNow(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.director.drawNow());
}
BENCHMARK(BM_DrawNow);

}  // namespace

BENCHMARK_MAIN();
