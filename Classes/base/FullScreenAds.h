#pragma once

#include "engine/services/Application.h"

// The host's full-screen interstitial advert, as an application offers it to the screens.
class FullScreenAds {
public:
    // Asks the host for its interstitial.
    virtual void ShowFullScreenAd() = 0;

    // What the running application offers, or nullptr when it offers no adverts.
    static FullScreenAds* ofApplication() { return dynamic_cast<FullScreenAds*>(engine::Application::getInstance()); }

protected:
    ~FullScreenAds() = default;
};
