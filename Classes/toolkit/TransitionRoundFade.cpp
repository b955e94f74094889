/*
 * Changes scenes behind a mask sprite that shrinks from scale 17 to 1 and grows back. init keeps
 * the colour and hands the duration and the incoming scene to the base class. onEnter then builds
 * the mask and runs the whole change as one action sequence.
 */
#include "Classes/toolkit/TransitionRoundFade.h"

#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace {
// At this scale the mask's hole shows the whole window; at 1 the mask covers it.
constexpr float kOpenScale = 17;
constexpr int kMaskZ = 2;
}  // namespace

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* incoming,
                                                 const engine::Color3B& color) {
    return engine::createAutoreleased<TransitionRoundFade>(duration, incoming, color);
}

bool TransitionRoundFade::init(float duration, engine::Scene* incoming, const engine::Color3B& color) {
    color_ = color;
    return initWithDuration(duration, incoming);
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* mask = engine::Sprite::create(kMaskPicture);
    mask->setPosition({win.width / 2, win.height / 2});
    mask->setScale(kOpenScale);
    // The incoming scene stays hidden until hideOutShowIn, or it could be seen before the mask has
    // closed.
    getInScene()->setVisible(false);
    addChild(mask, kMaskZ);
    const float half = getDuration() / 2;
    // With a duration of 1 second the mask closes until 0.5, the scenes swap while it covers the
    // window, it opens until 1, and finish ends the transition.
    mask->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, 1), engine::CallFunc::create([this] { hideOutShowIn(); }),
        engine::ScaleTo::create(half, kOpenScale), engine::CallFunc::create([this] { finish(); })));
}
