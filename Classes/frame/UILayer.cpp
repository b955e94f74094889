/*
 * Carries the overlay from the opening story through play to the result popup and the next scene.
 * init builds every node once, with the result panel at scale 0, and starts the story; a touch or
 * key release ends it through PopUpExit, which hands over to the activity's ViewStart. Popup_Call
 * later opens the panel with the verdict, and onTouchesBegan sends touches to the menu button or
 * to the panel's buttons. The global isShare locks navigation during the story and from a button
 * press on, and the visibility of the dimmer popUpBg_ decides which set of buttons answers.
 */
#include "Classes/frame/UILayer.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/frame/ActivityHooks.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/LevelScreenScene.h"
#include "Classes/frame/OverlayEvents.h"
#include "Classes/toolkit/Listeners.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/EventListener.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/SkeletonAnimation.h"

namespace {

// The bar takes this long from whatever percentage it has: a countdown stopped at 25 % and started
// again needs the full 60 s for that last quarter.
constexpr float kCountdownSeconds = 60.0f;
// Just longer than pressEffect, whose two halves take 0.2 + 0.2 = 0.4 s, so the dip is finished
// when the scene change starts.
constexpr float kPressToSceneChange = 0.42f;
// How many window heights the dimmer spans, centred on the window: enough for the overlay and its
// activity both squeezed for a tall screen on a scene shrunk to half its height.
constexpr float kDimmerReach = 10.0f;

void styleLabel(engine::Label* label) {
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    label->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
}

// A short dip of 0.1 below the button's scale and back, eased to overshoot.
void pressEffect(engine::Node* button) {
    // The scales are read at the press, so a button at 1.0 dips to 0.9 and comes back to its own
    // 1.0. A press during a running dip would take a half-shrunk scale for the resting one;
    // callers mark the button and set isShare first, which keeps a second press out.
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->runAction(engine::EaseBackOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, sx - 0.1f, sy - 0.1f), engine::ScaleTo::create(0.2f, sx, sy))));
}

}  // namespace

UILayer* UILayer::create(ActivityHooks& activity) {
    return engine::createAutoreleased<UILayer>(activity);
}

bool UILayer::init(ActivityHooks& onActivity) {
    if (!Layer::init()) return false;
    // Neither pointer is owned. The activity and its row must outlive the overlay, because the
    // popups go back to them long after init.
    activity_ = &onActivity;
    row_ = &onActivity.row();

    // Locks navigation until 2 s after the story closes, when PopUpExit's sequence lifts it.
    // onKeyReleased also needs it set before it will dismiss the story.
    isShare = true;
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    demoClass::ZYNPromotion_HideMoreButton();
    storyPopupOpen_ = true;

    const float topRaise = 3.0f * static_cast<float>(I5_Width);
    menuButton_ = createSprite(this, "UI_Menu.png", {POSX * 60, POSY * 965 + topRaise});
    progressFrame_ = createSprite(this, "Common_Progressback.png", {POSX * 384, POSY * 958 + topRaise});
    progressBar_ = engine::ProgressTimer::create(engine::Sprite::create("Common_Progressbar.png"));
    progressBar_->setType(engine::ProgressTimer::Type::Bar);
    // Anchored at the left edge and changing along x alone, the bar empties towards the left.
    progressBar_->setMidpoint({0, 0.5f});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPercentage(100);
    // The place is in the frame's space: as a child of the frame the bar moves with it in
    // placeCountdown, and scale 0 on the frame hides both.
    progressBar_->setPosition(181, 46);
    progressFrame_->addChild(progressBar_);

    popupLayer_ = engine::Layer::create();
    addChild(popupLayer_, 100);
    popUpBg_ = createSprite(popupLayer_, "PopUp_Bg.png", {POSX * 384, POSY * 512});
    // The width keeps this factor; the height is raised to 3 * 10 = 30 further down.
    popUpBg_->setScale(3);
    // Visibility of the dimmer is what popupShows reports, so it has to start hidden and is shown
    // only together with a popup.
    popUpBg_->setVisible(false);
    resultPanel_ = createSprite(popupLayer_, "Story_Popup.png", {POSX * 384, POSY * 512});
    // Scale 0 keeps the panel and its children out of sight until Popup_Call's sequence grows it
    // to 1.
    resultPanel_->setScale(0);
    const float panelMiddle = resultPanel_->getContentSize().width / 2;
    resultLabel_ = engine::Label::createWithTTF("", "Cookies.ttf", 55);
    styleLabel(resultLabel_);
    resultLabel_->setPosition(panelMiddle, 200);
    resultPanel_->addChild(resultLabel_, 10);
    // These places are provisional: Popup_Call lays the three buttons out again to suit the
    // verdict before the panel grows.
    panelMenuButton_ = createSprite(resultPanel_, "UI_Menu.png", {panelMiddle - 100, POSY * 60});
    panelReplyButton_ = createSprite(resultPanel_, "UI_Reply.png", {panelMiddle, POSY * 60});
    panelNextButton_ = createSprite(resultPanel_, "UI_Next.png", {panelMiddle + 100, POSY * 60});
    publishTarget(menuButton_, "menu");
    publishTarget(resultPanel_, "result panel");
    publishTarget(panelMenuButton_, "result menu");
    publishTarget(panelReplyButton_, "replay");
    publishTarget(panelNextButton_, "next");

    popupCharacter_ = SkeletonDataCache::createWithFiles("Popup.json", "Popup.atlas", 1.0f);
    popupCharacter_->setAnimation(0, "Idle", true);
    // The character waits up at 1200 until FirstPopUp moves it down to 422. Its depth of 200 puts
    // it over the dimmer, which lies in the popup layer at 100.
    popupCharacter_->setPosition(POSX * 249, POSY * 1200);
    popupCharacter_->setScale(designScale());
    addChild(popupCharacter_, 200);
    publishTarget(popupCharacter_, "story teller");
    storyLabel_ = engine::Label::createWithTTF("", "Cookies.ttf", row_->story.textSize, engine::Size{325, 400},
                                               engine::TextHAlign::Left, engine::TextVAlign::Top);
    styleLabel(storyLabel_);
    storyLabel_->setPosition(POSX * 226 + 30, POSY * 100 - 30);
    // As a child of the character the text travels in with it.
    popupCharacter_->addChild(storyLabel_);

    // Needs the dimmer, the character, the story label and the row, so it can only run once all
    // four are set.
    FirstPopUp();
    scheduleOnce(&UILayer::Start_Vocal, 1.0f);
    // An activity whose layer keeps its shape on a tall screen has its overlay squeezed instead.
    if (!row_->tallBackgroundScaleY && isIphone5) setScaleY(0.8f);
    // The dimmer reaches far above and below the window, so that it still covers all of it with
    // the overlay squeezed and the scene shrunk by the host's view scale.
    popUpBg_->setScaleY(3.0f * kDimmerReach);
    // Free play has no clock to show.
    if (row_->clock == ActivityClock::None) progressFrame_->setScale(0);

    keyListener_ = listenToKeys(this);
    // The back key is off for the first second, so that a key meant for the screen before does
    // not dismiss the story at once.
    keyListener_->setEnabled(false);
    scheduleOnce(&UILayer::EnableKeyBack, 1.0f);
    // Touches, unlike keys, are taken from the start, so the story can be tapped away within its
    // first second.
    touchListener_ = listenToTouches(this);

    // The screen that was left may have switched input off for its own scene change.
    director()->getEventDispatcher().setEnabled(true);
    return true;
}

// Runs two sequences side by side on the character. One waits 0.5 s, moves it for 0.5 s and starts
// the lip movement at 1.0 s; the other starts the voice at that same 1.0 s and returns to idle
// after talkTime. With a talkTime of 4 the idle begins at 5 s. A change to one set of delays has
// to be matched in the other.
void UILayer::FirstPopUp() {
    popUpBg_->setVisible(true);
    // The callbacks capture this plain pointer. They belong to actions on the character itself, so
    // it exists whenever they run.
    engine::SkeletonAnimation* character = popupCharacter_;
    character->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::MoveTo::create(0.5f, {POSX * 249, POSY * 422}),
                                                  engine::CallFunc::create([character] {
                                                      character->setAnimation(0, "Lipsing", false);
                                                      // Queued behind the single pass just set, so the
                                                      // mouth keeps moving until the second sequence
                                                      // clears the tracks.
                                                      character->addAnimation(0, "Lipsing", true);
                                                  })));
    const StoryRow& story = row_->story;
    storyLabel_->setString(story.text);
    storyLabel_->setPosition(story.labelPosition);
    const std::string voice = story.voice;
    character->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([voice] { playEffect(voice); }),
        engine::DelayTime::create(story.talkTime), engine::CallFunc::create([character] {
            // Clearing drops the looping lip movement, so the idle added next has nothing to wait
            // for.
            character->clearTracks();
            character->addAnimation(0, "Idle_EB", true);
        })));
}

void UILayer::Start_Vocal(float) {}

void UILayer::EnableKeyBack(float) {
    keyListener_->setEnabled(true);
}

// Ends the story and starts play. The flag goes down before ViewStart is called, and both callers
// test it, so a second touch or key cannot start the activity again.
void UILayer::PopUpExit() {
    audio().stopAllEffects();
    storyPopupOpen_ = false;
    // The dimmer goes clear at once but still counts as a popup for a second; the lock on
    // navigation lifts a second after that.
    popUpBg_->setOpacity(0);
    popUpBg_->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(),
                                                 engine::DelayTime::create(1.0f),
                                                 engine::CallFunc::create([] { isShare = false; })));
    // Hidden but not removed, because onTouchesEnded still converts touches with it.
    popupCharacter_->setVisible(false);
    activity_->ViewStart();
    // Sent after ViewStart, so listeners find the activity already started.
    director()->getEventDispatcher().dispatchCustomEvent(kStoryPopupClosed, this);
}

void UILayer::ProgressStart() {
    progressBar_->runAction(
        engine::Sequence::create(engine::ProgressTo::create(kCountdownSeconds, 0), engine::CallFunc::create([this] {
                                     engine::log("Try Again");
                                     Popup_Call(0);
                                 })));
}

// Stopping drops the whole sequence, including the failure popup waiting at its end.
void UILayer::ProgressStop() {
    progressBar_->stopAllActions();
}

void UILayer::Show_UI() {
    menuButton_->setVisible(true);
}

void UILayer::Hide_UI() {
    menuButton_->setVisible(false);
}

void UILayer::placeCountdown(const engine::Vec2& at, const std::string& picture) {
    progressFrame_->setPosition(at);
    if (!picture.empty()) progressFrame_->setTexture(picture);
}

void UILayer::showScore() {
    progressBar_->setPercentage(0);
}

// With percent 15 and nearlyFull 90, a bar at 80 goes to 95, and the next rise finds 95 past the
// limit and sets 100.
void UILayer::raiseScore(double percent, float nearlyFull) {
    const float now = progressBar_->getPercentage();
    progressBar_->setPercentage(now < nearlyFull ? static_cast<float>(static_cast<double>(now) + percent) : 100);
}

void UILayer::placeMenuButton(const engine::Vec2& at) {
    menuButton_->setPosition(at);
}

bool UILayer::menuButtonShown() const {
    return menuButton_->isVisible();
}

// Tests the box alone, which a hidden button has too; onTouchesBegan therefore asks
// menuButtonShown as well.
bool UILayer::onMenuButton(const engine::Vec2& point) const {
    return menuButton_->getBoundingBox().containsPoint(point);
}

// Goes by visibility and not opacity, so it stays true for the second in which PopUpExit has made
// the dimmer clear but not yet hidden it.
bool UILayer::popupShows() const {
    return popUpBg_->isVisible();
}

// Prepares label, buttons and activity at once, then leaves the opening to a sequence on the
// overlay: the delay, 1.0 s of growth, 0.2 s of rest, then the spoken verdict and the event. That
// event comes 2.0 + 1.0 + 0.2 = 3.2 s after a success and 1.2 s after a failure, unless a key
// release cuts the growth short.
void UILayer::Popup_Call(int result) {
    // The first verdict is final: a task whose end was still on its way when the countdown ran
    // out must not open the success popup over the try-again one, nor the other way round.
    if (verdictGiven_) return;
    verdictGiven_ = true;
    audio().stopAllEffects();
    const bool success = result != 0;
    const engine::Size win = director()->getWinSize();
    const float panelMiddle = resultPanel_->getContentSize().width / 2;
    float delay = 0;
    if (!success) {
        resultLabel_->setScale(1.0f);
        resultLabel_->setString("Try Again!");
        panelReplyButton_->setPosition(panelMiddle - 100, POSY * 70);
        // On failure Next is moved to kParked, and the other two close up to 100 on either side of
        // the middle.
        panelNextButton_->setPosition(kParked);
        panelMenuButton_->setPosition(panelMiddle + 100, POSY * 70);
        // The row selects at most one of these hooks. ResetAllTool belongs to failure alone, while
        // DisableTouch is called for either verdict.
        if (row_->resultHook == ResultHook::ResetAllTool) activity_->ResetAllTool();
        if (row_->resultHook == ResultHook::DisableTouch) activity_->DisableTouch();
    } else {
        if (row_->resultHook == ResultHook::DisableTouch) activity_->DisableTouch();
        playEffect("PhaseCompleteParticle.mp3");
        engine::ParticleSystem* hearts = engine::ParticleSystem::create("HeartParticle.plist");
        hearts->setScale(POSX, POSY);
        hearts->setPosition(win.width / 2, win.height / 2);
        // The depth of 9990 draws the hearts over the popup layer at 100 as well as over play.
        addChild(hearts, 9990);
        // Otherwise the bar would go on emptying behind the success popup.
        progressBar_->stopAllActions();
        resultLabel_->setScale(0.9f);
        resultLabel_->setString("Well Done!!!...");
        panelReplyButton_->setPosition(panelMiddle - 110, POSY * 70);
        panelMenuButton_->setPosition(panelMiddle, POSY * 70);
        panelNextButton_->setPosition(panelMiddle + 110, POSY * 70);
        delay = 2.0f;
    }
    // Halts the activity's own actions and timers under the verdict. Only the parent node itself
    // is reached, so the overlay's sequence started below is not affected.
    if (engine::Node* parent = getParent()) {
        parent->stopAllActions();
        parent->unscheduleAllCallbacks();
    }

    const std::string verdict = success ? "welldone.mp3" : "Try again.mp3";
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, verdict] {
                                     // Set as the growth begins, so that onKeyReleased can tell a
                                     // panel cut short from one that has not opened yet.
                                     resultOpened_ = true;
                                     // PopUpExit left the dimmer at opacity 0, so making it
                                     // visible would not be enough.
                                     popUpBg_->setOpacity(255);
                                     popUpBg_->setVisible(true);
                                     resultPanel_->runAction(engine::Sequence::create(
                                         engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 1.0f),
                                         engine::DelayTime::create(0.2f), engine::CallFunc::create([this, verdict] {
                                             playEffect(verdict);
                                             resultPanelStands();
                                         })));
                                     // Heard as the panel starts to grow: runAction returns at
                                     // once, and the verdict follows 1.2 s later.
                                     playEffect("PopUp Window Entry.mp3");
                                 })));
}

// Reached from the end of the growth and from a key release that interrupts it; the flag lets the
// event out once.
void UILayer::resultPanelStands() {
    if (resultStands_) return;
    resultStands_ = true;
    director()->getEventDispatcher().dispatchCustomEvent(kResultPopupStands, this);
}

void UILayer::Replace_Level(float) {
    director()->replaceScene(TransitionRoundFade::create(1.0f, createLevelScreenScene()));
}

// Serves Replay and Next alike by opening whichever activity RunningPhase names when the timer
// fires. Next raises the number at the press, so 4 has become 5 by then. Without a scene for the
// number the present one stays.
void UILayer::Replace_Scene(float) {
    engine::Scene* next = createActivityScene(RunningPhase);
    if (!next) return;
    director()->replaceScene(TransitionRoundFade::create(1.0f, next));
}

// Handles the story first, then the lock, then either the menu button or the panel. It returns
// true on every path, so the touch is claimed even when nothing was hit.
bool UILayer::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    // The panel's buttons have their boxes in the panel's space, the menu button in the overlay's,
    // so the touch is needed in both.
    const engine::Vec2 panelPoint = resultPanel_->convertTouchToNodeSpace(touch);

    // A touch anywhere ends the story, also before the character has arrived.
    if (storyPopupOpen_) {
        PopUpExit();
        // A second stop after the one in PopUpExit, which also silences effects begun by ViewStart
        // or the event's listeners.
        audio().stopAllEffects();
    }
    // After PopUpExit the lock holds for another 2 s, so the touch that ended the story cannot
    // press a button as well.
    if (isShare) return true;

    if (!popupShows()) {
        if (onMenuButton(touchPoint_) && !isMarked(menuButton_) && menuButtonShown()) {
            isShare = true;
            menuButton_->setOpacity(kMarked);
            audio().stopAllEffects();
            // Also cancels a success popup still waiting out its 2 s, as that sequence runs on the
            // overlay.
            stopAllActions();
            // Has to come before the scheduleOnce below, which it would otherwise wipe out.
            unscheduleAllCallbacks();
            if (engine::Node* parent = getParent()) {
                parent->stopAllActions();
                parent->unscheduleAllCallbacks();
            }
            pressEffect(menuButton_);
            TapButtonSound();
            scheduleOnce(&UILayer::Replace_Level, kPressToSceneChange);
        }
        return true;
    }

    const bool panelUp = popupLayer_->getScale() == 1.0f;
    if (!panelUp) return true;
    if (!isMarked(panelMenuButton_) && panelMenuButton_->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelMenuButton_->setOpacity(kMarked);
        pressEffect(panelMenuButton_);
        TapButtonSound();
        scheduleOnce(&UILayer::Replace_Level, kPressToSceneChange);
    } else if (!isMarked(panelReplyButton_) && !isMarked(panelMenuButton_) &&
               panelReplyButton_->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelReplyButton_->setOpacity(kMarked);
        // All three branches test the mark on Menu, so marking it along with the pressed button
        // shuts out the whole row.
        panelMenuButton_->setOpacity(kMarked);
        pressEffect(panelReplyButton_);
        TapButtonSound();
        scheduleOnce(&UILayer::Replace_Scene, kPressToSceneChange);
    } else if (!isMarked(panelNextButton_) && !isMarked(panelMenuButton_) &&
               panelNextButton_->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelNextButton_->setOpacity(kMarked);
        panelMenuButton_->setOpacity(kMarked);
        pressEffect(panelNextButton_);
        TapButtonSound();
        ++RunningPhase;
        scheduleOnce(&UILayer::Replace_Scene, kPressToSceneChange);
    }
    return true;
}

void UILayer::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
}

void UILayer::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    // A layout aid: where the finger was lifted, in the story-teller's space.
    const engine::Vec2 onCharacter = popupCharacter_->convertTouchToNodeSpace(touch);
    engine::log("Vec2(POSX*%.0f,POSY*%.0f)", static_cast<double>(onCharacter.x), static_cast<double>(onCharacter.y));
}

void UILayer::onKeyReleased(engine::KeyCode, engine::Event*) {
    // Any key does this, not only back. It drops the rest of the panel's sequence, spoken verdict
    // and event included, so the event is sent from here if the panel had begun to open.
    resultPanel_->stopAllActions();
    // Frozen where it was, the panel stands as it is.
    if (resultOpened_) resultPanelStands();
    if (storyPopupOpen_ && isShare) {
        PopUpExit();
        audio().stopAllEffects();
    }
}
