/*
 * Gives a desktop host an off-screen EGL surface to draw on and a way to read the frame back. The
 * surface is a single process-wide object guarded by its own mutex, while pixels are read through
 * the platform's renderer under the game lock. The host makes the surface before it starts the
 * platform's frames on that thread.
 */
#include "android/DesktopSurface.h"

#include "android/Platform.h"
#include "engine/backends/gles/EglPbuffer.h"
#include "engine/backends/gles/GlesRenderer.h"

#include <memory>
#include <mutex>

namespace vantaloo {

namespace {

std::mutex surfaceMutex;
std::unique_ptr<engine::gles::EglPbuffer> surface;

jboolean JNICALL nativeDesktopSurface(JNIEnv*, jclass, jint width, jint height) {
    std::lock_guard<std::mutex> lock(surfaceMutex);
    surface = std::make_unique<engine::gles::EglPbuffer>(width, height);
    return surface->ready() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeDesktopReleaseSurface(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(surfaceMutex);
    surface.reset();
}

jbyteArray JNICALL nativeDesktopPixels(JNIEnv* env, jclass) {
    std::vector<std::uint8_t> rgba;
    // The pixels are copied out under the game lock and the Java array is filled after it is
    // released. With no renderer yet, `rgba` stays empty and the host gets an array of length 0.
    Platform::shared().withRenderer([&](engine::gles::GlesRenderer& renderer) { rgba = renderer.readPixels(); });
    jbyteArray out = env->NewByteArray(static_cast<jsize>(rgba.size()));
    // Null means the VM could not allocate the array; its exception is then pending and reaches
    // the Java caller.
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(rgba.size()), reinterpret_cast<const jbyte*>(rgba.data()));
    return out;
}

}  // namespace

void addDesktopSurfaceNatives(std::vector<JNINativeMethod>& natives) {
    natives.push_back({const_cast<char*>("nativeDesktopSurface"), const_cast<char*>("(II)Z"),
                       reinterpret_cast<void*>(&nativeDesktopSurface)});
    natives.push_back({const_cast<char*>("nativeDesktopReleaseSurface"), const_cast<char*>("()V"),
                       reinterpret_cast<void*>(&nativeDesktopReleaseSurface)});
    natives.push_back({const_cast<char*>("nativeDesktopPixels"), const_cast<char*>("()[B"),
                       reinterpret_cast<void*>(&nativeDesktopPixels)});
}

}  // namespace vantaloo
