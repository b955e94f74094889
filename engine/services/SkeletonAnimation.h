#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture2D.h"
#include "engine/services/SkeletonData.h"
#include "engine/services/TrackEntry.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SkeletonDrawing;

// A slot of a posed skeleton. The game fades what it shows through color.a (0 hides it,
// 1 shows it); values outside 0..1 are kept as set and drawn clamped.
struct Slot {
    const SlotData* data = nullptr;
    SlotColor color;
    std::string attachment;  // the slot's own attachment, empty for none; animations may draw another

    const std::string& getName() const { return data->name; }
};

// A skeleton on the scene graph, playing animations on numbered tracks.
//
// Its content size is the setup-pose bounds' size and its anchor the skeleton's root within
// those bounds, so the position says where the root stands, scale and rotation turn about the
// root, and the bounding box is what the skeleton covers. Position, scale and rotation act as on
// any node. Its own space is skeleton space, with the root at its origin (its content rectangle
// is the bounds), so a child placed at (x, y) stands x, y from the root.
//
// It draws each slot's region attachment, from the default skin, on its bone as the current
// entries pose it, faded by the slot's colour. A current entry poses the bones its rotate,
// translate and scale timelines key at its animation time (waiting out its delay, it poses
// nothing); the other bones keep their setup pose. Its attachment timelines choose what a slot
// draws, without changing the slot's own attachment; colour timelines are not played, so the
// alpha a slot is given holds.
//
// A track holds a current entry and the entries queued after it. Time runs in the node's
// per-frame update, so only while the node is running, multiplied by the time scale. A queued
// entry takes over when the entry before it has played for the queued one's delay; the time
// past that point carries over to the new entry. A non-looping entry that reaches its end with
// nothing queued stays current, complete, holding its last pose.
//
// A node whose data failed to load has size 0, draws nothing, and logs and ignores what it is
// asked to play or find. Unknown animation or slot names are logged and change nothing.
class SkeletonAnimation : public Node {
public:
    // Loads the data at the given scale; the node exists (empty) even when loading fails.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    // A node on data loaded before: many nodes may share one data set.
    static SkeletonAnimation* createWithData(std::shared_ptr<SkeletonData> data);
    using Node::init;
    bool init(std::shared_ptr<SkeletonData> data);

    // Plays the animation now on the track, replacing its current entry and dropping the
    // queued ones. nullptr (and a log line) for an unknown name or a negative track.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation after the track's last entry. On an empty track it becomes current
    // at once and its time starts after `delay` seconds. After an entry, a positive delay
    // counts from the start of that entry; a delay <= 0 is added to the moment that entry
    // ends: its duration when it does not loop, and the end of the loop cycle it is playing
    // when it loops (so 0 starts the new entry as the current cycle completes).
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // The track's current entry, or nullptr when it is empty.
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track);

    // Multiplies the time of every track; 1 = real time, 0 = frozen. Negative values are refused.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    // The slot of that name, or nullptr (and a log line).
    Slot* findSlot(const std::string& name);
    // In the data's drawing order.
    const std::vector<Slot>& getSlots() const { return slots_; }
    // The animation and slot lists, in data order; nullptr when the data failed to load.
    const SkeletonData* getSkeletonData() const { return data_.get(); }

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world) const override;
    std::string describe() const override;

private:
    using Track = std::deque<std::unique_ptr<TrackEntry>>;  // front = current, then the queue

    static SkeletonAnimation* make(std::shared_ptr<SkeletonData> data);
    // The animation to play, or nullptr after the log line that says why not.
    const AnimationData* playable(int track, const std::string& name, const char* call) const;
    std::unique_ptr<TrackEntry> newEntry(int track, const AnimationData* animation, bool loop) const;
    static void advance(Track& track, float dt);
    // The skeleton as its current entries leave it now.
    struct Pose {
        std::vector<AffineTransform> bones;   // each bone in skeleton space, by bone index
        std::vector<std::string> attachments;  // what each slot draws, by slot index
    };
    Pose pose() const;
    // The regions the slots show, in drawing order, into the drawing.
    void poseRegions(const Pose& posed, SkeletonDrawing& drawing) const;

    std::shared_ptr<SkeletonData> data_;
    // The atlas's pages whose files are there, held as a sprite holds its picture: a renderer
    // that reads the game's pictures ahead sees them coming.
    std::vector<RefPtr<Texture2D>> pages_;
    std::map<int, Track> tracks_;
    std::vector<Slot> slots_;
    float timeScale_ = 1;
};

}  // namespace engine
