#pragma once

#include "engine/core/Geometry.h"

#include <optional>

namespace engine {
class Scene;
}

// The ten activities, one row each: what the frame and the overlay need to know of activity N,
// so that neither asks which activity it is on, and the level screen and the overlay open
// activity N without knowing its class.
inline constexpr int kActivityCount = 10;

// What the story-teller says as the activity opens.
struct StoryRow {
    engine::Vec2 labelPosition;  // in the story-teller's own space, from her feet
    const char* text;
    const char* voice;
    float talkTime;  // how long her lips move once the voice has started
    float textSize;
};

// What EnableTouch and DisableTouch switch.
enum class TouchSwitch {
    Dispatcher,  // the engine's whole event dispatcher: every listener of every layer
    Listener,    // the activity's own touch listener
};

// The overlay's call into its activity as a result popup opens.
enum class ResultHook {
    None,
    ResetAllTool,  // on the failure popup: every tool back on its panel
    DisableTouch,  // on either popup: the activity's touch goes quiet
};

// What runs the activity's clock.
enum class ActivityClock {
    Countdown,  // the overlay's 60 s countdown on its bar
    OwnClock,   // the activity's own: its tick on the overlay's bar, or a dial of its own
    None,       // no clock, no bar and no result: the free-play finale
};

struct ActivityRow {
    int number;
    engine::Scene* (*createScene)();
    int hintCount;  // one hint layer, or five (hint n serves target n of the task in hand)
    int hintZ;
    int overlayZ;
    // On a tall screen the activity's layer is squeezed to 0.8 and its background stretched
    // back by this; none: the layer keeps its shape and the overlay squeezes itself instead.
    std::optional<float> tallBackgroundScaleY;
    TouchSwitch touchSwitch;
    ResultHook resultHook;
    ActivityClock clock;
    StoryRow story;
};

// The row of activity n; nullptr for a number outside 1-10.
const ActivityRow* findActivity(int n);

// A new scene of activity n; nullptr for a number outside 1-10.
engine::Scene* createActivityScene(int n);
