/*
 * Runs an engine over a fresh scratch directory and listens where its effects come out: the log,
 * the message box and the settings. Each event goes through record(), which keeps its line and its
 * thread under one mutex, so the two lists match by index. The listeners are added after a first
 * frame, so start-up leaves no lines.
 */
#include "bridge/EngineUnderTest.h"

#include "Classes/base/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TraceText.h"
#include "engine/services/SettingsStore.h"

#include <unistd.h>

#include <algorithm>

namespace testsupport {

namespace fs = std::filesystem;

EngineUnderTest::EngineUnderTest(const std::string& name) {
    std::string safe = name;
    // A slash in a parameterized test's name would otherwise split the directory's name into
    // nested ones.
    std::replace(safe.begin(), safe.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("vantaloo-bridge-" + std::to_string(::getpid()) + "-" + safe);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Engine::Options options;
    options.writableDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(options);
    resetGlobals();
    engine_->director().runWithScene(engine::Scene::create());
    frame();
    logSink_ = engine::addLogSink([this](const std::string& line) { record("log " + line); });
    engine_->messageBox().setSink([this](const std::string& message, const std::string& title) {
        record("message " + engine::quoted(title) + " " + engine::quoted(message));
    });
    engine_->settings().setObserver([this](const std::string& text) { record(text); });
}

EngineUnderTest::~EngineUnderTest() {
    // The sink captures this, so it is removed while the members it records into still exist. The
    // engine goes before its directory is deleted.
    engine::removeLogSink(logSink_);
    engine_.reset();
    resetGlobals();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::vector<std::string> EngineUnderTest::outside() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outside_;
}

std::vector<std::thread::id> EngineUnderTest::threads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
}

bool EngineUnderTest::storedBool(const std::string& key) const {
    // What the frames handed the store's writer is on disk first, as when the app goes to the background.
    engine_->settings().save();
    // A second store reads the file, so a value held only in memory does not count.
    return engine::SettingsStore(engine_->settings().getFilePath()).getBoolForKey(key);
}

void EngineUnderTest::record(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    outside_.push_back(line);
    threads_.push_back(std::this_thread::get_id());
}

}  // namespace testsupport
