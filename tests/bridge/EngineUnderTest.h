// An engine of the game's own in a scratch directory, with a running scene, that records what
// the game does to its outside, and on which thread.
#pragma once

#include "engine/services/Engine.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class EngineUnderTest {
public:
    // `name` names the scratch directory; the globals are put back to their launch values.
    explicit EngineUnderTest(const std::string& name);
    ~EngineUnderTest();
    EngineUnderTest(const EngineUnderTest&) = delete;
    EngineUnderTest& operator=(const EngineUnderTest&) = delete;

    engine::Engine& engine() { return *engine_; }
    void frame() { engine_->director().mainLoop(); }

    // One line an event: "log TEXT", "message "TITLE" "TEXT"", "setting KEY TYPE VALUE", "flush".
    std::vector<std::string> outside() const;
    // The thread of each of those events.
    std::vector<std::thread::id> threads() const;
    // The settings store as a later run reads it from the file, once its writer has written it.
    bool storedBool(const std::string& key) const;

private:
    void record(const std::string& line);

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    int logSink_ = -1;
    mutable std::mutex mutex_;
    std::vector<std::string> outside_;
    std::vector<std::thread::id> threads_;
};

}  // namespace testsupport
