// The `vantaloo` runner: the game in a window, or headless on the virtual clock driven by a script,
// writing its trace.
#include "app/AudioMixdown.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/RefusalText.h"
#include "app/Script.h"
#include "app/SdlFrameClock.h"
#include "app/Session.h"
#include "app/Storyboard.h"
#include "app/UserDataDirectory.h"
#include "app/WindowRunner.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/services/Engine.h"
#include "generated/GamePackDirs.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Exit codes: 0 the run went through; 1 the autoplayer did not do all it set out to do, or the
// monkey found an invariant of the run broken; 2 the
// command line, a path it names or the script is wrong, or there is no display for the window;
// 3 the trace, a snapshot or the storyboard could not be written.
constexpr int kAutoplayShort = 1;
constexpr int kBadInput = 2;
constexpr int kOutputLost = 3;

// A headless run without a script: the launch and the first seconds of the game.
constexpr const char* kDefaultHeadlessScript = "wait 5\n";

int fail(const std::string& message) {
    std::cerr << "vantaloo: " << message << "\n";
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantaloo;
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error + "\n" + usage());
    RunnerOptions options = parsed.options;
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    // The whole script is read before the game starts, so a bad line never leaves a run half done.
    const bool scripted = !options.script.empty();
    const bool autoplay = options.autoplay != RunnerOptions::Autoplay::Off;
    const bool monkeyed = options.monkey > 0;
    const bool defaultScript = options.headless && !autoplay && !monkeyed;
    const ParsedScript script =
        scripted ? loadScript(options.script) : parseScript(defaultScript ? kDefaultHeadlessScript : "", "(default)");
    if (!script.error.empty()) return fail(script.error);
    // A window is a player's game: its store lasts from run to run, as a desktop game's does.
    // A headless run is a test's, and starts on a fresh store that goes when it ends.
    if (!options.headless && options.data.empty()) options.data = userDataDirectory();
    if (const std::string error = prepareDirectories(options); !error.empty()) return fail(error);

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (options.trace == "-") {
        traceOut = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::trunc);
        if (!traceFile) return fail("cannot write the trace file " + printable(options.trace));
        traceOut = &traceFile;
    }

    // Made before the session and gone after it, so that it counts the session's last frames.
    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<Recorder>(options.record);
        if (!recorder->ok()) return fail("cannot write the recording " + printable(options.record));
    }

    Session session(options, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST, gamePackDirs()});
    session.trace().setOutput(traceOut);
    session.setRecorder(recorder.get());
    std::unique_ptr<Autoplayer> autoplayer;
    if (autoplay) {
        const auto goal =
            options.autoplay == RunnerOptions::Autoplay::Lose ? Autoplayer::Goal::Lose : Autoplayer::Goal::Win;
        autoplayer = std::make_unique<Autoplayer>(session.engine().director(), goal,
                                                  traceOut == &std::cout ? std::cerr : std::cout);
        session.setCommandSource([&autoplayer] { return autoplayer->next(); });
    }
    std::unique_ptr<Monkey> monkey;
    if (monkeyed) {
        monkey = std::make_unique<Monkey>(session, options.seed, options.monkey);
        // Millions of events make more trace than memory holds; the trace file still gets it all.
        session.trace().setKeeping(false);
        session.setCommandSource([&monkey] { return monkey->next(); });
    }
    if (!options.mixAudio.empty()) {
        session.load(script.commands);
        if (!AudioMixdown(options.mixAudio).run(session)) return kBadInput;
    } else if (options.headless) {
        session.launch();
        session.run(script.commands);
    } else {
        SdlFrameClock clock;
        WindowRunner window(options.snapshots.empty() ? "." : options.snapshots, clock);
        const std::string placeFile = (std::filesystem::path(session.dataDir()) / "window-place").string();
        if (!window.open(session.engine().director().getWinSize(), placeFile, options.renderer)) return kBadInput;
        session.launch();
        session.load(script.commands);
        window.run(session, scripted || autoplay || monkeyed);
    }
    if (const std::string lost = session.lostOutput(); !lost.empty()) {
        std::cerr << "vantaloo: " << lost << "; the run was ended\n";
        return kOutputLost;
    }
    if (!session.snapshots().empty() &&
        !Storyboard::write(session.snapshots(), options.snapshots,
                           (std::filesystem::path(options.snapshots) / "storyboard.png").string())) {
        std::cerr << "vantaloo: the storyboard could not be written into " << printable(options.snapshots) << "\n";
        return kOutputLost;
    }
    if (monkey) {
        std::ostream& report = traceOut == &std::cout ? std::cerr : std::cout;
        if (!monkey->failure().empty()) {
            std::cerr << "vantaloo: monkey, seed " << options.seed << ": " << monkey->failure() << "\n";
            return kAutoplayShort;
        }
        report << "monkey, seed " << options.seed << ": " << monkey->eventsSent() << " events, "
               << static_cast<long>(session.engine().director().getTotalTime()) << " s of game time, "
               << monkey->scenesSeen() << " scenes of " << monkey->sceneKinds() << " kinds, every invariant held\n";
        return 0;
    }
    if (!autoplayer) return 0;
    autoplayer->finish();
    return autoplayer->succeeded() ? 0 : kAutoplayShort;
}
