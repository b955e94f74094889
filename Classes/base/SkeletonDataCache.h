#pragma once

#include <string>

namespace engine {
class SkeletonAnimation;
}

// Loaded skeleton data, kept for the rest of the run in the slots of `mydata` and keyed by the
// atlas file name alone; the bookkeeping lives in the settings store. Every skeleton the game
// shows is made here.
class SkeletonDataCache {
public:
    // A skeleton animation on the atlas's cached data, or on data read now from the files at
    // the scale and then cached. A second data file naming the same atlas gets the first one's
    // data, and the scale is not applied again.
    static engine::SkeletonAnimation* createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                                      float scale);
};
