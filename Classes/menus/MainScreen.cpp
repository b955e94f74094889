/*
 * Builds the title screen in init, then lets timers bring it to life: music, rising buttons, the
 * spoken title and finally touch input. onTouchesBegan tests each touch against the sprites'
 * bounding boxes and toggles sound, shares a snapshot or leaves for the level screen. Two gates
 * hold input back: the layer's input switch, which Touch_Enable turns on again, and isShare, which
 * also blocks the Back key. isShare, effects and music are not members, so their values outlive
 * the screen. The sprites must be built before a timer or handler runs, because these use the
 * pointers directly.
 */
#include "Classes/menus/MainScreen.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/menus/LevelScreen.h"
#include "Classes/toolkit/Listeners.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/RenderTexture.h"
#include "engine/services/SkeletonAnimation.h"

namespace {

// The tag of a round button's idle wobble, so that a button wobbles once however often it is asked.
constexpr int kWobbleTag = 7;

}  // namespace

engine::Scene* MainScreen::createScene() {
    return sceneHolding(create());
}

MainScreen* MainScreen::create() {
    return engine::createAutoreleased<MainScreen>();
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Pelloria : Phase_1");

    // Closes the touch handler and the Back key for the first two seconds. The action below and
    // the setIsShare timer both clear it at 2 s, writing the same value, so their order does not
    // matter.
    isShare = true;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(2), engine::CallFunc::create([] { isShare = false; })));
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    demoClass::ZYNPromotion_HideMoreButton();

    MainParti = ParticleSetup::create();
    addChild(MainParti, 100);
    demoClass::ZYNPromotion_HideMoreButton();

    setInput(false);
    scheduleOnce(&MainScreen::Touch_Enable, 4.0f);
    scheduleOnce(&MainScreen::ShowMore, 2.0f);
    scheduleOnce(&MainScreen::setIsShare, 2.0f);

    buildLayout();

    // The opening runs on these delays: Back key at 1 s, music at 1.5 s, round buttons and title
    // moving at 2 s, voice at 2.5 s as the title's half-second slide ends, and input at 4 s.
    // Changing one delay shifts it against the others.
    scheduleOnce(&MainScreen::ObjEffect, 2.0f);
    scheduleOnce(&MainScreen::Start_Vocal, 2.5f);
    scheduleOnce(&MainScreen::EnabledKeyBack, 1.0f);
    scheduleOnce(&MainScreen::Start_bg, 1.5f);
    schedule(&MainScreen::button_effects, 5.0f);

    listenToTouches(this);

    // Must follow buildLayout, which creates background_ and gives it the scale replaced here.
    // Children inherit the layer's scale, so the background ends at 0.8 × 1.27 = 1.016 vertically
    // and is not squeezed with the rest.
    if (isIphone5) {
        setScaleY(0.8f);
        background_->setScaleY(1.27f);
    }
    return true;
}

void MainScreen::buildLayout() {
    const engine::Size win = director()->getWinSize();
    const float s = designScale();
    // Lowers the furniture, the girl and the buttons together. With the I5_Width of 44 set at
    // launch it is 3 × 44 = 132, so the bed's y is POSY * 380 - 132.
    const float low = 3.0f * static_cast<float>(I5_Width);

    background_ = engine::Sprite::create("Main_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScale(POSX, POSY);
    addChild(background_);

    titleTarget_ = engine::Sprite::create("Main_title.png");
    titleTarget_->setPosition(POSX * 228, POSY * 1843);
    titleTarget_->setScale(POSX, POSY);
    // Barely visible at 1 of 255, yet still drawn and still hit by touches: this sprite only
    // supplies the touch area, while title_ carries the visible motion.
    titleTarget_->setOpacity(1);
    addChild(titleTarget_);
    // The title comes to rest at the top of the window, over the room and the girl, and the touch
    // target of its voice waits where it is drawn.
    const engine::Vec2 titlePlace{POSX * 384, POSY * 830};
    titleTarget_->runAction(
        engine::Sequence::create(engine::DelayTime::create(2), engine::MoveTo::create(0.1f, titlePlace)));

    title_ = createSprite(this, "Main_title.png", {POSX * 535, POSY * 1300}, 1);
    title_->runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                               engine::EaseBackOut::create(engine::MoveTo::create(0.5f, titlePlace))));
    title_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(5), engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.9f)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)))));

    createSprite(this, "Main_Left_table.png", POSX * 86, POSY * 341 - low);
    createSprite(this, "Main_lemp.png", POSX * 322, POSY * 402 - low);
    createSprite(this, "Main_bed.png", POSX * 715, POSY * 380 - low);
    createSprite(this, "Main_chair.png", POSX * 463, POSY * 268 - low);

    girl_ = SkeletonDataCache::createWithFiles("Girl.json", "Girl.atlas", 1.0f);
    girl_->setPosition(POSX * 511, POSY * 86 - low);
    girl_->setScale(POSX, POSY);
    girl_->setAnimation(0, "Tap", true);
    addChild(girl_);

    createSprite(this, "Main_Thinking.png", POSX * 210, POSY * 704 - low);
    createSprite(this, "Main_Down_table.png", POSX * 503, POSY * 89 - low);

    const auto roundButton = [&](const char* picture, float x, float y) {
        engine::Sprite* button = engine::Sprite::create(picture);
        button->setPosition(x, y);
        button->setScale(s);
        addChild(button);
        return button;
    };
    // The picture follows the setting as it stands when the screen is built, so a sound switched
    // off earlier shows its off picture at once.
    effectsButton_ = roundButton(effects == 0 ? "MS_micoff.png" : "MS_micon.png", POSX * 266, POSY * -100 - low);
    shareButton_ = roundButton("MS_share.png", POSX * 166, POSY * -100 - low);
    musicButton_ = roundButton(music == 0 ? "soundof.png" : "soundon.png", POSX * 366, POSY * -100 - low);
    playButton_ = roundButton("Main_play.png", POSX * 189, POSY * -338 - low);
    publishTarget(playButton_, "play");
    // Three actions share this button and are kept apart by their delays: the slide ends at 1.5 s,
    // the scaling runs from 3.5 to 4.5 s, and the double hop first starts at 6 s. The hop has no
    // net movement, so the button lands where the slide left it.
    playButton_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, {POSX * 225, POSY * 282 - low}))));
    playButton_->runAction(engine::Sequence::create(
        engine::DelayTime::create(3.5f), engine::EaseBounceOut::create(engine::ScaleTo::create(1.0f, POSX, POSY))));
    playButton_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(6), engine::JumpBy::create(1.2f, {0, 0}, POSY * 10, 2))));
}

// --- scheduled operations ----------------------------------------------------------------------

void MainScreen::Touch_Enable(float) {
    setInput(true);
}

void MainScreen::ShowMore(float) {
    demoClass::ZYNPromotion_ShowHomeScreenPopup(true);
    demoClass::ZYNPromotion_ShowMoreButton();
}

void MainScreen::setIsShare(float) {
    isShare = false;
}

void MainScreen::ObjEffect(float) {
    // The round buttons wait below the layer's bottom edge until this raises them. With I5_Width
    // at 44 the height is 122 - 132 = -10 in the layer's own coordinates; x is kept.
    const float y = 122 - 3.0f * static_cast<float>(I5_Width);
    for (engine::Sprite* button : {effectsButton_, musicButton_, shareButton_})
        button->runAction(engine::MoveTo::create(1.0f, {button->getPositionX(), y}));
}

void MainScreen::Start_Vocal(float) {
    audio().playEffect("vantaloo.mp3");
}

void MainScreen::EnabledKeyBack(float) {
    listenToKeys(this);
}

void MainScreen::Start_bg(float) {
    audio().playBackgroundMusic("main screen.mp3", true);
    // A muted track still plays, at volume 0, so the music button only has to change the volume
    // and the tune goes on from where it has got to.
    audio().setBackgroundMusicVolume(music == 1 ? 0.5f : 0.0f);
}

void MainScreen::button_effects(float) {
    // Differing delays keep the buttons out of step: with three 2 s turns added, their cycles last
    // 10, 11 and 12 s. The endless action keeps its tag, so later calls of this 5 s timer skip a
    // button that already wobbles.
    const std::pair<engine::Sprite*, float> wobbles[] = {{effectsButton_, 4}, {musicButton_, 5}, {shareButton_, 6}};
    for (const auto& [button, delay] : wobbles) {
        if (button->getActionByTag(kWobbleTag)) continue;
        engine::Action* wobble = engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::RotateBy::create(2, -10),
                                     engine::RotateBy::create(2, 10), engine::RotateBy::create(2, 0)));
        wobble->setTag(kWobbleTag);
        button->runAction(wobble);
    }
}

// Brings back the More button after a share, without the home screen popup that ShowMore also asks
// for.
void MainScreen::ShowMoreapp(float) {
    demoClass::ZYNPromotion_ShowMoreButton();
}

void MainScreen::go_levelscreen(float) {
    director()->replaceScene(TransitionRoundFade::create(1.5f, LevelScreen::createScene()));
}

// --- input -------------------------------------------------------------------------------------

bool MainScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    // Bounding boxes are in this layer's coordinates, so the touch is converted first; otherwise
    // the layer's vertical scale would shift every hit.
    touchPoint_ = convertTouchToNodeSpace(touch);
    if (isShare) return true;
    const float s = designScale();

    // A running action on the touch target serves as the lock. It refuses touches during the
    // opening move, until 2.1 s, and again for 3 s after each accepted tap, so the voice cannot
    // overlap itself.
    if (titleTarget_->getBoundingBox().containsPoint(touchPoint_) && titleTarget_->getNumberOfRunningActions() == 0) {
        audio().stopAllEffects();
        audio().playEffect("vantaloo.mp3");
        TapButtonSound();
        titleTarget_->runAction(engine::MoveBy::create(3, {0, 0}));  // no second title voice for 3 s
        title_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.18f, s),
                                                   engine::ScaleTo::create(0.15f, 0.8f * s),
                                                   engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, s))));
    }
    // The tests from here on are separate ifs, not a chain: a touch inside two overlapping boxes
    // would trigger both buttons.
    if (effectsButton_->getBoundingBox().containsPoint(touchPoint_)) {
        audio().stopAllEffects();
        pauseInputForASecond();
        pulse(effectsButton_);
        if (effects == 1) {
            effects = 0;
            effectsButton_->setTexture("MS_micoff.png");
            audio().setEffectsVolume(0);
        } else {
            effects = 1;
            effectsButton_->setTexture("MS_micon.png");
            // The volume goes up before the tap sound is asked for, so that sound is the first one
            // heard.
            audio().setEffectsVolume(1.0f);
            TapButtonSound();
        }
    }
    if (musicButton_->getBoundingBox().containsPoint(touchPoint_)) {
        audio().stopAllEffects();
        pauseInputForASecond();
        pulse(musicButton_);
        TapButtonSound();
        if (music == 1) {
            music = 0;
            audio().setBackgroundMusicVolume(0);
            musicButton_->setTexture("soundof.png");
        } else {
            music = 1;
            audio().setBackgroundMusicVolume(0.5f);
            musicButton_->setTexture("soundon.png");
        }
    }
    if (playButton_->getBoundingBox().containsPoint(touchPoint_)) {
        // Nothing in this branch clears isShare again; the gate is meant to stay shut while the
        // level screen fades in, and the next main screen reopens it from its own init.
        isShare = true;
        audio().stopAllEffects();
        setInput(false);
        demoClass::ZYNPromotion_HideMoreButton();
        playButton_->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f)));
        MainParti->ResetParticle(false, playButton_->getPosition(), 0.1f);
        // With a delay of 0 the scene change is left to the scheduler, so this handler finishes
        // with its sprites before the screen is replaced.
        scheduleOnce(&MainScreen::go_levelscreen, 0);
    }
    if (shareButton_->getBoundingBox().containsPoint(touchPoint_)) {
        demoClass::ZYNPromotion_HideMoreButton();
        // The order in time matters: the capture comes 0.1 + 0.1 + 0.1 = 0.3 s after the touch,
        // the More button returns at 1 s, and isShare reopens touches at 3 s. Input itself is on
        // again after 1 s, but until isShare clears, onTouchesBegan returns early.
        scheduleOnce(&MainScreen::ShowMoreapp, 1.0f);
        audio().stopAllEffects();
        pauseInputForASecond();
        isShare = true;
        scheduleOnce(&MainScreen::setIsShare, 3.0f);
        shareButton_->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.1f),
            engine::CallFunc::create([this] { shareCapture(); })));
        TapButtonSound();
    }
    return true;
}

void MainScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    logTouchPoint();
}

void MainScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    logTouchPoint();
}

void MainScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!isShare && key == engine::KeyCode::Back) demoClass::getInstance();
}

// --- helpers -----------------------------------------------------------------------------------

void MainScreen::pauseInputForASecond() {
    setInput(false);
    // Rescheduled, a pending switch (the screen's first, 4 s after it was built) would keep the
    // time it has waited and could fire at once.
    unschedule(engine::TimerKey(&MainScreen::Touch_Enable));
    scheduleOnce(&MainScreen::Touch_Enable, 1.0f);
}

// The three steps take 0.18 + 0.15 + 0.5 = 0.83 s and end at the design scale. That is shorter
// than the one second input pause its callers start, so a second pulse does not begin on top of
// the first.
void MainScreen::pulse(engine::Sprite* button) {
    const float s = designScale();
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.18f, 1.2f * s),
                                               engine::ScaleTo::create(0.15f, 0.8f * s),
                                               engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, s))));
}

// The screen without its buttons, saved for the host's share sheet.
void MainScreen::shareCapture() {
    director()->getTextureCache().removeAllTextures();
    engine::Scene* scene = director()->getRunningScene();
    // Kept so that the scene gets its own vertical scale back once the layer has been drawn at 1.
    const float sceneScaleY = scene->getScaleY();
    scene->setScaleY(1.0f);

    const engine::Size win = director()->getWinSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    // Hidden and shown again within this one call, after the picture has been saved. A return
    // added in between would leave the screen without buttons.
    for (engine::Sprite* button : {playButton_, musicButton_, effectsButton_, shareButton_}) button->setVisible(false);
    target->begin();
    target->visit(this);
    target->end();
    scene->setScaleY(sceneScaleY);

    target->saveToFile("Image_Save.png", engine::Engine::current()->device().getWritablePath(), true);
    for (engine::Sprite* button : {playButton_, musicButton_, effectsButton_, shareButton_}) button->setVisible(true);
    demoClass::Open_Share_Sheet();
}

// Prints the touch in the form the layout code is written in: a point at (120.4, 300.6) gives
// Vec2(POSX*120,POSY*301).
void MainScreen::logTouchPoint() {
    engine::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint_.x, touchPoint_.y);
}
