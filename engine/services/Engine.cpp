#include "engine/services/Engine.h"

#include "engine/core/Log.h"
#include "engine/services/RandomSource.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(const Options& options)
    : previous_(g_current),
      audio_(director_.getAssetPaths(), director_.getAssetManifest(), [this] { return director_.getTotalTime(); }),
      device_(director_) {
    director_.getAssetPaths().setSearchPaths(options.assetDirs);
    if (!options.manifestPath.empty()) director_.getAssetManifest().load(options.manifestPath);
    device_.setWritablePath(options.writableDir);
    device_.setLanguageCode(options.language);
    settings_ = std::make_unique<SettingsStore>(device_.getWritablePath() + kSettingsFile);
    director_.setFrameEndHook([this] { settings_->startSave(); });
    seedRandom(options.seed);
    resetMissingAssetReports();
    g_current = this;
}

Engine::~Engine() {
    // What the last frame, or the time since it, asked to keep, on disk before the engine goes.
    settings_->save();
    g_current = previous_;
}

Engine* Engine::current() { return g_current; }

}  // namespace engine
