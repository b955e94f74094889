// The entry point the Java VM calls when the host application loads the game's library.
#include "android/PlatformNatives.h"
#include "host/JniHost.h"

#include <jni.h>

// Makes the JNI host the process's host, registers the bridge class's natives and the platform's
// natives of the activity-base class. JNI_ERR makes System.loadLibrary throw, so a misnamed class
// fails at start-up instead of going quiet.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), host::JniHost::kJniVersion) != JNI_OK) return JNI_ERR;
    host::JniHost* loaded = host::JniHost::load(vm, env);
    if (!loaded) return JNI_ERR;
    if (!vantaloo::registerPlatformNatives(env, loaded->classOf(host::HostClass::ActivityBase))) return JNI_ERR;
    return host::JniHost::kJniVersion;
}
