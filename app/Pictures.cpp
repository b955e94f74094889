/*
 * Renders draw lists onto one offscreen canvas, sized once from the director's window size, and
 * saves it as a PNG.
 */
#include "app/Pictures.h"

#include "engine/core/Director.h"

namespace vantaloo {

// The canvas is declared before the renderer, which needs canvas_.renderer() when built.
Pictures::Pictures(engine::Director& director)
    : director_(director),
      canvas_(static_cast<int>(director.getWinSize().width), static_cast<int>(director.getWinSize().height)),
      renderer_(canvas_.renderer(), director.getAssetPaths()),
      painter_(director.getAssetPaths()) {}

bool Pictures::save(const engine::DrawList& list, const std::string& path) {
    renderer_.render(list, director_.getWinSize());
    // Snapshots are looked at, not kept: written fast.
    return canvas_.savePng(path, engine::PngCompression::Fast);
}

}  // namespace vantaloo
