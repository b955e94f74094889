/*
 * Builds the activity chooser and turns a tap into a change of scene. init creates the pictures
 * from the registry and starts timers that bring in music and advert after 1 s, lift isShare after
 * 2 s and attach the back key after 3 s. A tapped picture leaves its number in the global
 * RunningPhase, which Nevigate reads when its timer fires; home passes through UINevigate once its
 * bounce is over. Touch_Method keeps input off in between, so that one choice is carried out
 * before another can be made.
 */
#include "Classes/menus/LevelScreen.h"

#include "Classes/base/FullScreenAds.h"
#include "Classes/base/Globals.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/LevelScreenScene.h"
#include "Classes/menus/MainScreen.h"
#include "Classes/toolkit/Listeners.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionScene.h"
#include "engine/services/Engine.h"
#include "engine/services/ParticleSystem.h"

engine::Scene* LevelScreen::createScene() {
    return sceneHolding(create());
}

// Lets the activity overlay return here through LevelScreenScene.h without knowing the LevelScreen
// class.
engine::Scene* createLevelScreenScene() {
    return LevelScreen::createScene();
}

LevelScreen* LevelScreen::create() {
    return engine::createAutoreleased<LevelScreen>();
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Quendaro : LevelScreen");

    // On this screen only onKeyReleased tests isShare; touches are held back by switching input
    // off instead.
    isShare = true;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([] { isShare = false; })));
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    demoClass::ZYNPromotion_HideMoreButton();
    audio().stopAllEffects();
    scheduleOnce(&LevelScreen::ShowFullAd, 1.0f);

    const engine::Size win = director()->getWinSize();
    engine::ParticleSystem* sky = engine::ParticleSystem::create("SkyParticle.plist");
    sky->setScale(POSX, POSY);
    sky->setPosition(win.width / 2, 1000);
    addChild(sky, 1);

    // Each registered activity's picture, then the two behind them all.
    for (const ActivityRow* row : activityRows()) {
        const engine::Vec2 at{POSX * row->levelPosition.x, POSY * row->levelPosition.y};
        engine::Sprite* picture = createSprite(this, row->levelPicture, at, 2);
        publishTarget(picture, "level " + std::to_string(row->number));
        // The number is kept beside its picture so that a hit in onTouchesBegan gives RunningPhase
        // directly.
        levelPictures_.push_back({row->number, picture});
    }
    // The last argument sets the depth, whatever the order of creation: 0 for this backdrop, 1 for
    // the sky and the next picture, 2 for the activities and 100 for home.
    engine::Sprite* backdrop = createSprite(this, "Level_11.png", {POSX * 384, POSY * 512}, 0);
    createSprite(this, "Level_12.png", {POSX * 384, POSY * 512}, 1);

    homeButton_ = createSprite(this, "UI_Home.png", {60, win.height - 60 + 3.0f * static_cast<float>(I5_Width)}, 100);
    // The vertical scale need not be 1, so it is kept for the press bounce to return to.
    homeButtonScaleY_ = homeButton_->getScaleY();
    publishTarget(homeButton_, "home");

    if (isIphone5) {
        setScaleY(0.8f);
        // Makes up for the squeeze: 0.8 * 1.26 = 1.008, so the backdrop still stands at just over
        // its picture's full height.
        backdrop->setScaleY(1.26f);
    }
    scheduleOnce(&LevelScreen::EnabledKeyBack, 3.0f);

    listenToTouches(this);
    return true;
}

void LevelScreen::ShowFullAd(float) {
    audio().playBackgroundMusic("level screen.mp3", true);
    // With music at anything but 1 the track still plays, at volume 0.
    audio().setBackgroundMusicVolume(music == 1 ? 0.5f : 0.0f);
    if (FullScreenAds* ads = FullScreenAds::ofApplication())
        ads->ShowFullScreenAd();
    else
        engine::log("LevelScreen: the application offers no full-screen advert");
    demoClass::ZYNPromotion_ShowMoreButton();
}

void LevelScreen::Nevigate(float) {
    // Checked before anything changes, so an unregistered number leaves this screen and the More
    // button as they are.
    if (!findActivity(RunningPhase)) return;
    demoClass::ZYNPromotion_HideMoreButton();
    director()->replaceScene(TransitionRoundFade::create(1.0f, createActivityScene(RunningPhase)));
}

void LevelScreen::UINevigate(int target) {
    audio().stopAllEffects();
    // Replaces the 10 s lock from the press with one of zero length, so input returns as soon as
    // the timer is next served.
    Touch_Method(0);
    if (target == 1) director()->replaceScene(engine::TransitionFade::create(0.5f, MainScreen::createScene()));
}

void LevelScreen::Touch_Method(float t) {
    setInput(false);
    // Without this, the timer of an earlier, shorter lock could switch input on in the middle of a
    // longer one.
    unschedule(engine::TimerKey(&LevelScreen::Touch_Enable));
    scheduleOnce(&LevelScreen::Touch_Enable, t);
}

void LevelScreen::Touch_Enable(float) {
    setInput(true);
}

// The listener is attached only now, so a back key in the first 3 s does nothing here.
void LevelScreen::EnabledKeyBack(float) {
    listenToKeys(this);
}

bool LevelScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    if (homeButton_->getBoundingBox().containsPoint(touchPoint_) && homeButton_->isVisible() &&
        !isMarked(homeButton_)) {
        isShare = true;
        TapButtonSound();
        Touch_Method(10);
        // The bounce takes 0.3 + 0.3 = 0.6 s and only then leaves, well inside the 10 s lock set
        // above.
        homeButton_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.95f, 0.95f * homeButtonScaleY_),
                                                        engine::ScaleTo::create(0.3f, 1.0f, homeButtonScaleY_),
                                                        engine::CallFunc::create([this] { UINevigate(1); })));
    }
    for (const auto& [number, picture] : levelPictures_) {
        if (!picture->getBoundingBox().containsPoint(touchPoint_)) continue;
        isShare = true;
        RunningPhase = number;
        // The 50 s far outlast the 2.5 s until Nevigate and the 1 s transition, so no second
        // picture can be picked meanwhile.
        Touch_Method(50);
        demoClass::ZYNPromotion_HideMoreButton();
        // The two bounces last 0.4 + 0.3 + 0.2 + 0.1 = 1.0 s, which leaves the picture at rest for
        // 1.5 s before Nevigate runs.
        picture->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.4f, 1.05f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f),
            engine::ScaleTo::create(0.2f, 1.025f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f)));
        ParticleSetup* burst = ParticleSetup::create();
        addChild(burst, 100);
        burst->ResetParticle(false, picture->getPosition(), 0.1f);
        scheduleOnce(&LevelScreen::Nevigate, 2.5f);
    }
    return true;
}

void LevelScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void LevelScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void LevelScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // isShare is set by a tap on home or a picture, so back cannot compete with a change of scene
    // already under way.
    if (key != engine::KeyCode::Back || isShare) return;
    demoClass::ZYNPromotion_HideMoreButton();
    setInput(false);
    audio().stopAllEffects();
    director()->replaceScene(TransitionRoundFade::create(1.0f, MainScreen::createScene()));
}
