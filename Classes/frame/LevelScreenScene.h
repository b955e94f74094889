#pragma once

namespace engine {
class Scene;
}

// A new scene of the level screen, where the frame and the overlay go back to. The level screen
// stands on a floor above them and defines it, so that they need not include it.
engine::Scene* createLevelScreenScene();
