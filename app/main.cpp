// The `vantaloo` runner: the game on the virtual clock, driven by a script, writing its trace.
#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"

#include <fstream>
#include <iostream>
#include <memory>

namespace {

// Exit codes: 0 the run went through; 2 the command line or the script is wrong.
constexpr int kBadInput = 2;

// A headless run without a script: the launch and the first seconds of the game.
constexpr const char* kDefaultScript = "wait 5\n";

int fail(const std::string& message) {
    std::cerr << "vantaloo: " << message << "\n";
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantaloo;
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error + "\n" + usage());
    const RunnerOptions& options = parsed.options;
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (!options.headless) {
        return fail("this build has no window yet; run the game with --headless (see --help)");
    }

    // The whole script is read before the game starts, so a bad line never leaves a run half done.
    const ParsedScript script =
        options.script.empty() ? parseScript(kDefaultScript, "(default)") : loadScript(options.script);
    if (!script.error.empty()) return fail(script.error);

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (options.trace == "-") {
        traceOut = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::trunc);
        if (!traceFile) return fail("cannot write the trace file " + options.trace);
        traceOut = &traceFile;
    }

    Session session(options, {VANTALOO_PACK_DIR, VANTALOO_MANIFEST});
    session.trace().setOutput(traceOut);
    session.launch();
    session.run(script.commands);
    return 0;
}
