#pragma once

// Scenario tests: the game run in-process from a script, asserted on its trace.

#include "app/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

// One frame of the game, the tolerance of every expected time.
inline constexpr double kFrame = 1.0 / 60.0;

// A trace line taken apart: its time stamp and the event after it.
struct Event {
    double time = 0;
    std::string text;
};
std::vector<Event> events(const std::vector<std::string>& lines);

// An event expected at a time (seconds since launch), within one frame either way.
struct Expected {
    double time;
    std::string text;
};

// Each test has a writable directory of its own, kept across the launches of the test (as a
// phone keeps its store across runs of the app), and fails on any asset the manifest lacks.
class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest();
    ~ScenarioTest() override;
    void TearDown() override;

    // Starts the game: a new process on the same device, as far as the game can tell.
    vantaloo::Session& launch();
    // Ends the running launch and starts the next one.
    vantaloo::Session& relaunch();
    // Runs the script on the running launch; a script that does not parse fails the test.
    void play(const std::string& script);
    // Runs a script file of tests/game/scripts, the ones anyone can replay with the runner.
    void playScript(const std::string& name);

    vantaloo::Session& session() { return *session_; }
    // The running launch's trace.
    const std::vector<std::string>& lines() const;
    std::vector<Event> trace() const { return events(lines()); }

    // The times at which exactly this event happened.
    std::vector<double> timesOf(const std::string& event) const;
    // The events that begin with this text.
    std::vector<Event> startingWith(const std::string& prefix) const;
    // The plays of this sound effect, whatever their effect ids, in the order of the trace.
    std::vector<Event> effectPlays(const std::string& file) const;
    // The times this sound effect started playing.
    std::vector<double> plays(const std::string& file) const;
    // The events, in this order (others may come between), each at its time.
    void expectInOrder(const std::vector<Expected>& expected) const;
    // The trace, for a failure message.
    std::string dump() const;

    // The launch options; a test sets them before launch.
    vantaloo::RunnerOptions options;
    std::filesystem::path dataDir;
    // Searched before the placeholder pack: a test's own asset files.
    std::filesystem::path assetDir;
    // Searched after assetDir, before the placeholder pack: empty for the labelled placeholders,
    // the game pack's directories for what a player sees.
    std::vector<std::string> gamePack;

private:
    void end();

    std::unique_ptr<vantaloo::Session> session_;
    std::vector<std::string> endedLines_;  // of the launches before this one
};

}  // namespace scenario
