/*
 * Turns the command line into a RunnerOptions and gets the directories it names ready for the run.
 * parseOptions reads the arguments left to right without touching the disk; prepareDirectories
 * then takes the parsed options and checks, makes or clears what they name. Both report trouble as
 * text, empty when all is well, and the parser's error has to be looked at first, because the
 * options read before it stay filled in. The help text is joined from fixed option lines and the
 * shared table of window controls.
 */
#include "app/Options.h"

#include "app/RefusalText.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vantaloo {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<WindowControl>& windowControls() {
    static const std::vector<WindowControl> controls = {
        {"left mouse button", "the finger"},
        {"Escape or Backspace", "back (twice on the title screen: quit)"},
        {"arrow keys", "tilt"},
        {"F1", "these controls"},
        {"F11", "full screen"},
        {"F12", "a snapshot of the game"},
        {"closing the window", "quit"},
    };
    return controls;
}

std::string usage() {
    std::string controls = "in the window:\n";
    for (const WindowControl& c : windowControls()) {
        std::string input = c.input;
        // Pads the input to 21 characters so that the descriptions line up, and keeps at least one
        // space after a longer one. "Escape or Backspace" has 19 characters and gets two spaces;
        // an input of 25 would get one.
        input.resize(std::max<size_t>(input.size() + 1, 21), ' ');
        controls += "  " + input + c.does + "\n";
    }
    return "usage: vantaloo [options]\n"
           "  --headless         run on the virtual clock, as fast as the machine allows, with no window\n"
           "  --script FILE      drive the game with the commands of FILE (see docs/script-and-trace.md)\n"
           "  --trace FILE|-     write the trace to FILE, or to standard output with -\n"
           "  --seed N           seed of the random sources (default 0)\n"
           "  --lang CODE        the device's two-letter language code (default en)\n"
           "  --assets DIR       an asset pack searched first: a file found there is used, anything\n"
           "                     else comes from the game pack, then from the placeholder pack\n"
           "  --placeholders     run on the placeholder pack alone (labelled stand-ins, as the tests\n"
           "                     see them) instead of the game's own pictures, skeletons and sounds\n"
           "  --data DIR         the writable directory: settings store, saved pictures, the window's\n"
           "                     size and place; made if missing (default: in a window,\n"
           "                     $XDG_DATA_HOME/vantaloo, else ~/.local/share/vantaloo, kept from\n"
           "                     run to run; headless, a fresh directory under the temporary\n"
           "                     directory, removed at the end)\n"
           "  --snapshots DIR    write a picture of every new scene into DIR (made if missing; the\n"
           "                     pictures and storyboard of an earlier run there are removed); the\n"
           "                     window's F12 writes there too, else in the current directory\n"
           "  --captions         show the words of the voice lines in the window's strip below the game\n"
           "  --autoplay[=win|lose]\n"
           "                     the runner plays the game through by itself, winning every activity\n"
           "                     (=win, the default; with =lose, letting each timed one end in its\n"
           "                     try-again popup)\n"
           "  --record FILE      write every input of the run to FILE as a script that replays it\n"
           "  --monkey N         send N random events (seeded by --seed), checking the run's invariants\n"
           "                     all along (see docs/reliability.md)\n"
           "  --renderer sdl|gles  what draws the window: SDL's renderer (default) or OpenGL ES 2\n"
           "  --mix-audio FILE   with --headless: play the sounds through SDL_mixer and write its mix\n"
           "                     to FILE (WAV, time 0 at the launch); the run then keeps pace with\n"
           "                     the mixer, taking as long as the game time it plays\n"
           "  --help             this text\n" +
           controls;
}

// Expects the arguments without the program's name, which would be refused as an unknown option.
// The first bad argument ends the parsing. An option given twice keeps its later value.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    RunnerOptions& o = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i past it, so the loop does not read it as
        // an option. It is taken whatever it looks like: "--script --headless" names a script
        // called "--headless". A missing or empty one sets the error and leaves `into` as it was.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad argument further on still sets the
            // error.
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return out;
        } else if (a == "--trace") {
            if (!value(o.trace)) return out;
        } else if (a == "--lang") {
            if (!value(o.language)) return out;
        } else if (a == "--assets") {
            if (!value(o.assets)) return out;
        } else if (a == "--data") {
            if (!value(o.data)) return out;
        } else if (a == "--snapshots") {
            if (!value(o.snapshots)) return out;
        } else if (a == "--placeholders") {
            o.placeholders = true;
        } else if (a == "--captions") {
            o.captions = true;
        } else if (a == "--autoplay" || a == "--autoplay=win") {
            // The mode is part of the argument itself: with "--autoplay win" the separate "win" is
            // refused as an unknown option.
            o.autoplay = RunnerOptions::Autoplay::Win;
        } else if (a == "--autoplay=lose") {
            o.autoplay = RunnerOptions::Autoplay::Lose;
        } else if (a == "--record") {
            if (!value(o.record)) return out;
        } else if (a == "--renderer") {
            std::string which;
            if (!value(which)) return out;
            // Has to come before the choice below, which takes every word but "gles" as SDL.
            if (which != "sdl" && which != "gles") {
                out.error = "--renderer takes sdl or gles, not " + quotedWord(which);
                return out;
            }
            o.renderer = which == "gles" ? RunnerOptions::Renderer::Gles : RunnerOptions::Renderer::Sdl;
        } else if (a == "--mix-audio") {
            if (!value(o.mixAudio)) return out;
        } else if (a == "--monkey") {
            std::string text;
            if (!value(text)) return out;
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(text.c_str(), &end, 10);
            // strtol skips leading spaces and takes a sign, so the first character must be a
            // digit: "+5" is refused. It also stops at the first character it cannot use: "12x"
            // gives 12 with `end` one short of the text's end. text[0] exists because value()
            // refuses an empty argument.
            if (n < 1 || n > kMaxMonkeyEvents || end != text.c_str() + text.size() || errno != 0 ||
                !std::isdigit(static_cast<unsigned char>(text[0]))) {
                out.error = "--monkey needs a number of events from 1 to " + std::to_string(kMaxMonkeyEvents) +
                            ", not " + quotedWord(text);
                return out;
            }
            o.monkey = n;
        } else if (a == "--seed") {
            std::string text;
            if (!value(text)) return out;
            // strtoull tells of an overflow through errno and does not clear it on success, so an
            // old value would make a good seed look bad.
            errno = 0;
            char* end = nullptr;
            unsigned long long n = std::strtoull(text.c_str(), &end, 10);
            if (text[0] == '-' || end != text.c_str() + text.size() || errno != 0) {
                out.error = "--seed needs a whole number >= 0, not " + quotedWord(text);
                return out;
            }
            o.seed = n;
        } else {
            out.error = "unknown option " + quotedWord(a);
            return out;
        }
    }
    // The autoplayer and the monkey are the run's input; a script or each other beside one would
    // fight it for the finger.
    const int players = (o.autoplay != RunnerOptions::Autoplay::Off) + (o.monkey > 0) + !o.script.empty();
    // Counted after the loop, so the order of the options does not matter: "--autoplay --monkey 5"
    // makes 2 either way round.
    if (players > 1) out.error = "--autoplay, --monkey and --script cannot be used together";
    // A window plays its sounds already; the mix is a headless run's way to hear them.
    if (!o.mixAudio.empty() && !o.headless) out.error = "--mix-audio needs --headless";
    return out;
}

namespace {

// What a run writes into its snapshot directory: "NNN-<scene>.png" and the storyboard's pages.
bool snapshotOfARun(const std::string& name) {
    // "NNN-" and ".png" take 8 characters, so a longer name has at least one for the scene, and
    // the indexes 0 to 3 exist. "012-Title.png" passes; "notes.png" fails at name[3]. The casts
    // are needed because isdigit is undefined for negative char values.
    const bool numbered = name.size() > 8 && name[3] == '-' && std::isdigit(static_cast<unsigned char>(name[0])) &&
                          std::isdigit(static_cast<unsigned char>(name[1])) &&
                          std::isdigit(static_cast<unsigned char>(name[2]));
    return name.ends_with(".png") && (numbered || name.starts_with("storyboard"));
}

// The directory made, and cleared of an earlier run's pictures, so that what it holds after the
// run is this run's.
std::string prepareSnapshots(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string snapshots = "--snapshots " + printable(dir) + ": ";
    // Only something that exists and is no directory is refused here; a missing path goes on to be
    // made.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return snapshots + "not a directory";
    fs::create_directories(dir, ec);
    // A directory that is already there is no error, and success clears ec, so nothing from the
    // calls above is left in it.
    if (ec) return snapshots + "cannot be made (" + ec.message() + ")";
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        // Other files stay, and subdirectories are neither entered nor removed, whatever their
        // names.
        if (entry.is_regular_file(ec) && snapshotOfARun(entry.path().filename().string())) fs::remove(entry.path(), ec);
    }
    return {};
}

}  // namespace

// The first problem ends the checks. --assets comes first and is only looked at, so a wrong pack
// path is told before any directory is made or cleared.
std::string prepareDirectories(const RunnerOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.assets.empty()) {
        const std::string assets = "--assets " + printable(options.assets) + ": ";
        // Unlike the other two, a missing asset directory is an error and is not made.
        if (!fs::exists(options.assets, ec)) return assets + "no such directory";
        if (!fs::is_directory(options.assets, ec)) return assets + "not a directory";
    }
    if (!options.snapshots.empty()) {
        if (const std::string error = prepareSnapshots(options.snapshots); !error.empty()) return error;
    }
    if (options.data.empty()) return {};
    const std::string data = "--data " + printable(options.data) + ": ";
    if (fs::exists(options.data, ec) && !fs::is_directory(options.data, ec)) return data + "not a directory";
    fs::create_directories(options.data, ec);
    if (ec) return data + "cannot be made (" + ec.message() + ")";
    // create_directories also succeeds on an existing directory that is read-only, so the
    // permissions are asked for separately. Making files in a directory takes both write and
    // search permission.
    if (::access(options.data.c_str(), W_OK | X_OK) != 0) return data + "not writable";
    return {};
}

}  // namespace vantaloo
