#pragma once

#include "host/Host.h"

#include <string>

namespace engine {
class Engine;
}

// What the host's callbacks do in the game. The host may call from any thread, so each callback
// only posts its work to the game thread of `engine`; the work happens in the next frame.
class BridgeCallbacks : public host::HostCallbacks {
public:
    explicit BridgeCallbacks(engine::Engine& engine);

    // The numbers ScaleMyView takes: a view scale of 1 % to 200 % of the height.
    static constexpr int kMinScaleNumber = 0;
    static constexpr int kMaxScaleNumber = 199;

    // `text` holds a decimal n (an optional sign, then digits) from kMinScaleNumber to
    // kMaxScaleNumber: the view scale becomes n + 1 per cent and is applied to the running scene.
    // Any other text or number is logged and changes nothing.
    void ScaleMyView(const std::string& text) override;
    void saveShareCallback() override;
    // An advert became available: the player is told and the flag stored.
    void isAdColonyAdAvailable() override;
    // The advert was shown: the player is told and the flag cleared.
    void AdColonyVideoShown() override;

private:
    engine::Engine& engine_;
};
