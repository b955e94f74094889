#include "engine/backends/sdl/SdlRenderTexturePainter.h"

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlRenderer.h"

namespace engine::sdl {

void SdlRenderTexturePainter::paint(const DrawList& list, int width, int height, Color4B clear,
                                    std::vector<std::uint8_t>& rgba) {
    // A canvas that cannot be made has said so; the texture then keeps its clear colour.
    OffscreenCanvas canvas(width, height);
    if (!canvas.renderer()) return;
    SdlRenderer renderer(canvas.renderer(), paths_);
    renderer.renderOver(list, {static_cast<float>(width), static_cast<float>(height)}, clear);
    std::vector<std::uint8_t> painted = canvas.pixels();
    if (painted.size() == rgba.size()) rgba = std::move(painted);
}

}  // namespace engine::sdl
