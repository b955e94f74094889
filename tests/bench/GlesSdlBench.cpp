// The busiest frame of a few activities, drawn by the OpenGL ES 2 renderer (Mesa's llvmpipe,
// headless through EGL) and by the SDL renderer (the software renderer of an offscreen canvas)
// side by side, 768 x 1024, with the draw calls each makes of the frame (docs/performance.md).
// The frames come from the game itself: each activity's winning script played headless, the
// frame with the most draw commands kept.
#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "engine/backends/gles/EglPbuffer.h"
#include "engine/backends/gles/GlesRenderer.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr engine::Size kDesign{768, 1024};

// The activity's busiest frame of its winning script.
const engine::DrawList& busiestFrame(int activity) {
    static std::map<int, engine::DrawList> frames;
    auto it = frames.find(activity);
    if (it != frames.end()) return it->second;
    const vantaloo::ParsedScript script =
        vantaloo::loadScript(std::string(VANTALOO_SCRIPTS_DIR) + "/phase" + std::to_string(activity) + "-win.script");
    if (!script.error.empty()) std::abort();
    vantaloo::Session session({}, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST});
    session.launch();
    session.load(script.commands);
    engine::DrawList busiest;
    while (session.advance()) {
        engine::DrawList frame = session.lastFrame();
        if (frame.commands().size() > busiest.commands().size()) busiest = std::move(frame);
    }
    return frames.emplace(activity, std::move(busiest)).first->second;
}

engine::AssetPaths packPaths() {
    engine::AssetPaths paths;
    paths.setSearchPaths({VANTALOO_PACK_DIR});
    return paths;
}

void BM_GlesRenderer(benchmark::State& state) {
    const engine::DrawList& frame = busiestFrame(static_cast<int>(state.range(0)));
    engine::gles::EglPbuffer surface(kWidth, kHeight);
    if (!surface.ready()) {
        state.SkipWithError("no EGL pbuffer");
        return;
    }
    const engine::AssetPaths paths = packPaths();
    engine::gles::GlesRenderer renderer(paths);
    renderer.setTargetSize(kWidth, kHeight);
    renderer.render(frame, kDesign);  // the textures are made once, as on a device
    glFinish();
    for (auto _ : state) {
        renderer.render(frame, kDesign);
        glFinish();  // the frame drawn, not only handed over
    }
    state.counters["commands"] = static_cast<double>(frame.commands().size());
    state.counters["draw_calls"] = renderer.drawCalls();
}

void BM_SdlRenderer(benchmark::State& state) {
    const engine::DrawList& frame = busiestFrame(static_cast<int>(state.range(0)));
    engine::sdl::OffscreenCanvas canvas(kWidth, kHeight);
    const engine::AssetPaths paths = packPaths();
    engine::sdl::SdlRenderer renderer(canvas.renderer(), paths);
    renderer.render(frame, kDesign);
    for (auto _ : state) renderer.render(frame, kDesign);
    state.counters["commands"] = static_cast<double>(frame.commands().size());
    state.counters["draw_calls"] = renderer.drawCalls();
}

// Activities 2 (the bedroom), 5 and 9, each through both renderers in turn.
BENCHMARK(BM_GlesRenderer)->ArgName("activity")->Arg(2)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRenderer)->ArgName("activity")->Arg(2)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
