/*
 * Runs the game in-process, one session at a time, and turns its trace into events that a test can
 * search. The constructor makes the test's directories and points the options at them, launch()
 * builds a session from those options, and end() moves its lines to endedLines_ before destroying
 * it. The queries parse lines() afresh on each call, so they see the running launch alone and need
 * one to exist; play() starts one if there is none.
 */
#include "Scenario.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scenario {

namespace fs = std::filesystem;

// A line splits at its first space: "0.500 flush" gives time 0.5 and text "flush". Without a space
// the whole line is read as the time and the text is empty.
std::vector<Event> events(const std::vector<std::string>& lines) {
    std::vector<Event> out;
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        out.push_back({std::strtod(line.substr(0, space).c_str(), nullptr),
                       space == std::string::npos ? "" : line.substr(space + 1)});
    }
    return out;
}

ScenarioTest::ScenarioTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have '/' in their names, which would nest the root one level deeper and
    // leave its outer directory behind at clean-up.
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path root = fs::temp_directory_path() / ("vantaloo-scenario-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(root);
    dataDir = root / "data";
    assetDir = root / "assets";
    fs::create_directories(dataDir);
    fs::create_directories(assetDir);
    options.headless = true;
    options.data = dataDir.string();
    options.assets = assetDir.string();
}

ScenarioTest::~ScenarioTest() {
    end();
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(dataDir.parent_path(), ec);
}

void ScenarioTest::TearDown() {
    std::vector<std::string> all = endedLines_;
    // The running launch's lines are not in endedLines_ yet: the destructor, which calls end(),
    // runs after TearDown.
    if (session_) all.insert(all.end(), lines().begin(), lines().end());
    for (const std::string& line : all) {
        EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
    }
}

void ScenarioTest::end() {
    if (!session_) return;
    endedLines_.insert(endedLines_.end(), lines().begin(), lines().end());
    session_.reset();
}

vantaloo::Session& ScenarioTest::launch() {
    // Without this the old session would still be alive while the new one is built on the same
    // data directory, and its lines would be lost.
    end();
    session_ =
        std::make_unique<vantaloo::Session>(options, vantaloo::Session::Assets{VANTALOO_PACK_DIR, VANTALOO_MANIFEST, gamePack});
    session_->launch();
    return *session_;
}

vantaloo::Session& ScenarioTest::relaunch() {
    return launch();
}

void ScenarioTest::play(const std::string& script) {
    const vantaloo::ParsedScript parsed = vantaloo::parseScript(script, "scenario");
    ASSERT_EQ(parsed.error, "");
    if (!session_) launch();
    session_->run(parsed.commands);
}

void ScenarioTest::playScript(const std::string& name) {
    const fs::path file = fs::path(VANTALOO_SCRIPTS_DIR) / name;
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::ostringstream text;
    text << in.rdbuf();
    play(text.str());
}

const std::vector<std::string>& ScenarioTest::lines() const {
    return session_->trace().lines();
}

std::vector<double> ScenarioTest::timesOf(const std::string& event) const {
    std::vector<double> out;
    for (const Event& e : trace())
        if (e.text == event) out.push_back(e.time);
    return out;
}

std::vector<Event> ScenarioTest::startingWith(const std::string& prefix) const {
    std::vector<Event> out;
    for (const Event& e : trace())
        if (e.text.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

std::vector<Event> ScenarioTest::effectPlays(const std::string& file) const {
    std::vector<Event> out;
    // The opening quote makes the match start at the file's full name: "pop.ogg" does not match a
    // play of "bigpop.ogg".
    const std::string named = " \"" + file + "\" loop=";
    for (const Event& e : startingWith("sound play "))
        if (e.text.find(named) != std::string::npos) out.push_back(e);
    return out;
}

std::vector<double> ScenarioTest::plays(const std::string& file) const {
    std::vector<double> out;
    for (const Event& e : effectPlays(file)) out.push_back(e.time);
    return out;
}

void ScenarioTest::expectInOrder(const std::vector<Expected>& expected) const {
    const std::vector<Event> all = trace();
    size_t from = 0;
    for (const Expected& want : expected) {
        // The search starts after the last match, so two equal entries need two separate lines of
        // the trace.
        auto found = std::find_if(all.begin() + static_cast<long>(from), all.end(), [&](const Event& e) {
            return e.text == want.text && std::abs(e.time - want.time) <= kFrame + 1e-6;
        });
        if (found == all.end()) {
            ADD_FAILURE() << "no \"" << want.text << "\" at " << want.time << " s (+-1 frame) after line " << from
                          << " of the trace:\n"
                          << dump();
            return;
        }
        from = static_cast<size_t>(found - all.begin()) + 1;
    }
}

std::string ScenarioTest::dump() const {
    std::ostringstream out;
    const std::vector<std::string>& all = lines();
    for (size_t i = 0; i < all.size(); ++i) out << i << ": " << all[i] << "\n";
    return out.str();
}

}  // namespace scenario
