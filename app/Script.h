#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantaloo {

// Bounds of what a script may ask, far past any real script, so that no line can hold a run for
// ever, fill memory or leave the arithmetic of frames. A line past one is refused.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr long kMaxWaitSeconds = 3600;  // an hour of game time
inline constexpr long kMaxFrames = 216000;     // the same hour in frames
inline constexpr long kMaxDragMoves = 3600;    // a minute of moves, one a frame
inline constexpr long kMaxTilt = 16;           // g on each axis, an accelerometer's full range
// Points on the 768 x 1024 window or off it by at most its own width or height.
inline constexpr long kMinX = -768, kMaxX = 1536, kMinY = -1024, kMaxY = 2048;

// One line of a runner script. Coordinates are window points with the origin at the bottom-left.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        KeyBack,
        Tilt,
        Background,
        Foreground,
        Host,
        Snapshot,
        Dump
    };

    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;          // wait
    long frames = 0;             // frames; drag: the number of moves
    double x = 0, y = 0, z = 0;  // tap, down, move, up, tilt; drag: the start
    double x2 = 0, y2 = 0;       // drag: the end
    std::string name;            // host: the callback; snapshot: the file
    std::string text;            // host: the callback's text argument (may be empty)
    bool hasText = false;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Empty when the whole script is good; else "FILE:LINE: what is wrong" for the first bad line.
    std::string error;
};

// Parses the whole script before anything runs, so a bad line never leaves a run half done.
ParsedScript parseScript(const std::string& text, const std::string& fileName);
// Reads a regular file of at most kMaxScriptBytes and parses it.
ParsedScript loadScript(const std::string& path);

// The host callbacks a script may call by name.
const std::vector<std::string>& scriptHostCallbacks();

}  // namespace vantaloo
