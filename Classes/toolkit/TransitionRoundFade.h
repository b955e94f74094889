#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/TransitionScene.h"

namespace engine {
class Sprite;
}

// The scene change of nearly every screen: a round mask closes over the outgoing scene in half
// the duration, the scenes swap, and it opens again over the incoming one.
class TransitionRoundFade : public engine::TransitionScene {
public:
    // The colour is kept and plays no part in drawing.
    static TransitionRoundFade* create(float duration, engine::Scene* incoming,
                                       const engine::Color3B& color = engine::Color3B::BLACK);
    using TransitionScene::init;
    bool init(float duration, engine::Scene* incoming, const engine::Color3B& color);
    void onEnter() override;

    // The mask's picture, named in the asset manifest.
    static constexpr const char* kMaskPicture = "Common_RoundMask.png";

private:
    engine::Color3B color_;
};
