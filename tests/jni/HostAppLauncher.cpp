// Starts a Java VM in this process and runs the Java host app's main in it, as the `java`
// launcher would: for a build whose sanitizer must be in the process before the VM starts (the
// ThreadSanitizer's runtime cannot be preloaded into the launcher). Arguments: the class path,
// the library path, then the host app's own arguments. Exits as the host app does.
#include <jni.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <class path> <library path> <host app arguments>...\n", argv[0]);
        return 2;
    }
    std::string classPath = std::string("-Djava.class.path=") + argv[1];
    std::string libraryPath = std::string("-Djava.library.path=") + argv[2];
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {libraryPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_6;
    init.nOptions = static_cast<jint>(std::size(options));
    init.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        std::fprintf(stderr, "launcher: no Java VM\n");
        return 2;
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jclass app = env->FindClass("org/vantaloo/jnitest/HostApp");  // loads the game's library
    jmethodID mainMethod = app ? env->GetStaticMethodID(app, "main", "([Ljava/lang/String;)V") : nullptr;
    jobjectArray args = mainMethod ? env->NewObjectArray(argc - 3, stringClass, nullptr) : nullptr;
    for (int i = 3; args && i < argc; ++i) {
        jstring arg = env->NewStringUTF(argv[i]);
        env->SetObjectArrayElement(args, i - 3, arg);
        env->DeleteLocalRef(arg);
    }
    if (args) env->CallStaticVoidMethod(app, mainMethod, args);
    const bool failed = !args || env->ExceptionCheck();
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    vm->DestroyJavaVM();
    return failed ? 1 : 0;
}
