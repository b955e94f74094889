// The natives the host activity calls, each a static native method of the engine's
// activity-base class:
//   nativeInit(String assetDir, String manifest, String writableDir, String language, long seed)
//   nativeSurfaceCreated(int width, int height), nativeSurfaceChanged(int, int), nativeDrawFrame(),
//   nativeSurfaceLost()                                    on the GL thread
//   nativeTouchesBegin/Move/End/Cancel(int[] ids, float[] xs, float[] ys), nativeBackKey(),
//   nativeAccelerometer(float x, float y, float z)         on the UI thread (or any)
//   nativePause(), nativeResume()                          on any thread
#include "android/PlatformNatives.h"

#ifndef __ANDROID__
#include "android/DesktopSurface.h"
#endif
#include "android/Platform.h"
#include "engine/core/Log.h"
#include "host/JniHost.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vantaloo {

namespace {

// Must come before the first nativeSurfaceCreated, since configure ignores a setup once the engine
// exists.
void JNICALL nativeInit(JNIEnv* env, jclass, jstring assetDir, jstring manifest, jstring writableDir, jstring language,
                        jlong seed) {
    Platform::Setup setup;
    setup.assetDir = host::JniHost::text(env, assetDir);
    setup.manifest = host::JniHost::text(env, manifest);
    setup.writableDir = host::JniHost::text(env, writableDir);
    setup.language = host::JniHost::text(env, language);
    // The cast keeps the bits of Java's signed long, so a seed of -1 becomes 18446744073709551615.
    setup.seed = static_cast<std::uint64_t>(seed);
    // The assignments above replaced the defaults of Setup, so an empty text has to bring them
    // back here. An empty asset directory may stay: the platform then adds no search directory.
    if (setup.writableDir.empty()) setup.writableDir = "./";
    if (setup.language.empty()) setup.language = "en";
    Platform::shared().configure(setup);
}

// The first call builds the engine and runs the whole launch before it returns, so the GL thread
// is held that long.
void JNICALL nativeSurfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    Platform::shared().surfaceCreated(width, height);
}

void JNICALL nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    Platform::shared().surfaceChanged(width, height);
}

void JNICALL nativeDrawFrame(JNIEnv*, jclass) {
    Platform::shared().drawFrame();
}

// Returns once the settings are saved, so the host can let the surface go afterwards.
void JNICALL nativeSurfaceLost(JNIEnv*, jclass) {
    Platform::shared().surfaceLost();
}

// The fingers of one event: as many as all three arrays hold.
void touches(JNIEnv* env, Platform::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // JNI's array calls do not accept null, so this test comes first. An event lacking an array is
    // dropped whole.
    if (!ids || !xs || !ys) return;
    // Taking the shortest length keeps the copies below within bounds: with 3 ids, 2 xs and 2 ys,
    // two fingers are passed on and the third id is dropped.
    const jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (count <= 0) return;
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    // The region calls copy into our own vectors, so there is nothing to release and Java may
    // reuse its arrays once the call returns.
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<Platform::TouchPoint> points;
    points.reserve(id.size());
    // The arrays run in parallel: ids {7}, xs {10}, ys {20} give finger 7 at (10, 20).
    for (std::size_t i = 0; i < id.size(); ++i) points.push_back({id[i], {x[i], y[i]}});
    Platform::shared().touches(phase, points);
}

void JNICALL nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, Platform::TouchPhase::Began, ids, xs, ys);
}

void JNICALL nativeTouchesMove(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, Platform::TouchPhase::Moved, ids, xs, ys);
}

void JNICALL nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, Platform::TouchPhase::Ended, ids, xs, ys);
}

void JNICALL nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    touches(env, Platform::TouchPhase::Cancelled, ids, xs, ys);
}

// One call stands for a whole key stroke, so the host calls it once per press and not again on the
// release.
void JNICALL nativeBackKey(JNIEnv*, jclass) {
    Platform::shared().backKey();
}

void JNICALL nativeAccelerometer(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) {
    Platform::shared().acceleration(x, y, z);
}

// Waits for a frame in progress to end, since both take the game lock, and returns after the
// background handler and the save are done.
void JNICALL nativePause(JNIEnv*, jclass) {
    Platform::shared().pause();
}

void JNICALL nativeResume(JNIEnv*, jclass) {
    Platform::shared().resume();
}

// The casts are there because some jni.h headers declare these fields as plain char*; the strings
// are literals and must not be written to.
JNINativeMethod method(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

}  // namespace

// Collects the table and registers it in one call. Each name and signature must match a static
// native method declared in the Java class, so a change on one side needs the same change on the
// other.
bool registerPlatformNatives(JNIEnv* env, jclass activityBase) {
    // Three arrays, int[], float[] and float[], returning void.
    constexpr const char* kTouches = "([I[F[F)V";
    std::vector<JNINativeMethod> natives{
        method("nativeInit", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
               reinterpret_cast<void*>(&nativeInit)),
        method("nativeSurfaceCreated", "(II)V", reinterpret_cast<void*>(&nativeSurfaceCreated)),
        method("nativeSurfaceChanged", "(II)V", reinterpret_cast<void*>(&nativeSurfaceChanged)),
        method("nativeDrawFrame", "()V", reinterpret_cast<void*>(&nativeDrawFrame)),
        method("nativeSurfaceLost", "()V", reinterpret_cast<void*>(&nativeSurfaceLost)),
        method("nativeTouchesBegin", kTouches, reinterpret_cast<void*>(&nativeTouchesBegin)),
        method("nativeTouchesMove", kTouches, reinterpret_cast<void*>(&nativeTouchesMove)),
        method("nativeTouchesEnd", kTouches, reinterpret_cast<void*>(&nativeTouchesEnd)),
        method("nativeTouchesCancel", kTouches, reinterpret_cast<void*>(&nativeTouchesCancel)),
        method("nativeBackKey", "()V", reinterpret_cast<void*>(&nativeBackKey)),
        method("nativeAccelerometer", "(FFF)V", reinterpret_cast<void*>(&nativeAccelerometer)),
        method("nativePause", "()V", reinterpret_cast<void*>(&nativePause)),
        method("nativeResume", "()V", reinterpret_cast<void*>(&nativeResume)),
    };
#ifndef __ANDROID__
    // Added before the registration, so on a desktop build the Java class must declare these
    // methods too, or the whole call fails.
    addDesktopSurfaceNatives(natives);
#endif
    // A null class is caught before RegisterNatives is reached. A name the class lacks leaves a
    // NoSuchMethodError pending; it is cleared here and reported as false, which JNI_OnLoad turns
    // into JNI_ERR.
    if (!activityBase ||
        env->RegisterNatives(activityBase, natives.data(), static_cast<jint>(natives.size())) != JNI_OK) {
        env->ExceptionClear();
        engine::log("platform: the native methods of the activity base class could not be registered");
        return false;
    }
    return true;
}

}  // namespace vantaloo
