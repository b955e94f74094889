// The one Java VM of the JNI test process: made before the first test with the test's host
// classes on its class path and the VM's JNI checks on; then the game's library is loaded into
// it as System.loadLibrary would load it.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace jnitest {

class JavaVmEnvironment : public ::testing::Environment {
public:
    explicit JavaVmEnvironment(std::string classPath) : classPath_(std::move(classPath)) {}
    void SetUp() override;

    static JavaVM* vm();
    // The calling thread's, which must be attached: the test's main thread is.
    static JNIEnv* env();
    // What the VM printed since the last call, its JNI check warnings included.
    static std::string takeOutput();

private:
    std::string classPath_;
};

// One static call a Java host class received.
struct JavaCall {
    std::string cls;  // the JNI name
    std::string method;
    std::optional<std::u16string> argument;
    std::string thread;  // the Java name of the thread it came on
};

// The calls received since the last take, oldest first.
std::vector<JavaCall> takeJavaCalls();
// The next call a Java host class receives throws an IllegalStateException with this message.
void failNextJavaCall(const std::string& message);
int liveJavaThreadsNamed(const std::string& name);

// Calls a static void Java method that takes one String (nullopt: null) and fails the test on
// the exception it throws.
void callJava(const std::string& cls, const char* method, const std::optional<std::u16string>& argument);

std::u16string widen(const std::string& ascii);

}  // namespace jnitest
