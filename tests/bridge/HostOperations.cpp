/*
 * Supplies the table that drives the host tests: each row pairs a callable bridge operation with
 * the exact call it should make, the trace event, and the log lines for a missing method and a
 * missing host. Tests run the callable and compare what they saw with the rest of the row. Class
 * names come from the configured HostClassNames, so the expected signatures follow that
 * configuration.
 */
#include "bridge/HostOperations.h"

#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "host/HostClassNames.h"

namespace testsupport {

using host::HostClass;

// GoogleTest finds this by argument lookup and uses it in failure messages. An absent argument
// prints as (no argument), which keeps it apart from an empty string, printed as "".
void PrintTo(const HostCall& call, std::ostream* os) {
    *os << host::HostClassNames::configured().of(call.cls) << "." << call.method << call.signature << " "
        << (call.argument ? "\"" + *call.argument + "\"" : "(no argument)");
}

std::vector<HostOperation> hostOperations() {
    // The activity's methods take nothing and return the activity.
    const std::string activity = "()L" + host::HostClassNames::configured().activity + ";";
    // JNI notation for a method that takes one String and returns void.
    const std::string text = "(Ljava/lang/String;)V";
    // The analytics rows append their method name to this prefix, giving for example "... static
    // method of sendScreen".
    const std::string failed = "GoogleAnalyticsJni: Failed to find static method of ";
    // The last two lists are the logs for a missing method and for no host. Empty lists are
    // expectations too: those operations must stay silent.
    return {
        {"ShowMoreButton",
         demoClass::ZYNPromotion_ShowMoreButton,
         {HostClass::Activity, "showMore", activity, std::nullopt},
         "host showMore",
         {},
         {}},
        {"HideMoreButton",
         demoClass::ZYNPromotion_HideMoreButton,
         {HostClass::Activity, "hideMore", activity, std::nullopt},
         "host hideMore",
         {},
         {}},
        {"HomeScreenPopupTrue",
         [] { demoClass::ZYNPromotion_ShowHomeScreenPopup(true); },
         {HostClass::Activity, "mainScreenTrue", activity, std::nullopt},
         "host mainScreenTrue",
         {},
         {}},
        {"HomeScreenPopupFalse",
         [] { demoClass::ZYNPromotion_ShowHomeScreenPopup(false); },
         {HostClass::Activity, "mainScreenFalse", activity, std::nullopt},
         "host mainScreenFalse",
         {},
         {}},
        {"GetInstance",
         demoClass::getInstance,
         {HostClass::Activity, "getInstance", activity, std::nullopt},
         "host getInstance",
         {},
         {}},
        {"LanguageCode",
         [] { demoClass::My_LanguageCodeIs(19); },
         {HostClass::Activity, "call_multilang", text, "1"},
         "host call_multilang \"1\"",
         {},
         {}},
        {"FullScreenAd",
         demoClass::ShowFullScreenAd,
         {HostClass::ActivityBase, "showInterstitialAd", "()V", std::nullopt},
         "host showInterstitialAd",
         {},
         {}},
        {"ShareSheet",
         demoClass::Open_Share_Sheet,
         {HostClass::Bridge, "SaveImageAndroidJNI", text, "Image_Save.png"},
         "host SaveImageAndroidJNI \"Image_Save.png\"",
         {},
         {}},
        {"TrackingId",
         [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1234-5"); },
         {HostClass::Analytics, "setTrackerWithTrackingId", text, "UA-1234-5"},
         "host setTrackerWithTrackingId \"UA-1234-5\"",
         {failed + "setTrackerWithTrackingId"},
         {}},
        {"SendScreen",
         [] { GoogleAnalytics::sendScreen("Pelloria : Phase_1"); },
         {HostClass::Analytics, "sendScreen", text, "Pelloria : Phase_1"},
         "host sendScreen \"Pelloria : Phase_1\"",
         {"GoogleAnalyticsJni: called", failed + "sendScreen"},
         {"GoogleAnalyticsJni: called"}},
    };
}

}  // namespace testsupport
