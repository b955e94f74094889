#pragma once

#include "host/Host.h"

#include <string>

namespace host {

// The host application's Java classes, by their JNI names ("org/vantaloo/game/AppActivity"):
// package path with slashes, then the class.
struct HostClassNames {
    std::string activity;
    std::string activityBase;
    std::string bridge;
    std::string analytics;

    const std::string& of(HostClass cls) const;

    // The names this build was configured with (the VANTALOO_JAVA_*_CLASS settings).
    static const HostClassNames& configured();
};

}  // namespace host
