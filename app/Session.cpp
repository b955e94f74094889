#include "app/Session.h"

#include "Classes/frame/GameApp.h"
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
#include "engine/services/SkeletonAnimation.h"
#include "host/Host.h"
#include "host/RecordingHost.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace vantaloo {

namespace fs = std::filesystem;

namespace {

// A fresh directory of the run's own under the system's temporary directory.
std::string freshDataDir() {
    std::string pattern = (fs::temp_directory_path() / "vantaloo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        engine::log("runner: cannot make a writable directory under %s; using the current one",
                    fs::temp_directory_path().c_str());
        return "./";
    }
    return pattern;
}

// The directory asked for, made when it does not exist yet.
std::string existingDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) engine::log("runner: cannot make the writable directory %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

engine::Engine::Options engineOptions(const RunnerOptions& o, const Session::Assets& assets, const std::string& data) {
    engine::Engine::Options e;
    if (!o.assets.empty()) e.assetDirs.push_back(o.assets);
    if (!assets.placeholderPack.empty()) e.assetDirs.push_back(assets.placeholderPack);
    e.manifestPath = assets.manifest;
    e.writableDir = data;
    e.language = o.language;
    e.seed = o.seed;
    return e;
}

std::string number(float v) { return engine::shortestNumber(v); }

}  // namespace

Session::Session(const RunnerOptions& options, const Assets& assets)
    : dataDir_(options.data.empty() ? freshDataDir() : existingDir(options.data)), trace_([this] {
          return engine_ ? engine_->director().getTotalTime() : 0.0;
      }) {
    // Log lines of the start-up (a store set aside, a manifest that cannot be read) belong to the run.
    logSink_ = engine::addLogSink([this](const std::string& line) { trace_.add("log " + engine::quoted(line)); });
    engine_ = std::make_unique<engine::Engine>(engineOptions(options, assets, dataDir_));
    audio_ = std::make_unique<engine::RecordingAudioBackend>([this](const std::string& line) { trace_.add(line); });
    host_ = std::make_unique<host::RecordingHost>([this](const std::string& line) { trace_.add(line); });
    host::setCurrentHost(host_.get());
    observe();
    app_ = std::make_unique<GameApp>(*engine_);
}

Session::~Session() {
    app_.reset();
    host::setCurrentHost(nullptr);
    engine_->audio().removeBackend(audio_.get());
    engine::removeLogSink(logSink_);
}

// Everything the game does to its outside becomes a trace line.
void Session::observe() {
    engine::Director& director = engine_->director();
    engine_->audio().addBackend(audio_.get());
    engine_->settings().setObserver([this](const std::string& line) { trace_.add(line); });
    engine_->messageBox().setSink([this](const std::string& message, const std::string& title) {
        trace_.add("message " + engine::quoted(title) + " " + engine::quoted(message));
    });
    director.getEventDispatcher().setSwitchObserver(
        [this](bool on) { trace_.add(on ? "input on" : "input off"); });
    director.setSceneObserver([this](engine::Scene* scene) { trace_.add("scene " + scene->getScreenName()); });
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

void Session::launch() {
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
}

void Session::frames(long count) {
    for (long i = 0; i < count; ++i) engine_->director().mainLoop();
}

void Session::wait(double seconds) {
    frames(std::lround(seconds / engine_->director().getAnimationInterval()));
}

void Session::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) run(c);
}

void Session::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    engine::Director& director = engine_->director();
    switch (c.kind) {
    case Kind::Wait: wait(c.seconds); break;
    case Kind::Frames: frames(c.frames); break;
    case Kind::Tap:
        touch(Kind::Down, c.x, c.y);
        frames(1);
        touch(Kind::Up, c.x, c.y);
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: touch(c.kind, c.x, c.y); break;
    case Kind::Drag:
        touch(Kind::Down, c.x, c.y);
        for (long i = 1; i <= c.frames; ++i) {
            frames(1);
            const double t = static_cast<double>(i) / static_cast<double>(c.frames);
            touch(Kind::Move, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t);
        }
        frames(1);
        touch(Kind::Up, c.x2, c.y2);
        break;
    case Kind::KeyBack:
        director.queueKey(engine::KeyCode::Back, true);
        director.queueKey(engine::KeyCode::Back, false);
        break;
    case Kind::Tilt: director.setAcceleration(c.x, c.y, c.z); break;
    case Kind::Background: app_->applicationDidEnterBackground(); break;
    case Kind::Foreground: app_->applicationWillEnterForeground(); break;
    case Kind::Host: host_->deliver(c.name, c.text); break;
    case Kind::Snapshot:
        engine::log("runner: snapshot %s not taken: this build draws no pictures yet", c.name.c_str());
        break;
    case Kind::Dump: dumpScene(); break;
    }
}

// Script points are window points with the origin at the bottom-left; a window reports its
// touches from the top-left.
void Session::touch(ScriptCommand::Kind phase, double x, double y) {
    engine::Director& director = engine_->director();
    const engine::Vec2 view{static_cast<float>(x), static_cast<float>(director.getWinSize().height - y)};
    if (phase == ScriptCommand::Kind::Down) director.queueTouchDown(0, view);
    if (phase == ScriptCommand::Kind::Move) director.queueTouchMove(0, view);
    if (phase == ScriptCommand::Kind::Up) director.queueTouchUp(0, view);
}

// One line a node, depth first in child order: its depth, class, what it shows and where.
void Session::dumpScene() {
    const std::function<void(const engine::Node*, int)> dump = [&](const engine::Node* node, int depth) {
        std::string line = "dump " + std::to_string(depth) + " " + engine::typeName(typeid(*node));
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->getTexture()) {
            line += " " + engine::quoted(sprite->getTexture()->getName());
        } else if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            line += " " + engine::quoted(label->getString());
        } else if (const auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(node)) {
            const engine::TrackEntry* entry = skeleton->getCurrent(0);
            line += " " + engine::quoted(entry ? entry->getAnimationName() : "");
        }
        const engine::Vec2& p = node->getPosition();
        line += " pos=" + number(p.x) + "," + number(p.y) + " scale=" + number(node->getScaleX()) + "," +
                number(node->getScaleY()) + " rot=" + number(node->getRotation()) +
                " z=" + std::to_string(node->getLocalZOrder()) + " tag=" + std::to_string(node->getTag()) +
                " opacity=" + std::to_string(node->getOpacity()) + " visible=" + (node->isVisible() ? "1" : "0");
        trace_.add(line);
        for (const engine::Node* child : node->getChildren()) dump(child, depth + 1);
    };
    if (const engine::Scene* scene = engine_->director().getRunningScene()) dump(scene, 0);
}

}  // namespace vantaloo
