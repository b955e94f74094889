/*
 * Opens an off-screen OpenGL ES 2 context step by step: display, configuration, pbuffer surface,
 * context, and then making it current. A step that fails leaves its reason in `failure_`, which
 * the constructor logs before it clears `context_`. An object that failed therefore refuses
 * makeCurrent(), while its destructor still releases whatever was made before the failure.
 */
#include "engine/backends/gles/EglPbuffer.h"

#include "engine/core/Log.h"

#include <EGL/eglext.h>

#include <cstring>

namespace engine::gles {

namespace {

// Mesa's platform that needs no window system: what a machine without a display has.
EGLDisplay surfacelessDisplay() {
    // Asked of EGL_NO_DISPLAY, this lists the client extensions; an EGL without them answers null,
    // hence the check before strstr.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

EglPbuffer::EglPbuffer(int width, int height) : width_(width), height_(height) {
    // eglGetError reports on the latest EGL call of this thread, so it is read for the log before
    // eglDestroyContext can replace it.
    if (!open()) {
        log("engine: %s (EGL error 0x%x); OpenGL ES draws nothing", failure_, static_cast<unsigned>(eglGetError()));
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
    }
}

bool EglPbuffer::open() {
    display_ = surfacelessDisplay();
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        // With no display recorded, release() and the destructor make no EGL calls.
        display_ = EGL_NO_DISPLAY;
        failure_ = "no EGL display";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked too.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &found) || found < 1) {
        failure_ = "no EGL configuration for an RGBA pbuffer";
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
    // The bound API decides what kind of context eglCreateContext makes, so it is bound first.
    if (surface_ == EGL_NO_SURFACE || !eglBindAPI(EGL_OPENGL_ES_API)) {
        failure_ = "no OpenGL ES pbuffer";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        failure_ = "no OpenGL ES 2 context";
        return false;
    }
    // Set ahead of the call because makeCurrent() gives only a yes or no; after a success it is
    // not read.
    failure_ = "the OpenGL ES context cannot be made current";
    return makeCurrent();
}

EglPbuffer::~EglPbuffer() {
    if (display_ == EGL_NO_DISPLAY) return;
    // Destroying a context that is still current only marks it for deletion, so it is let go
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    // The display is the process's and stays initialised: another pbuffer may be using it.
}

bool EglPbuffer::makeCurrent() {
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, surface_, surface_, context_);
}

void EglPbuffer::release() {
    if (display_ != EGL_NO_DISPLAY) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace engine::gles
