/*
 * Maps each HostClass to its Java class name and holds the one set of names fixed at build time,
 * created on the first call and shared from then on.
 */
#include "host/HostClassNames.h"

namespace host {

const std::string& HostClassNames::of(HostClass cls) const {
    switch (cls) {
        case HostClass::Activity:
            return activity;
        case HostClass::ActivityBase:
            return activityBase;
        case HostClass::Bridge:
            return bridge;
        // Leaves the switch so that the function ends in a return.
        case HostClass::Analytics:
            break;
    }
    return analytics;
}

const HostClassNames& HostClassNames::configured() {
    static const HostClassNames names{VANTALOO_JAVA_ACTIVITY_CLASS, VANTALOO_JAVA_ACTIVITY_BASE_CLASS,
                                      VANTALOO_JAVA_BRIDGE_CLASS, VANTALOO_JAVA_ANALYTICS_CLASS};
    return names;
}

}  // namespace host
