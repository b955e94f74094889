#pragma once

#include "app/autoplay/ActivityPlayer.h"
#include "engine/core/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace vantaloo {

// What the players of the tool activities share: the tools, their tips, the tick marks and what
// the tools work on are found by name; a tool is worked by taking it from the panel, bringing its
// tip onto a target and letting go.
class ToolPlayer : public ActivityPlayer {
public:
    // Losing, a tool activity is left alone until its countdown runs out.
    Moves lose(Autoplayer& play) override;

protected:
    // Where tool k lies on the panel, as seen now.
    static engine::Vec2 tool(Autoplayer& play, int k);
    // The tick marks standing or on their way: the tasks done.
    static int ticks(const Autoplayer& play);
    // Tool k taken and let go where its tip is on the named target. Where the tip stands from
    // the finger is seen on the tool's first move, and remembered.
    Moves placeOn(Autoplayer& play, int k, std::string target);
    // Tool k taken, its tip moved over the targets "KIND 1" to "KIND count" in turn, and let go.
    Moves passOver(Autoplayer& play, int k, std::string kind, int count);
    // Tool k placed on each of the targets "KIND 1" to "KIND count" still shown, `work` seconds
    // apart, and again on those still shown, until its task is done.
    Moves placeOnEach(Autoplayer& play, int k, std::string kind, int count, double work);
    // Tool k rubbed with its tip on the named target in `strokes` strokes, or until one more task
    // is done.
    enum class Rub { Strokes, UntilDone };
    Moves rubOn(Autoplayer& play, int k, std::string target, int strokes, Rub rub);
    // The finger rubs the named target itself, `strokes` strokes.
    static Moves rubWithFinger(Autoplayer& play, std::string target, int strokes);
    // Tool k stuck on the arrows "arrow 1" to "arrow count" in turn, each strip "strip N" then
    // pulled down until it comes off.
    Moves tape(Autoplayer& play, int k, int count);
    // Tool k, in hand, moved a little off the panel, where its tip is seen.
    Moves feelTip(Autoplayer& play, int k);
    // Where the finger goes so that tool k's tip, seen before, is on the named target.
    engine::Vec2 fingerFor(Autoplayer& play, int k, const std::string& target);
    // Waits for the panel's tools to have slid in and play to be on.
    static Moves panelReady();

private:
    std::map<int, engine::Vec2> tipOffsets_;  // of the tip from the finger, by tool
};

}  // namespace vantaloo
