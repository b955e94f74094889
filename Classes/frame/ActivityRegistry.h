#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <vector>

namespace engine {
class Scene;
}

// The activity registry: one row per activity, each defined and registered in the activity's own
// file, holding what the level screen, the frame and the overlay need to know of activity N, so
// that none of them asks which activity it is on or knows its class.

// The size of a story's words, unless a long story asks for a smaller one.
inline constexpr float kStoryTextSize = 28;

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
    // The activity's picture on the level screen and where it stands there, in design points.
    const char* levelPicture;
    engine::Vec2 levelPosition;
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

// Adds the row, which must outlive every use (a constant of the activity's file, registered as
// the program starts); false, and the row left out, when its number is taken already.
bool registerActivity(const ActivityRow& row);

// Every registered row, by number.
std::vector<const ActivityRow*> activityRows();

// The row of activity n; nullptr for a number no activity has.
const ActivityRow* findActivity(int n);

// A new scene of activity n; nullptr for a number no activity has.
engine::Scene* createActivityScene(int n);
