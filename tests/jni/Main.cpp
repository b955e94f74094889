/*
 * Runs the JNI tests with the Java VM registered as a global environment, which googletest then
 * owns.
 */
#include "JavaVmEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new jnitest::JavaVmEnvironment(VANTALOO_JNI_TEST_JAR));
    return RUN_ALL_TESTS();
}
