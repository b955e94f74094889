/*
 * Squeezes the running scene vertically to the ratio the host asked for, and hands that ratio on
 * through the settings store: one function stores it as it animates, the other reads it back when
 * scenes are replaced.
 */
#include "Classes/base/ViewScale.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SettingsKeys.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Engine.h"

void applyViewScale() {
    engine::Engine* e = engine::Engine::current();
    engine::Scene* scene = e ? e->director().getRunningScene() : nullptr;
    if (!scene) return;
    scene->setAnchorPoint({0.5f, 1.0f});
    const float s = ScalePixels / 100.0f;
    engine::log("Scale : %f", s);
    if (scene->getScaleY() != s) {
        // Each change starts from full height: a scene at 0.9 sent to 0.8 jumps to 1 and shrinks
        // from there.
        scene->setScaleY(1.0f);
        scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
        e->settings().setFloatForKey(keys::Scale_Ratio, s);
        e->settings().flush();
    }
}

void applyStoredRatio(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    engine::Engine* e = engine::Engine::current();
    if (!incoming || !e) return;
    const float ratio = e->settings().getFloatForKey(keys::Scale_Ratio);
    if (incoming->getScaleY() != ratio) incoming->setScaleY(ratio);
}
