#pragma once

#include <string>
#include <vector>

namespace engine {

// Where the settings store's text goes. The store's writer thread calls write(), one text at a
// time; a test puts a slow or failing disk in its place.
class StoreFile {
public:
    struct Outcome {
        std::string error;               // why the text may not be on disk; empty when it is
        std::vector<std::string> notes;  // log lines (what was set aside, what failed), in order
    };

    virtual ~StoreFile() = default;
    // Replaces the file's contents with `text`; whatever happens, the file holds either its
    // previous or the new complete contents.
    virtual Outcome write(const std::string& text) = 0;
};

}  // namespace engine
