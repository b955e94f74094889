#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where asset files are looked for, in order: a real pack given on the command line first,
// then the generated placeholder pack. Names are relative to a search directory.
class AssetPaths {
public:
    void setSearchPaths(std::vector<std::string> dirs) { dirs_ = std::move(dirs); }
    void addSearchPath(const std::string& dir) { dirs_.push_back(dir); }
    const std::vector<std::string>& searchPaths() const { return dirs_; }

    // The full path of an existing regular file, or nothing. Names that climb out of the
    // search directories ("..") or are absolute are not looked up.
    std::optional<std::string> resolve(const std::string& name) const;

private:
    std::vector<std::string> dirs_;
};

// Reads the whole of a regular file of at most `maxBytes` bytes into `text`. Anything else is
// refused with the reason in `error` ("not a regular file", "larger than N bytes", or the
// system's word), so that a path pointed at a pipe cannot stall the reader and one pointed at
// a device or a huge file cannot fill memory.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

}  // namespace engine
