// The game running in-process with the tests' own screen as the running scene.
#pragma once

#include "StageLayer.h"
#include "game/Scenario.h"

#include <string>
#include <vector>

namespace engine {
class Director;
}

namespace toolkit_test {

class ToolkitScenario : public scenario::ScenarioTest {
protected:
    // Launches the game, runs a frame and puts a scene holding a fresh StageLayer in place of
    // the running one; it is running when this returns.
    StageLayer* openStage();
    engine::Director& director();
    // Seconds since launch on the virtual clock.
    double now();
    void frames(int count);
    // The effect ids of the plays of this sound file, in the order of the trace.
    std::vector<unsigned> playIds(const std::string& file) const;
    // "sound play ID "FILE" loop=L", as the trace writes a one-shot effect.
    static std::string playLine(unsigned id, const std::string& file, int loop);
    static std::string stopLine(unsigned id);
};

}  // namespace toolkit_test
