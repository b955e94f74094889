#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the engine knows of a skeleton the game names: enough to build a placeholder and to
// check what the game asks of it.
struct SkeletonManifestEntry {
    std::string atlas;
    Rect bounds;  // setup-pose bounds, in the skeleton's own space (the root at the origin)
    std::vector<std::string> slots;
    std::vector<std::pair<std::string, float>> animations;  // name and duration, in data order
};

// What the engine knows of every asset the game names, from assets/manifest.json:
//   {
//     "pictures":  { "Bg.png": [768, 1024], ... },
//     "sounds":    { "Tapbutton.mp3": 0.4, ... },                 length in seconds
//     "voices":    [ "Good job.mp3", ... ],        the sounds that are spoken lines
//     "masks":     { "Common_RoundMask.png": 40 }, pictures the placeholder pack draws as a
//                                                  black mask with a round hole of that radius
//     "particles": { "HeartParticle.plist": { "texture": "...", "duration": 0.5 }, ... },
//                                                  the duration is optional (placeholders only)
//     "fonts":     [ "Cookies.ttf", ... ],
//     "skeletons": { "Girl.json": { "atlas": "Girl.atlas", "bounds": [x, y, w, h],
//                                   "slots": [ ... ], "animations": [ ["Tap", 1.0], ... ] } }
//   }
// Asking a loader for a name the manifest lacks is logged as a missing asset.
class AssetManifest {
public:
    // Far above the game's manifest (some tens of kilobytes), far below what would strain memory.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    // Replaces the current entries; false (and a log line) when the file is not a regular file
    // of at most kMaxFileBytes, cannot be read, or is not a JSON object.
    bool load(const std::string& path);
    bool loadFromString(const std::string& json);
    void clear();

    std::optional<Size> pictureSize(const std::string& name) const;
    bool hasPicture(const std::string& name) const { return pictures_.count(name) != 0; }
    size_t pictureCount() const { return pictures_.size(); }
    const std::map<std::string, Size>& pictures() const { return pictures_; }

    std::optional<double> soundLength(const std::string& name) const;
    const std::map<std::string, double>& sounds() const { return sounds_; }
    // A spoken line, whose words are its file name without the extension.
    bool isVoice(const std::string& name) const { return voices_.count(name) != 0; }

    bool hasParticle(const std::string& name) const { return particles_.count(name) != 0; }
    // The picture a particle description names, or empty.
    std::string particleTexture(const std::string& name) const;
    const std::map<std::string, std::string>& particles() const { return particles_; }

    bool hasFont(const std::string& name) const;
    const std::vector<std::string>& fonts() const { return fonts_; }

    const SkeletonManifestEntry* skeleton(const std::string& jsonName) const;
    const std::map<std::string, SkeletonManifestEntry>& skeletons() const { return skeletons_; }
    // True when some skeleton entry names this atlas.
    bool hasAtlas(const std::string& atlasName) const;

private:
    std::map<std::string, Size> pictures_;
    std::map<std::string, double> sounds_;
    std::set<std::string> voices_;
    std::map<std::string, std::string> particles_;
    std::vector<std::string> fonts_;
    std::map<std::string, SkeletonManifestEntry> skeletons_;
};

// Logs `missing asset "<name>"` once per name; every scenario test fails on that line.
void reportMissingAsset(const std::string& name);
// Forgets which names were reported (a fresh run in the same process).
void resetMissingAssetReports();

}  // namespace engine
