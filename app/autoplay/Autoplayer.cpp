/*
 * Plays the whole game from one long coroutine: tour() strings together smaller coroutines that
 * wait, look at the scene and yield batches of input commands. Each call of next() resumes it for
 * one batch. Waits do not fail when their time is up, so the code after them checks the screen
 * again and records a dead end in stuck_. A target that is not found fills missing_ instead, and
 * next() then yields nothing more. The result popup is learned from an overlay event, which writes
 * the shared verdict_ that result() reads. succeeded() and finish() judge the run by these fields
 * and by outcomes_.
 */
#include "app/autoplay/Autoplayer.h"

#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/OverlayEvents.h"
#include "Classes/toolkit/Targets.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <utility>

namespace vantaloo {

namespace {

// How long a person waits for what should come before giving up, in game seconds.
constexpr double kPatience = 12;
// The longest an activity is played before its result must stand: past every clock it has.
constexpr double kLongestActivity = 150;
// A popup is read, a screen looked at, before the next press.
constexpr double kReadingTime = 1.0;
// The counts a finale player has to hand to noteFinale(); succeeded() wants both exactly equal,
// not merely reached.
constexpr int kFinaleScenes = 5;
constexpr int kFinaleViews = 3;

constexpr std::string_view kActivityScreen = "Phase_";

std::string activityScreen(int n) {
    return std::string(kActivityScreen) + std::to_string(n);
}

// The same test as against activityScreen(n), without making a string: the players ask it
// every frame.
bool isActivityScreen(std::string_view screen, int n) {
    // Sixteen characters hold any 32-bit int with its sign (11 at most). to_chars writes no
    // terminator, so the digits end at written.ptr. The whole rest of the name is compared, so
    // "Phase_12" is not taken for activity 1.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    return screen.starts_with(kActivityScreen) &&
           screen.substr(kActivityScreen.size()) == std::string_view(digits, written.ptr);
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// Whether the overlay's result panel offers Next: a success.
bool offersNext(const engine::Node* node) {
    // A node with the name settles its own branch by whether it is shown, without a look at its
    // children. A hidden one gives false and the search goes on among its siblings.
    if (node->getName() == std::string(kTargetPrefix) + "next") return SceneView::shown(node);
    for (const engine::Node* child : node->getChildren())
        if (offersNext(child)) return true;
    return false;
}

}  // namespace

// tour_ is declared last in the class, so every member the coroutine uses, verdict_ among them,
// exists before tour() is called.
Autoplayer::Autoplayer(engine::Director& director, Goal goal, std::ostream& report)
    : director_(director), goal_(goal), report_(report), view_(director), tour_(tour()) {
    // The listener holds its own copy of the shared pointer and not `this`, so an event that comes
    // after the autoplayer is gone still writes to live memory. An event without a source leaves
    // the verdict as it was.
    director.getEventDispatcher().addCustomEventListener(kResultPopupStands,
                                                         [verdict = verdict_](engine::EventCustom* event) {
                                                             if (event->getSource())
                                                                 *verdict = offersNext(event->getSource());
                                                         });
    // Timed activities get their outcome entry now, with ended false, so one that the tour never
    // reaches still counts against success and in the summary's total.
    for (const ActivityRow* row : activityRows()) {
        players_[row->number] = makePlayer(row->number);
        if (row->clock != ActivityClock::None) outcomes_[row->number] = {};
    }
}

Autoplayer::~Autoplayer() = default;

Commands Autoplayer::next() {
    if (!missing_.empty()) return {};
    // missing_ is tested again after the tour has moved, because that very step may have set it.
    // Its batch is then dropped: it could hold a tap at the origin, which at() returns for a
    // target it did not find.
    if (auto batch = tour_.next(); batch && missing_.empty()) return std::move(*batch);
    return {};
}

const engine::Node* Autoplayer::target(const std::string& name) {
    const engine::Node* node = view_.target(name);
    // Only the first missing name is kept, as that is the one that ended the tour.
    if (!node && missing_.empty()) missing_ = name;
    return node;
}

engine::Vec2 Autoplayer::at(const std::string& name) {
    const engine::Node* node = target(name);
    return node ? SceneView::centre(node) : engine::Vec2{};
}

double Autoplayer::now() const {
    return director_.getTotalTime();
}

engine::Size Autoplayer::window() const {
    return director_.getWinSize();
}

Moves Autoplayer::until(std::function<bool()> done, double patience) {
    // The condition is asked before the first frame, so one that already holds costs no time.
    // Running out of patience ends the wait just as success does; callers must test the state
    // themselves.
    const double giveUp = now() + patience;
    while (!done() && now() < giveUp) co_yield Hand::frames(1);
}

std::optional<bool> Autoplayer::result() const {
    return *verdict_;
}

bool Autoplayer::playing(int activity) const {
    // The verdict turns this false while the activity's screen still stands under the popup, so a
    // player looping on it stops then.
    return isActivityScreen(view_.screen(), activity) && !result();
}

void Autoplayer::noteFinale(int scenes, int views) {
    // The counts are replaced, not added to, so a player passes its totals so far.
    finaleScenes_ = scenes;
    finaleViews_ = views;
}

// The story teller of an activity's overlay is out, with her story.
bool Autoplayer::storyOpen() const {
    // Asked of the view directly, since target() would end the whole tour whenever no story teller
    // is there.
    const engine::Node* teller = view_.target("story teller");
    return teller && SceneView::shown(teller);
}

Moves Autoplayer::tour() {
    co_yield until([this] { return view_.screen() == "MainScreen"; }, kPatience);
    co_yield toLevelScreen();
    const std::vector<const ActivityRow*> rows = activityRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ActivityRow& row = *rows[i];
        // After a win that went on with Next, the following activity is already open and the level
        // screen is skipped.
        if (view_.screen() == "LevelScreen") co_yield openActivity(row);
        if (!isActivityScreen(view_.screen(), row.number)) {
            stuck_ = "activity " + std::to_string(row.number) + " to open";
            co_return;
        }
        co_yield playActivity(row, i + 1 < rows.size() ? rows[i + 1] : nullptr);
        if (!stuck_.empty()) co_return;
    }
    co_yield toMainScreen();
}

// Waits until the target is on the window and has stood still for a moment.
Moves Autoplayer::settled(std::string name) {
    constexpr int kStillFrames = 10;
    const double giveUp = now() + kPatience;
    engine::Vec2 last{};
    for (int still = 0; still < kStillFrames && now() < giveUp;) {
        const engine::Node* node = target(name);
        if (node && !SceneView::shown(node)) node = nullptr;
        const engine::Vec2 at = node ? SceneView::centre(node) : engine::Vec2{};
        // The first sighting normally differs from `last` and gives 0, so ten more frames at the
        // same spot are needed. Moving, or being hidden, starts the count again.
        still = node && at.x == last.x && at.y == last.y ? still + 1 : 0;
        last = at;
        co_yield Hand::frames(1);
    }
}

// Play on the main screen: its button slides in and answers once the screen lets it.
Moves Autoplayer::toLevelScreen() {
    co_yield settled("play");
    const double giveUp = now() + kPatience;
    while (view_.screen() != "LevelScreen" && now() < giveUp) {
        // The screen is checked before target() is called, here and in the loops below: looking
        // for the button during a scene change would record it as missing and end the tour.
        const engine::Node* play = view_.screen() == "MainScreen" ? target("play") : nullptr;
        if (play && SceneView::shown(play)) {
            co_yield hand_.tap(SceneView::centre(play));
            co_yield until([this] { return view_.screen() != "MainScreen"; }, kReadingTime);
        } else {
            co_yield Hand::frames(1);
        }
    }
    co_yield until([this] { return view_.screen() == "LevelScreen"; }, kPatience);
    // The level screen locks its pictures for its first two seconds.
    co_yield Hand::wait(2.5);
}

// The activity's picture on the level screen, pressed until the activity opens.
Moves Autoplayer::openActivity(const ActivityRow& row) {
    const int n = row.number;
    const double giveUp = now() + kPatience;
    while (view_.screen() == "LevelScreen" && now() < giveUp) {
        const engine::Node* level = view_.screen() == "LevelScreen" ? target("level " + std::to_string(n)) : nullptr;
        if (level && SceneView::shown(level)) {
            // The wait after the tap outlasts the bounce by a second, so a second press comes only
            // if the first did not take.
            co_yield hand_.tap(SceneView::centre(level));
            // The picture bounces for 2.5 s before the activity is asked for.
            co_yield until([this] { return view_.screen() != "LevelScreen"; }, 3.5);
        } else {
            co_yield Hand::frames(1);
        }
    }
    co_yield until([this, n] { return isActivityScreen(view_.screen(), n); }, kPatience);
}

// Waits for the story teller to come in and tell, then taps the screen until she goes.
Moves Autoplayer::dismissStory() {
    co_yield until([this] { return storyOpen(); }, kPatience);
    co_yield Hand::wait(1.5);
    const double giveUp = now() + kPatience;
    while (storyOpen() && now() < giveUp) {
        co_yield hand_.tap(at("story teller"));
        co_yield Hand::wait(0.5);
    }
}

Moves Autoplayer::playActivity(const ActivityRow& row, const ActivityRow* next) {
    const int n = row.number;
    co_yield dismissStory();
    // A story that never appeared passes this test as well, and play begins after the wait for it.
    if (storyOpen()) {
        stuck_ = "the story of activity " + std::to_string(n) + " to end";
        co_return;
    }
    const double start = now();
    // Cleared before the player starts; the last activity's verdict would otherwise make playing()
    // false at once and be taken for this one's result.
    verdict_->reset();
    ActivityPlayer* player = players_[n].get();
    if (!player) {
        stuck_ = "a player of activity " + std::to_string(n);
        co_return;
    }
    if (goal_ == Goal::Win)
        co_yield player->win(*this);
    else
        co_yield player->lose(*this);
    // A player may return in the middle of a drag; the finger has to be up before the popup's
    // buttons are tapped.
    if (hand_.down()) co_yield hand_.lift();
    // An activity without a clock has no outcome entry and no popup to press. It is reported by
    // its finale counts, and the level screen is awaited without any tap from here.
    if (row.clock == ActivityClock::None) {
        report_ << "autoplay: activity " << n << " visited: " << finaleScenes_ << " of " << kFinaleScenes << " scenes, "
                << finaleViews_ << " of " << kFinaleViews << " views, " << seconds(now() - start) << "\n";
        co_yield until([this] { return view_.screen() == "LevelScreen"; }, kPatience);
        co_return;
    }
    // The limit runs from the player's return, not from `start`: after 40 s of play the popup may
    // still come as late as 190 s.
    co_yield until([this] { return result().has_value(); }, kLongestActivity);
    Outcome& outcome = outcomes_[n];
    outcome.ended = result().has_value();
    outcome.won = result().value_or(false);
    outcome.seconds = now() - start;
    if (!outcome.ended) {
        report_ << "autoplay: activity " << n << " never ended (" << seconds(outcome.seconds) << ")\n";
        stuck_ = "activity " + std::to_string(n) + " to end";
        co_return;
    }
    report_ << "autoplay: activity " << n << (outcome.won ? " won" : " lost (try again)") << " in "
            << seconds(outcome.seconds) << "\n";
    co_yield Hand::wait(kReadingTime);
    // Next opens the activity numbered one more; from the last, Menu goes back to the level screen.
    if (outcome.won && next && next->number == n + 1) {
        // Winning activity 4 with 5 next in the registry waits for "Phase_5". Were 6 the next row,
        // or the activity lost, the way would lead through Menu and the level screen.
        co_yield pressResultButton("next", activityScreen(next->number));
    } else {
        co_yield pressResultButton("result menu", "LevelScreen");
        co_yield Hand::wait(2.5);
    }
}

// A button of the result panel, pressed until the scene it leads to runs.
Moves Autoplayer::pressResultButton(const std::string& name, const std::string& leadsTo) {
    // Both strings may be temporaries of the caller's co_yield expression, which live until that
    // expression is done; these Moves must not be kept beyond it. A timeout sets nothing here: the
    // tour notices the wrong screen afterwards.
    const double giveUp = now() + kPatience;
    while (view_.screen() != leadsTo && now() < giveUp) {
        const engine::Node* button = view_.screen() != "" ? target(name) : nullptr;
        if (button && SceneView::shown(button)) {
            co_yield hand_.tap(SceneView::centre(button));
            co_yield until([this] { return view_.screen() != ""; }, 2.0);
        }
        co_yield Hand::frames(1);
    }
}

// From the level screen, its home button to the main screen.
Moves Autoplayer::toMainScreen() {
    co_yield until([this] { return view_.screen() == "LevelScreen"; }, kPatience);
    co_yield Hand::wait(2.5);
    const double giveUp = now() + kPatience;
    while (view_.screen() != "MainScreen" && now() < giveUp) {
        if (const engine::Node* home = view_.screen() == "LevelScreen" ? target("home") : nullptr;
            home && SceneView::shown(home)) {
            co_yield hand_.tap(SceneView::centre(home));
            co_yield until([this] { return view_.screen() != "LevelScreen"; }, 3.0);
        }
        co_yield Hand::frames(1);
    }
    backAtMain_ = view_.screen() == "MainScreen";
    if (!backAtMain_) stuck_ = "the main screen again";
    co_yield Hand::wait(2.0);
}

// Reaching the end is not enough: each timed activity must have ended the way the goal asks, so a
// win while playing to lose fails the run.
bool Autoplayer::succeeded() const {
    if (!stuck_.empty() || !missing_.empty() || !backAtMain_) return false;
    if (finaleScenes_ != kFinaleScenes || finaleViews_ != kFinaleViews) return false;
    for (const auto& [number, o] : outcomes_)
        if (!o.ended || o.won != (goal_ == Goal::Win)) return false;
    return true;
}

// Can be called with the tour half done, as it reads only what has been recorded. The time it
// prints is the director's total, not the sum of the activities' times.
void Autoplayer::finish() {
    int asked = 0;
    for (const auto& [number, o] : outcomes_)
        if (o.ended && o.won == (goal_ == Goal::Win)) ++asked;
    report_ << "autoplay: " << asked << " of " << outcomes_.size() << " activities "
            << (goal_ == Goal::Win ? "won" : "lost") << ", the finale " << finaleScenes_ << "/" << kFinaleScenes
            << " scenes and " << finaleViews_ << "/" << kFinaleViews << " views, "
            << (backAtMain_ ? "back at the main screen" : "not back at the main screen") << ", " << seconds(now())
            << " of game time: " << (succeeded() ? "all done" : "NOT all done");
    if (!missing_.empty()) report_ << " (no target " << missing_ << ")";
    if (!stuck_.empty()) report_ << " (waited in vain for " << stuck_ << ")";
    report_ << "\n";
}

}  // namespace vantaloo
