/*
 * Owns the GL context of a window made elsewhere and draws the game and the strip into it.
 * prepareWindow() has to run before the window is created, since SDL reads the attributes then.
 * When the constructor gets no context there is no renderer either, so ok() must be checked before
 * anything is drawn.
 */
#include "app/GlesWindow.h"

#include <iostream>

namespace vantaloo {

Uint32 GlesWindow::prepareWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_WINDOW_OPENGL;
}

GlesWindow::GlesWindow(SDL_Window* window, const engine::AssetPaths& paths) : window_(window) {
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
        std::cerr << "vantaloo: no OpenGL ES 2 context for the window (" << SDL_GetError() << ")\n";
        return;
    }
    SDL_GL_SetSwapInterval(1);
    // Made only once the context exists and is current, which SDL_GL_CreateContext sees to.
    renderer_ = std::make_unique<engine::gles::GlesRenderer>(paths);
}

GlesWindow::~GlesWindow() {
    renderer_.reset();  // its textures go while the context is there
    if (context_) SDL_GL_DeleteContext(context_);
}

SDL_Point GlesWindow::drawableSize() const {
    SDL_Point size{1, 1};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

// The box must have been made for the present drawable size, as its rectangles serve as viewports.
// The game goes first because its render clears the window and would wipe a strip drawn earlier.
void GlesWindow::present(const Letterbox& box, const engine::DrawList& game, const engine::Size& design,
                         const engine::DrawList& strip, const engine::Size& stripSize) {
    const SDL_Point size = drawableSize();
    renderer_->setTargetSize(size.x, size.y);
    const SDL_Rect& g = box.game();
    renderer_->setViewport(g.x, g.y, g.w, g.h);
    renderer_->render(game, design);  // clears the whole window: the bars are black
    const SDL_Rect& s = box.strip();
    renderer_->setViewport(s.x, s.y, s.w, s.h);
    renderer_->drawInViewport(strip, stripSize);
    SDL_GL_SwapWindow(window_);
}

}  // namespace vantaloo
