#pragma once

// What the scenario tests of the care activities (5 and 7) share: window points of their
// squeezed layer, strokes of a finger, and the way in from the launch to play.

#include "Classes/activities/ToolStateActivity.h"
#include "MenuScenario.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"

#include <string>

namespace toolstate {

// A window point of a layer point: the layer is squeezed to 0.8 about the window's centre.
inline std::string at(double x, double y) {
    return std::to_string(x) + " " + std::to_string(menus::onWindowY(y));
}

// `count` moves to the point, a frame apart.
inline std::string moves(const std::string& point, int count) {
    std::string script;
    for (int n = 0; n < count; ++n) script += "move " + point + "\nframes 1\n";
    return script;
}

// A finger down at `from`, `count` moves at `to`, and lifted there.
inline std::string stroke(const std::string& from, const std::string& to, int count) {
    return "down " + from + "\nframes 1\n" + moves(to, count) + "up " + to + "\nframes 1\n";
}

template <class Activity>
class ToolStateScenario : public scenario::ScenarioTest {
protected:
    // From the launch through the level screen's picture to the story dismissed and the panel
    // in place, tools free; returns when the story was dismissed.
    double openActivity(const std::string& levelPicture, const std::string& name) {
        launch();
        play("wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + levelPicture + "\nwait 4");
        findActivity(name);
        play("tap " + at(384, 700) + "\nframes 1");
        const double dismissed = now();
        play("wait 1.1");
        EXPECT_EQ(activity->toolState(), ToolStateActivity::kIdle) << dump();
        return dismissed;
    }
    void findActivity(const std::string& name) {
        activity = dynamic_cast<Activity*>(engine::Director::getInstance()->getRunningScene()->getChildByName(name));
        ASSERT_NE(activity, nullptr) << dump();
    }
    double now() { return session().engine().director().getTotalTime(); }
    bool ticked(int tool) const { return activity->tickMark(tool)->isVisible(); }
    // Frame by frame until tick k shows (at most `seconds`); the time it showed.
    double untilTicked(int tool, double seconds) {
        for (int n = 0; n < seconds * 60 && !ticked(tool); ++n) play("frames 1");
        EXPECT_TRUE(ticked(tool)) << tool;
        return now();
    }

    Activity* activity = nullptr;
};

}  // namespace toolstate
