#pragma once

// The game's calls into the host application: the promotion button, the home-screen popup,
// the language, the interstitial advert and the share sheet. Each is one static method call on
// a host class; with no host, or when the host lacks the method, nothing happens. No caller
// reads a result.
class demoClass {
public:
    static void ZYNPromotion_ShowMoreButton();
    static void ZYNPromotion_HideMoreButton();
    // Tells the host whether the main screen is showing.
    static void ZYNPromotion_ShowHomeScreenPopup(bool isMainScreen);
    static void getInstance();
    // Sends the host its index of the game's language `languageId`, as decimal text.
    static void My_LanguageCodeIs(int languageId);
    static void ShowFullScreenAd();
    // Asks the host to share the picture the game saved as "Image_Save.png".
    static void Open_Share_Sheet();
};
