#pragma once

struct ActivityRow;

// What the overlay (UILayer) calls on the activity layer it lies on. Which of the two result
// callbacks it makes is the activity's row's (ResultHook).
class ActivityHooks {
public:
    virtual ~ActivityHooks() = default;

    // The activity's row of the activity table.
    virtual const ActivityRow& row() const = 0;
    // The story popup was dismissed: play starts.
    virtual void ViewStart() = 0;
    // Puts every tool back; the failure popup is opening.
    virtual void ResetAllTool() = 0;
    // Switches the activity's touch input off; a result popup is opening.
    virtual void DisableTouch() = 0;
};
