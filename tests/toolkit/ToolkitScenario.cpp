/*
 * Drives the running game for the toolkit tests by script commands and reads the trace back as ids
 * and lines. openStage comes first in a test, since the other calls need a launched session.
 */
#include "ToolkitScenario.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Engine.h"

#include <cstdlib>

namespace toolkit_test {

StageLayer* ToolkitScenario::openStage() {
    launch();
    play("frames 1");
    engine::Scene* scene = engine::Scene::create();
    StageLayer* stage = StageLayer::create();
    scene->addChild(stage);
    director().replaceScene(scene);
    // The director swaps scenes while running a frame, so without this one the stage would not be
    // running yet.
    play("frames 1");
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(stage->isRunning());
    return stage;
}

engine::Director& ToolkitScenario::director() {
    return session().engine().director();
}

double ToolkitScenario::now() {
    return director().getTotalTime();
}

void ToolkitScenario::frames(int count) {
    play("frames " + std::to_string(count));
}

std::vector<unsigned> ToolkitScenario::playIds(const std::string& file) const {
    std::vector<unsigned> ids;
    for (const scenario::Event& e : effectPlays(file))
        ids.push_back(
            static_cast<unsigned>(std::strtoul(e.text.c_str() + std::string("sound play ").size(), nullptr, 10)));
    return ids;
}

std::string ToolkitScenario::playLine(unsigned id, const std::string& file, int loop) {
    return "sound play " + std::to_string(id) + " \"" + file + "\" loop=" + std::to_string(loop);
}

std::string ToolkitScenario::stopLine(unsigned id) {
    return "sound stop " + std::to_string(id);
}

}  // namespace toolkit_test
