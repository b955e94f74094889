#include "Classes/base/SkeletonDataCache.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SettingsKeys.h"
#include "engine/core/Log.h"
#include "engine/services/Engine.h"
#include "engine/services/SkeletonAnimation.h"
#include "engine/services/SkeletonData.h"

#include <memory>

namespace {

// The cached data of the atlas, or nothing when its flag is off or its slot holds none.
std::shared_ptr<engine::SkeletonData> lookup(engine::SettingsStore& store, const std::string& atlas) {
    if (!store.getBoolForKey(keys::spineDataFlag(atlas))) return nullptr;
    const int n = store.getIntegerForKey(keys::spineDataIndexNumber(atlas));
    // A flag left by another writer of the store may name a slot this run never filled.
    if (n < 1 || n >= static_cast<int>(mydata.size()) || !mydata[static_cast<size_t>(n)]) return nullptr;
    engine::log("%s Created From Cache Animations ", atlas.c_str());
    return mydata[static_cast<size_t>(n)];
}

void registerData(engine::SettingsStore& store, const std::string& atlas, std::shared_ptr<engine::SkeletonData> data) {
    const int n = store.getIntegerForKey(keys::SpineIndex);
    if (n < 1 || n >= static_cast<int>(mydata.size())) {
        // Every slot of this run is taken: the data is used without being kept.
        engine::log("%s not cached: all %zu skeleton cache slots are in use", atlas.c_str(), mydata.size() - 1);
        return;
    }
    store.setBoolForKey(keys::spineDataFlag(atlas), true);
    store.flush();
    mydata[static_cast<size_t>(n)] = std::move(data);
    store.setIntegerForKey(keys::spineDataIndexNumber(atlas), n);
    store.flush();
    store.setIntegerForKey(keys::SpineIndex, n + 1);
    store.flush();
    const int ordinal = store.getIntegerForKey(keys::SpineResetData);
    store.setStringForKey(keys::ordinal(ordinal), atlas);
    store.flush();
    store.setIntegerForKey(keys::SpineResetData, ordinal + 1);
    store.flush();
}

}  // namespace

engine::SkeletonAnimation* SkeletonDataCache::createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                                              float scale) {
    engine::SettingsStore& store = engine::Engine::current()->settings();
    if (std::shared_ptr<engine::SkeletonData> cached = lookup(store, atlasFile)) {
        return engine::SkeletonAnimation::createWithData(std::move(cached));
    }
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonData::load(jsonFile, atlasFile, scale);
    // A file that cannot be read is reported by the loader; nothing of it is cached.
    if (data) registerData(store, atlasFile, data);
    return engine::SkeletonAnimation::createWithData(std::move(data));
}
