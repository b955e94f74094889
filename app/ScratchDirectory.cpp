/*
 * Makes a uniquely named directory when constructed and deletes it when destroyed, with path_ left
 * empty if making it failed.
 */
#include "app/ScratchDirectory.h"

#include "engine/core/Log.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace vantaloo {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : temporary) / "vantaloo-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so pattern names a real directory after
    // success.
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        engine::log("runner: cannot make a directory like %s", pattern.c_str());
    }
}

ScratchDirectory::~ScratchDirectory() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace vantaloo
