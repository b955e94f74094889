#include "Classes/activities/StandInActivity.h"

#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/frame/Globals.h"
#include "Classes/menus/LevelScreen.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/services/Label.h"

#include <string>

engine::Scene* StandInActivity::createScene(int number) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(number));
    return scene;
}

StandInActivity* StandInActivity::create(int number) { return engine::createAutoreleased<StandInActivity>(number); }

bool StandInActivity::init(int number) {
    if (!Layer::init()) return false;
    number_ = number;
    setName("Phase_" + std::to_string(number));
    RunningPhase = number;
    GoogleAnalytics::sendScreen("Vantaloo : Phase_" + std::to_string(number));

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    createSprite(this, getFormatedString("Level_%d.png", number), {win.width / 2, win.height / 2});
    engine::Label* label = engine::Label::createWithTTF("Activity " + std::to_string(number), "Cookies.ttf", 48);
    label->setPosition(win.width / 2, win.height / 4);
    addChild(label);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void StandInActivity::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0f, LevelScreen::createScene()));
}
