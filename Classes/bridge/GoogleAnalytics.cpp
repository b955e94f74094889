/*
 * Analytics calls go to the current host as static methods taking one string, through a shared
 * helper that returns silently with no host.
 */
#include "Classes/bridge/GoogleAnalytics.h"

#include "engine/core/Log.h"
#include "host/Host.h"

namespace {

// The signature is fixed, so a method named here must take one Java string and return void.
void callTracker(const char* method, const std::string& argument) {
    host::Host* h = host::currentHost();
    if (!h) return;
    if (!h->callStatic(host::HostClass::Analytics, method, "(Ljava/lang/String;)V", argument))
        engine::log("GoogleAnalyticsJni: Failed to find static method of %s", method);
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    callTracker("setTrackerWithTrackingId", trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    engine::logLine("GoogleAnalyticsJni: called");
    callTracker("sendScreen", name);
}
