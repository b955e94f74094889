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

    Autoplayer(engine::Director& director, Goal goal, std::ostream& report);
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
    // The target the game published under this name, or nullptr; a target that is not there ends
    // the tour at once, reported as "no target NAME", for a moved target is not to be waited for.
    const engine::Node* target(const std::string& name);
    // Its middle on the window; the window's origin when it is not there (the tour is over then).
    engine::Vec2 at(const std::string& name);
    // Waits, a frame at a time, until `done` or `seconds` of game time have passed.
    Moves until(std::function<bool()> done, double seconds);
    // The result popup of the activity in play, once the overlay says it stands: true for
    // success (it offers Next), false for try again.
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
    Moves settled(std::string name);
    Moves toLevelScreen();
    Moves openActivity(const ActivityRow& row);
    Moves dismissStory();
    Moves playActivity(const ActivityRow& row, const ActivityRow* next);
    Moves pressResultButton(const std::string& name, const std::string& leadsTo);
    Moves toMainScreen();
    bool storyOpen() const;

    engine::Director& director_;
    Goal goal_;
    std::ostream& report_;
    SceneView view_;
    Hand hand_;
    std::map<int, std::unique_ptr<ActivityPlayer>> players_;
    std::map<int, Outcome> outcomes_;  // of the timed activities
    int finaleScenes_ = 0;
    int finaleViews_ = 0;
    bool backAtMain_ = false;
    std::string stuck_;    // what it waited for in vain
    std::string missing_;  // the first target it looked for in vain
    // Set by the overlay's event; shared with the listener, which may outlive the autoplayer.
    std::shared_ptr<std::optional<bool>> verdict_ = std::make_shared<std::optional<bool>>();
    Moves tour_;
};

}  // namespace vantaloo
