#pragma once

#include <string>

namespace vantaloo {

// A fresh directory of its own under the system's temporary directory (TMPDIR, else /tmp),
// removed with everything in it when this goes: a run that keeps nothing leaves nothing.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when it could not be made (logged).
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace vantaloo
