/*
 * Turns a JSON manifest into lookup tables for pictures, sounds, voices, particles, fonts and
 * skeletons, and logs missing assets once per name. load reads the file and hands its text to
 * loadFromString, which replaces the tables only once the text has parsed as an object. After that
 * the reading is lenient: a section may be absent, and a malformed section or entry is logged and
 * left out while the rest still loads. The record of missing names is separate from the manifest,
 * shared by the whole program, and survives a reload.
 */
#include "engine/core/AssetManifest.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {
using Json = nlohmann::json;

// Null covers both an absent section, which is silent, and one of the wrong type, which is logged.
// The pointer leads into `doc`, so it is good only while the document lives.
const Json* section(const Json& doc, const char* name, Json::value_t type) {
    auto it = doc.find(name);
    if (it == doc.end()) return nullptr;
    if (it->type() != type) {
        log("engine: asset manifest section \"%s\" has the wrong type; ignored", name);
        return nullptr;
    }
    return &*it;
}

void bad(const char* what, const std::string& name) {
    log("engine: asset manifest %s entry \"%s\" is malformed; ignored", what, name.c_str());
}

// Each key is optional, but a present `bounds`, `slots` or `animations` of the wrong shape rejects
// the whole skeleton. An `atlas` that is not a string is merely passed over. On false, `out` may
// be half filled and must be thrown away.
bool readSkeleton(const Json& j, SkeletonManifestEntry& out) {
    if (!j.is_object()) return false;
    if (auto a = j.find("atlas"); a != j.end() && a->is_string()) out.atlas = a->get<std::string>();
    if (auto b = j.find("bounds"); b != j.end()) {
        if (!b->is_array() || b->size() != 4 ||
            !std::all_of(b->begin(), b->end(), [](const Json& v) { return v.is_number(); }))
            return false;
        out.bounds = Rect{(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    if (auto s = j.find("slots"); s != j.end()) {
        if (!s->is_array()) return false;
        for (const Json& slot : *s) {
            if (!slot.is_string()) return false;
            out.slots.push_back(slot.get<std::string>());
        }
    }
    if (auto a = j.find("animations"); a != j.end()) {
        if (!a->is_array()) return false;
        for (const Json& anim : *a) {
            // Each animation is a pair of a name and a number, such as ["walk", 1.5]; one bad pair
            // fails the skeleton.
            if (!anim.is_array() || anim.size() != 2 || !anim[0].is_string() || !anim[1].is_number()) return false;
            out.animations.emplace_back(anim[0].get<std::string>(), anim[1].get<float>());
        }
    }
    return true;
}
}  // namespace

// The size limit goes to the reader, so an unreadable file is refused before any parsing, and the
// tables keep what an earlier load put there.
bool AssetManifest::load(const std::string& path) {
    std::string text;
    std::string error;
    if (!readRegularFile(path, kMaxFileBytes, text, error)) {
        log("engine: asset manifest \"%s\" cannot be read (%s); ignored", path.c_str(), error.c_str());
        return false;
    }
    return loadFromString(text);
}

void AssetManifest::clear() {
    pictures_.clear();
    sounds_.clear();
    voices_.clear();
    particles_.clear();
    fonts_.clear();
    skeletons_.clear();
}

bool AssetManifest::loadFromString(const std::string& json) {
    // The false turns exceptions off: a syntax error comes back as a discarded value, tested on
    // the next line.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("engine: asset manifest is not a JSON object");
        return false;
    }
    // Cleared only now, so text that fails to parse leaves the previous manifest in place. From
    // here on the function returns true, however many entries are dropped.
    clear();
    if (const Json* pictures = section(doc, "pictures", Json::value_t::object)) {
        for (const auto& [name, size] : pictures->items()) {
            if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
                pictures_[name] = Size{size[0].get<float>(), size[1].get<float>()};
            } else {
                bad("picture", name);
            }
        }
    }
    if (const Json* sounds = section(doc, "sounds", Json::value_t::object)) {
        for (const auto& [name, length] : sounds->items()) {
            // A length of 0 is accepted; a negative one is reported and the sound left out.
            if (length.is_number() && length.get<double>() >= 0) {
                sounds_[name] = length.get<double>();
            } else {
                bad("sound", name);
            }
        }
    }
    // Must come after the sounds: a voice counts only if its name is already in sounds_. A sound
    // dropped above for a bad length therefore takes its voice with it.
    if (const Json* voices = section(doc, "voices", Json::value_t::array)) {
        for (const Json& voice : *voices) {
            if (voice.is_string() && sounds_.count(voice.get<std::string>())) {
                voices_.insert(voice.get<std::string>());
            } else {
                // An entry that is not a string has no name to show, so its JSON text is logged
                // instead.
                bad("voice (not a sound of the manifest)", voice.is_string() ? voice.get<std::string>() : voice.dump());
            }
        }
    }
    if (const Json* particles = section(doc, "particles", Json::value_t::object)) {
        for (const auto& [name, entry] : particles->items()) {
            if (!entry.is_object()) {
                bad("particle", name);
                continue;
            }
            auto texture = entry.find("texture");
            // A particle whose texture is absent or not a string is still kept, without being
            // reported as malformed.
            particles_[name] = texture != entry.end() && texture->is_string() ? texture->get<std::string>() : "";
        }
    }
    if (const Json* fonts = section(doc, "fonts", Json::value_t::array)) {
        for (const Json& font : *fonts) {
            if (font.is_string()) {
                fonts_.push_back(font.get<std::string>());
            } else {
                bad("font", font.dump());
            }
        }
    }
    if (const Json* skeletons = section(doc, "skeletons", Json::value_t::object)) {
        for (const auto& [name, entry] : skeletons->items()) {
            // A fresh value for each entry, moved into the table only on success, so a half-read
            // skeleton never gets in.
            SkeletonManifestEntry parsed;
            if (readSkeleton(entry, parsed)) {
                skeletons_[name] = std::move(parsed);
            } else {
                bad("skeleton", name);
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

std::optional<double> AssetManifest::soundLength(const std::string& name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return std::nullopt;
    return it->second;
}

// An unknown particle gives an empty string, not an error.
std::string AssetManifest::particleTexture(const std::string& name) const {
    auto it = particles_.find(name);
    return it == particles_.end() ? std::string() : it->second;
}

bool AssetManifest::hasFont(const std::string& name) const {
    return std::find(fonts_.begin(), fonts_.end(), name) != fonts_.end();
}

// Null for an unknown name. The pointer leads into the manifest's own table, so it must not be
// kept across clear or a later successful load.
const SkeletonManifestEntry* AssetManifest::skeleton(const std::string& jsonName) const {
    auto it = skeletons_.find(jsonName);
    return it == skeletons_.end() ? nullptr : &it->second;
}

// Atlases have no section of their own; one is known only through a skeleton that names it, so
// this walks the skeletons and compares exact names.
bool AssetManifest::hasAtlas(const std::string& atlasName) const {
    return std::any_of(skeletons_.begin(), skeletons_.end(),
                       [&](const auto& entry) { return entry.second.atlas == atlasName; });
}

namespace {
// Created on first use and shared by the two functions below.
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void reportMissingAsset(const std::string& name) {
    // insert reports true just the first time, so a picture asked for in 60 frames logs one line.
    // The set holds the full name; the excerpt serves only the log.
    if (reported().insert(name).second) log("missing asset %s", excerpt(name).c_str());
}

// Afterwards a name already reported is logged again at its next miss.
void resetMissingAssetReports() {
    reported().clear();
}

}  // namespace engine
