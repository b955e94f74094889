#include "app/autoplay/Autoplayer.h"

#include "app/autoplay/BackSpaPlayer.h"
#include "app/autoplay/BedroomPlayer.h"
#include "app/autoplay/BooksPlayer.h"
#include "app/autoplay/FootCarePlayer.h"
#include "app/autoplay/MakeUpPlayer.h"
#include "app/autoplay/NailCarePlayer.h"
#include "app/autoplay/OutfitPlayer.h"
#include "app/autoplay/PromNightPlayer.h"
#include "app/autoplay/StationeryPlayer.h"
#include "app/autoplay/WorkoutPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"
#include "engine/services/Label.h"

#include <cstdio>
#include <ostream>

namespace vantaloo {

namespace {

// How long a person waits for what should come before giving up, in game seconds.
constexpr double kPatience = 12;
// The longest an activity is played before its result must stand: past every clock it has.
constexpr double kLongestActivity = 150;
// A popup is read, a screen looked at, before the next press.
constexpr double kReadingTime = 1.0;
constexpr int kFinaleScenes = 5;
constexpr int kFinaleViews = 3;

std::string activityScreen(int n) {
    return "Phase_" + std::to_string(n);
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

}  // namespace

Autoplayer::Autoplayer(const engine::Director& director, Goal goal, std::ostream& report)
    : director_(director),
      goal_(goal),
      report_(report),
      view_(director),
      players_{std::make_unique<BedroomPlayer>(),  std::make_unique<StationeryPlayer>(),
               std::make_unique<BooksPlayer>(),    std::make_unique<FootCarePlayer>(),
               std::make_unique<BackSpaPlayer>(),  std::make_unique<WorkoutPlayer>(),
               std::make_unique<NailCarePlayer>(), std::make_unique<OutfitPlayer>(),
               std::make_unique<MakeUpPlayer>(),   std::make_unique<PromNightPlayer>()},
      tour_(tour()) {}

Autoplayer::~Autoplayer() = default;

Commands Autoplayer::next() {
    if (auto batch = tour_.next()) return *batch;
    return {};
}

double Autoplayer::now() const {
    return director_.getTotalTime();
}

engine::Size Autoplayer::window() const {
    return director_.getWinSize();
}

Moves Autoplayer::until(std::function<bool()> done, double patience) {
    const double giveUp = now() + patience;
    while (!done() && now() < giveUp) co_yield Hand::frames(1);
}

std::optional<bool> Autoplayer::result() const {
    const engine::Node* panel = view_.shownSprite("Story_Popup.png");
    if (!panel || panel->getScaleX() != 1.0f) return std::nullopt;
    for (const engine::Node* child : panel->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (!label) continue;
        if (label->getString().rfind("Well Done", 0) == 0) return true;
        if (label->getString().rfind("Try Again", 0) == 0) return false;
    }
    return std::nullopt;
}

bool Autoplayer::playing(int activity) const {
    return view_.screen() == activityScreen(activity) && !result();
}

void Autoplayer::noteFinale(int scenes, int views) {
    finaleScenes_ = scenes;
    finaleViews_ = views;
}

// The story teller of an activity's overlay is out, with her story.
bool Autoplayer::storyOpen() const {
    const engine::Node* overlay = view_.ofClass("UILayer");
    if (!overlay) return false;
    for (const engine::Node* child : overlay->getChildren())
        if (engine::typeName(typeid(*child)) == "SkeletonAnimation" && SceneView::shown(child)) return true;
    return false;
}

Moves Autoplayer::tour() {
    co_yield until([this] { return view_.screen() == "MainScreen"; }, kPatience);
    co_yield toLevelScreen();
    for (int n = 1; n <= kActivities; ++n) {
        if (view_.screen() == "LevelScreen") co_yield openActivity(n);
        if (view_.screen() != activityScreen(n)) {
            stuck_ = "activity " + std::to_string(n) + " to open";
            co_return;
        }
        co_yield playActivity(n);
        if (!stuck_.empty()) co_return;
    }
    co_yield toMainScreen();
}

// Waits until the picture is on the window and has stood still for a moment.
Moves Autoplayer::settled(std::string picture) {
    constexpr int kStillFrames = 10;
    const double giveUp = now() + kPatience;
    engine::Vec2 last{};
    for (int still = 0; still < kStillFrames && now() < giveUp;) {
        const engine::Node* node = view_.shownSprite(picture);
        const engine::Vec2 at = node ? SceneView::centre(node) : engine::Vec2{};
        still = node && at.x == last.x && at.y == last.y ? still + 1 : 0;
        last = at;
        co_yield Hand::frames(1);
    }
}

// Play on the main screen: its button slides in and answers once the screen lets it.
Moves Autoplayer::toLevelScreen() {
    co_yield settled("Main_play.png");
    const double giveUp = now() + kPatience;
    while (view_.screen() != "LevelScreen" && now() < giveUp) {
        const engine::Node* play = view_.shownSprite("Main_play.png");
        if (view_.screen() == "MainScreen" && play) {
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
Moves Autoplayer::openActivity(int n) {
    const std::string picture = "Level_" + std::to_string(n) + ".png";
    const double giveUp = now() + kPatience;
    while (view_.screen() == "LevelScreen" && now() < giveUp) {
        if (const engine::Node* level = view_.shownSprite(picture)) {
            co_yield hand_.tap(SceneView::centre(level));
            // The picture bounces for 2.5 s before the activity is asked for.
            co_yield until([this] { return view_.screen() != "LevelScreen"; }, 3.5);
        } else {
            co_yield Hand::frames(1);
        }
    }
    co_yield until([this, n] { return view_.screen() == activityScreen(n); }, kPatience);
}

// Waits for the story teller to come in and tell, then taps the screen until she goes.
Moves Autoplayer::dismissStory() {
    co_yield until([this] { return storyOpen(); }, kPatience);
    co_yield Hand::wait(1.5);
    const double giveUp = now() + kPatience;
    while (storyOpen() && now() < giveUp) {
        co_yield hand_.tap({384, 662});
        co_yield Hand::wait(0.5);
    }
}

Moves Autoplayer::playActivity(int n) {
    co_yield dismissStory();
    if (storyOpen()) {
        stuck_ = "the story of activity " + std::to_string(n) + " to end";
        co_return;
    }
    const double start = now();
    ActivityPlayer& player = *players_[static_cast<size_t>(n - 1)];
    if (goal_ == Goal::Win)
        co_yield player.win(*this);
    else
        co_yield player.lose(*this);
    if (hand_.down()) co_yield hand_.lift();
    if (n == kActivities) {
        report_ << "autoplay: activity 10 visited: " << finaleScenes_ << " of " << kFinaleScenes << " scenes, "
                << finaleViews_ << " of " << kFinaleViews << " views, " << seconds(now() - start) << "\n";
        co_yield until([this] { return view_.screen() == "LevelScreen"; }, kPatience);
        co_return;
    }
    co_yield until([this] { return result().has_value(); }, kLongestActivity);
    Outcome& outcome = outcomes_[static_cast<size_t>(n - 1)];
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
    if (outcome.won) {
        co_yield pressResultButton("UI_Next.png", activityScreen(n + 1));
    } else {
        co_yield pressResultButton("UI_Menu.png", "LevelScreen");
        co_yield Hand::wait(2.5);
    }
}

// A button of the result panel, pressed until the scene it leads to runs.
Moves Autoplayer::pressResultButton(const std::string& picture, const std::string& leadsTo) {
    const double giveUp = now() + kPatience;
    while (view_.screen() != leadsTo && now() < giveUp) {
        const engine::Node* panel = view_.shownSprite("Story_Popup.png");
        const engine::Node* button = nullptr;
        for (const engine::Node* child : panel ? panel->getChildren() : std::vector<engine::Node*>{})
            if (SceneView::picture(child) == picture && SceneView::shown(child)) button = child;
        if (button && view_.screen() != "") {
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
        if (const engine::Node* home = view_.shownSprite("UI_Home.png"); home && view_.screen() == "LevelScreen") {
            co_yield hand_.tap(SceneView::centre(home));
            co_yield until([this] { return view_.screen() != "LevelScreen"; }, 3.0);
        }
        co_yield Hand::frames(1);
    }
    backAtMain_ = view_.screen() == "MainScreen";
    if (!backAtMain_) stuck_ = "the main screen again";
    co_yield Hand::wait(2.0);
}

bool Autoplayer::succeeded() const {
    if (!stuck_.empty() || !backAtMain_) return false;
    if (finaleScenes_ != kFinaleScenes || finaleViews_ != kFinaleViews) return false;
    for (const Outcome& o : outcomes_)
        if (&o != &outcomes_.back() && (!o.ended || o.won != (goal_ == Goal::Win))) return false;
    return true;
}

void Autoplayer::finish() {
    int asked = 0;
    for (int n = 1; n < kActivities; ++n) {
        const Outcome& o = outcomes_[static_cast<size_t>(n - 1)];
        if (o.ended && o.won == (goal_ == Goal::Win)) ++asked;
    }
    report_ << "autoplay: " << asked << " of " << kActivities - 1 << " activities "
            << (goal_ == Goal::Win ? "won" : "lost") << ", the finale " << finaleScenes_ << "/" << kFinaleScenes
            << " scenes and " << finaleViews_ << "/" << kFinaleViews << " views, "
            << (backAtMain_ ? "back at the main screen" : "not back at the main screen") << ", " << seconds(now())
            << " of game time: " << (succeeded() ? "all done" : "NOT all done");
    if (!stuck_.empty()) report_ << " (waited in vain for " << stuck_ << ")";
    report_ << "\n";
}

}  // namespace vantaloo
