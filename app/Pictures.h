#pragma once

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderTexturePainter.h"
#include "engine/backends/sdl/SdlRenderer.h"

#include <string>

namespace engine {
class Director;
class DrawList;
}  // namespace engine

namespace vantaloo {

// The runner's pictures without a window: frames drawn offscreen into PNG files, and the
// painter that makes the game's render textures draw for real.
class Pictures {
public:
    explicit Pictures(engine::Director& director);

    engine::RenderTexturePainter& painter() { return painter_; }
    // Draws the list over the window's area and writes it to `path`; false (and a log line) when
    // it cannot be written.
    bool save(const engine::DrawList& list, const std::string& path);

private:
    engine::Director& director_;
    engine::sdl::OffscreenCanvas canvas_;
    engine::sdl::SdlRenderer renderer_;
    engine::sdl::SdlRenderTexturePainter painter_;
};

}  // namespace vantaloo
