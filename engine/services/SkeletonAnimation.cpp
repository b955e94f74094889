/*
 * Plays keyed bone and attachment animations on numbered tracks and turns the resulting pose into
 * one draw command. update() scales the frame time and advance() moves each track's front entry
 * along, handing over to queued ones. draw() reads those entries through pose(), which rebuilds
 * the bones from the setup pose on each call, and poseRegions() turns the visible slots into
 * coloured quads. No pose is kept between frames, so track times and slots decide what shows.
 * Entries and slots hold raw pointers into the data that data_ keeps alive.
 */
#include "engine/services/SkeletonAnimation.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Alpha as drawn: within 0..1, and a value that is not a number draws nothing.
float drawnAlpha(float alpha) {
    // NaN fails this comparison and gives 0; testing alpha <= 0 instead would let it through
    // std::min.
    return alpha > 0 ? std::min(alpha, 1.0f) : 0.0f;
}

// Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128. Clamping first keeps the cast
// within 0..255 for colours as well as alpha.
unsigned char channel(float value) {
    return static_cast<unsigned char>(std::lround(drawnAlpha(value) * 255.0f));
}

// Angles in skeleton files turn counter-clockwise.
AffineTransform turnAndScale(float x, float y, float degrees, float scaleX, float scaleY) {
    // The rightmost factor acts first: scale, then turn, then move. In another order the offset
    // itself would be turned or scaled.
    return AffineTransform::translation(x, y) * AffineTransform::rotationClockwise(-degrees) *
           AffineTransform::scaling(scaleX, scaleY);
}

// A bone timeline's value at `time`, on the straight line between the keys around it.
std::pair<float, float> valueAt(const std::vector<BoneKey>& keys, float time) {
    // Times up to the first key hold its value. The list must not be empty, since front() is read
    // unchecked.
    if (time <= keys.front().time) return {keys.front().a, keys.front().b};
    for (size_t i = 1; i < keys.size(); ++i) {
        const BoneKey& to = keys[i];
        // The first key later than `time` ends the segment, so from.time <= time < to.time and the
        // divisor below is above zero even when keys share a time. Keys of 10 at 1 s and 20 at 3 s
        // give f = 0.25 and 12.5 at 1.5 s.
        if (time >= to.time) continue;
        const BoneKey& from = keys[i - 1];
        const float f = (time - from.time) / (to.time - from.time);
        return {from.a + (to.a - from.a) * f, from.b + (to.b - from.b) * f};
    }
    return {keys.back().a, keys.back().b};
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    return make(SkeletonData::load(jsonFile, atlasFile, scale));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SkeletonData> data) {
    if (!data) log("engine: SkeletonAnimation created without skeleton data");
    return make(std::move(data));
}

// Null data is passed on as well; init() accepts it, so a node still comes back.
SkeletonAnimation* SkeletonAnimation::make(std::shared_ptr<SkeletonData> data) {
    return createAutoreleased<SkeletonAnimation>(std::move(data));
}

bool SkeletonAnimation::init(std::shared_ptr<SkeletonData> data) {
    if (!Node::init()) return false;
    data_ = std::move(data);
    // Success without data leaves an empty node that asks for no updates; the methods that need
    // data_ test it themselves.
    if (!data_) return true;
    // The node's own space is skeleton space: its origin is the root, its content the bounds
    // around it. The anchor sits on the root, so the node's position is where the root stands,
    // the bounding box is what the skeleton covers, and a child at (x, y) stands x, y from the root.
    const Rect& bounds = data_->getBounds();
    setContentSize(bounds.size);
    setContentOrigin(bounds.origin);
    // The root's place as a fraction of the bounds: an origin of -50 in a width of 200 gives 0.25.
    // A side of zero length gets 0 instead of a division by zero.
    setAnchorPoint({bounds.size.width > 0 ? -bounds.origin.x / bounds.size.width : 0.0f,
                    bounds.size.height > 0 ? -bounds.origin.y / bounds.size.height : 0.0f});
    // findSlot() gives out pointers into this vector, so adding slots after init() could leave
    // them dangling.
    slots_.reserve(data_->getSlots().size());
    for (const SlotData& s : data_->getSlots()) slots_.push_back(Slot{&s, s.color, s.attachment});
    // Drawing names its pictures through the atlas and does not read pages_, so a missing director
    // or page file only leaves pages_ shorter.
    if (Director* d = director()) {
        for (const AtlasPage& page : data_->getAtlas().getPages()) {
            if (d->getAssetPaths().resolve(page.name)) pages_.emplace_back(d->getTextureCache().addImage(page.name));
        }
    }
    scheduleUpdate();
    return true;
}

// The data test comes first because the later log lines read the skeleton's name from it. `call`
// serves only the log text.
const AnimationData* SkeletonAnimation::playable(int track, const std::string& name, const char* call) const {
    if (!data_) {
        log("engine: SkeletonAnimation without skeleton data ignores %s(\"%s\")", call, name.c_str());
        return nullptr;
    }
    if (track < 0) {
        log("engine: skeleton \"%s\": %s(\"%s\") on track %d ignored", data_->getName().c_str(), call, name.c_str(),
            track);
        return nullptr;
    }
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) log("engine: skeleton \"%s\" has no animation \"%s\"", data_->getName().c_str(), name.c_str());
    return animation;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::newEntry(int track, const AnimationData* animation, bool loop) const {
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->trackIndex = track;
    entry->loop = loop;
    return entry;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // Checked before the track is touched, so a refused request neither stops what is playing nor
    // creates an empty track.
    const AnimationData* animation = playable(track, name, "setAnimation");
    if (!animation) return nullptr;
    Track& entries = tracks_[track];
    // This frees the track's entries, so TrackEntry pointers the caller kept from it are dead
    // afterwards.
    entries.clear();
    entries.push_back(newEntry(track, animation, loop));
    return entries.back().get();
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* animation = playable(track, name, "addAnimation");
    if (!animation) return nullptr;
    // advance() could never reach a delay of NaN or positive infinity, and the queue would stay
    // stuck behind it.
    if (!std::isfinite(delay)) {
        log("engine: addAnimation(\"%s\") with delay %g; 0 used", name.c_str(), static_cast<double>(delay));
        delay = 0;
    }
    Track& entries = tracks_[track];
    auto entry = newEntry(track, animation, loop);
    if (entries.empty()) {
        // With no entry before it, the delay is a plain countdown that advance() runs down; a
        // negative one means start now.
        entry->delay = std::max(delay, 0.0f);
    } else {
        TrackEntry& last = *entries.back();
        if (delay <= 0) {
            const float d = last.getDuration();
            if (d <= 0) {
                // An animation without length has no end to wait for, and dividing by its duration
                // below would fail, so the present moment counts as its end.
                delay += last.trackTime;
            } else if (last.loop) {
                // The end of the cycle now playing: with d = 2 and trackTime = 5, floor(2.5) is 2
                // and the result is 6. A delay of -0.5 makes that 5.5.
                delay += d * (1 + std::floor(last.trackTime / d));
            } else {
                // An entry that finished earlier and is holding its last pose ends now, not at d.
                // Otherwise, with d = 2 and trackTime = 5, the new entry would start 3 seconds in.
                delay += std::max(d, last.trackTime);
            }
        }
        entry->delay = delay;
        // The link stays valid after the push below, because moving the unique_ptr does not move
        // the entry it owns.
        last.next = entry.get();
    }
    entries.push_back(std::move(entry));
    return entries.back().get();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = tracks_.find(track);
    // An entry still waiting out its delay is returned too. find() is used because operator[]
    // would add a track.
    return it == tracks_.end() || it->second.empty() ? nullptr : it->second.front().get();
}

// Frees the entries, so pointers to them die. The next pose() starts from the setup pose again, so
// nothing has to be reset.
void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

void SkeletonAnimation::setTimeScale(float scale) {
    // The negated test also catches NaN, which a plain scale < 0 would let through. The previous
    // scale stays in force.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log("engine: skeleton time scale %g refused", static_cast<double>(scale));
        return;
    }
    timeScale_ = scale;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
    if (!data_) {
        log("engine: SkeletonAnimation without skeleton data ignores findSlot(\"%s\")", name.c_str());
        return nullptr;
    }
    // The pointer leads to the slot that draw() reads, so a colour set through it shows at the
    // next draw.
    for (Slot& s : slots_)
        if (s.getName() == name) return &s;
    log("engine: skeleton \"%s\" has no slot \"%s\"", data_->getName().c_str(), name.c_str());
    return nullptr;
}

void SkeletonAnimation::update(float dt) {
    const float step = dt * timeScale_;
    // A zero, negative or NaN step is dropped here, so track time never runs backwards.
    if (!(step > 0)) return;
    for (auto& [index, entries] : tracks_) advance(entries, step);
}

void SkeletonAnimation::advance(Track& track, float dt) {
    if (track.empty()) return;
    TrackEntry* current = track.front().get();
    if (current->delay > 0) {
        // Only the part of the step beyond the delay is played: a delay of 0.1 and a step of 0.25
        // leave 0.15 for trackTime.
        current->delay -= dt;
        if (current->delay > 0) return;
        dt = -current->delay;
        current->delay = 0;
    }
    current->trackTime += dt;
    // One frame may carry past several short entries; each hand-over frees the one it ends.
    while (track.size() > 1 && current->trackTime >= track[1]->delay) {
        TrackEntry* next = track[1].get();
        // If the current entry stands at 2.3 and the next one's delay is 2.0, the next starts at
        // 0.3, so no time is lost at the hand-over.
        const float carried = current->trackTime - next->delay;
        // This destroys the current entry, so `next` and `carried` have to be taken before it.
        track.pop_front();
        current = next;
        // The delay was measured on the previous entry's clock. Left in place, it would be counted
        // down again and pose() would skip the entry meanwhile.
        current->delay = 0;
        current->trackTime = carried;
    }
}

// Needs data_ to be set; draw() checks that before calling.
SkeletonAnimation::Pose SkeletonAnimation::pose() const {
    const std::vector<BoneData>& bones = data_->getBones();
    struct Local {
        float x, y, rotation, scaleX, scaleY;
    };
    std::vector<Local> local;
    local.reserve(bones.size());
    // Works on copies, because the bone data may be shared with other nodes.
    for (const BoneData& b : bones) local.push_back(Local{b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    Pose posed;
    posed.attachments.reserve(slots_.size());
    for (const Slot& s : slots_) posed.attachments.push_back(s.attachment);
    // Tracks in index order: a higher track's timeline wins over a lower one's on the same bone.
    for (const auto& [index, entries] : tracks_) {
        if (entries.empty() || entries.front()->delay > 0) continue;
        const TrackEntry& entry = *entries.front();
        const float time = entry.getAnimationTime();
        for (const BoneTimeline& timeline : entry.animation->bones) {
            const BoneData& setup = bones[static_cast<size_t>(timeline.bone)];
            Local& bone = local[static_cast<size_t>(timeline.bone)];
            const auto [a, b] = valueAt(timeline.keys, time);
            switch (timeline.kind) {
                case BoneTimeline::Kind::Rotate:
                    // Keys are offsets from the setup pose, not from the last frame: a setup
                    // rotation of 30 and a key of 15 give 45 on every call. Tracks therefore
                    // overwrite each other and do not add up.
                    bone.rotation = setup.rotation + a;
                    break;
                case BoneTimeline::Kind::Translate:
                    bone.x = setup.x + a;
                    bone.y = setup.y + b;
                    break;
                case BoneTimeline::Kind::Scale:
                    // Scale keys are factors: a setup scale of 2 with a key of 0.5 gives 1.
                    bone.scaleX = setup.scaleX * a;
                    bone.scaleY = setup.scaleY * b;
                    break;
            }
        }
        for (const AttachmentTimeline& timeline : entry.animation->attachments) {
            // Before its first key a timeline leaves the slot as it is.
            for (const auto& [keyTime, name] : timeline.keys)
                if (keyTime <= time) posed.attachments[static_cast<size_t>(timeline.slot)] = name;
        }
    }
    // Parents come before their children in the data, so each parent is posed first.
    posed.bones.reserve(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        const Local& b = local[i];
        const AffineTransform t = turnAndScale(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        const int parent = bones[i].parent;
        // Parent times local carries the bone through all its ancestors. The parent's index must
        // be below i, or this would read past the bones posed so far.
        posed.bones.push_back(parent < 0 ? t : posed.bones[static_cast<size_t>(parent)] * t);
    }
    return posed;
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& world) const {
    if (!data_) return;
    const Rect& bounds = data_->getBounds();
    // The command gets its own snapshot of the pose, so later updates do not alter a drawing
    // already listed.
    auto drawing = std::make_shared<SkeletonDrawing>();
    drawing->bounds = bounds;
    if (const TrackEntry* e = getCurrent(0)) drawing->animation = e->getAnimationName();
    const Pose posed = pose();
    drawing->slots.reserve(slots_.size());
    // Lists every slot, hidden ones included; poseRegions() adds geometry only for those that show
    // something.
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawing->slots.push_back(
            SkeletonDrawing::Slot{slots_[i].getName(), posed.attachments[i], drawnAlpha(slots_[i].color.a)});
    }
    poseRegions(posed, *drawing);
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Skeleton;
    c.node = this;
    // The drawing's own space is the bounds box, its corner at (0, 0).
    c.world = world * AffineTransform::translation(bounds.origin.x, bounds.origin.y);
    c.size = bounds.size;
    c.color = getColor();
    c.opacity = getOpacity();
    c.skeleton = std::move(drawing);
}

void SkeletonAnimation::poseRegions(const Pose& posed, SkeletonDrawing& drawing) const {
    const SkinData* skin = data_->findSkin("default");
    // Without that skin the drawing still carries its slots and bounds, but no regions.
    if (!skin) return;
    const SkeletonAtlas& atlas = data_->getAtlas();
    const Rect& bounds = data_->getBounds();
    // The drawing's space is the bounds box, so skeleton space's origin (the root) sits at -bounds.origin.
    const AffineTransform toBox = AffineTransform::translation(-bounds.origin.x, -bounds.origin.y);
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        const float alpha = drawnAlpha(slot.color.a);
        const std::string& shown = posed.attachments[i];
        if (alpha <= 0 || shown.empty()) continue;
        // Attachments are looked up by slot index as well as name, so slots_ must keep the data's
        // order.
        const SkinAttachment* a = skin->findAttachment(static_cast<int>(i), shown);
        if (!a || a->type != "region") continue;
        const AtlasRegion* r = atlas.findRegion(a->path);
        // An original of no size would place the picture at infinity.
        if (!r || !(r->original.width > 0) || !(r->original.height > 0)) continue;

        // The untrimmed picture spans width x height about the attachment's origin; a trimmed
        // region covers only its part of it, `offset` from the picture's bottom-left.
        const float perPixelX = a->width / r->original.width;
        const float perPixelY = a->height / r->original.height;
        // A width of 200 for an original 100 pixels wide gives 2 units per pixel. An offset of 10
        // then puts left at -100 + 20 = -80, and a region 50 wide puts right at 20.
        const float left = -a->width / 2 + r->offset.x * perPixelX;
        const float bottom = -a->height / 2 + r->offset.y * perPixelY;
        const float right = left + r->bounds.size.width * perPixelX;
        const float top = bottom + r->bounds.size.height * perPixelY;
        // Read from the right: attachment to bone, bone to skeleton, skeleton to box. The bounds
        // origin taken off by toBox is put back by the translation in the command's world
        // transform, so the root lands on the node's position.
        const AffineTransform place = toBox * posed.bones[static_cast<size_t>(slot.data->bone)] *
                                      turnAndScale(a->x, a->y, a->rotation, a->scaleX, a->scaleY);

        SkeletonDrawing::Region& region = drawing.regions.emplace_back();
        region.picture = atlas.getPages()[r->page].name;
        // A region turned a quarter lies across the page: its stored size is the upright one.
        const bool across = r->degrees == 90 || r->degrees == 270;
        // A region 30 wide and 50 high, stored at 90 degrees, covers 50 by 30 on the page. The
        // corners still use the upright size.
        region.source =
            Rect{r->bounds.origin, across ? Size{r->bounds.size.height, r->bounds.size.width} : r->bounds.size};
        region.degrees = r->degrees;
        // Corners run bottom-left, bottom-right, top-right, top-left. All four are needed because
        // a turned bone leaves no upright rectangle.
        region.corners[0] = place.apply(Vec2{left, bottom});
        region.corners[1] = place.apply(Vec2{right, bottom});
        region.corners[2] = place.apply(Vec2{right, top});
        region.corners[3] = place.apply(Vec2{left, top});
        // Holds the slot's colour only; the node's colour and opacity travel separately in the
        // draw command.
        region.color = Color4B{channel(slot.color.r), channel(slot.color.g), channel(slot.color.b), channel(alpha)};
    }
}

std::string SkeletonAnimation::describe() const {
    const TrackEntry* e = getCurrent(0);
    // Reports track 0 only, with empty names when there is no data or no current entry.
    return Node::describe() + " skeleton=\"" + (data_ ? data_->getName() : std::string()) + "\" animation=\"" +
           (e ? e->getAnimationName() : std::string()) + "\"";
}

}  // namespace engine
