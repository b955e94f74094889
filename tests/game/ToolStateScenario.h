#pragma once

// What the scenario tests of the care activities (5 and 7) share beyond any tool activity's: the
// tools free once the story is dismissed, a tool in hand as it is drawn, taking one as a finger
// does, ticks awaited, and a loss with a tool in hand.

#include "ActivityScenario.h"
#include "engine/core/Sprite.h"

#include <string>
#include <vector>

namespace toolstate {

template <class Activity, int number>
class ToolStateScenario : public activities::ToolActivityScenario<Activity, number> {
protected:
    // From the launch through the level screen's picture to the story dismissed and the panel
    // in place, the countdown running and no tool in hand; returns when the story was dismissed.
    double openActivity() {
        const double dismissed = activities::ActivityScenario<Activity, number>::openActivity(1.1);
        EXPECT_LT(this->overlayBar(), 100.0f) << this->dump();
        EXPECT_TRUE(handEmpty());
        return dismissed;
    }
    // Tool k is in hand: its in-hand picture shows on the window.
    bool inHand(int tool) const { return vantaloo::SceneView::shown(this->panel().inHandTool(tool)); }
    bool handEmpty() const {
        for (int k = 1; k <= kToolCount; ++k)
            if (inHand(k)) return false;
        return true;
    }
    // The finger comes down on tool k's panel picture and stays down: true when that took the
    // tool, with the panel's tap and the tool in hand.
    bool takes(int tool) {
        const size_t taps = this->plays("main panel tap.mp3").size();
        this->play("down " + this->target("tool " + std::to_string(tool)) + "\nframes 1");
        return this->plays("main panel tap.mp3").size() == taps + 1 && inHand(tool);
    }
    // Frame by frame until tick k shows (at most `seconds`); the time it showed.
    double untilTicked(int tool, double seconds) {
        for (int n = 0; n < seconds * 60 && !this->ticked(tool); ++n) this->play("frames 1");
        EXPECT_TRUE(this->ticked(tool)) << tool;
        return this->now();
    }
    // After a scripted loss with tool k in hand: the countdown, started a second after the story's
    // end, ran out into Try Again; tool k flew home, the panel shows it again, nothing was won,
    // and neither the tap on the panel under the popup nor another on tool k takes a tool.
    void expectLostWithToolHome(int tool) {
        const std::vector<double> tryAgain = this->timesOf("log \"Try Again\"");
        ASSERT_EQ(tryAgain.size(), 1u) << this->dump();
        // Play, the level picture, then the touch that ends the story.
        const double dismissed = this->startingWith("touch down").at(2).time;
        EXPECT_NEAR(tryAgain[0], dismissed + 61, 3 * scenario::kFrame);
        EXPECT_EQ(this->plays("Try again.mp3").size(), 1u) << this->dump();
        EXPECT_FALSE(inHand(tool));
        EXPECT_EQ(this->panel().inHandTool(tool)->getPosition(), this->panel().home(tool));
        EXPECT_TRUE(this->targetShown("tool " + std::to_string(tool)));
        EXPECT_EQ(this->plays("main panel tap.mp3").size(), 1u) << this->dump();
        EXPECT_TRUE(this->plays("PhaseCompleteParticle.mp3").empty());
        EXPECT_FALSE(takes(tool));
        EXPECT_TRUE(handEmpty());
    }
};

}  // namespace toolstate
