// The window runner's pacing, on SDL's dummy video driver and a clock of the test's own that
// moves only when the runner sleeps: each game frame is presented once, the runner sleeps
// until the next frame is due instead of spinning, and a stall is caught up by a few frames
// at most, presented once.
#include "app/FrameClock.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WindowRunner.h"
#include "engine/core/Director.h"
#include "engine/services/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace {

using testsupport::ByName;
using testsupport::PrintTo;
namespace fs = std::filesystem;

// Time stands still but for the runner's sleeps; one of them can take longer than asked (the
// machine stalled), and one can end with the window closed.
class TestClock : public vantaloo::FrameClock {
public:
    double now() override { return time_; }
    void sleep(double seconds) override {
        ++sleeps_;
        time_ += seconds;
        if (sleeps_ == stallAt) time_ += stall;
        if (sleeps_ == closeAt) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    long sleeps() const { return sleeps_; }

    long stallAt = -1;
    double stall = 0;
    long closeAt = -1;

private:
    double time_ = 1000;
    long sleeps_ = 0;
};

struct PacingRow {
    std::string name;
    std::string script;  // empty: no script, the window is closed
    long stallAt;
    double stall;  // seconds
    long closeAt;
    long frames;    // game frames run
    long presents;  // frames presented
};

class WindowPacing : public ::testing::TestWithParam<PacingRow> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    fs::path data_ = fs::path(::testing::TempDir()) / ("vantaloo-window-pacing-" + GetParam().name);
};

TEST_P(WindowPacing, PresentsEachGameFrameOnceAndSleepsBetween) {
    const PacingRow& row = GetParam();
    vantaloo::RunnerOptions options;
    options.data = data_.string();
    vantaloo::Session session(options, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST});
    TestClock clock;
    clock.stallAt = row.stallAt;
    clock.stall = row.stall;
    clock.closeAt = row.closeAt;
    vantaloo::WindowRunner window(data_.string(), clock);
    ASSERT_TRUE(window.open(session.engine().director().getWinSize(), ""));
    session.launch();
    const vantaloo::ParsedScript script = vantaloo::parseScript(row.script, "pacing");
    ASSERT_EQ(script.error, "");
    session.load(script.commands);
    window.run(session, !row.script.empty());

    const engine::Director& director = session.engine().director();
    EXPECT_EQ(std::lround(director.getTotalTime() / director.getAnimationInterval()), row.frames);
    EXPECT_EQ(window.presents(), row.presents);
    // One sleep a frame presented, and the one the window closed in.
    EXPECT_LE(clock.sleeps(), row.presents + 1);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPacing,
                         ::testing::Values(PacingRow{"Steady", "frames 120\n", -1, 0, -1, 120, 120},
                                           // 2.5 frames late: 3 frames due at once.
                                           PacingRow{"Hitch", "frames 120\n", 30, 2.5 / 60, -1, 120, 118},
                                           // A second lost: 4 frames caught up, the rest let go.
                                           PacingRow{"Stall", "frames 120\n", 30, 1, -1, 120, 117},
                                           // Closed while it waits for the 91st frame.
                                           PacingRow{"UntilClosed", "", -1, 0, 91, 90, 90}),
                         ByName());

}  // namespace
