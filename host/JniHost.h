#pragma once

#include "host/Host.h"
#include "host/HostClassNames.h"

#include <jni.h>

#include <array>
#include <atomic>

namespace host {

// The host application in a Java VM: the game's calls are static Java method calls, and the
// bridge class's native methods reach the callbacks. JNI_OnLoad makes the process's one; a host
// must not outlive its VM.
class JniHost : public Host {
public:
    static constexpr jint kJniVersion = JNI_VERSION_1_6;

    // Looks the four classes up once, with `env` of the thread that loads the library: the class
    // loader of other threads may not see the application's classes. A class that is not found
    // is logged, and every call to it returns false.
    JniHost(JavaVM* vm, JNIEnv* env, const HostClassNames& names = HostClassNames::configured());
    // What loading the game's library does first, with the loading thread's `env`: makes the
    // process's JNI host (never destroyed: the library is never unloaded), registers the bridge
    // class's natives and makes it the current host. Nullptr, logged, when the natives cannot be
    // registered.
    static JniHost* load(JavaVM* vm, JNIEnv* env);
    // A Java string as UTF-8, lone surrogates as U+FFFD; null is the empty text.
    static std::string text(JNIEnv* env, jstring value);
    // The global reference to a class the host found; nullptr when it was not found.
    jclass classOf(HostClass cls) const;
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Callable from any thread: a thread that is not attached to the VM is attached, and stays
    // attached until it ends. The signature takes either no argument or one String, as
    // `argument` says, and may return anything; the result is dropped. An exception thrown by
    // the Java method is logged and cleared; the call still counts as made.
    bool callStatic(HostClass cls, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void setCallbacks(HostCallbacks* callbacks) override;

    // Registers the bridge class's natives (static native void ScaleMyView(String),
    // saveShareCallback(), isAdColonyAdAvailable(), AdColonyVideoShown()); from then on they
    // reach the callbacks set on this host. False, logged, when that is not possible.
    bool registerNatives(JNIEnv* env);

private:
    static HostCallbacks* nativeCallbacks();
    static void JNICALL nativeScaleMyView(JNIEnv* env, jclass cls, jstring text);
    static void JNICALL nativeSaveShareCallback(JNIEnv* env, jclass cls);
    static void JNICALL nativeIsAdColonyAdAvailable(JNIEnv* env, jclass cls);
    static void JNICALL nativeAdColonyVideoShown(JNIEnv* env, jclass cls);

    // The host whose callbacks the natives reach: the one that registered them last.
    static inline std::atomic<JniHost*> registered_{nullptr};

    JavaVM* vm_;
    HostClassNames names_;
    std::array<jclass, 4> classes_{};  // global references, by HostClass; nullptr: not found
    std::atomic<HostCallbacks*> callbacks_{nullptr};
};

}  // namespace host
