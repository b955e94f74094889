#pragma once

#include "engine/backends/FreedMemory.h"
#include "engine/core/DrawList.h"

#include <cstdint>

namespace engine {

// Where a renderer lets go of a scene: the first list of a new scene (DrawList::sceneNumber) is
// drawn, and then its caches let go of what that list did not draw. So what the new scene shows at
// once stays made, and memory holds one scene's pictures, not every scene's so far.
class SceneRelease {
public:
    // After `list` is drawn as the game's frame: on a new scene, each of `caches` lets go of what
    // the list did not draw, and the memory that freed goes back to the system.
    template <class... Caches>
    void afterDrawing(const DrawList& list, Caches&... caches) {
        if (list.sceneNumber() == sceneNumber_) return;
        sceneNumber_ = list.sceneNumber();
        (caches.releaseUnused(), ...);
        returnFreedMemory();
    }

private:
    std::uint64_t sceneNumber_ = 0;  // of the last list drawn
};

}  // namespace engine
