#pragma once

#include <jni.h>

#include <vector>

namespace vantaloo {

// A desktop host's stand-in for the phone's surface, natives of the activity-base class too:
//   boolean nativeDesktopSurface(int width, int height)  an off-screen EGL surface and its
//                                                        context, current on the calling thread
//   void nativeDesktopReleaseSurface()                   the surface and its context go
//   byte[] nativeDesktopPixels()                         what the last frame drew, RGBA, top row first
// A desktop build only: a phone's host makes its surface itself.
void addDesktopSurfaceNatives(std::vector<JNINativeMethod>& natives);

}  // namespace vantaloo
