/*
 * Calls static Java methods for the game and routes the host's native callbacks back to it, both
 * over JNI. Construction resolves the four host classes to global references; load() then
 * registers the native methods on the bridge class and makes this host the current one. A call out
 * goes through callStatic(), which attaches the calling thread if needed, converts the text, picks
 * the JNI call by return type and logs what was thrown. A call in lands in a static native
 * function, which finds the registered host and its callbacks through two pointers and does
 * nothing when either is null.
 */
#include "host/JniHost.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <cstddef>
#include <string>

namespace host {

namespace {

// A thread this host attached is detached when it ends, as the VM requires of native threads.
struct ThreadAttachment {
    // Stays null on a thread the VM already knew, such as a Java thread, so this host detaches
    // only what it attached itself.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// AttachCurrentThread takes void** in the JDK's header and JNIEnv** in Android's; this converts
// to either.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// The JNIEnv of the calling thread, attaching it first when the VM does not know it. A JNIEnv
// belongs to one thread, so it is asked for on each call and not stored. Null when the VM lacks
// this JNI version or the attach fails.
JNIEnv* threadEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JniHost::kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JniHost::kJniVersion, const_cast<char*>("vantaloo"), nullptr};
    if (vm->AttachCurrentThread(EnvOut{&env}, &args) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return env;
}

// Java strings are UTF-16; the game's texts are UTF-8. A malformed byte becomes U+FFFD, as does
// a lone surrogate the other way. (NewStringUTF would need the VM's modified UTF-8, and takes
// any other bytes on trust.)
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t cp : engine::decodeUtf8(text)) {
        // Code points past U+FFFF take two units. U+1F600 less 0x10000 is 0xF600: its upper bits
        // 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The inverse of the split above: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The extra step of i keeps the low half from being read again as a lone
            // surrogate.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        points.push_back(cp);  // a lone surrogate is replaced by the encoder
    }
    return engine::encodeUtf8(points);
}

// A local reference, or nullptr when the VM is out of memory (its exception is then pending).
jstring toJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed along, so a NUL inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// A null reference is the empty text.
std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release afterwards.
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

// What a thrown object says of itself (its toString), without leaving an exception pending.
std::string describe(JNIEnv* env, jthrowable thrown) {
    // Kept when toString cannot be found, throws in its turn or returns null. The caller clears
    // the first exception before coming here, as these JNI calls may not be made with one pending.
    std::string text = "an exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (!toString) {
        env->ExceptionClear();
        return text;
    }
    auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (said) {
        text = fromJavaString(env, said);
    }
    if (said) env->DeleteLocalRef(said);
    return text;
}

// The argument list a call passes: nothing, or one String.
bool takesArgument(const std::string& signature, bool argument) {
    const std::string expected = argument ? "(Ljava/lang/String;)" : "()";
    // Strictly longer, so that a return type follows the parenthesis: "()V" passes for no
    // argument, "()" does not. callStatic() reads that character without a further check.
    return signature.size() > expected.size() && signature.compare(0, expected.size(), expected) == 0;
}

std::size_t indexOf(HostClass cls) {
    return static_cast<std::size_t>(cls);
}

}  // namespace

JniHost::JniHost(JavaVM* vm, JNIEnv* env, const HostClassNames& names) : vm_(vm), names_(names) {
    for (HostClass cls : {HostClass::Activity, HostClass::ActivityBase, HostClass::Bridge, HostClass::Analytics}) {
        const std::string& name = names_.of(cls);
        // Looked up here, once, with the caller's env: on a thread attached from native code,
        // FindClass would search the system class loader, which does not know an application's
        // classes.
        jclass local = env->FindClass(name.c_str());
        if (!local) {
            env->ExceptionClear();
            engine::log("host: no Java class %s", name.c_str());
            continue;
        }
        // A local reference ends with the native call that made it and is valid on its own thread
        // only; the global one serves later calls from any thread.
        classes_[indexOf(cls)] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
}

JniHost* JniHost::load(JavaVM* vm, JNIEnv* env) {
    // Made by the first call and never deleted; later calls reuse it, ignore their vm and only
    // register the natives again.
    static JniHost* const loaded = new JniHost(vm, env);
    if (!loaded->registerNatives(env)) return nullptr;
    setCurrentHost(loaded);
    return loaded;
}

std::string JniHost::text(JNIEnv* env, jstring value) {
    return fromJavaString(env, value);
}

jclass JniHost::classOf(HostClass cls) const {
    return classes_[indexOf(cls)];
}

JniHost::~JniHost() {
    JniHost* self = this;
    // Withdraws this host only if it is the registered one, so destroying another leaves the
    // callbacks working. The exchange needs an lvalue to compare with, hence the local copy.
    registered_.compare_exchange_strong(self, nullptr);
    JNIEnv* env = threadEnv(vm_);
    if (!env) return;
    for (jclass cls : classes_)
        if (cls) env->DeleteGlobalRef(cls);
}

// False means the method was not found or could not be tried: no class, arguments that do not fit,
// no env. Once the method is found the answer is true, even if its argument could not be made or
// it threw.
bool JniHost::callStatic(HostClass cls, const std::string& method, const std::string& signature,
                         const std::optional<std::string>& argument) {
    jclass target = classes_[indexOf(cls)];
    if (!target) return false;
    const std::string& className = names_.of(cls);
    // The VM reads as many arguments as the signature declares, so a mismatch has to be stopped
    // before the call.
    if (!takesArgument(signature, argument.has_value())) {
        engine::log("host: %s.%s%s not called: the call passes %s", className.c_str(), method.c_str(),
                    signature.c_str(), argument ? "one String" : "no argument");
        return false;
    }
    JNIEnv* env = threadEnv(vm_);
    if (!env) {
        engine::log("host: this thread cannot be attached to the Java VM; %s.%s not called", className.c_str(),
                    method.c_str());
        return false;
    }
    jmethodID id = env->GetStaticMethodID(target, method.c_str(), signature.c_str());
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError
        return false;
    }
    jstring text = nullptr;
    if (argument) {
        text = toJavaString(env, *argument);
        if (!text) {
            env->ExceptionClear();
            engine::log("host: out of memory for the argument of %s.%s; not called", className.c_str(), method.c_str());
            return true;
        }
    }
    jvalue args[1];
    args[0].l = text;
    // JNI has a separate call for each return type, so the character after ')' chooses:
    // "(Ljava/lang/String;)V" takes 'V'. The result itself is dropped.
    switch (signature[signature.find(')') + 1]) {
        case 'V':
            env->CallStaticVoidMethodA(target, id, args);
            break;
        case 'Z':
            env->CallStaticBooleanMethodA(target, id, args);
            break;
        case 'B':
            env->CallStaticByteMethodA(target, id, args);
            break;
        case 'C':
            env->CallStaticCharMethodA(target, id, args);
            break;
        case 'S':
            env->CallStaticShortMethodA(target, id, args);
            break;
        case 'I':
            env->CallStaticIntMethodA(target, id, args);
            break;
        case 'J':
            env->CallStaticLongMethodA(target, id, args);
            break;
        case 'F':
            env->CallStaticFloatMethodA(target, id, args);
            break;
        case 'D':
            env->CallStaticDoubleMethodA(target, id, args);
            break;
        default:  // an object or an array: the VM found the method, so the signature is sound
            if (jobject result = env->CallStaticObjectMethodA(target, id, args)) env->DeleteLocalRef(result);
            break;
    }
    // Freed by hand, because on an attached native thread local references would otherwise pile up
    // until it detaches. This is among the few JNI calls allowed while an exception is pending.
    if (text) env->DeleteLocalRef(text);
    if (jthrowable thrown = env->ExceptionOccurred()) {
        env->ExceptionClear();
        const std::string what = describe(env, thrown);
        env->DeleteLocalRef(thrown);
        engine::log("host: %s.%s threw %s", className.c_str(), method.c_str(), what.c_str());
    }
    return true;
}

void JniHost::setCallbacks(HostCallbacks* callbacks) {
    callbacks_.store(callbacks);
}

bool JniHost::registerNatives(JNIEnv* env) {
    jclass bridge = classes_[indexOf(HostClass::Bridge)];
    if (!bridge) {
        engine::log("host: no bridge class %s to register the native methods on", names_.bridge.c_str());
        return false;
    }
    // Each name and signature must match a native method declared by the Java bridge class; one
    // without a match makes the registration fail.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&JniHost::nativeScaleMyView)},
        {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&JniHost::nativeSaveShareCallback)},
        {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&JniHost::nativeIsAdColonyAdAvailable)},
        {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&JniHost::nativeAdColonyVideoShown)},
    };
    if (env->RegisterNatives(bridge, natives, static_cast<jint>(std::size(natives))) != JNI_OK) {
        env->ExceptionClear();
        engine::log("host: the native methods of %s could not be registered", names_.bridge.c_str());
        return false;
    }
    // Stored only after success; the native functions are static and reach their host through this
    // pointer alone.
    registered_.store(this);
    return true;
}

HostCallbacks* JniHost::nativeCallbacks() {
    JniHost* host = registered_.load();
    return host ? host->callbacks_.load() : nullptr;
}

void JNICALL JniHost::nativeScaleMyView(JNIEnv* env, jclass /*cls*/, jstring text) {
    // Converted on the calling Java thread, whose env and local reference are valid only during
    // this call; the callbacks get a plain UTF-8 string.
    const std::string value = fromJavaString(env, text);
    if (HostCallbacks* callbacks = nativeCallbacks()) callbacks->ScaleMyView(value);
}

void JNICALL JniHost::nativeSaveShareCallback(JNIEnv* /*env*/, jclass /*cls*/) {
    if (HostCallbacks* callbacks = nativeCallbacks()) callbacks->saveShareCallback();
}

void JNICALL JniHost::nativeIsAdColonyAdAvailable(JNIEnv* /*env*/, jclass /*cls*/) {
    if (HostCallbacks* callbacks = nativeCallbacks()) callbacks->isAdColonyAdAvailable();
}

void JNICALL JniHost::nativeAdColonyVideoShown(JNIEnv* /*env*/, jclass /*cls*/) {
    if (HostCallbacks* callbacks = nativeCallbacks()) callbacks->AdColonyVideoShown();
}

}  // namespace host
