/*
 * Adds a small activity to the registry as a side effect of static initialisation, with one
 * constant row that both offers createScene to the registry and configures the frame in init.
 */
#include "ThrowawayActivity.h"

#include "Classes/frame/ActivityRegistry.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {

const ActivityRow kRow{
    .number = ThrowawayActivity::kNumber,
    .createScene = ThrowawayActivity::createScene,
    .levelPicture = "P4_Small_Nail_1.png",
    .levelPosition = {582, 790},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 1200,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Dispatcher,
    .resultHook = ResultHook::None,
    .clock = ActivityClock::Countdown,
    .story = {{281, -45}, "A throwaway story.", "Nice.mp3", 1.0f, kStoryTextSize},
};
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

}  // namespace

engine::Scene* ThrowawayActivity::createScene() {
    return sceneHolding(create());
}

ThrowawayActivity* ThrowawayActivity::create() {
    return engine::createAutoreleased<ThrowawayActivity>();
}

bool ThrowawayActivity::init() {
    // The frame comes first, from the same row the registry holds; if it fails, init stops before
    // the background is added.
    if (!initFrame(kRow)) return false;
    completeFrame(createSprite(this, "P10_bg.png", 384, 512));
    return true;
}
