#pragma once

#include "app/autoplay/ActivityPlayer.h"
#include "engine/core/Geometry.h"

#include <map>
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
    // Where tool k lies on the panel, as seen now.
    static engine::Vec2 tool(Autoplayer& play, int k);
    // Tool k taken and let go where its tip is on the named target. Where the tip stands from
    // the finger is seen on the tool's first move, and remembered.
    Moves placeOn(Autoplayer& play, int k, std::string target);
    // Tool k, in hand, moved a little off the panel, where its tip is seen.
    Moves feelTip(Autoplayer& play, int k);
    // Tool k placed on each of the targets "KIND 1" to "KIND count" still shown, `work` seconds
    // apart, and again on those still shown, until its task is done.
    Moves placeOnEach(Autoplayer& play, int k, std::string kind, int count, double work);
    // Tool k rubbed with its tip on the named target in `strokes` strokes, or until one more task
    // is done.
    enum class Rub { Strokes, UntilDone };
    Moves rubOn(Autoplayer& play, int k, std::string target, int strokes, Rub rub);
    // Where the finger goes so that tool k's tip, seen before, is on the named target.
    engine::Vec2 fingerFor(Autoplayer& play, int k, const std::string& target);
    // The tick marks standing or on their way: the tasks done.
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

private:
    std::map<int, engine::Vec2> tipOffsets_;  // of the tip from the finger, by tool
};

}  // namespace vantaloo
