/*
 * Fills the window with one picture and hands over to the main screen through a one-shot timer set
 * in init. The main screen is built only when that timer fires, so its own opening delays are not
 * used up behind the splash.
 */
#include "Classes/startup/SplashActivity.h"

#include "Classes/base/Globals.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/menus/MainScreen.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

engine::Scene* SplashActivity::createScene() {
    return sceneHolding(create());
}

SplashActivity* SplashActivity::create() {
    return engine::createAutoreleased<SplashActivity>();
}

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    demoClass::ZYNPromotion_HideMoreButton();

    splash_ = engine::Sprite::create("Splash.png");
    splash_->setPosition({winSize_.width / 2, winSize_.height / 2});
    splash_->setScaleX(POSX);
    splash_->setScaleY(POSY);
    addChild(splash_);

    scheduleOnce(&SplashActivity::Navigate, 0.2f);
    return true;
}

void SplashActivity::Navigate(float) {
    // No transition is wrapped around the new scene, so the picture cuts straight to it.
    engine::Director::getInstance()->replaceScene(MainScreen::createScene());
}
