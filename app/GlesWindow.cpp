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
    renderer_ = std::make_unique<engine::gles::GlesRenderer>(paths);
}

GlesWindow::~GlesWindow() {
    renderer_.reset();  // its textures go while the context is there
    if (context_) SDL_GL_DeleteContext(context_);
}

void GlesWindow::present(const engine::DrawList& list, const engine::Size& design) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    renderer_->setTargetSize(width, height);
    renderer_->render(list, design);
    SDL_GL_SwapWindow(window_);
}

}  // namespace vantaloo
