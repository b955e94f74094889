#pragma once

// What the scenario tests of the care activities (5 and 7) share beyond any tool activity's: the
// tools free once the story is dismissed, ticks awaited, and a loss with a tool in hand.

#include "ActivityScenario.h"
#include "Classes/frame/ToolStateActivity.h"
#include "engine/core/Sprite.h"

#include <vector>

namespace toolstate {

template <class Activity, int number>
class ToolStateScenario : public activities::ToolActivityScenario<Activity, number> {
protected:
    // From the launch through the level screen's picture to the story dismissed and the panel
    // in place, tools free; returns when the story was dismissed.
    double openActivity() {
        const double dismissed = activities::ActivityScenario<Activity, number>::openActivity(1.1);
        EXPECT_EQ(this->activity->toolState(), ToolStateActivity::kIdle) << this->dump();
        return dismissed;
    }
    // Frame by frame until tick k shows (at most `seconds`); the time it showed.
    double untilTicked(int tool, double seconds) {
        for (int n = 0; n < seconds * 60 && !this->ticked(tool); ++n) this->play("frames 1");
        EXPECT_TRUE(this->ticked(tool)) << tool;
        return this->now();
    }
    // After a scripted loss with tool k in hand: the countdown, started a second after the story's
    // end, ran out into Try Again; tool k flew home, the panel shows it again, nothing was won,
    // and the tap on the panel under the popup took nothing.
    void expectLostWithToolHome(int tool) {
        const std::vector<double> tryAgain = this->timesOf("log \"Try Again\"");
        ASSERT_EQ(tryAgain.size(), 1u) << this->dump();
        // Play, the level picture, then the touch that ends the story.
        const double dismissed = this->startingWith("touch down").at(2).time;
        EXPECT_NEAR(tryAgain[0], dismissed + 61, 3 * scenario::kFrame);
        EXPECT_EQ(this->plays("Try again.mp3").size(), 1u) << this->dump();
        EXPECT_EQ(this->activity->toolState(), ToolStateActivity::kFrozen);
        EXPECT_FALSE(this->panel().inHandTool(tool)->isVisible());
        EXPECT_EQ(this->panel().inHandTool(tool)->getPosition(), this->panel().home(tool));
        EXPECT_TRUE(this->targetShown("tool " + std::to_string(tool)));
        EXPECT_EQ(this->plays("main panel tap.mp3").size(), 1u) << this->dump();
        EXPECT_TRUE(this->plays("PhaseCompleteParticle.mp3").empty());
    }
};

}  // namespace toolstate
