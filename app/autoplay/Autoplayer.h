#pragma once

#include "app/autoplay/ActivityPlayer.h"
#include "app/autoplay/Hand.h"
#include "app/autoplay/Moves.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Director;
}
struct ActivityRow;

namespace vantaloo {

// A player inside the runner that plays the whole game as a person would: from the splash to the
// level screen, every activity of the activity registry in turn — the timed ones to their success
// popups (or, losing, to their try-again popups) and on with Next (or Menu and the next picture),
// every scene and view of the free-play finale — and back to the level screen and the main
// screen. Each activity is played by its player of the player registry. It gives the session script commands, so its
// input takes the path a window's and a script's take; it reads the scene graph and never calls
// the game. It reports each activity's end and a summary.
class Autoplayer {
public:
    enum class Goal { Win, Lose };

    Autoplayer(const engine::Director& director, Goal goal, std::ostream& report);
    ~Autoplayer();

    // The commands of the next input; empty once the tour is over.
    Commands next();
    // Everything it set out to do happened.
    bool succeeded() const;
    // Writes the summary: once the tour is over, or when the run ends before (a closed window).
    void finish();

    // For the players.
    const SceneView& view() const { return view_; }
    Hand& hand() { return hand_; }
    double now() const;
    // The window, in points: no finger touches outside it.
    engine::Size window() const;
    // Waits, a frame at a time, until `done` or `seconds` of game time have passed.
    Moves until(std::function<bool()> done, double seconds);
    // The result popup, once it stands: true for success, false for try again.
    std::optional<bool> result() const;
    // The scene's layer is the activity's, not a scene change or a result.
    bool playing(int activity) const;
    // The finale's scenes and views seen so far.
    void noteFinale(int scenes, int views);

private:
    struct Outcome {
        bool ended = false;
        bool won = false;
        double seconds = 0;
    };

    Moves tour();
    Moves settled(std::string picture);
    Moves toLevelScreen();
    Moves openActivity(const ActivityRow& row);
    Moves dismissStory();
    Moves playActivity(const ActivityRow& row, const ActivityRow* next);
    Moves pressResultButton(const std::string& picture, const std::string& leadsTo);
    Moves toMainScreen();
    bool storyOpen() const;

    const engine::Director& director_;
    Goal goal_;
    std::ostream& report_;
    SceneView view_;
    Hand hand_;
    std::map<int, std::unique_ptr<ActivityPlayer>> players_;
    std::map<int, Outcome> outcomes_;  // of the timed activities
    int finaleScenes_ = 0;
    int finaleViews_ = 0;
    bool backAtMain_ = false;
    std::string stuck_;  // what it waited for in vain
    Moves tour_;
};

}  // namespace vantaloo
