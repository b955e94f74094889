#include "app/Session.h"

#include "app/Captions.h"
#include "app/Pictures.h"
#include "app/Recorder.h"
#include "app/RefusalText.h"
#include "app/ScratchDirectory.h"

#include "Classes/frame/OverlayEvents.h"
#include "Classes/startup/GameApp.h"
#include "engine/backends/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TraceText.h"
#include "engine/core/TransitionScene.h"
#include "engine/core/TypeName.h"
#include "engine/services/Engine.h"
#include "engine/services/Label.h"
#include "engine/services/RenderTexture.h"
#include "engine/services/SkeletonAnimation.h"
#include "host/Host.h"
#include "host/RecordingHost.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace vantaloo {

namespace fs = std::filesystem;

namespace {

// The directory asked for, made when it does not exist yet.
std::string existingDir(const std::string& dir, const char* what) {
    // A directory that already exists is no error. The name is returned even when making it
    // failed, so the caller carries on with the path it asked for.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) engine::log("runner: cannot make the %s %s: %s", what, dir.c_str(), ec.message().c_str());
    return dir;
}

engine::Engine::Options engineOptions(const RunnerOptions& o, const Session::Assets& assets, const std::string& data) {
    engine::Engine::Options e;
    if (!o.assets.empty()) e.assetDirs.push_back(o.assets);
    if (!o.placeholders) e.assetDirs.insert(e.assetDirs.end(), assets.gamePack.begin(), assets.gamePack.end());
    if (!assets.placeholderPack.empty()) e.assetDirs.push_back(assets.placeholderPack);
    e.manifestPath = assets.manifest;
    e.writableDir = data;
    e.language = o.language;
    e.seed = o.seed;
    return e;
}

std::string number(float v) {
    return engine::shortestNumber(v);
}

std::string inputEvent(const engine::Director::InputNote& n) {
    using Kind = engine::Director::InputNote::Kind;
    // Both texts are made up front and the switch picks the one its kind needs: a touch down at
    // 10, 20 reads "touch down 10 20". Keys other than Back appear as their numeric code.
    const std::string at = " " + number(n.location.x) + " " + number(n.location.y);
    const std::string key = n.key == engine::KeyCode::Back ? "back" : std::to_string(static_cast<int>(n.key));
    switch (n.kind) {
        case Kind::TouchDown:
            return "touch down" + at;
        case Kind::TouchMove:
            return "touch move" + at;
        case Kind::TouchUp:
            return "touch up" + at;
        case Kind::TouchCancel:
            return "touch cancel" + at;
        case Kind::KeyPress:
            return "key pressed " + key;
        case Kind::KeyRelease:
            return "key released " + key;
    }
    return "touch";
}

}  // namespace

// The log sink can add trace lines before engine_ exists, so the trace's clock gives 0 while
// starting_ holds and does not touch the engine. The body builds things in the order they are
// needed: captions and pictures take the engine's director, and the game comes last, so that what
// it does while being made already meets the host, the painter and the observers.
Session::Session(const RunnerOptions& options, const Assets& assets)
    : options_(options),
      trace_([this] { return starting_ ? 0.0 : engine_->director().getTotalTime(); }),
      // The sink comes first: the start-up's log lines (a scratch directory that cannot be made, a
      // store set aside, a manifest ignored) belong to the run.
      logSink_(engine::addLogSink([this](const std::string& line) { logged(line); })),
      scratch_(options.data.empty() ? std::make_unique<ScratchDirectory>() : nullptr),
      // A scratch directory that could not be made (logged) leaves the current one.
      dataDir_(!scratch_                  ? existingDir(options.data, "writable directory")
               : scratch_->path().empty() ? "./"
                                          : scratch_->path()) {
    if (!options.snapshots.empty()) existingDir(options.snapshots, "snapshot directory");
    engine_ = std::make_unique<engine::Engine>(engineOptions(options, assets, dataDir_));
    audio_ = std::make_unique<engine::RecordingAudioBackend>([this](const std::string& line) { trace_.add(line); });
    captions_ = std::make_unique<Captions>(engine_->audio(), engine_->director().getAssetManifest(),
                                           [this] { return engine_->director().getTotalTime(); });
    host_ = std::make_unique<host::RecordingHost>([this](const std::string& line) { trace_.add(line); });
    host::setCurrentHost(host_.get());
    pictures_ = std::make_unique<Pictures>(engine_->director());
    // The painter is shared by the whole program, so the one before is kept for the destructor to
    // put back.
    previousPainter_ = engine::RenderTexture::setPainter(&pictures_->painter());
    observe();
    app_ = std::make_unique<GameApp>(*engine_);
}

Session::~Session() {
    app_.reset();
    // The run's last writes are on disk before it ends, and a failure among them is told.
    engine_->settings().save();
    tellUnsavedStore();
    engine::RenderTexture::setPainter(previousPainter_);
    host::setCurrentHost(nullptr);
    engine_->audio().removeBackend(captions_.get());
    engine_->audio().removeBackend(audio_.get());
    engine::removeLogSink(logSink_);
}

// Everything the game does to its outside becomes a trace line.
void Session::observe() {
    engine::Director& director = engine_->director();
    engine_->audio().addBackend(audio_.get());
    if (options_.captions) engine_->audio().addBackend(captions_.get());
    engine_->settings().setObserver([this](const std::string& line) { trace_.add(line); });
    engine_->messageBox().setSink([this](const std::string& message, const std::string& title) {
        trace_.add("message " + engine::quoted(title) + " " + engine::quoted(message));
    });
    director.getEventDispatcher().setSwitchObserver([this](bool on) { trace_.add(on ? "input on" : "input off"); });
    director.getEventDispatcher().addCustomEventListener(kResultPopupStands,
                                                         [this](engine::EventCustom*) { resultStood_ = true; });
    director.getEventDispatcher().addCustomEventListener(kStoryPopupClosed, [this](engine::EventCustom*) {
        playShotDue_ = engine_->director().getTotalTime() + kPlayShotDelay;
    });
    director.setInputObserver([this](const engine::Director::InputNote& n) { trace_.add(inputEvent(n)); });
    director.setSceneObserver([this](engine::Scene* scene) {
        trace_.add("scene " + scene->getScreenName());
        sceneChanged_ = true;
    });
    director.setReplaceObserver([this](engine::Scene* running, engine::Scene* incoming) {
        // A transition handing over to its own incoming scene was asked for when it started.
        const auto* handing = dynamic_cast<const engine::TransitionScene*>(running);
        if (handing && handing->getInScene() == incoming) return;
        const auto* transition = dynamic_cast<const engine::TransitionScene*>(incoming);
        if (transition) {
            trace_.add("replace " + transition->getInScene()->getScreenName() + " " +
                       engine::typeName(typeid(*transition)) + " " + number(transition->getDuration()));
        } else {
            trace_.add("replace " + incoming->getScreenName() + " none 0");
        }
    });
}

// A start-up line tells of the run's setup, which a run without a trace would otherwise never hear of.
void Session::logged(const std::string& line) {
    // The trace gets the line quoted at any time; standard error gets it escaped and just during
    // start-up.
    trace_.add("log " + engine::quoted(line));
    if (starting_) std::fprintf(stderr, "vantaloo: %s\n", printable(line).c_str());
}

void Session::launch() {
    // Cleared before the game starts, so that trace lines from the launch carry the director's
    // time; the engine exists by now. No main loop has run yet, so the recorder counts no frame
    // for the launch.
    starting_ = false;
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
    // The first scene is a scene change like any other.
    if (sceneChanged_) frameDone();
}

void Session::frame() {
    engine_->director().mainLoop();
    tellUnsavedStore();
    if (recorder_) recorder_->frame();
    frameDone();
    if (frameObserver_) frameObserver_();
}

// A store that cannot be saved loses the player's progress: said once on standard error as well.
void Session::tellUnsavedStore() {
    const std::string& error = engine_->settings().saveError();
    if (error.empty() || toldUnsavedStore_) return;
    toldUnsavedStore_ = true;
    std::fprintf(stderr, "vantaloo: the settings store %s cannot be saved (%s)\n",
                 printable(engine_->settings().getFilePath()).c_str(), printable(error).c_str());
}

// Takes the pictures that came due, up to three in one frame: scene change, play, result. The
// scene change is looked at first because it also cancels a play picture still waiting from the
// scene before.
void Session::frameDone() {
    // With no snapshot directory the marks are still cleared, so they do not pile up from frame to
    // frame.
    if (options_.snapshots.empty()) {
        sceneChanged_ = false;
        resultStood_ = false;
        playShotDue_.reset();
        return;
    }
    const engine::Scene* scene = engine_->director().getRunningScene();
    if (sceneChanged_) {
        sceneChanged_ = false;
        playShotDue_.reset();
        snapshotInto(scene->getScreenName());
    }
    // An activity at play, its story gone and its panel in: the scene-change picture shows only
    // the story popup over it.
    if (playShotDue_ && engine_->director().getTotalTime() >= *playShotDue_) {
        // The due time may fall between two frames, so the first frame at or past it takes the
        // picture; the reset keeps it to one.
        playShotDue_.reset();
        snapshotInto(scene->getScreenName() + "-play");
    }
    // A result popup, in the frame its panel came to stand.
    if (resultStood_) {
        resultStood_ = false;
        snapshotInto(scene->getScreenName() + "-result");
    }
}

void Session::snapshotInto(const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++snapshotsTaken_);
    const std::string file = std::string(number) + "-" + name + ".png";
    if (runSnapshot((fs::path(options_.snapshots) / file).string()))
        snapshots_.push_back({file, name, engine_->director().getTotalTime()});
}

bool Session::runSnapshot(const std::string& path) {
    if (snapshot(path)) return true;
    if (lostSnapshot_.empty()) lostSnapshot_ = path;
    return false;
}

std::string Session::lostOutput() const {
    if (trace_.lost()) return "the trace could not be written";
    if (!lostSnapshot_.empty()) return "the snapshot " + printable(lostSnapshot_) + " could not be written";
    return {};
}

// Plays to the end without waiting between frames; anything loaded earlier and not yet played goes
// first, and a source, if set, is drained too.
void Session::run(const std::vector<ScriptCommand>& commands) {
    load(commands);
    while (advance()) {
    }
}

void Session::load(const std::vector<ScriptCommand>& commands) {
    // Appended behind what is still waiting, so loading during a run does not disturb the command
    // at play.
    commands_.insert(commands_.end(), commands.begin(), commands.end());
}

bool Session::advance() {
    for (;;) {
        if (!lostOutput().empty()) return false;
        if (next_ == ops_.size()) {
            if (nextCommand_ == commands_.size()) {
                if (!source_) return false;
                commands_ = source_();
                nextCommand_ = 0;
                if (commands_.empty()) return false;
            }
            // A command becomes its inputs and frames as its turn comes, so that what is held
            // is one command's worth however long the script.
            ops_.clear();
            next_ = 0;
            expand(commands_[nextCommand_++]);
            continue;
        }
        Op& op = ops_[next_];
        if (op.act) {
            op.act();
            ++next_;
            continue;
        }
        if (op.frames <= 0) {
            ++next_;
            continue;
        }
        frame();
        if (--op.frames == 0) ++next_;
        return true;
    }
}

// A command becomes the inputs and frames it stands for, so that a window can play it frame by
// frame in real time as the headless runner plays it at once.
void Session::expand(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const auto act = [this](Step step) { ops_.push_back({std::move(step), 0}); };
    const auto frames = [this](long n) { ops_.push_back({{}, n}); };
    switch (c.kind) {
        case Kind::Wait:
            frames(std::lround(c.seconds / engine_->director().getAnimationInterval()));
            break;
        case Kind::Frames:
            frames(c.frames);
            break;
        case Kind::Tap:
            act([this, c] { touch(Touch::Down, c.x, c.y); });
            frames(1);
            act([this, c] { touch(Touch::Up, c.x, c.y); });
            break;
        case Kind::Down:
            act([this, c] { touch(Touch::Down, c.x, c.y); });
            break;
        case Kind::Move:
            act([this, c] { touch(Touch::Move, c.x, c.y); });
            break;
        case Kind::Up:
            act([this, c] { touch(Touch::Up, c.x, c.y); });
            break;
        case Kind::Drag:
            act([this, c] { touch(Touch::Down, c.x, c.y); });
            for (long i = 1; i <= c.frames; ++i) {
                const double t = static_cast<double>(i) / static_cast<double>(c.frames);
                frames(1);
                act([this, c, t] { touch(Touch::Move, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t); });
            }
            frames(1);
            act([this, c] { touch(Touch::Up, c.x2, c.y2); });
            break;
        case Kind::KeyBack:
            act([this] {
                backKey(true);
                backKey(false);
            });
            break;
        case Kind::Tilt:
            act([this, c] { tilt(c.x, c.y, c.z); });
            break;
        case Kind::Background:
            act([this] { background(); });
            break;
        case Kind::Foreground:
            act([this] { foreground(); });
            break;
        case Kind::Host:
            act([this, c] { hostCallback(c.name, c.text); });
            break;
        case Kind::Snapshot:
            act([this, c] { runSnapshot(c.name); });
            break;
        case Kind::Dump:
            act([this] { dumpScene(); });
            break;
    }
}

// Window points with the origin at the bottom-left; a window reports its touches from the top-left.
void Session::touch(Touch phase, double x, double y) {
    engine::Director& director = engine_->director();
    const engine::Size frame = director.getFrameSize();
    const engine::Size win = director.getWinSize();
    // Scales window points to the frame's size and turns y over. With a window of 768 x 1024 shown
    // in a frame of 384 x 512, the point 100, 24 becomes 50, 500.
    const engine::Vec2 view{static_cast<float>(x * frame.width / win.width),
                            static_cast<float>((win.height - y) * frame.height / win.height)};
    // The recording takes the point as given, before scaling, so it can be replayed in a frame of
    // another size.
    if (recorder_) {
        const char* what = phase == Touch::Down ? "down " : phase == Touch::Move ? "move " : "up ";
        recorder_->input(what + Recorder::number(x) + " " + Recorder::number(y));
    }
    if (phase == Touch::Down) director.queueTouchDown(0, view);
    if (phase == Touch::Move) director.queueTouchMove(0, view);
    if (phase == Touch::Up) director.queueTouchUp(0, view);
}

// A script's `key back` is a press and a release together; a window's release is where the game
// acts, so that is where the recording puts it.
void Session::backKey(bool pressed) {
    if (recorder_ && !pressed) recorder_->input("key back");
    engine_->director().queueKey(engine::KeyCode::Back, pressed);
}

void Session::tilt(double x, double y, double z) {
    if (recorder_)
        recorder_->input("tilt " + Recorder::number(x) + " " + Recorder::number(y) + " " + Recorder::number(z));
    engine_->director().setAcceleration(x, y, z);
}

void Session::background() {
    if (recorder_) recorder_->input("background");
    app_->applicationDidEnterBackground();
    // A platform may stop the frames of an app in the background: what it asked to keep is kept now.
    engine_->settings().save();
    tellUnsavedStore();
}

void Session::foreground() {
    if (recorder_) recorder_->input("foreground");
    app_->applicationWillEnterForeground();
}

void Session::hostCallback(const std::string& name, const std::string& text) {
    // An empty text leaves out the space after the name. The parser gives an empty text for such a
    // line, so the replay delivers the same.
    if (recorder_) recorder_->input("host " + name + (text.empty() ? "" : " " + text));
    host_->deliver(name, text);
}

engine::DrawList Session::picture() const {
    return engine_->director().drawNow();
}

engine::DrawList Session::lastFrame() const {
    return engine_->director().getDrawList();
}

engine::DrawList Session::strip() const {
    engine::DrawList list;
    captions_->drawStrip(list, {engine_->director().getWinSize().width, Captions::kStripHeight});
    return list;
}

bool Session::snapshot(const std::string& path) {
    // The result tells snapshotInto whether to list the file.
    return pictures_->save(picture(), path);
}

// One line a node, depth first in child order: its depth, class, what it shows and where.
void Session::dumpScene() {
    // A std::function, so that the lambda can call itself for the children.
    const std::function<void(const engine::Node*, int)> dump = [&](const engine::Node* node, int depth) {
        std::string line = "dump " + std::to_string(depth) + " " + engine::typeName(typeid(*node));
        // A sprite without a texture fails this test and goes on to the others; a node that
        // matches none of them has no quoted text in its line.
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
            line += " " + engine::quoted(sprite->getTexture()->getName());
        } else if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            line += " " + engine::quoted(label->getString());
        } else if (const auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(node)) {
            const engine::TrackEntry* entry = skeleton->getCurrent(0);
            // Empty quotes stand for a skeleton with nothing playing on track 0.
            line += " " + engine::quoted(entry ? entry->getAnimationName() : "");
        }
        const engine::Vec2& p = node->getPosition();
        line += " pos=" + number(p.x) + "," + number(p.y) + " scale=" + number(node->getScaleX()) + "," +
                number(node->getScaleY()) + " rot=" + number(node->getRotation()) +
                " z=" + std::to_string(node->getLocalZOrder()) + " tag=" + std::to_string(node->getTag()) +
                " opacity=" + std::to_string(node->getOpacity()) + " visible=" + (node->isVisible() ? "1" : "0");
        trace_.add(line);
        // Children follow their parent's line one level deeper, so the tree can be rebuilt from
        // the depths alone.
        for (const engine::Node* child : node->getChildren()) dump(child, depth + 1);
    };
    // Without a running scene nothing is written.
    if (const engine::Scene* scene = engine_->director().getRunningScene()) dump(scene, 0);
}

}  // namespace vantaloo
