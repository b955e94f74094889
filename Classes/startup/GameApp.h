#pragma once

#include "Classes/base/FullScreenAds.h"
#include "engine/core/Ref.h"
#include "engine/services/Application.h"

#include <memory>

namespace engine {
class Engine;
class Texture2D;
}  // namespace engine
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
    // The round fade's mask shows at every change of scene: held for the run, it is read and made
    // once, ahead of the first fade, and never again in a fade's first frame.
    engine::RefPtr<engine::Texture2D> roundMask_;
};
