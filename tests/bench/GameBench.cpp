// The whole game played through by the runner's autoplayer, headless, as
// `vantaloo --headless --autoplay` plays it, each figure beside its budget (docs/performance.md),
// on the placeholder pack (game_pack:0, `--placeholders`) and on the game's own (game_pack:1):
// - BM_HeadlessAutoplay: game seconds a wall second, and the process's peak resident memory;
// - BM_ActivityFrames: each activity's frames at p50 and p99, the autoplayer's own time taken
//   out, against 1 % of a 60 Hz frame;
// - BM_FirstFrames: the costliest frame of entering each activity (from the one that makes its
//   scene to its first on screen), store writes included, with the store in a directory beside
//   the working directory (a regular disk, not the temporary directory).
#include "app/Session.h"
#include "generated/GamePackDirs.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "engine/services/Engine.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSpeedBudget = 5000;         // game seconds a wall second
constexpr double kPeakBudgetMiB = 32;         // resident
constexpr double kFrameBudgetMicros = 166.7;  // 1 % of 1/60 s
constexpr double kFirstFrameBudgetMillis = 4;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What one run measured.
struct Run {
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::map<int, std::vector<double>> frameMicros;  // by activity, every frame it ran
    std::map<int, double> firstFrameMillis;          // by activity, the frame it opened in
};

// The activity a scene is ("Phase_3" is 3), or 0 for the menus and the splash.
int activityOf(const engine::Scene* scene) {
    const std::string name = scene ? scene->getScreenName() : std::string{};
    return name.rfind("Phase_", 0) == 0 ? std::stoi(name.substr(6)) : 0;
}

// The activity on screen, or the one a transition leads into.
int enteringOrOn(const engine::Scene* scene) {
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(scene))
        return activityOf(transition->getInScene());
    return activityOf(scene);
}

Run playThrough(const std::string& dataDir, bool gamePack) {
    vantaloo::RunnerOptions options;
    options.headless = true;
    options.autoplay = vantaloo::RunnerOptions::Autoplay::Win;
    options.data = dataDir;
    options.placeholders = !gamePack;
    vantaloo::Session session(options, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST, gamePackDirs()});
    engine::Director& director = session.engine().director();
    std::ostringstream report;
    vantaloo::Autoplayer autoplayer(director, vantaloo::Autoplayer::Goal::Win, report);
    double playerSeconds = 0;  // the autoplayer's share of the frame being run
    session.setCommandSource([&] {
        const Clock::time_point start = Clock::now();
        vantaloo::Commands commands = autoplayer.next();
        playerSeconds += since(start);
        return commands;
    });

    Run run;
    const Clock::time_point start = Clock::now();
    session.launch();
    // An activity is entered from the frame that makes its scene (and the transition into it)
    // to its first frame on screen: the costliest of those frames is its first frame's cost.
    bool entering = false;
    for (;;) {
        playerSeconds = 0;
        const Clock::time_point frameStart = Clock::now();
        if (!session.advance()) break;
        const double micros = (since(frameStart) - playerSeconds) * 1e6;
        const engine::Scene* scene = director.getRunningScene();
        const engine::Scene* next = director.getPendingScene() ? director.getPendingScene() : scene;
        const int activity = activityOf(scene);
        const int entered = enteringOrOn(next);
        if (activity != 0) run.frameMicros[activity].push_back(micros);
        if (entered != 0 && entered != activity && !run.firstFrameMillis.count(entered)) entering = true;
        if (entering && entered != 0) {
            double& cost = run.firstFrameMillis[entered];
            cost = std::max(cost, micros / 1000);
            if (entered == activity) entering = false;
        }
    }
    // The run is over once its store is on disk, as the process's end waits for it.
    session.engine().settings().save();
    run.wallSeconds = since(start);
    run.gameSeconds = director.getTotalTime();
    if (!autoplayer.succeeded()) run.gameSeconds = 0;  // a run that did not go through counts for nothing
    return run;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    Run run;
    for (auto _ : state) run = playThrough("", state.range(0) != 0);
    state.counters["game_s_per_wall_s"] = run.gameSeconds / run.wallSeconds;
    state.counters["budget"] = kSpeedBudget;
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["peak_budget_MiB"] = kPeakBudgetMiB;
}
BENCHMARK(BM_HeadlessAutoplay)->ArgName("game_pack")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActivityFrames(benchmark::State& state) {
    Run run;
    for (auto _ : state) run = playThrough("", state.range(0) != 0);
    for (const auto& [activity, micros] : run.frameMicros) {
        const std::string name = "a" + std::to_string(activity);
        state.counters[name + "_p50_us"] = percentile(micros, 0.50);
        state.counters[name + "_p99_us"] = percentile(micros, 0.99);
    }
    state.counters["budget_us"] = kFrameBudgetMicros;
}
BENCHMARK(BM_ActivityFrames)->ArgName("game_pack")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstFrames(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::current_path() / "vantaloo-bench-store";
    Run run;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        run = playThrough(data.string(), state.range(0) != 0);
    }
    std::filesystem::remove_all(data);
    for (const auto& [activity, millis] : run.firstFrameMillis)
        state.counters["a" + std::to_string(activity) + "_ms"] = millis;
    state.counters["budget_ms"] = kFirstFrameBudgetMillis;
}
BENCHMARK(BM_FirstFrames)->ArgName("game_pack")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
