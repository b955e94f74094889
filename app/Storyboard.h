#pragma once

#include <string>
#include <vector>

namespace vantaloo {

// A contact sheet of a run's snapshots: each a quarter of its size, in the order taken, labelled
// with its scene and the game time it was taken at, drawn by the engine's own renderer offscreen.
class Storyboard {
public:
    struct Shot {
        std::string file;   // a PNG in the snapshot directory
        std::string scene;  // the scene's class, "-result" for a result popup
        double time = 0;    // game seconds
    };

    // Draws the shots of `dir` into `path`; false (and a log line) when it cannot.
    static bool write(const std::vector<Shot>& shots, const std::string& dir, const std::string& path);
};

}  // namespace vantaloo
