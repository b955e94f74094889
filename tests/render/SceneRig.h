// A director of its own with a scene running over a private asset directory, drawn offscreen.
#pragma once

#include "RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace rendertest {

class SceneRig {
public:
    explicit SceneRig(const std::string& name, engine::Size design = {240, 320});

    std::filesystem::path asset(const std::string& name) const { return assets_.path() / name; }
    std::vector<std::string> searchPaths() const { return {assets_.path().string(), kFontDir}; }
    // The scene's drawing now, on a width x height canvas (the design size by default).
    Picture draw(int width = 0, int height = 0, const RenderOptions& options = {}) const;

    TempDir assets_;
    engine::Director director;
    engine::Size design;
    engine::Scene* scene = nullptr;
};

}  // namespace rendertest
