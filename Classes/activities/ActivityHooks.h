#pragma once

// What the overlay (UILayer) calls on the activity layer it lies on. Each activity says which of
// the two result callbacks it takes; the overlay makes exactly those calls.
class ActivityHooks {
public:
    virtual ~ActivityHooks() = default;

    // The story popup was dismissed: play starts.
    virtual void ViewStart() = 0;
    // Puts every tool back; called when the failure popup opens, for the activities that take it.
    virtual void ResetAllTool() {}
    // Switches the activity's touch input off; called when any result popup opens, for the
    // activities that take it.
    virtual void DisableTouch() {}

    // Whether the overlay calls ResetAllTool on failure (activities 1, 4, 5, 7, 9) and
    // DisableTouch on any result (activities 2, 8).
    virtual bool resetsToolsOnFailure() const { return false; }
    virtual bool disablesTouchOnResult() const { return false; }
};
