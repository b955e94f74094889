#pragma once

// What the scenario tests of the care activities (5 and 7) share beyond any activity's: the
// tools free once the story is dismissed, and the ticks on the panel.

#include "ActivityScenario.h"
#include "Classes/activities/ToolStateActivity.h"
#include "engine/core/Sprite.h"

namespace toolstate {

template <class Activity, int number>
class ToolStateScenario : public activities::ActivityScenario<Activity, number> {
protected:
    // From the launch through the level screen's picture to the story dismissed and the panel
    // in place, tools free; returns when the story was dismissed.
    double openActivity() {
        const double dismissed = activities::ActivityScenario<Activity, number>::openActivity(1.1);
        EXPECT_EQ(this->activity->toolState(), ToolStateActivity::kIdle) << this->dump();
        return dismissed;
    }
    bool ticked(int tool) const { return this->activity->tickMark(tool)->isVisible(); }
    // Frame by frame until tick k shows (at most `seconds`); the time it showed.
    double untilTicked(int tool, double seconds) {
        for (int n = 0; n < seconds * 60 && !ticked(tool); ++n) this->play("frames 1");
        EXPECT_TRUE(ticked(tool)) << tool;
        return this->now();
    }
};

}  // namespace toolstate
