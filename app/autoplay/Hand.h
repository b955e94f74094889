#pragma once

#include "app/Script.h"
#include "engine/core/Geometry.h"

#include <vector>

namespace vantaloo {

using Commands = std::vector<ScriptCommand>;

// A person's finger (and the back key, and the way the device is held), as script commands at a
// person's pace: a tap is held for a few frames and the finger rests before it touches again, so
// no two taps come faster than a finger can give them; a drag is a stroke of moves, each a frame
// apart and never further than a fast finger goes in one. It remembers where the finger is.
class Hand {
public:
    static constexpr long kTapHoldFrames = 4;       // a touch lasts this long, about 67 ms
    static constexpr long kRestFrames = 6;          // and the finger is off the glass for 100 ms
    static constexpr float kMostPointsAFrame = 24;  // 1440 points a second: a brisk stroke

    Commands tap(engine::Vec2 at);
    // The finger comes down and stays.
    Commands press(engine::Vec2 at);
    // The finger, down, moves to `to` in moves a frame apart.
    Commands slide(engine::Vec2 to);
    Commands lift();
    Commands drag(engine::Vec2 from, engine::Vec2 to);
    // Strokes back and forth through `centre`, `reach` either side along x, the finger down.
    Commands rub(engine::Vec2 centre, float reach, int strokes);
    Commands backKey();
    Commands tilt(double x, double y);

    static Commands wait(double seconds);
    static Commands frames(long n);

    bool down() const { return down_; }
    engine::Vec2 at() const { return at_; }

private:
    engine::Vec2 at_{};
    bool down_ = false;
};

}  // namespace vantaloo
