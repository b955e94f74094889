/*
 * Builds a placeholder activity from its table row: a centred level picture and a numbered label
 * on the common frame. Starting play at most starts the overlay's countdown.
 */
#include "Classes/activities/StandInActivity.h"

#include "Classes/activities/ActivityTable.h"
#include "Classes/activities/UILayer.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/services/Label.h"

#include <string>

engine::Scene* StandInActivity::createScene(int number) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(number));
    return scene;
}

StandInActivity* StandInActivity::create(int number) {
    return engine::createAutoreleased<StandInActivity>(number);
}

bool StandInActivity::init(int number) {
    const ActivityRow* activity = findActivity(number);
    // An unknown number has no row and fails here, before anything is added; ViewStart() later
    // relies on the row given to the frame.
    if (!activity || !initFrame(*activity)) return false;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    createSprite(this, getFormatedString("Level_%d.png", number), {win.width / 2, win.height / 2});
    engine::Label* label = engine::Label::createWithTTF("Activity " + std::to_string(number), "Cookies.ttf", 48);
    label->setPosition(win.width / 2, win.height / 4);
    addChild(label);
    // No background to stretch back on a tall screen: the picture keeps the layer's squeeze.
    completeFrame(nullptr);
    return true;
}

// The frame's own start of play is not called, and a row without a clock starts nothing.
void StandInActivity::ViewStart() {
    if (row().clock != ActivityClock::None) overlay()->ProgressStart();
}
