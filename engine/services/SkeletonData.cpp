/*
 * Turns a skeleton's JSON text and its atlas into one shared SkeletonData, with names of bones and
 * slots resolved to indices and lengths multiplied by the requested scale. load() locates and
 * reads the two files, parses the atlas and passes the rest to parse(), which can also be called
 * directly with text. parse() runs the section readers in a fixed order, bones, slots, skins,
 * animations, because each later one looks names up in the lists built before it. The readers
 * report bad input by throwing Malformed, so a half-filled object is dropped and the caller gets
 * nullptr. The find methods then search the finished lists by name.
 */
#include "engine/services/SkeletonData.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// Ordered, so that animations keep the order of the file.
using Json = nlohmann::ordered_json;

// Thrown by the readers below and caught in SkeletonData::parse, which logs it: a file is
// either read whole or not at all.
struct Malformed {
    // Holds the place as well as the problem, for example "bones[3].x is not a number", since
    // parse() adds only the skeleton's name.
    std::string reason;
};

// A key set to null counts as absent, so the readers above this level need no separate null case.
// The pointer refers into the document and lasts only as long as it does.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// An absent or null value gives the fallback, but a value of the wrong type throws instead of
// falling back. A number such as 1e39 fits a double but not a float, so it is rejected too.
float number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = member(object, key);
    if (!v) return fallback;
    // Through double: a value beyond float's range must not be narrowed.
    if (!v->is_number() || !(std::fabs(v->get<double>()) <= FLT_MAX))
        throw Malformed{where + "." + key + " is not a number"};
    return static_cast<float>(v->get<double>());
}

// Keeps absent and empty apart: a missing key gives nullopt, while "" comes back as an empty
// string. Callers that use value_or therefore replace only the missing one.
std::optional<std::string> optionalText(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw Malformed{where + "." + key + " is not a string"};
    return v->get<std::string>();
}

// An empty string is refused like a missing one, so bones and slots never have an empty name.
std::string requiredText(const Json& object, const char* key, const std::string& where) {
    auto s = optionalText(object, key, where);
    if (!s || s->empty()) throw Malformed{where + "." + key + " is missing"};
    return *s;
}

// Hands back the same reference it was given, so the check can sit inside an expression or a loop
// header without copying the JSON.
const Json& objectAt(const Json& v, const std::string& where) {
    if (!v.is_object()) throw Malformed{where + " is not an object"};
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA", or "RRGGBB" for an opaque colour.
SlotColor color(const std::string& hex, const std::string& where) {
    // Both accepted lengths are even, which keeps the hex[i + 1] read below inside the string.
    if (hex.size() != 8 && hex.size() != 6) throw Malformed{where + " is not an RRGGBBAA colour"};
    // Alpha starts at 1 and a six-digit colour never overwrites it.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) throw Malformed{where + " is not an RRGGBBAA colour"};
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. So
        // "FF8000" gives 1, 0.502, 0 and alpha 1.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return SlotColor{channels[0], channels[1], channels[2], channels[3]};
}

// A linear search in which the first match wins: when two items share a name, the later one stays
// in the list but can be reached only by its index.
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// The list may be absent, which gives a skeleton without bones. File order is kept, because the
// indices stored in bones, slots and timelines are positions in this vector.
std::vector<BoneData> readBones(const Json& doc, float scale) {
    std::vector<BoneData> bones;
    const Json* list = member(doc, "bones");
    if (!list) return bones;
    if (!list->is_array()) throw Malformed{"bones is not an array"};
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "bones[" + std::to_string(i) + "]";
        const Json& b = objectAt((*list)[i], where);
        BoneData bone;
        bone.name = requiredText(b, "name", where);
        if (auto parent = optionalText(b, "parent", where)) {
            // Searches only the bones read so far, so a bone that names itself or a later one as
            // parent is refused. A parent's index is thus lower than its child's, which rules out
            // cycles and lets one forward pass work out parents before children.
            bone.parent = indexByName(bones, *parent);
            if (bone.parent < 0) throw Malformed{where + ".parent \"" + *parent + "\" is not an earlier bone"};
        }
        // Only lengths take the scale: x = 40 read at 0.5 is stored as 20, while a rotation of 90
        // stays 90.
        bone.x = number(b, "x", 0, where) * scale;
        bone.y = number(b, "y", 0, where) * scale;
        bone.rotation = number(b, "rotation", 0, where);
        bone.scaleX = number(b, "scaleX", 1, where);
        bone.scaleY = number(b, "scaleY", 1, where);
        bone.length = number(b, "length", 0, where) * scale;
        bones.push_back(std::move(bone));
    }
    return bones;
}

// Needs the finished bone list, since a slot must name a bone in it. A slot's position here is the
// index that skins and attachment timelines refer to.
std::vector<SlotData> readSlots(const Json& doc, const std::vector<BoneData>& bones) {
    std::vector<SlotData> slots;
    const Json* list = member(doc, "slots");
    if (!list) return slots;
    if (!list->is_array()) throw Malformed{"slots is not an array"};
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "slots[" + std::to_string(i) + "]";
        const Json& s = objectAt((*list)[i], where);
        SlotData slot;
        slot.name = requiredText(s, "name", where);
        const std::string bone = requiredText(s, "bone", where);
        slot.bone = indexByName(bones, bone);
        if (slot.bone < 0) throw Malformed{where + ".bone \"" + bone + "\" is not a bone"};
        if (auto c = optionalText(s, "color", where)) slot.color = color(*c, where + ".color");
        // The name is not checked against the skins, which are read after the slots. A missing or
        // null attachment becomes the empty name.
        slot.attachment = optionalText(s, "attachment", where).value_or("");
        slots.push_back(std::move(slot));
    }
    return slots;
}

// { slot: { attachment: {...} } } of one skin.
SkinData readSkin(const std::string& name, const Json& bySlot, const std::vector<SlotData>& slots, float scale) {
    // Prefixes the error messages, so that they give the path down to the value, such as skin
    // "default".head.face.width.
    const std::string where = "skin \"" + name + "\"";
    SkinData skin;
    skin.name = name;
    for (const auto& [slotName, attachments] : objectAt(bySlot, where).items()) {
        const int slot = indexByName(slots, slotName);
        // A slot the skeleton does not have fails the whole file; the entry is not skipped.
        if (slot < 0) throw Malformed{where + " names no slot \"" + slotName + "\""};
        for (const auto& [attachmentName, value] : objectAt(attachments, where + "." + slotName).items()) {
            const std::string at = where + "." + slotName + "." + attachmentName;
            const Json& a = objectAt(value, at);
            SkinAttachment attachment;
            attachment.slot = slot;
            attachment.name = attachmentName;
            // The key "head" with { "name": "girl/head" } keeps "head" as its name and gets the
            // path "girl/head"; a "path" would take precedence. The inner lookup runs even when
            // "path" is present, so a "name" that is not a string is an error either way.
            attachment.path =
                optionalText(a, "path", at).value_or(optionalText(a, "name", at).value_or(attachmentName));
            // The type is kept as text and not checked against a list, so kinds other than
            // "region" are stored with the same fields, at their defaults where the file has none.
            attachment.type = optionalText(a, "type", at).value_or("region");
            attachment.x = number(a, "x", 0, at) * scale;
            attachment.y = number(a, "y", 0, at) * scale;
            attachment.rotation = number(a, "rotation", 0, at);
            attachment.scaleX = number(a, "scaleX", 1, at);
            attachment.scaleY = number(a, "scaleY", 1, at);
            attachment.width = number(a, "width", 0, at) * scale;
            attachment.height = number(a, "height", 0, at) * scale;
            skin.attachments.push_back(std::move(attachment));
        }
    }
    return skin;
}

// The older files keep skins as { name: {...} }, the newer as [ { "name", "attachments" } ].
std::vector<SkinData> readSkins(const Json& doc, const std::vector<SlotData>& slots, float scale) {
    std::vector<SkinData> skins;
    const Json* all = member(doc, "skins");
    if (!all) return skins;
    if (all->is_object()) {
        // In this form the key is the skin's name and the value goes straight to readSkin(); the
        // array form below takes both from members of each entry.
        for (const auto& [name, bySlot] : all->items()) skins.push_back(readSkin(name, bySlot, slots, scale));
    } else if (all->is_array()) {
        for (size_t i = 0; i < all->size(); ++i) {
            const std::string where = "skins[" + std::to_string(i) + "]";
            const Json& s = objectAt((*all)[i], where);
            const std::string name = requiredText(s, "name", where);
            const Json* attachments = member(s, "attachments");
            // A skin without attachments is kept with an empty list, so it can still be found by
            // name.
            skins.push_back(attachments ? readSkin(name, *attachments, slots, scale) : SkinData{name, {}});
        }
    } else {
        throw Malformed{"skins is neither an object nor an array"};
    }
    return skins;
}

// The largest "time" of any key anywhere under v: every kind of timeline keeps its keys'
// times there, so new kinds need no code here.
float lastKeyTime(const Json& v, const std::string& where) {
    // Starting at 0 means that an animation without keys has length 0 and that the result is never
    // negative.
    float last = 0;
    if (v.is_object()) {
        if (v.contains("time")) last = number(v, "time", 0, where);
        // Goes down through whatever nesting a timeline has; a string or number reached on the way
        // adds 0. With rotate keys at 0 and 0.5 and a colour key at 1.2, the result is 1.2.
        for (const auto& [key, child] : v.items()) last = std::max(last, lastKeyTime(child, where));
    } else if (v.is_array()) {
        for (const Json& child : v) last = std::max(last, lastKeyTime(child, where));
    }
    return last;
}

// The counterpart of objectAt() for lists: it returns the reference it was given or throws.
const Json& arrayAt(const Json& v, const std::string& where) {
    if (!v.is_array()) throw Malformed{where + " is not an array"};
    return v;
}

// Keys in time order; a file may list them in any order.
template <class Key, class TimeOf>
void sortByTime(std::vector<Key>& keys, TimeOf timeOf) {
    // The sort is stable, so keys with the same time stay in file order.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& l, const Key& r) { return timeOf(l) < timeOf(r); });
}

// { bone: { "rotate" | "translate" | "scale": [keys] } }; other kinds of bone timeline are skipped.
std::vector<BoneTimeline> readBoneTimelines(const Json& byBone, const std::vector<BoneData>& bones, float scale,
                                            const std::string& where) {
    // The kinds are looked up in this order for each bone, so its timelines come out as rotate,
    // translate, scale however the file orders them.
    static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
        {"rotate", BoneTimeline::Kind::Rotate},
        {"translate", BoneTimeline::Kind::Translate},
        {"scale", BoneTimeline::Kind::Scale}};
    std::vector<BoneTimeline> timelines;
    for (const auto& [boneName, byKind] : objectAt(byBone, where).items()) {
        const int bone = indexByName(bones, boneName);
        // An animation for a bone the skeleton lacks is an error, unlike a kind of timeline that
        // is not in the table, which is passed over.
        if (bone < 0) throw Malformed{where + " names no bone \"" + boneName + "\""};
        for (const auto& [key, kind] : kinds) {
            const Json* keys = member(objectAt(byKind, where + "." + boneName), key);
            if (!keys) continue;
            const std::string at = where + "." + boneName + "." + key;
            BoneTimeline timeline{bone, kind, {}};
            for (const Json& k : arrayAt(*keys, at)) {
                // Called only for its check. Without it a key that is, say, a plain number would
                // have no members to find and would pass as a key of defaults.
                objectAt(k, at);
                BoneKey bk{number(k, "time", 0, at), 0, 0};
                if (kind == BoneTimeline::Kind::Rotate) {
                    // A rotate key uses only a; b stays 0.
                    bk.a = number(k, "angle", 0, at);
                } else {
                    // A missing component takes the value that changes nothing: 1 for a factor
                    // that multiplies, 0 for an offset that is added.
                    const float fallback = kind == BoneTimeline::Kind::Scale ? 1 : 0;
                    // At scale 0.5 a translate key with x = 10 is stored as 5, while a scale key
                    // with x = 2 stays 2.
                    const float lengths = kind == BoneTimeline::Kind::Translate ? scale : 1;
                    bk.a = number(k, "x", fallback, at) * lengths;
                    bk.b = number(k, "y", fallback, at) * lengths;
                }
                timeline.keys.push_back(bk);
            }
            sortByTime(timeline.keys, [](const BoneKey& k) { return k.time; });
            // Timelines without keys are dropped, so one that is stored has a first and a last key
            // to read.
            if (!timeline.keys.empty()) timelines.push_back(std::move(timeline));
        }
    }
    return timelines;
}

// { slot: { "attachment": [ { "time", "name" } ] } }; colour timelines and the like are skipped.
std::vector<AttachmentTimeline> readAttachmentTimelines(const Json& bySlot, const std::vector<SlotData>& slots,
                                                        const std::string& where) {
    std::vector<AttachmentTimeline> timelines;
    for (const auto& [slotName, byKind] : objectAt(bySlot, where).items()) {
        const int slot = indexByName(slots, slotName);
        if (slot < 0) throw Malformed{where + " names no slot \"" + slotName + "\""};
        const Json* keys = member(objectAt(byKind, where + "." + slotName), "attachment");
        // A slot that has only other kinds of timeline adds nothing here, though its key times
        // still count towards the animation's length.
        if (!keys) continue;
        const std::string at = where + "." + slotName + ".attachment";
        AttachmentTimeline timeline{slot, {}};
        // A key with no name, or a null one, becomes the empty name, which hides the attachment
        // from that time on.
        for (const Json& k : arrayAt(*keys, at))
            timeline.keys.emplace_back(number(objectAt(k, at), "time", 0, at), optionalText(k, "name", at).value_or(""));
        sortByTime(timeline.keys, [](const auto& k) { return k.first; });
        // As with bones, a timeline without keys is not stored.
        if (!timeline.keys.empty()) timelines.push_back(std::move(timeline));
    }
    return timelines;
}

// Takes the finished bones and slots, since the timelines refer to them by name in the file and by
// index once read.
std::vector<AnimationData> readAnimations(const Json& doc, const std::vector<BoneData>& bones,
                                          const std::vector<SlotData>& slots, float scale) {
    std::vector<AnimationData> animations;
    const Json* all = member(doc, "animations");
    if (!all) return animations;
    for (const auto& [name, timelines] : objectAt(*all, "animations").items()) {
        const std::string where = "animation \"" + name + "\"";
        // The length is measured over the whole JSON of the animation before the two supported
        // groups are read. It therefore covers the skipped kinds, and a bad "time" in one of those
        // still fails the file.
        AnimationData animation{name, lastKeyTime(objectAt(timelines, where), where), {}, {}};
        if (const Json* b = member(timelines, "bones")) animation.bones = readBoneTimelines(*b, bones, scale, where);
        if (const Json* s = member(timelines, "slots")) animation.attachments = readAttachmentTimelines(*s, slots, where);
        animations.push_back(std::move(animation));
    }
    return animations;
}

// Opened as binary so that the bytes arrive unchanged. An empty file gives an empty string, not
// nullopt, and is left to the parser to judge.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The full path of a skeleton file, or nothing after the one line that says why.
std::optional<std::string> locate(Director& d, const std::string& name, const char* what, bool inManifest) {
    // The caller says whether the manifest lists the name, which only picks the message: a listed
    // name that does not resolve gets its own log line, and an unlisted one goes to
    // reportMissingAsset().
    if (auto path = d.getAssetPaths().resolve(name)) return path;
    if (inManifest) {
        log("engine: skeleton %s \"%s\" is not in the asset paths", what, name.c_str());
    } else {
        reportMissingAsset(name);
    }
    return std::nullopt;
}

// Zero, negative, infinite and NaN scales are refused here, before they can flatten, mirror or
// spoil the lengths.
bool usableScale(float scale, const std::string& name) {
    if (std::isfinite(scale) && scale > 0) return true;
    log("engine: skeleton \"%s\" asked at scale %g; the scale must be positive", name.c_str(),
        static_cast<double>(scale));
    return false;
}

}  // namespace

// Matches slot and name together, because the same attachment name may occur under several slots
// of a skin. The pointer refers into the attachments vector and is valid only while that is left
// unchanged.
const SkinAttachment* SkinData::findAttachment(int slot, const std::string& attachmentName) const {
    for (const SkinAttachment& a : attachments)
        if (a.slot == slot && a.name == attachmentName) return &a;
    return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale) {
    Director* d = Director::getInstance();
    if (!d) {
        log("engine: skeleton \"%s\" loaded without a director", jsonFile.c_str());
        return nullptr;
    }
    // Checked before any path is looked up, so an unusable scale costs no file access.
    if (!usableScale(scale, jsonFile)) return nullptr;
    const AssetManifest& manifest = d->getAssetManifest();
    // Both files are located before either result is tested, so when both are missing one call
    // reports both.
    const auto atlasPath = locate(*d, atlasFile, "atlas", manifest.hasAtlas(atlasFile));
    const auto jsonPath = locate(*d, jsonFile, "file", manifest.skeleton(jsonFile) != nullptr);
    if (!atlasPath || !jsonPath) return nullptr;

    const auto atlasText = readFile(*atlasPath);
    if (!atlasText) {
        log("engine: skeleton atlas \"%s\" cannot be read", atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas = SkeletonAtlas::parse(*atlasText, error);
    if (!atlas) {
        log("engine: skeleton atlas \"%s\" is malformed: %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    const auto jsonText = readFile(*jsonPath);
    if (!jsonText) {
        log("engine: skeleton \"%s\" cannot be read", jsonFile.c_str());
        return nullptr;
    }
    // The atlas is moved, not copied, into the data. From here on the JSON is handled just as for
    // a direct call to parse().
    return parse(jsonFile, *jsonText, std::move(*atlas), scale);
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& name, const std::string& jsonText,
                                                  SkeletonAtlas atlas, float scale) {
    // Repeats the check in load(), because callers can come straight here with their own scale.
    if (!usableScale(scale, name)) return nullptr;
    // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
    // test catches together with valid JSON that is not an object.
    const Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("engine: skeleton \"%s\" is not a JSON object", name.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    try {
        // The section is optional; without it the bounds keep their default value.
        if (const Json* s = member(doc, "skeleton")) {
            const Json& bounds = objectAt(*s, "skeleton");
            data->bounds_ =
                Rect{number(bounds, "x", 0, "skeleton") * scale, number(bounds, "y", 0, "skeleton") * scale,
                     number(bounds, "width", 0, "skeleton") * scale, number(bounds, "height", 0, "skeleton") * scale};
        }
        // The order matters: slots look up bones, skins look up slots, and animations look up
        // both. Moving a reader ahead of a list it needs would make valid names fail as unknown.
        data->bones_ = readBones(doc, scale);
        data->slots_ = readSlots(doc, data->bones_);
        data->skins_ = readSkins(doc, data->slots_, scale);
        data->animations_ = readAnimations(doc, data->bones_, data->slots_, scale);
    } catch (const Malformed& e) {
        log("engine: skeleton \"%s\" is malformed: %s", name.c_str(), e.reason.c_str());
        // Returning drops the only reference to the partly filled data, so nobody sees it.
        return nullptr;
    }
    data->name_ = name;
    data->atlas_ = std::move(atlas);
    return data;
}

// The pointer refers into this object's own vector, so the caller must keep the shared
// SkeletonData alive while using it.
const BoneData* SkeletonData::findBone(const std::string& boneName) const {
    const int i = findBoneIndex(boneName);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

// The result is the same index that BoneData::parent, SlotData::bone and BoneTimeline::bone hold.
int SkeletonData::findBoneIndex(const std::string& boneName) const {
    return indexByName(bones_, boneName);
}

const SlotData* SkeletonData::findSlot(const std::string& slotName) const {
    const int i = findSlotIndex(slotName);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

// The result is the slot number that SkinData::findAttachment() expects and that
// AttachmentTimeline::slot holds.
int SkeletonData::findSlotIndex(const std::string& slotName) const {
    return indexByName(slots_, slotName);
}

// No skin is special here: "default" is found only when asked for by that name, and an unknown
// name does not fall back to it.
const SkinData* SkeletonData::findSkin(const std::string& skinName) const {
    const int i = indexByName(skins_, skinName);
    return i < 0 ? nullptr : &skins_[static_cast<size_t>(i)];
}

// Searches the list from its start on each call, so a caller that needs the animation often can
// keep the pointer for as long as it holds the data.
const AnimationData* SkeletonData::findAnimation(const std::string& animationName) const {
    const int i = indexByName(animations_, animationName);
    return i < 0 ? nullptr : &animations_[static_cast<size_t>(i)];
}

}  // namespace engine
