#pragma once

#include "app/Letterbox.h"
#include "engine/backends/gles/GlesRenderer.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <memory>

namespace vantaloo {

// The window drawn through OpenGL ES 2, as on a phone: an SDL context of the ES 2.0 profile on
// the window, the GLES renderer drawing each frame into the window's letterbox.
class GlesWindow {
public:
    // What the window needs before it is made: the ES 2.0 profile asked for, and its flag.
    static Uint32 prepareWindow();

    // False `ok`, having said why on standard error, when the window takes no ES 2 context.
    GlesWindow(SDL_Window* window, const engine::AssetPaths& paths);
    ~GlesWindow();
    GlesWindow(const GlesWindow&) = delete;
    GlesWindow& operator=(const GlesWindow&) = delete;

    bool ok() const { return context_ != nullptr; }
    // Reads ahead the pictures `game` holds (GlesRenderer::readAheadFor).
    void readAheadFor(const engine::TextureCache& game) { renderer_->readAheadFor(game); }
    // The window's size in pixels.
    SDL_Point drawableSize() const;
    // Draws the game and the caption strip where the letterbox puts them, over black, and shows them.
    void present(const Letterbox& box, const engine::DrawList& game, const engine::Size& design,
                 const engine::DrawList& strip, const engine::Size& stripSize);

private:
    SDL_Window* window_;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::gles::GlesRenderer> renderer_;
};

}  // namespace vantaloo
