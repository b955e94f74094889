// The `vantaloo` runner: the game in a window, or headless on the virtual clock driven by a script,
// writing its trace.
#include "app/Options.h"
#include "app/RefusalText.h"
#include "app/Script.h"
#include "app/SdlFrameClock.h"
#include "app/Session.h"
#include "app/UserDataDirectory.h"
#include "app/WindowRunner.h"
#include "engine/services/Engine.h"

#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Exit codes: 0 the run went through; 2 the command line, a path it names or the script is wrong,
// or there is no display for the window.
constexpr int kBadInput = 2;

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
    const ParsedScript script = scripted ? loadScript(options.script)
                                         : parseScript(options.headless ? kDefaultHeadlessScript : "", "(default)");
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

    Session session(options, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST});
    session.trace().setOutput(traceOut);
    if (options.headless) {
        session.launch();
        session.run(script.commands);
        return 0;
    }
    SdlFrameClock clock;
    WindowRunner window(options.snapshots.empty() ? "." : options.snapshots, clock);
    if (!window.open(session.engine().director().getWinSize())) return kBadInput;
    session.launch();
    session.load(script.commands);
    window.run(session, scripted);
    return 0;
}
