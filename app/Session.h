#pragma once

#include "app/Options.h"
#include "app/Script.h"
#include "app/Storyboard.h"
#include "app/Trace.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DrawList;
class Engine;
class RecordingAudioBackend;
class RenderTexturePainter;
}  // namespace engine
namespace host {
class RecordingHost;
}
class GameApp;

namespace vantaloo {

class Captions;
class Pictures;
class Recorder;
class ScratchDirectory;

// One run of the game on the virtual clock: the engine, the recording host, the game's
// application object and the trace of everything the game does to its outside. The headless
// runner, the window runner and the scenario tests all drive the game through it.
class Session {
public:
    // Where the pack and the manifest are; the runner's build knows them.
    // Asset files are looked for in `--assets`, then in the game pack's directories in order
    // (unless `--placeholders`), then in the placeholder pack.
    struct Assets {
        std::string placeholderPack;
        std::string manifest;
        std::vector<std::string> gamePack = {};
    };

    // Without `options.data` the writable directory is a scratch one, removed when the session
    // ends; `options.snapshots` is made when it is missing. Log lines of the start-up (up to the
    // launch) go to standard error as well as to the trace.
    Session(const RunnerOptions& options, const Assets& assets);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The platform's start: the surface attributes, then the game's launch sequence.
    void launch();

    // Runs the commands in order, to their end.
    void run(const std::vector<ScriptCommand>& commands);
    // Queues the commands behind any not yet run; `advance` then plays them frame by frame.
    void load(const std::vector<ScriptCommand>& commands);
    // Runs what the script does up to and including its next frame. False, with no frame run,
    // once the script is over.
    bool advance();
    // Asked for more commands whenever the loaded ones are over (the autoplayer); its empty
    // answer ends the script.
    using CommandSource = std::function<std::vector<ScriptCommand>()>;
    void setCommandSource(CommandSource source) { source_ = std::move(source); }
    // Every input from now on, and the frames between, are written to `recorder` (kept by the caller).
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }
    // The snapshots written so far, in order.
    const std::vector<Storyboard::Shot>& snapshots() const { return snapshots_; }
    // One frame of the game, with what the runner does after each (snapshots of new scenes).
    void frame();
    // Called after each frame (the monkey's checks).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // Input as a window or a script gives it: window points, origin at the bottom-left.
    enum class Touch { Down, Move, Up };
    void touch(Touch phase, double x, double y);
    void backKey(bool pressed);
    void tilt(double x, double y, double z);
    void background();
    void foreground();
    void hostCallback(const std::string& name, const std::string& text);

    // The frame as it is now.
    engine::DrawList picture() const;
    // What the last frame drew.
    engine::DrawList lastFrame() const;
    // The caption strip as it is now (Captions::kStripHeight high, as wide as the design area):
    // the runner's notes, and the words of the voice lines when the captions are on.
    engine::DrawList strip() const;
    Captions& captions() { return *captions_; }
    // Writes the frame as it is now as a PNG; false (and a log line) when it cannot.
    bool snapshot(const std::string& path);
    // What of the run's own output could not be written (the trace, a snapshot of the script or
    // of a new scene); empty while all is written. Once it is not, `advance` runs nothing more.
    std::string lostOutput() const;

    Trace& trace() { return trace_; }
    engine::Engine& engine() { return *engine_; }
    GameApp& app() { return *app_; }
    host::RecordingHost& host() { return *host_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    using Step = std::function<void()>;  // an input or an act between two frames
    struct Op {
        Step act;         // empty for a run of frames
        long frames = 0;  // frames still to run
    };

    void logged(const std::string& line);
    void observe();
    void frameDone();
    void tellUnsavedStore();
    void snapshotInto(const std::string& name);
    bool runSnapshot(const std::string& path);
    void expand(const ScriptCommand& command);
    void dumpScene();

    RunnerOptions options_;
    // Until the launch: log lines go to standard error as well, and the time is 0 (the engine
    // may not be there yet).
    bool starting_ = true;
    Trace trace_;
    int logSink_ = -1;
    // The writable directory of a run given none: it goes, with what the run wrote, after the
    // engine that wrote there.
    std::unique_ptr<ScratchDirectory> scratch_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RecordingAudioBackend> audio_;
    std::unique_ptr<Captions> captions_;
    std::unique_ptr<host::RecordingHost> host_;
    std::unique_ptr<Pictures> pictures_;
    engine::RenderTexturePainter* previousPainter_ = nullptr;
    std::unique_ptr<GameApp> app_;

    CommandSource source_;
    std::function<void()> frameObserver_;
    Recorder* recorder_ = nullptr;
    std::vector<Storyboard::Shot> snapshots_;
    std::vector<ScriptCommand> commands_;
    size_t nextCommand_ = 0;
    std::vector<Op> ops_;  // what the command being run stands for
    size_t next_ = 0;
    bool sceneChanged_ = false;  // in the frame being run
    int snapshotsTaken_ = 0;
    std::string lostSnapshot_;  // the first snapshot of the run that could not be written
    bool toldUnsavedStore_ = false;
    bool resultStood_ = false;  // a result popup's panel came to stand in the frame being run
    // When the picture of an activity at play is due, the story popup having closed.
    std::optional<double> playShotDue_;
    static constexpr double kPlayShotDelay = 2.5;
};

}  // namespace vantaloo
