#pragma once

#include "Classes/base/FullScreenAds.h"
#include "engine/services/Application.h"

#include <memory>

namespace engine {
class Engine;
}
class BridgeCallbacks;

// The game's application object: the launch sequence, the background and foreground handlers
// and the drawing surface's attributes. The platform makes exactly one, over the process's
// engine; while it lives the host's callbacks reach the game through it, and the screens reach
// the host's adverts through it.
class GameApp : public engine::Application, public FullScreenAds {
public:
    explicit GameApp(engine::Engine& engine);
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The id of the device's language in the language table; 13 (English) for a code not in it.
    int getCurrentLanguageID() const;
    void ShowFullScreenAd() override;

private:
    void chooseLanguage();
    void resetSkeletonCache();
    void writeHostSettings();

    engine::Engine& engine_;
    std::unique_ptr<BridgeCallbacks> callbacks_;
};
