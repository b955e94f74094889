#pragma once

#include "app/Script.h"
#include "engine/services/RandomSource.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class EventListenerCustom;
}

namespace vantaloo {

class Session;

// The runner's random player: events without a plan, wandering through every scene, and the
// invariants of a sound run checked all along. Each call of `next` is one event and a random wait
// (taps and drags mostly aimed at what the scene shows, back keys, tilts, trips to the background,
// host callbacks with good and bad text, view scales), the same ones for the same seed. After
// every frame and every trace line it checks that:
//   - one scene runs, or one transition between two scenes;
//   - input is never off for more than 60 s of game time but under a result popup;
//   - no line tells of a missing asset or a fault;
//   - the settings store's file reads back after every save;
//   - the trace is UTF-8.
// The first broken invariant ends the run.
class Monkey {
public:
    Monkey(Session& session, std::uint64_t seed, long events);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // The next event's commands; empty once all events are sent or an invariant broke.
    std::vector<ScriptCommand> next();
    // What broke, with the event and the game time; empty while everything holds.
    const std::string& failure() const { return failure_; }
    long eventsSent() const { return sent_; }
    // The scenes that became the running one, and how many kinds of them (their classes).
    long scenesSeen() const { return scenes_; }
    std::size_t sceneKinds() const { return sceneKinds_.size(); }

private:
    void heard(const std::string& line);
    void checkFrame();
    void fail(const std::string& what);
    // A point on what the scene shows (a picture or a label), or anywhere on the window.
    void target(double& x, double& y);
    double uniform(double low, double high);
    std::uint32_t below(std::uint32_t n) { return random_.next32() % n; }
    std::string hostText();

    Session& session_;
    engine::EventListenerCustom* resultListener_ = nullptr;
    engine::RandomSource random_;
    long events_;
    long sent_ = 0;
    std::string failure_;
    std::optional<double> inputOffSince_;
    bool resultShown_ = false;  // a result popup stood since the scene came in
    bool saved_ = false;        // the store was flushed in the frame being run
    long scenes_ = 0;
    std::set<std::string> sceneKinds_;
};

}  // namespace vantaloo
