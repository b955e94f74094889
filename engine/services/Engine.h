#pragma once

#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Everything of the engine that one run of the game uses: the director and the services. The
// platform (the runner, the Android entry point) makes one for the process and each test makes
// its own; the newest one alive is current.
class Engine {
public:
    struct Options {
        std::vector<std::string> assetDirs;  // searched in order
        std::string manifestPath;            // empty: no manifest
        std::string writableDir = "./";
        std::string language = "en";
        std::uint64_t seed = 0;
    };

    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    Director& director() { return director_; }
    AudioEngine& audio() { return audio_; }
    SettingsStore& settings() { return *settings_; }
    Device& device() { return device_; }
    MessageBox& messageBox() { return messageBox_; }

    // The settings store's file in the writable directory.
    static constexpr const char* kSettingsFile = "settings.xml";

private:
    Engine* previous_ = nullptr;
    Director director_;
    AudioEngine audio_;
    Device device_;
    MessageBox messageBox_;
    std::unique_ptr<SettingsStore> settings_;
};

}  // namespace engine
