#pragma once

#include <EGL/egl.h>

namespace engine::gles {

// An OpenGL ES 2 context on an off-screen pbuffer of Mesa's surfaceless EGL platform: drawing
// without a display, for the tests, the benchmarks and a desktop host. Made current on the
// thread that makes it; a pbuffer that cannot be made (logged) is not `ready`.
class EglPbuffer {
public:
    EglPbuffer(int width, int height);
    ~EglPbuffer();
    EglPbuffer(const EglPbuffer&) = delete;
    EglPbuffer& operator=(const EglPbuffer&) = delete;

    bool ready() const { return context_ != EGL_NO_CONTEXT; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Makes the context current on the calling thread (a context is current on one thread at a time).
    bool makeCurrent();
    // Leaves the calling thread without a current context.
    void release();

private:
    bool open();  // false: failure_ says what failed

    int width_;
    int height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    const char* failure_ = "";
};

}  // namespace engine::gles
