#pragma once

#include "engine/core/Geometry.h"
#include "engine/services/SkeletonAtlas.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A colour with float channels, 0..1, as skeleton files and slots carry it.
struct SlotColor {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const SlotColor&) const = default;
};

// A bone in its setup pose, relative to its parent.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise as the file gives it
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

// A slot in its setup pose: what its bone carries, in drawing order.
struct SlotData {
    std::string name;
    int bone = 0;  // index into the bones
    SlotColor color;
    std::string attachment;  // shown in the setup pose; empty for none
};

// One attachment a skin offers a slot: a region of the atlas (or a mesh, a bounding box...).
struct SkinAttachment {
    int slot = 0;
    std::string name;  // how slots and animations name it
    std::string path;  // the atlas region it shows: its "path" or "name", else its name
    std::string type = "region";
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

struct SkinData {
    std::string name;
    std::vector<SkinAttachment> attachments;  // in file order

    const SkinAttachment* findAttachment(int slot, const std::string& name) const;
};

// One key of a bone timeline: an angle (a), an offset or a pair of scale factors (a, b).
struct BoneKey {
    float time = 0;
    float a = 0, b = 0;
};

// How one bone moves over an animation, key to key in straight lines; before the first key
// the bone holds the first key's value and after the last the last's. Each value is relative
// to the setup pose: an angle is added to its rotation, an offset to its position, and scale
// factors multiply its own.
struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<BoneKey> keys;  // by time
};

// Which attachment a slot shows from each key's time on; an empty name shows none.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<std::pair<float, std::string>> keys;  // (time, attachment), by time
};

// An animation: its name, its length (the time of its last key, whatever its kind) and the
// timelines the runtime plays. Timelines of other kinds count towards the length only.
struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
};

// A skeleton read from its JSON file, with its atlas:
//   "skeleton":   { "x", "y", "width", "height", ... }      setup-pose bounds, the root at the origin
//   "bones":      [ { "name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length" } ]
//   "slots":      [ { "name", "bone", "color": "RRGGBBAA", "attachment" } ]
//   "skins":      { "default": { slot: { attachment: {...} } } }  or
//                 [ { "name": "default", "attachments": { slot: { attachment: {...} } } } ]
//   "animations": { name: { "bones": {...}, "slots": {...}, ... } }   kept in file order, where
//                   "bones": { bone: { "rotate": [ { "time", "angle" } ],
//                                      "translate" or "scale": [ { "time", "x", "y" } ] } }
//                   "slots": { slot: { "attachment": [ { "time", "name" } ] } }
// Lengths (bounds, bone positions and lengths, attachment offsets and sizes, translate keys) are
// multiplied by the scale the data is read at; angles and scale factors are not. The data never changes once
// read, so any number of skeleton nodes may share it.
class SkeletonData {
public:
    // Reads both files through the current director's asset paths. A name neither in the
    // asset paths nor in the asset manifest is reported as a missing asset; a file that is
    // missing or malformed is logged in one line. nullptr on any failure.
    static std::shared_ptr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    // From the files' text; `name` labels the log lines and is kept as the data's name.
    static std::shared_ptr<SkeletonData> parse(const std::string& name, const std::string& jsonText,
                                               SkeletonAtlas atlas, float scale);

    const std::string& getName() const { return name_; }
    const Rect& getBounds() const { return bounds_; }
    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<SkinData>& getSkins() const { return skins_; }
    const std::vector<AnimationData>& getAnimations() const { return animations_; }
    const SkeletonAtlas& getAtlas() const { return atlas_; }

    // Each nullptr (or -1) when the data has no such name.
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const SkinData* findSkin(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;

private:
    std::string name_;
    Rect bounds_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkinData> skins_;
    std::vector<AnimationData> animations_;
    SkeletonAtlas atlas_;
};

}  // namespace engine
