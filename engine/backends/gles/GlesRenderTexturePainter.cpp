/*
 * Paints a draw list off screen and copies the result into the caller's bytes. It attaches a
 * temporary texture to a temporary framebuffer, has the renderer draw there at the texture's size
 * and reads the pixels back. The renderer's size and the framebuffer binding are put back
 * afterwards.
 */
#include "engine/backends/gles/GlesRenderTexturePainter.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

namespace engine::gles {

void GlesRenderTexturePainter::paint(const DrawList& list, int width, int height, Color4B clear,
                                     std::vector<std::uint8_t>& rgba) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint texture = uploadRgba(width, height, nullptr, GL_NEAREST);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (texture && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        const int targetWidth = renderer_.targetWidth(), targetHeight = renderer_.targetHeight();
        renderer_.setTargetSize(width, height);
        renderer_.renderOver(list, {static_cast<float>(width), static_cast<float>(height)}, clear);
        std::vector<std::uint8_t> painted = renderer_.readPixels();
        // A read-back of another size is dropped, and `rgba` keeps what it held.
        if (painted.size() == rgba.size()) rgba = std::move(painted);
        renderer_.setTargetSize(targetWidth, targetHeight);
    } else {
        // The texture keeps its clear colour.
        log("engine: no OpenGL ES framebuffer of %d x %d for a render texture", width, height);
    }
    // Bound again before the deletion, since deleting the bound framebuffer would fall back to 0,
    // which need not be the previous one.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
}

}  // namespace engine::gles
