#pragma once

#include <string>
#include <vector>

namespace vantaloo {

// A contact sheet of a run's snapshots: each shrunk to a quarter of the window as it is read (so
// one snapshot at a time is held whole), in the order taken, labelled with its scene and the game
// time it was taken at, drawn offscreen. Past 96 shots (12 rows of 8) the sheet goes on in pages
// of its own: "storyboard.png", "storyboard-2.png", ...
class Storyboard {
public:
    struct Shot {
        std::string file;   // a PNG in the snapshot directory
        std::string scene;  // the scene's class, "-result" for a result popup
        double time = 0;    // game seconds
    };

    // Draws the shots of `dir` into `path` and the pages after it; false (and a log line) when one
    // cannot be written.
    static bool write(const std::vector<Shot>& shots, const std::string& dir, const std::string& path);
};

}  // namespace vantaloo
