#pragma once

#include "engine/core/AssetPaths.h"
#include "engine/services/RenderTexture.h"

namespace engine::sdl {

// Paints a render texture's record for real: through an offscreen canvas of the texture's size,
// the texture's space standing for the design area, over the texture's clear colour. Install it
// with RenderTexture::setPainter for as long as it lives.
class SdlRenderTexturePainter : public RenderTexturePainter {
public:
    explicit SdlRenderTexturePainter(const AssetPaths& paths) : paths_(paths) {}

    void paint(const DrawList& list, int width, int height, Color4B clear, std::vector<std::uint8_t>& rgba) override;

private:
    const AssetPaths& paths_;
};

}  // namespace engine::sdl
