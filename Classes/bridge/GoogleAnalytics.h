#pragma once

#include <string>

// The host's analytics tracker. A method the host lacks is logged, under the tag
// "GoogleAnalyticsJni", and skipped.
class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& trackingId);
    // Reports that the screen `name` is showing.
    static void sendScreen(const std::string& name);
};
