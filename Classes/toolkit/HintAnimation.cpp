/*
 * Shows a bobbing arrow or a pulsing ring at a given place after a delay. init creates the sprites
 * once, out of sight, and the show methods drive them with actions. Those actions keep setting
 * position, scale or opacity, so each hide stops them before it parks the sprite; in the other
 * order of thinking, a running action would simply bring it back.
 */
#include "Classes/toolkit/HintAnimation.h"

#include "Classes/base/Globals.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace {

// Where a hidden indicator waits: far outside any window.
const engine::Vec2 kArrowPark{10000, 10000};
const engine::Vec2 kPark{10000, 100000};
const engine::Vec2 kCreatedAt{1000000, 1000000};

constexpr float kBobSeconds = 0.5f;
// Bobs of a second each: some 136 years.
constexpr unsigned kBobsInEffectForEver = 4294967294u;
constexpr int kRingZ = 100000;

// The arrow's bob from its target, by direction code; any other code keeps it still.
engine::Vec2 bobOffset(int direction) {
    // Straight bobs move 15 units, for example from (100, 200) to (115, 200) for code 2. The
    // diagonal codes 4 to 7 move 15 on both axes, about 21 units in the same time.
    switch (direction) {
        case 0:
            return {0, -15};
        case 1:
            return {0, 15};
        case 2:
            return {15, 0};
        case 3:
            return {-15, 0};
        case 4:
            return {-15, -15};
        case 5:
            return {15, 15};
        case 6:
            return {15, -15};
        case 7:
            return {-15, 15};
        default:
            return {0, 0};
    }
}

}  // namespace

HintAnimation* HintAnimation::create() {
    return engine::createAutoreleased<HintAnimation>();
}

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    const float scale = designScale();

    hand_ = engine::Sprite::create("Common_HandIndication.png");
    hand_->setScale(scale);
    hand_->setPosition(kCreatedAt);
    hand_->setOpacity(0);
    addChild(hand_);

    ring_ = engine::Sprite::create("Common_RoundIndication.png");
    ring_->setScale(scale);
    ring_->setPosition(kCreatedAt);
    ring_->setOpacity(0);
    addChild(ring_);

    // Needs hand_ to exist already, since it shares that sprite's texture. Its anchor is the top
    // left corner, so its position marks that corner and not the middle.
    handCopy_ = engine::Sprite::createWithTexture(hand_->getTexture());
    handCopy_->setAnchorPoint({0, 1});
    handCopy_->setScale(scale);
    handCopy_->setVisible(false);
    addChild(handCopy_);

    arrow_ = createSprite(this, "Common_ArrowIndication.png", kArrowPark);
    return true;
}

void HintAnimation::ShowArrowHint(const engine::Vec2& position, float rotation, float delay, int direction) {
    arrow_->stopAllActions();
    const engine::Vec2 offset = bobOffset(direction);
    arrow_->setRotation(rotation);
    // The arrow stays where it is until the delay has passed, which after a hide means out of
    // sight; Place then brings it in. The bob is a counted Repeat because a Sequence needs steps
    // that end, which RepeatForever does not.
    arrow_->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Place::create(position),
        engine::Repeat::create(engine::Sequence::create(engine::MoveTo::create(kBobSeconds, position + offset),
                                                        engine::MoveTo::create(kBobSeconds, position)),
                               kBobsInEffectForEver)));
}

void HintAnimation::HideArrowHint() {
    arrow_->stopAllActions();
    arrow_->setPosition(kArrowPark);
}

void HintAnimation::RoundHint_small(const engine::Vec2& position, float delay) {
    const float scale = designScale();
    ring_->setScale(scale * 0.5f);
    ring_->stopAllActions();
    ring_->setLocalZOrder(kRingZ);
    // Transparent until the delay has passed: its opacity is 0 from creation and every hide.
    ring_->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(0.01f, 255),
                                              engine::ScaleTo::create(0, scale * 0.4f)));
    ring_->setRotation(static_cast<float>(ringRotation_));
    ring_->setVisible(true);
    ring_->setPosition(position);
    // Runs beside the fade above, not after it, so the ring already pulses while it is
    // transparent. One cycle lasts 0.5 + 0.01 + 0.5 + 0.01 = 1.02 s.
    ring_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, scale * 0.1f), engine::DelayTime::create(0.01f),
                                 engine::ScaleTo::create(0.5f, scale * 0.4f), engine::DelayTime::create(0.01f))));
}

void HintAnimation::HideRoundHint() {
    // Stopped first, or a fade still waiting out its delay would turn the parked ring opaque.
    ring_->stopAllActions();
    ring_->setPosition(kPark);
    ring_->setOpacity(0);
}

void HintAnimation::HideHint() {
    for (engine::Sprite* faded : {hand_, ring_}) {
        faded->stopAllActions();
        faded->setPosition(kPark);
        faded->setOpacity(0);
    }
    arrow_->stopAllActions();
    arrow_->setPosition(kArrowPark);
    // HideArrowHint leaves the anchor alone; this full reset also centres it, so the next arrow is
    // placed by its middle.
    arrow_->setAnchorPoint({0.5f, 0.5f});
    handCopy_->stopAllActions();
    handCopy_->setPosition(kArrowPark);
}
