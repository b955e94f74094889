// The targets the game publishes by name: listed with their boxes on the window, and looked for
// by the autoplayer, which stops at once, saying so, when one is not there.
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/toolkit/Targets.h"
#include "MenuScenario.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/SceneView.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/services/Engine.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

class TargetsTest : public scenario::ScenarioTest {
protected:
    std::map<std::string, engine::Rect> listed() {
        std::map<std::string, engine::Rect> out;
        for (const auto& t : vantaloo::SceneView(session().engine().director()).targets()) out[t.name] = t.box;
        return out;
    }
};

TEST_F(TargetsTest, TheLevelScreenListsEachActivitysPictureAndTheHomeButtonOnTheWindow) {
    launch();
    play("wait 4.25\ntap " + menus::kPlay + "\nwait 2.5");
    const std::map<std::string, engine::Rect> targets = listed();
    ASSERT_TRUE(targets.count("home")) << dump();
    for (const ActivityRow* row : activityRows()) {
        const std::string name = "level " + std::to_string(row->number);
        ASSERT_TRUE(targets.count(name)) << name;
        const engine::Rect& box = targets.at(name);
        const engine::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        // Where the level screen's layer, squeezed about the window's middle, shows the picture.
        EXPECT_NEAR(middle.x, row->levelPosition.x, 0.5) << name;
        EXPECT_NEAR(middle.y, menus::onWindowY(row->levelPosition.y), 0.5) << name;
    }
}

TEST_F(TargetsTest, TheAutoplayerStopsAtOnceOnATargetThatIsNotThere) {
    launch();
    play("wait 1");
    // The main screen's Play, renamed as if it had moved to another name.
    std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* node) -> engine::Node* {
        if (node->getName() == std::string(kTargetPrefix) + "play") return node;
        for (engine::Node* child : node->getChildren())
            if (engine::Node* found = find(child)) return found;
        return nullptr;
    };
    engine::Node* playButton = find(session().engine().director().getRunningScene());
    ASSERT_NE(playButton, nullptr) << dump();
    playButton->setName("target:somewhere else");
    std::ostringstream report;
    vantaloo::Autoplayer autoplayer(session().engine().director(), vantaloo::Autoplayer::Goal::Win, report);
    session().setCommandSource([&autoplayer] { return autoplayer.next(); });
    session().run({});
    autoplayer.finish();
    EXPECT_FALSE(autoplayer.succeeded());
    EXPECT_NE(report.str().find("NOT all done (no target play)"), std::string::npos) << report.str();
    // At once: it does not wait out its patience.
    EXPECT_LT(session().engine().director().getTotalTime(), 4) << report.str();
}

}  // namespace
