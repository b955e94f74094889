// The entry point the Java VM calls when the host application loads the game's library.
#include "host/JniHost.h"

#include <jni.h>

// Makes the JNI host the process's host and registers the bridge class's natives. The library
// is never unloaded, so the host lives as long as the process.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), host::JniHost::kJniVersion) != JNI_OK) return JNI_ERR;
    static host::JniHost* const loaded = new host::JniHost(vm, env);
    if (!loaded->registerNatives(env)) return JNI_ERR;
    host::setCurrentHost(loaded);
    return host::JniHost::kJniVersion;
}
