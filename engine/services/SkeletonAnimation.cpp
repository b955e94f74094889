#include "engine/services/SkeletonAnimation.h"

#include "engine/core/DrawList.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    return make(SkeletonData::load(jsonFile, atlasFile, scale));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<SkeletonData> data) {
    if (!data) log("engine: SkeletonAnimation created without skeleton data");
    return make(std::move(data));
}

SkeletonAnimation* SkeletonAnimation::make(std::shared_ptr<SkeletonData> data) {
    return createAutoreleased<SkeletonAnimation>(std::move(data));
}

bool SkeletonAnimation::init(std::shared_ptr<SkeletonData> data) {
    if (!Node::init()) return false;
    data_ = std::move(data);
    if (!data_) return true;
    // Node space is the bounds box; the anchor sits on the root, so the node's position is where
    // the root stands and the bounding box is what the skeleton covers.
    const Rect& bounds = data_->getBounds();
    setContentSize(bounds.size);
    setAnchorPoint({bounds.size.width > 0 ? -bounds.origin.x / bounds.size.width : 0.0f,
                    bounds.size.height > 0 ? -bounds.origin.y / bounds.size.height : 0.0f});
    slots_.reserve(data_->getSlots().size());
    for (const SlotData& s : data_->getSlots()) slots_.push_back(Slot{&s, s.color, s.attachment});
    scheduleUpdate();
    return true;
}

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
    const AnimationData* animation = playable(track, name, "setAnimation");
    if (!animation) return nullptr;
    Track& entries = tracks_[track];
    entries.clear();
    entries.push_back(newEntry(track, animation, loop));
    return entries.back().get();
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* animation = playable(track, name, "addAnimation");
    if (!animation) return nullptr;
    if (!std::isfinite(delay)) {
        log("engine: addAnimation(\"%s\") with delay %g; 0 used", name.c_str(), static_cast<double>(delay));
        delay = 0;
    }
    Track& entries = tracks_[track];
    auto entry = newEntry(track, animation, loop);
    if (entries.empty()) {
        entry->delay = std::max(delay, 0.0f);
    } else {
        TrackEntry& last = *entries.back();
        if (delay <= 0) {
            const float d = last.getDuration();
            if (d <= 0) {
                delay += last.trackTime;
            } else if (last.loop) {
                delay += d * (1 + std::floor(last.trackTime / d));
            } else {
                delay += std::max(d, last.trackTime);
            }
        }
        entry->delay = delay;
        last.next = entry.get();
    }
    entries.push_back(std::move(entry));
    return entries.back().get();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || it->second.empty() ? nullptr : it->second.front().get();
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

void SkeletonAnimation::setTimeScale(float scale) {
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
    for (Slot& s : slots_)
        if (s.getName() == name) return &s;
    log("engine: skeleton \"%s\" has no slot \"%s\"", data_->getName().c_str(), name.c_str());
    return nullptr;
}

void SkeletonAnimation::update(float dt) {
    const float step = dt * timeScale_;
    if (!(step > 0)) return;
    for (auto& [index, entries] : tracks_) advance(entries, step);
}

void SkeletonAnimation::advance(Track& track, float dt) {
    if (track.empty()) return;
    TrackEntry* current = track.front().get();
    if (current->delay > 0) {
        current->delay -= dt;
        if (current->delay > 0) return;
        dt = -current->delay;
        current->delay = 0;
    }
    current->trackTime += dt;
    // One frame may carry past several short entries; each hand-over frees the one it ends.
    while (track.size() > 1 && current->trackTime >= track[1]->delay) {
        TrackEntry* next = track[1].get();
        const float carried = current->trackTime - next->delay;
        track.pop_front();
        current = next;
        current->delay = 0;
        current->trackTime = carried;
    }
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& world) const {
    if (!data_) return;
    const Rect& bounds = data_->getBounds();
    auto drawing = std::make_shared<SkeletonDrawing>();
    drawing->bounds = bounds;
    if (const TrackEntry* e = getCurrent(0)) drawing->animation = e->getAnimationName();
    drawing->slots.reserve(slots_.size());
    for (const Slot& s : slots_) {
        const float alpha = s.color.a > 0 ? std::min(s.color.a, 1.0f) : 0.0f;  // NaN draws nothing
        drawing->slots.push_back(SkeletonDrawing::Slot{s.getName(), s.attachment, alpha});
    }
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Skeleton;
    c.node = this;
    c.world = world;
    c.size = bounds.size;
    c.color = getColor();
    c.opacity = getOpacity();
    c.skeleton = std::move(drawing);
}

std::string SkeletonAnimation::describe() const {
    const TrackEntry* e = getCurrent(0);
    return Node::describe() + " skeleton=\"" + (data_ ? data_->getName() : std::string()) + "\" animation=\"" +
           (e ? e->getAnimationName() : std::string()) + "\"";
}

}  // namespace engine
