#pragma once

#include "app/autoplay/ActivityPlayer.h"
#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace vantaloo {

// What the players of the tool activities share: the tools are found on the side panel by their
// pictures, the tasks done are the tick marks standing, and a tool is worked by taking it from
// the panel, stroking it over a target and letting go.
class ToolPlayer : public ActivityPlayer {
public:
    // A strip of tape: where it sticks, and where it is taken to be pulled off downwards.
    struct Tuft {
        engine::Vec2 arrow;
        engine::Vec2 strip;
    };
    // Losing, a tool activity is left alone until its countdown runs out.
    Moves lose(Autoplayer& play) override;

protected:
    // The picture of tool k (1 to 5) on the panel.
    virtual std::string toolPicture(int k) const = 0;

    // Where tool k lies on the panel, as seen now.
    engine::Vec2 tool(Autoplayer& play, int k) const;
    // The tick marks standing: the tasks done.
    static int ticks(const Autoplayer& play);
    // Tool k taken and dropped on `target`.
    Moves place(Autoplayer& play, int k, engine::Vec2 target);
    // Tool k taken, moved through the points in turn and let go.
    Moves pass(Autoplayer& play, int k, std::vector<engine::Vec2> through);
    // Tool k taken to `target` and rubbed there in `strokes` strokes, then let go.
    Moves rub(Autoplayer& play, int k, engine::Vec2 target, int strokes);
    // Tool k rubbed on `target` until one more task is done (at most `strokes` strokes).
    Moves rubUntilDone(Autoplayer& play, int k, engine::Vec2 target, int strokes);
    // Tool k stuck on each tuft's arrow in turn, its strip then pulled `pull` points down.
    Moves tape(Autoplayer& play, int k, std::vector<Tuft> tufts, float pull);
    // Tool k drops its blob on `arrow`; `settle` seconds later the finger rubs the blob in.
    Moves dropAndRub(Autoplayer& play, int k, engine::Vec2 arrow, double settle, engine::Vec2 blob);
    // Waits for the panel's tools to have slid in and play to be on.
    static Moves panelReady();
};

}  // namespace vantaloo
