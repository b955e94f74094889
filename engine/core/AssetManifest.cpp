#include "engine/core/AssetManifest.h"

#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace engine {

bool AssetManifest::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("engine: asset manifest \"%s\" cannot be opened", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadFromString(text.str());
}

bool AssetManifest::loadFromString(const std::string& json) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("engine: asset manifest is not a JSON object");
        return false;
    }
    pictures_.clear();
    if (auto it = doc.find("pictures"); it != doc.end() && it->is_object()) {
        for (const auto& [name, size] : it->items()) {
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
                pictures_[name] = Size{size[0].get<float>(), size[1].get<float>()};
            } else {
                log("engine: asset manifest entry \"%s\" has no [width, height]", name.c_str());
            }
        }
    }
    return true;
}

std::optional<Size> AssetManifest::pictureSize(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}

namespace {
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void reportMissingAsset(const std::string& name) {
    if (reported().insert(name).second) log("missing asset \"%s\"", name.c_str());
}

void resetMissingAssetReports() { reported().clear(); }

}  // namespace engine
