#pragma once

#include "engine/backends/gles/GlesRenderer.h"
#include "engine/services/RenderTexture.h"

namespace engine::gles {

// Paints a render texture's record (the share picture) with a GLES renderer, into a
// framebuffer object of the texture's size in the renderer's context, the texture's space
// standing for the design area, over its clear colour. Install it with RenderTexture::setPainter
// for as long as it lives; paint runs on the thread whose context is current.
class GlesRenderTexturePainter : public RenderTexturePainter {
public:
    explicit GlesRenderTexturePainter(GlesRenderer& renderer) : renderer_(renderer) {}

    void paint(const DrawList& list, int width, int height, Color4B clear, std::vector<std::uint8_t>& rgba) override;

private:
    GlesRenderer& renderer_;
};

}  // namespace engine::gles
