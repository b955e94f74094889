/*
 * Game requests become static calls on the host's activity, activity base or bridge class. The
 * public methods pick the class, method name and JNI signature, and one helper makes the call if a
 * host exists. The signature must match the Java method exactly, or the lookup fails.
 */
#include "Classes/bridge/demoClass.h"

#include "host/Host.h"
#include "host/HostClassNames.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr const char* kTakesText = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";

// The host's activity methods take nothing and return the activity, which the game ignores.
std::string returnsActivity() {
    // A JNI object type is written L, class name, semicolon, so a configured name a/B gives
    // "()La/B;".
    return "()L" + host::HostClassNames::configured().activity + ";";
}

void call(host::HostClass cls, const std::string& method, const std::string& signature,
          const std::optional<std::string>& argument = std::nullopt) {
    if (host::Host* h = host::currentHost()) h->callStatic(cls, method, signature, argument);
}

// The game's language ids in the order of the host's language list; any other id is the
// host's last entry.
constexpr std::array<int, 10> kHostLanguageOrder = {54, 19, 10, 15, 41, 29, 26, 34, 2, 21};

// The position in the list is the answer: 19 gives 1. English, 13, is not listed and gives 10, the
// index just past the list.
int hostLanguageIndex(int languageId) {
    for (std::size_t i = 0; i < kHostLanguageOrder.size(); ++i)
        if (kHostLanguageOrder[i] == languageId) return static_cast<int>(i);
    return static_cast<int>(kHostLanguageOrder.size());
}

}  // namespace

void demoClass::ZYNPromotion_ShowMoreButton() {
    call(host::HostClass::Activity, "showMore", returnsActivity());
}

void demoClass::ZYNPromotion_HideMoreButton() {
    call(host::HostClass::Activity, "hideMore", returnsActivity());
}

void demoClass::ZYNPromotion_ShowHomeScreenPopup(bool isMainScreen) {
    // The host methods take no argument, so the flag is carried by the choice of method name.
    call(host::HostClass::Activity, isMainScreen ? "mainScreenTrue" : "mainScreenFalse", returnsActivity());
}

void demoClass::getInstance() {
    call(host::HostClass::Activity, "getInstance", returnsActivity());
}

void demoClass::My_LanguageCodeIs(int languageId) {
    // The index travels as text because the signature takes a string.
    call(host::HostClass::Activity, "call_multilang", kTakesText, std::to_string(hostLanguageIndex(languageId)));
}

void demoClass::ShowFullScreenAd() {
    call(host::HostClass::ActivityBase, "showInterstitialAd", kNoArguments);
}

void demoClass::Open_Share_Sheet() {
    call(host::HostClass::Bridge, "SaveImageAndroidJNI", kTakesText, std::string("Image_Save.png"));
}
