#pragma once

#include "app/Options.h"
#include "app/Script.h"
#include "app/Trace.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class RecordingAudioBackend;
}  // namespace engine
namespace host {
class RecordingHost;
}
class GameApp;

namespace vantaloo {

// One run of the game on the virtual clock: the engine, the recording host, the game's
// application object and the trace of everything the game does to its outside. The headless
// runner and the scenario tests both drive the game through it.
class Session {
public:
    // Where the pack and the manifest are; the runner's build knows them.
    struct Assets {
        std::string placeholderPack;
        std::string manifest;
    };

    Session(const RunnerOptions& options, const Assets& assets);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The platform's start: the surface attributes, then the game's launch sequence.
    void launch();
    // Runs the commands in order; input commands take no time of their own.
    void run(const std::vector<ScriptCommand>& commands);
    void run(const ScriptCommand& command);

    void frames(long count);
    void wait(double seconds);

    Trace& trace() { return trace_; }
    engine::Engine& engine() { return *engine_; }
    GameApp& app() { return *app_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    void observe();
    void touch(ScriptCommand::Kind phase, double x, double y);
    void dumpScene();

    std::string dataDir_;
    Trace trace_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RecordingAudioBackend> audio_;
    std::unique_ptr<host::RecordingHost> host_;
    std::unique_ptr<GameApp> app_;
    int logSink_ = -1;
};

}  // namespace vantaloo
