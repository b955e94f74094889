#pragma once

#include <jni.h>

namespace vantaloo {

// Registers the platform's natives on the engine's activity-base class (`activityBase`, a class
// the loading thread found). False, logged, when the class lacks one of them.
bool registerPlatformNatives(JNIEnv* env, jclass activityBase);

}  // namespace vantaloo
