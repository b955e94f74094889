/*
 * Builds sprites, plays sounds and changes skeleton slots for the screens, reaching the engine
 * through its current instance and the shared director. The public createSprite overloads all come
 * down to makeSprite, which sets the position and scale, and then add the result to the parent.
 * Timing rules such as the latch are kept on the node itself, as its opacity and a running action.
 */
#include "Classes/toolkit/SceneHelpers.h"

#include "Classes/base/Globals.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/SkeletonAnimation.h"

#include <cstdio>
#include <vector>

namespace {

// Only a layer stretches its sprites over the window; inside a sprite or a plain node the
// parent's own scale already carries the design scale.
engine::Sprite* makeSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    if (dynamic_cast<engine::Layer*>(parent)) {
        sprite->setScaleX(POSX);
        sprite->setScaleY(POSY);
    }
    return sprite;
}

}  // namespace

engine::AudioEngine& audio() {
    return engine::Engine::current()->audio();
}

unsigned playEffect(const std::string& file) {
    return audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void setInput(bool on) {
    engine::Director::getInstance()->getEventDispatcher().setEnabled(on);
}

void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& slot, float alpha) {
    if (engine::Slot* found = skeleton->findSlot(slot)) found->color.a = alpha;
}

engine::Scene* sceneHolding(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, float x, float y) {
    return createSprite(parent, picture, engine::Vec2{x, y});
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position) {
    engine::Sprite* sprite = makeSprite(parent, picture, position);
    parent->addChild(sprite);
    return sprite;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position, int z) {
    engine::Sprite* sprite = makeSprite(parent, picture, position);
    parent->addChild(sprite, z);
    return sprite;
}

// The scale is set after createSprite, because on a layer that call has already stretched the
// sprite by POSX and POSY. The probe is published as "target:tip".
engine::Sprite* createProbe(engine::Node* parent, int z) {
    engine::Sprite* probe = createSprite(parent, "UI_Close.png", kParked, z);
    probe->setScale(0.1f);
    publishTarget(probe, "tip");
    return probe;
}

// Any opacity other than 255 counts as set, so a node that is partly faded refuses the latch too.
// With `seconds` 2, a call at 0 s returns true, one at 1 s returns false, and one after the
// release at 2 s returns true again.
bool takeLatch(engine::Node* node, float seconds) {
    if (isMarked(node)) return false;
    node->setOpacity(kMarked);
    // The release is an action of the node itself, so stopping the node's actions before it fires
    // leaves the latch set.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create([node] { node->setOpacity(kUnmarked); })));
    return true;
}

// Both scale targets are absolute, so repeated taps do not add up: at a design scale of 0.5 the
// node grows to 0.55 and returns to 0.5.
void TapEffect(engine::Node* node) {
    const float scale = designScale();
    node->runAction(engine::EaseBackOut::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, scale * 1.1f), engine::ScaleTo::create(0.2f, scale))));
}

void TapSound() {
    playEffect("Tapbutton.mp3");
}

void TapButtonSound() {
    playEffect("Otherbutton.mp3");
}

void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 0);
}

void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 1);
}

void PrintAllAnimation(engine::SkeletonAnimation* skeleton) {
    const engine::SkeletonData* data = skeleton->getSkeletonData();
    if (!data) return;
    for (const engine::AnimationData& animation : data->getAnimations())
        engine::log("%s,%f", animation.name.c_str(), static_cast<double>(animation.duration));
}

void PrintAllSlots(engine::SkeletonAnimation* skeleton) {
    const engine::SkeletonData* data = skeleton->getSkeletonData();
    if (!data) return;
    for (const engine::SlotData& slot : data->getSlots()) engine::log("%s", slot.name.c_str());
}

// Formats twice: the first pass only measures, the second writes. "Level_%d.png" with 12 measures
// 12 characters, so the buffer holds 13 with the terminator. The format must take exactly one int.
std::string getFormatedString(const char* format, int value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    // A negative length is a format error and 0 is an empty text; both give an empty string.
    if (length <= 0) return {};
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format, value);
    return std::string(text.data(), static_cast<size_t>(length));
}
