#pragma once

#include "engine/services/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// One animation played, or waiting to play, on a track of a skeleton node. An entry lives as
// long as it is current or queued on its track: setting, clearing or handing over frees it,
// so callers use the pointer they get at once rather than keep it.
struct TrackEntry {
    const AnimationData* animation = nullptr;  // in the node's data, which outlives the entry
    int trackIndex = 0;
    bool loop = false;
    // While queued: the previous entry's track time at which this one takes over. Once
    // current: seconds still to wait before its own time starts to run.
    float delay = 0;
    // Seconds played, every loop included.
    float trackTime = 0;
    // The entry queued after this one, or nullptr.
    TrackEntry* next = nullptr;

    const std::string& getAnimationName() const { return animation->name; }
    float getDuration() const { return animation->duration; }
    // True once the animation has played to its end at least once; a looping entry keeps
    // playing, a non-looping one holds its last pose.
    bool isComplete() const { return trackTime >= animation->duration; }
    // Where in the animation the entry is: looping entries wrap, the others stop at the end.
    float getAnimationTime() const {
        const float d = animation->duration;
        if (d <= 0) return 0;
        return loop ? std::fmod(trackTime, d) : std::min(trackTime, d);
    }
};

}  // namespace engine
