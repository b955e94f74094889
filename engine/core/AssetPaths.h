#pragma once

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

}  // namespace engine
