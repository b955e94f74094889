#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// What the engine knows of every asset the game names, from assets/manifest.json:
//   { "pictures": { "Bg.png": [768, 1024], ... }, ... }
// Asking for a name the manifest lacks is logged as a missing asset.
class AssetManifest {
public:
    // Replaces the current entries; false (and a log line) when the file cannot be read.
    bool load(const std::string& path);
    bool loadFromString(const std::string& json);
    void clear() { pictures_.clear(); }

    std::optional<Size> pictureSize(const std::string& name) const;
    bool hasPicture(const std::string& name) const { return pictures_.count(name) != 0; }
    size_t pictureCount() const { return pictures_.size(); }

private:
    std::map<std::string, Size> pictures_;
};

// Logs `missing asset "<name>"` once per name; every scenario test fails on that line.
void reportMissingAsset(const std::string& name);
// Forgets which names were reported (a fresh run in the same process).
void resetMissingAssetReports();

}  // namespace engine
