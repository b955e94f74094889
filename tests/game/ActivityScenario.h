#pragma once

// What the scenario tests of the activities share: window points of an activity's squeezed
// layer, moves of a finger, the way in from the launch through the level screen, and the side
// panel of the activities whose tools lie on it.

#include "Classes/frame/ToolPanel.h"
#include "MenuScenario.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/services/Engine.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/SkeletonAnimation.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace activities {

using menus::at;
inline std::string at(const engine::Vec2& p) {
    return at(p.x, p.y);
}
// The n-th (from 1) of these layer points on the window: a tool's home, a button.
template <std::size_t N>
std::string atNth(const std::array<engine::Vec2, N>& points, int n) {
    return at(points[static_cast<std::size_t>(n - 1)]);
}
// A window point as a script writes it.
inline std::string windowPoint(const engine::Vec2& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}
// A bare spot of the layer, no button and no target: a tap there only dismisses a story.
inline const std::string kAnywhere = at(384, 700);

// `count` moves to the point, `framesApart` frames apart.
inline std::string moves(const std::string& point, int count, int framesApart = 1) {
    std::string script;
    for (int n = 0; n < count; ++n) script += "move " + point + "\nframes " + std::to_string(framesApart) + "\n";
    return script;
}

// The running game as any activity's test reads it, on an activity of type Activity.
template <class Activity>
class ActivityTest : public scenario::ScenarioTest {
protected:
    double now() { return session().engine().director().getTotalTime(); }
    bool inputOn() const { return engine::Director::getInstance()->getEventDispatcher().isEnabled(); }
    // The middle of the target the game published under this name, on the window; a target that
    // is not there fails the test at once, saying so.
    std::string target(const std::string& name) { return windowPoint(targetMiddle(name)); }
    engine::Vec2 targetMiddle(const std::string& name) { return vantaloo::SceneView::centre(&targetNode(name)); }
    // The target the game published under this name; one that is not there ends the test at once,
    // saying so.
    const engine::Node& targetNode(const std::string& name) const {
        const engine::Node* node = vantaloo::SceneView(*engine::Director::getInstance()).target(name);
        if (!node) throw std::runtime_error("no target " + name);
        return *node;
    }
    // The same target, to lay it elsewhere for a test: the scene's nodes are the game's to change,
    // the view only lists them.
    engine::Node& movableTarget(const std::string& name) { return const_cast<engine::Node&>(targetNode(name)); }
    // Tool k taken from the panel and moved a little off it, where its tip shows: where the tip
    // stands from the finger. The finger stays down.
    engine::Vec2 feelTip(int tool) {
        const engine::Vec2 home = targetMiddle("tool " + std::to_string(tool));
        const engine::Vec2 off{home.x + 40, home.y};
        play("down " + windowPoint(home) + "\nframes 1\nmove " + windowPoint(off) + "\nframes 1");
        return targetMiddle("tip") - off;
    }
    // Where the finger goes for a tip standing so from it to be on the named target.
    std::string under(const std::string& name, const engine::Vec2& tip) {
        return windowPoint(targetMiddle(name) - tip);
    }
    // The named target shows on the window: not hidden, not parked far away.
    bool targetShown(const std::string& name) {
        return vantaloo::SceneView::shown(&targetNode(name));
    }
    // The first node of the running scene that shows this picture, or nullptr.
    const engine::Node* withPicture(const std::string& picture) const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes())
            if (vantaloo::SceneView::picture(node) == picture) return node;
        return nullptr;
    }
    // The percentage shown by the running scene's progress timer drawn as this picture; one that is
    // not there fails the test.
    float percentShown(const std::string& picture) const {
        const vantaloo::SceneView view(*engine::Director::getInstance());
        for (const engine::Node* node : view.nodes()) {
            const auto* timer = dynamic_cast<const engine::ProgressTimer*>(node);
            const engine::Texture2D* drawn = timer ? timer->getSprite()->getTexture() : nullptr;
            if (drawn && drawn->getName() == picture) return timer->getPercentage();
        }
        ADD_FAILURE() << "no progress timer drawn as " << picture;
        return -1;
    }
    // What the overlay's bar shows: the time left, or an activity's score.
    float overlayBar() const { return percentShown("Common_Progressbar.png"); }
    // The girl: the skeleton the activity's layer stands her on.
    engine::SkeletonAnimation* character() const {
        for (engine::Node* child : activity->getChildren())
            if (auto* girl = dynamic_cast<engine::SkeletonAnimation*>(child)) return girl;
        ADD_FAILURE() << "no skeleton on the activity's layer";
        return nullptr;
    }
    // A tap that dismisses the story, and its frame; returns the time after that frame.
    double dismissStory() {
        play("tap " + kAnywhere + "\nframes 1");
        return now();
    }
    // The story dismissed, then `settle` seconds for the activity to ready its play; returns
    // when the story was dismissed, as above.
    double dismissStory(double settle) {
        const double dismissed = dismissStory();
        play("wait " + std::to_string(settle));
        return dismissed;
    }

    Activity* activity = nullptr;
};

// The game's activity `number`, the layer named Phase_<number>, reached through its picture.
template <class Activity, int number>
class ActivityScenario : public ActivityTest<Activity> {
protected:
    // From the launch through Play and the level screen's picture to the activity running, its
    // story told.
    void enterActivity() {
        this->launch();
        this->play("wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + menus::levelPicture(number) + "\nwait 4");
        findActivity();
    }
    // Entered, the story dismissed and `settle` seconds more; returns when it was dismissed.
    double openActivity(double settle) {
        enterActivity();
        return this->dismissStory(settle);
    }
    void findActivity() {
        this->activity = dynamic_cast<Activity*>(
            engine::Director::getInstance()->getRunningScene()->getChildByName("Phase_" + std::to_string(number)));
        ASSERT_NE(this->activity, nullptr) << this->dump();
    }
};

// An activity whose five tools lie on the frame's side panel: the panel and its ticks.
template <class Activity, int number>
class ToolActivityScenario : public ActivityScenario<Activity, number> {
protected:
    ToolPanel& panel() const { return *this->activity->toolPanel(); }
    // A tick stands once it shows and has all but grown in.
    bool ticked(int tool) const {
        const engine::Sprite* tick = panel().tickMark(tool);
        return vantaloo::SceneView::shown(tick) && tick->getScaleX() > 0.9f;
    }
};

// An activity whose tools fly in beside the frame's side panel and run through its drag cycle.
template <class Activity, int number>
class ToolPanelScenario : public ToolActivityScenario<Activity, number> {
protected:
    // From the launch through the level screen and the activity's picture to play with the tools
    // on the panel; returns when play started.
    double openActivity() { return ActivityScenario<Activity, number>::openActivity(2.6); }
    // Tool k taken from its home on the panel, `count` moves to the point, let go there, and back
    // on the panel.
    void work(int tool, const std::string& point, int count) {
        this->play("down " + this->target("tool " + std::to_string(tool)) + "\nframes 1\n" + moves(point, count) +
                   "up " + point + "\nwait 0.7");
    }
};

}  // namespace activities
