/*
 * Plays random input at a session and watches for signs that something broke. next() hands out one
 * event at a time as script commands; meanwhile trace lines go to heard(), which notes the state
 * of input, saves and scenes, and checkFrame() tests that state at each frame. Both report through
 * fail(), and a recorded failure makes next() return nothing more. Every random choice draws on
 * the one seeded generator, so an added or reordered draw changes all that follow for a given
 * seed.
 */
#include "app/Monkey.h"

#include "app/Session.h"

#include "Classes/frame/OverlayEvents.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionScene.h"
#include "engine/core/Utf8.h"
#include "engine/services/Engine.h"
#include "engine/services/SettingsStore.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace vantaloo {

namespace {

// Seconds of game time input may stay off before it counts as a hang.
constexpr double kMaxInputOff = 60;
// The area, in design points, that random points are drawn from and that a shown item's middle
// must lie in.
constexpr double kWidth = 768;
constexpr double kHeight = 1024;

// Lines that tell of something the game or the engine should never meet in play.
constexpr std::array<std::string_view, 10> kFaultWords = {
    "missing asset", "not saved",          "cannot be read", "is unreadable",      "not created",
    "not made",      "without a director", "is not a PNG",   "is not a whole PNG", "past what the engine takes"};

// A byte that starts no valid sequence decodes to U+FFFD, which encodes to other bytes.
bool isUtf8(const std::string& text) {
    // The round trip gives back the same bytes only for valid text.
    return engine::encodeUtf8(engine::decodeUtf8(text)) == text;
}

ScriptCommand command(ScriptCommand::Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    return c;
}

}  // namespace

// All three hooks capture `this`, so the destructor has to take each of them off again before the
// object goes.
Monkey::Monkey(Session& session, std::uint64_t seed, long events) : session_(session), random_(seed), events_(events) {
    session_.trace().setListener([this](const std::string& line) { heard(line); });
    session_.setFrameObserver([this] { checkFrame(); });
    resultListener_ = session_.engine().director().getEventDispatcher().addCustomEventListener(
        kResultPopupStands, [this](engine::EventCustom*) { resultShown_ = true; });
}

Monkey::~Monkey() {
    session_.engine().director().getEventDispatcher().removeEventListener(resultListener_);
    session_.setFrameObserver({});
    session_.trace().setListener({});
}

// Only the first failure is kept, with the event count and game time at which it came up; later
// ones are dropped.
void Monkey::fail(const std::string& what) {
    if (!failure_.empty()) return;
    char at[64];
    std::snprintf(at, sizeof at, " (event %ld, %.3f s)", sent_, session_.engine().director().getTotalTime());
    failure_ = what + at;
}

// Trace lines: "<time> <kind> <fields>".
void Monkey::heard(const std::string& line) {
    if (!isUtf8(line)) fail("a trace line that is not UTF-8");
    const auto space = line.find(' ');
    // A line without a space gives an empty event, which matches none of the cases below.
    const std::string_view event =
        space == std::string::npos ? std::string_view() : std::string_view(line).substr(space + 1);
    if (event == "input off") {
        // A repeated "input off" does not restart the count; the time runs from the first one.
        if (!inputOffSince_) inputOffSince_ = session_.engine().director().getTotalTime();
    } else if (event == "input on") {
        inputOffSince_.reset();
    } else if (event == "flush") {
        // Only marked here; the file is read back in the next checkFrame(), not in the middle of a
        // trace line.
        saved_ = true;
    } else if (event.starts_with("scene ")) {
        // A new scene ends the exemption that a standing result popup gives from the input limit.
        resultShown_ = false;
        ++scenes_;
        sceneKinds_.insert(std::string(event.substr(6)));
    } else if (event.starts_with("log ")) {
        for (const std::string_view word : kFaultWords) {
            if (event.find(word) != std::string_view::npos) fail("a fault: " + std::string(event.substr(0, 300)));
        }
    }
}

void Monkey::checkFrame() {
    engine::Engine& engine = session_.engine();
    const engine::Scene* running = engine.director().getRunningScene();
    // With no running scene the cast gives null too, so the transition test below is skipped.
    const auto* transition = dynamic_cast<const engine::TransitionScene*>(running);
    if (!running) fail("no running scene");
    if (transition && (dynamic_cast<const engine::TransitionScene*>(transition->getInScene()) ||
                       dynamic_cast<const engine::TransitionScene*>(transition->getOutScene())))
        fail("a transition inside a transition");
    const double now = engine.director().getTotalTime();
    // Input off since 12 s fails at the first frame past 72 s, unless a result popup stands, where
    // input may stay off for as long as it likes.
    if (inputOffSince_ && !resultShown_ && now - *inputOffSince_ > kMaxInputOff)
        fail("input off since " + std::to_string(*inputOffSince_) + " s");
    if (saved_) {
        saved_ = false;
        // Read as the next launch would; the engine's own store is not touched.
        std::vector<std::string> lines;
        // The sink is there only while the store is constructed, so each line it catches comes
        // from that time; one line is enough to fail. It must be removed before `lines` goes out
        // of scope, as it holds a reference to it.
        const int sink = engine::addLogSink([&lines](const std::string& l) { lines.push_back(l); });
        const engine::SettingsStore reread(engine.settings().getFilePath());
        engine::removeLogSink(sink);
        if (!lines.empty()) fail("the store does not read back: " + lines[0].substr(0, 300));
    }
}

// A draw of 0.25 between -10 and 10 gives -5.
double Monkey::uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(random_.nextFloat01());
}

void Monkey::target(double& x, double& y) {
    // Three times in four at the middle of something the scene shows, so that buttons, tools and
    // popups are hit far more often than a blind finger would.
    if (below(4) != 0) {
        // Pictures and labels whose middle lies off the area are left out. An item drawn with
        // several commands is listed several times and so is hit more often.
        const engine::DrawList list = session_.engine().director().drawNow();
        std::vector<engine::Vec2> shown;
        for (const engine::DrawCommand& c : list.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Picture && c.kind != engine::DrawCommand::Kind::Label) continue;
            const engine::Vec2 middle = c.world.apply({c.size.width / 2, c.size.height / 2});
            if (middle.x >= 0 && middle.x <= kWidth && middle.y >= 0 && middle.y <= kHeight) shown.push_back(middle);
        }
        if (!shown.empty()) {
            const engine::Vec2 at = shown[below(static_cast<std::uint32_t>(shown.size()))];
            // The shift of up to 10 points comes after the area test, so a target near the border
            // can end up slightly outside it.
            x = at.x + uniform(-10, 10);
            y = at.y + uniform(-10, 10);
            return;
        }
    }
    // Reached one time in four, and also when the scene shows nothing to aim at.
    x = uniform(0, kWidth);
    y = uniform(0, kHeight);
}

// Good view scales, numbers out of range, words, raw bytes and long texts.
std::string Monkey::hostText() {
    // Two cases in six give a number from 0 to 199; the last gives 1000 to 5999 letters.
    switch (below(6)) {
        case 0:
        case 1:
            return std::to_string(below(200));
        case 2:
            return std::to_string(static_cast<int>(random_.next32()));
        case 3:
            return "abc";
        case 4:
            return std::string("\xff\xfe\x80 ") + std::to_string(below(200));
        default:
            return std::string(1000 + below(5000), 'x');
    }
}

// An empty result means the events are used up or a failure was recorded. `sent_` counts events,
// not commands: one event is an action of one to three commands plus a wait.
std::vector<ScriptCommand> Monkey::next() {
    using Kind = ScriptCommand::Kind;
    if (sent_ >= events_ || !failure_.empty()) return {};
    ++sent_;
    std::vector<ScriptCommand> out;
    // The bounds are cumulative, out of 100: 55 taps, 20 drags, 7 back keys, 8 tilts, 2 trips to
    // the background and 8 host callbacks. Changing one bound alters the share of its neighbour
    // too.
    const std::uint32_t roll = below(100);
    if (roll < 55) {
        ScriptCommand tap = command(Kind::Tap);
        target(tap.x, tap.y);
        out.push_back(tap);
    } else if (roll < 75) {
        ScriptCommand drag = command(Kind::Drag);
        target(drag.x, drag.y);
        target(drag.x2, drag.y2);
        drag.frames = 2 + below(20);
        out.push_back(drag);
    } else if (roll < 82) {
        out.push_back(command(Kind::KeyBack));
    } else if (roll < 90) {
        ScriptCommand tilt = command(Kind::Tilt);
        tilt.x = uniform(-1.5, 1.5);
        tilt.y = uniform(-1.5, 1.5);
        tilt.z = -1;
        out.push_back(tilt);
    } else if (roll < 92) {
        // Going away and coming back are in the same batch, so no other event falls between them.
        // The stay is 1 to 120 frames.
        out.push_back(command(Kind::Background));
        ScriptCommand away = command(Kind::Frames);
        away.frames = 1 + below(120);
        out.push_back(away);
        out.push_back(command(Kind::Foreground));
    } else {
        // Listed twice, "ScaleMyView" comes up two times in five; it is the only one given a text.
        static const char* const kCallbacks[] = {"ScaleMyView", "ScaleMyView", "isAdColonyAdAvailable",
                                                 "AdColonyVideoShown", "saveShareCallback"};
        ScriptCommand host = command(Kind::Host);
        host.name = kCallbacks[below(5)];
        if (host.name == "ScaleMyView") {
            host.text = hostText();
            host.hasText = true;
        }
        out.push_back(host);
    }
    // Mostly a moment, now and then long enough for an activity's clock to run out.
    ScriptCommand wait = command(Kind::Frames);
    // One wait in fifty lasts 60 to 659 frames, the others 1 to 10.
    wait.frames = below(50) == 0 ? 60 + below(600) : 1 + below(10);
    out.push_back(wait);
    return out;
}

}  // namespace vantaloo
