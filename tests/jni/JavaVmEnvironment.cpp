/*
 * Starts a Java VM inside the test process, keeps what it prints, and talks to the Java class that
 * records host calls. SetUp has to run first, because it fills the VM pointer that env() and,
 * through it, the call helpers use. Each helper takes the calling thread's JNIEnv, finds its Java
 * class, calls a static method, turns a Java exception into a test failure and frees its local
 * references. Printed text gathers in one string under a mutex until takeOutput empties it.
 */
#include "JavaVmEnvironment.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace jnitest {

namespace {

// Null until JNI_CreateJavaVM fills it in SetUp.
JavaVM* g_vm = nullptr;
// Guards g_output, since the VM may print from threads of its own while a test takes the text.
std::mutex g_outputMutex;
std::string g_output;

// The VM's console output, kept for the tests to look at instead of being printed.
jint JNICALL keepOutput(FILE* /*stream*/, const char* format, va_list args) {
    // A va_list can be walked just once, so the measuring pass uses a copy and leaves args for the
    // pass that writes.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Negative is a formatting error and 0 is empty output; neither leaves text to keep.
    if (length <= 0) return length;
    // One char more than the text, for the terminator vsnprintf writes: "abc" measures 3 and needs
    // 4. The pop_back below drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output += text;
    return length;
}

// Works in UTF-16 units, not characters, so NULs and unpaired surrogates come through unchanged.
std::u16string units(JNIEnv* env, jstring text) {
    std::u16string out(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), reinterpret_cast<jchar*>(out.data()));
    return out;
}

// Narrows unit by unit, which is right for ASCII text such as class and method names.
std::string ascii(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Returns a local reference, which the caller deletes.
jclass logClass(JNIEnv* env) {
    return env->FindClass("org/vantaloo/jnitest/HostCallLog");
}

// Fails the test when the Java side threw, and clears the exception.
void expectNoException(JNIEnv* env, const std::string& what) {
    // JNI permits very few calls while an exception is pending, so it is cleared here; the failure
    // is recorded without ending the test.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << what << " threw";
}

}  // namespace

void JavaVmEnvironment::SetUp() {
    // The options hold a pointer into this string, so it must live until the VM is created.
    std::string classPathOption = "-Djava.class.path=" + classPath_;
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes creation fail, rather than letting the tests run
    // without the JNI checks or the output hook.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* created = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&created), &args), JNI_OK);
    // The game library's entry point (declared by jni.h), called as the VM calls it on loading.
    ASSERT_EQ(JNI_OnLoad(g_vm, nullptr), JNI_VERSION_1_6) << takeOutput();
}

JavaVM* JavaVmEnvironment::vm() {
    return g_vm;
}

JNIEnv* JavaVmEnvironment::env() {
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread; on an unattached one env stays null.
    g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string JavaVmEnvironment::takeOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::string out;
    out.swap(g_output);
    return out;
}

std::vector<JavaCall> takeJavaCalls() {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass log = logClass(env);
    jmethodID take = env->GetStaticMethodID(log, "take", "()[Ljava/lang/String;");
    auto fields = static_cast<jobjectArray>(env->CallStaticObjectMethod(log, take));
    expectNoException(env, "HostCallLog.take");
    std::vector<JavaCall> calls;
    const jsize count = fields ? env->GetArrayLength(fields) : 0;
    // The array is flat, four strings to a call: class, method, argument, thread. Eight strings
    // give calls at i = 0 and i = 4.
    for (jsize i = 0; i + 3 < count; i += 4) {
        std::optional<std::u16string> text[4];
        for (jsize k = 0; k < 4; ++k) {
            auto field = static_cast<jstring>(env->GetObjectArrayElement(fields, i + k));
            // A null element stays nullopt, which keeps a null argument apart from an empty one;
            // the other three fields turn null into empty text.
            if (field) text[k] = units(env, field);
            // Freed inside the loop, since 600 recorded calls would otherwise hold 2400 references
            // at once.
            env->DeleteLocalRef(field);
        }
        calls.push_back(
            {ascii(text[0].value_or(u"")), ascii(text[1].value_or(u"")), text[2], ascii(text[3].value_or(u""))});
    }
    env->DeleteLocalRef(fields);
    env->DeleteLocalRef(log);
    return calls;
}

void failNextJavaCall(const std::string& message) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass log = logClass(env);
    jmethodID fail = env->GetStaticMethodID(log, "failNext", "(Ljava/lang/String;)V");
    jstring text = env->NewStringUTF(message.c_str());
    env->CallStaticVoidMethod(log, fail, text);
    expectNoException(env, "HostCallLog.failNext");
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(log);
}

int liveJavaThreadsNamed(const std::string& name) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass log = logClass(env);
    jmethodID live = env->GetStaticMethodID(log, "liveThreadsNamed", "(Ljava/lang/String;)I");
    jstring text = env->NewStringUTF(name.c_str());
    const jint count = env->CallStaticIntMethod(log, live, text);
    expectNoException(env, "HostCallLog.liveThreadsNamed");
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(log);
    return count;
}

void callJava(const std::string& cls, const char* method, const std::optional<std::u16string>& argument) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass target = env->FindClass(cls.c_str());
    ASSERT_NE(target, nullptr) << cls;
    jmethodID id = env->GetStaticMethodID(target, method, "(Ljava/lang/String;)V");
    ASSERT_NE(id, nullptr) << cls << "." << method;
    // NewString takes units and a length, so a NUL or a lone surrogate reaches Java as it is.
    jstring text = argument ? env->NewString(reinterpret_cast<const jchar*>(argument->data()),
                                             static_cast<jsize>(argument->size()))
                            : nullptr;
    env->CallStaticVoidMethod(target, id, text);
    expectNoException(env, cls + "." + method);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(target);
}

std::u16string widen(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace jnitest
