#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantaloo {

// A billion events: far past any run (the long run sends 250,000 a seed).
inline constexpr long kMaxMonkeyEvents = 1000000000;

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    std::string script;  // empty: no script
    std::string trace;   // empty: no trace; "-": standard output
    std::uint64_t seed = 0;
    std::string language = "en";
    std::string assets;         // a pack searched before the game pack and the placeholder pack
    bool placeholders = false;  // the placeholder pack alone, without the game pack
    std::string data;           // the writable directory; empty: a scratch one (see Session)
    std::string snapshots;      // a picture of every new scene goes here; empty: none
    bool captions = false;      // the words of the voice lines over the picture
    enum class Autoplay { Off, Win, Lose };
    Autoplay autoplay = Autoplay::Off;  // the runner's own player plays the game through
    std::string record;                 // every input of the run is written here as a script; empty: none
    enum class Renderer { Sdl, Gles };
    Renderer renderer = Renderer::Sdl;  // what draws the window
    std::string mixAudio;               // headless: the sounds mixed and written here as a WAV; empty: none
    long monkey = 0;                    // the runner's random player sends this many events; 0: none
};

struct ParsedOptions {
    RunnerOptions options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// The options, then the window's controls.
std::string usage();

// A control of the window, as the usage and the window's caption strip tell it.
struct WindowControl {
    const char* input;
    const char* does;
};
const std::vector<WindowControl>& windowControls();

// Checks, before the game starts, the directories the options name: --assets must be a
// directory, --data a writable directory and --snapshots a directory (each made, parents and
// all, when missing; the snapshot directory cleared of an earlier run's pictures). Returns what
// is wrong, or an empty text.
std::string prepareDirectories(const RunnerOptions& options);

}  // namespace vantaloo
