/*
 * Runs a scene on a director of its own over a private asset directory and renders offscreen what
 * that director draws at the moment of the call.
 */
#include "SceneRig.h"

#include "engine/core/AssetManifest.h"
#include "engine/core/Scene.h"

namespace rendertest {

SceneRig::SceneRig(const std::string& name, engine::Size size) : assets_(name), design(size) {
    director.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    director.getAssetPaths().setSearchPaths(searchPaths());
    engine::resetMissingAssetReports();
    scene = engine::Scene::create();
    director.runWithScene(scene);
}

// Each side falls back by itself: draw(480) on a default rig gives 480 x 320.
Picture SceneRig::draw(int width, int height, const RenderOptions& options) const {
    return render(director.drawNow(), design, width > 0 ? width : static_cast<int>(design.width),
                  height > 0 ? height : static_cast<int>(design.height), searchPaths(), options);
}

}  // namespace rendertest
