/*
 * Runs the overlay that lies over an activity: the story-teller's introduction, the countdown bar,
 * the menu button and the result panel. init builds it all and opens the story; a touch or a key
 * closes that through PopUpExit, which hands play to the parent by way of ActivityHooks.
 * Popup_Call, reached also from the expired countdown, opens the panel, whose buttons schedule the
 * change of scene. Two globals steer this: RunningPhase must hold the activity's number before
 * init, and isShare bars the buttons during the story and once a press has been accepted.
 */
#include "Classes/activities/UILayer.h"

#include "Classes/activities/ActivityCatalogue.h"
#include "Classes/activities/ActivityHooks.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/frame/Globals.h"
#include "Classes/menus/LevelScreen.h"
#include "Classes/toolkit/SceneHelpers.h"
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

#include <array>

namespace {

// What the story-teller says at the start of each activity, and where the words stand in the
// character's own space.
struct Story {
    engine::Vec2 labelPosition;
    const char* text;
    const char* voice;
    // In seconds, counted from the start of the voice; too short a value shuts the mouth before
    // the sentence ends.
    float talkTime;  // length of the voice, while the character's lips move
};

// One row per activity in playing order, read at RunningPhase - 1, so activity 3 takes the third
// row. A row too few would still compile and leave null text pointers at the end. The line breaks
// in the texts fit the words into the speech space by hand.
constexpr std::array<Story, kActivityCount> kStories = {{
    {{281, -45},
     "Yew! The girl is so messy, Let's clean\nher up.",
     "yew! The girl is so messy,Let's clean her up.mp3",
     3.88f},
    {{270, -28},
     "She is facing\ndifficulty in finding\nout her stationery,\nLet's find it.",
     "She is facing difficulty in finding out her stationery Let's find it.mp3",
     4.98f},
    {{267, -54}, "All set to check the books,Let's go!", "All set to check the books Let's go!.mp3", 3.0f},
    {{264, -58}, "Foot problems needs to be solved.", "Foot problems needs to be solved.mp3", 2.29f},
    {{281, -45},
     "It's necessary to\nhave a clean and\nsmooth skin.",
     "It's necessary to have a clean and smooth skin.mp3",
     3.28f},
    {{281, -45}, "Let's get ready\nfor a workout.", "Let's get ready for a workout.mp3", 1.93f},
    {{266, -46},
     "Beautiful nails will add on more to the beauty!",
     "Beautiful nails will add on more to the beauty!.mp3",
     2.76f},
    {{283, -31},
     "Help the girl to\nchoose the best\noutfit for the\nparty.",
     "Help the girl to choose the best outfit for the party.mp3",
     3.31f},
    {{281, -45}, "Makeup time with\nthe latest trend.", "Makeup time with the latest trend.mp3", 2.87f},
    {{281, -45}, "Time for the prom night!!", "Time for the prom night!!.mp3", 1.85f},
}};

constexpr float kCountdownSeconds = 60.0f;
// Slightly more than the 0.4 s that pressEffect takes, so the button has sprung back before the
// scene is replaced.
constexpr float kPressToSceneChange = 0.42f;
constexpr std::uint8_t kPressed = 254;  // a pressed button no longer matches a touch

void styleLabel(engine::Label* label) {
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    label->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
}

// A short dip of 0.1 below the button's scale and back, eased to overshoot.
void pressEffect(engine::Node* button) {
    // The scale is read before the action starts, so the button returns to the size it had: from
    // 1.0 down to 0.9 and back, 0.2 s each way.
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->runAction(engine::EaseBackOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, sx - 0.1f, sy - 0.1f), engine::ScaleTo::create(0.2f, sx, sy))));
}

// Opacity doubles as the pressed flag: 255 is free and 254 is taken, a difference the eye does not
// notice. Fading a button would therefore also disable it.
bool isUp(const engine::Node* button) {
    return button->getOpacity() == 255;
}

}  // namespace

UILayer* UILayer::create() {
    return engine::createAutoreleased<UILayer>();
}

bool UILayer::init() {
    if (!Layer::init()) return false;

    // Navigation stays locked from here until the delayed callback in PopUpExit, about two seconds
    // after the story is closed.
    isShare = true;
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    demoClass::ZYNPromotion_HideMoreButton();
    storyPopupOpen = true;

    // The top row goes up by the same three I5_Width units by which scaledLow lowers a layout
    // point; with I5_Width at 0 nothing moves.
    const float topRaise = 3.0f * static_cast<float>(I5_Width);
    menuButton = createSprite(this, "UI_Menu.png", {POSX * 60, POSY * 965 + topRaise});
    progressFrame = createSprite(this, "Common_Progressback.png", {POSX * 384, POSY * 958 + topRaise});
    progressBar = engine::ProgressTimer::create(engine::Sprite::create("Common_Progressbar.png"));
    progressBar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate in x alone make the bar drain from right to
    // left at full height.
    progressBar->setMidpoint({0, 0.5f});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(100);
    progressBar->setPosition(181, 46);
    progressFrame->addChild(progressBar);

    popupLayer = engine::Layer::create();
    addChild(popupLayer, 100);
    popUpBg = createSprite(popupLayer, "PopUp_Bg.png", {POSX * 384, POSY * 512});
    popUpBg->setScale(3);
    // The dimmer's visibility is also the test for an open popup in onTouchesBegan, so hiding or
    // showing it changes which buttons answer.
    popUpBg->setVisible(false);
    resultPanel = createSprite(popupLayer, "Story_Popup.png", {POSX * 384, POSY * 512});
    // At scale 0 the panel and the buttons on it cannot be seen; Popup_Call later grows it to 1.
    resultPanel->setScale(0);
    const float panelMiddle = resultPanel->getContentSize().width / 2;
    resultLabel = engine::Label::createWithTTF("", "Cookies.ttf", 55);
    styleLabel(resultLabel);
    resultLabel->setPosition(panelMiddle, 200);
    resultPanel->addChild(resultLabel, 10);
    panelMenuButton = createSprite(resultPanel, "UI_Menu.png", {panelMiddle - 100, POSY * 60});
    panelReplyButton = createSprite(resultPanel, "UI_Reply.png", {panelMiddle, POSY * 60});
    panelNextButton = createSprite(resultPanel, "UI_Next.png", {panelMiddle + 100, POSY * 60});

    popupCharacter = engine::SkeletonAnimation::createWithJsonFile("Popup.json", "Popup.atlas", 1.0f);
    popupCharacter->setAnimation(0, "Idle", true);
    // He waits above the top of the 1024-high reference screen, and FirstPopUp slides him down
    // into view.
    popupCharacter->setPosition(POSX * 249, POSY * 1200);
    popupCharacter->setScale(designScale());
    addChild(popupCharacter, 200);
    storyLabel =
        engine::Label::createWithTTF("", "Cookies.ttf", RunningPhase == 2 ? 26.0f : 28.0f, engine::Size{325, 400},
                                     engine::TextHAlign::Left, engine::TextVAlign::Top);
    styleLabel(storyLabel);
    // This place lasts only when RunningPhase has no story; otherwise FirstPopUp puts the label
    // where the story's row says.
    storyLabel->setPosition(POSX * 226 + 30, POSY * 100 - 30);
    popupCharacter->addChild(storyLabel);

    FirstPopUp();
    scheduleOnce(&UILayer::Start_Vocal, 1.0f);
    // The squeeze covers the whole overlay. Button tests still fit, because touches are converted
    // into node space before they are compared.
    if (RunningPhase == 8 && isIphone5) setScaleY(0.8f);

    engine::EventDispatcher& dispatcher = director()->getEventDispatcher();
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener, this);
    // The back key is off for the first second, so that a key meant for the screen before does
    // not dismiss the story at once.
    keyListener->setEnabled(false);
    scheduleOnce(&UILayer::EnableKeyBack, 1.0f);

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so the activity underneath receives the same ones as the overlay.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener, this);

    // The screen that was left may have switched input off for its own scene change.
    dispatcher.setEnabled(true);
    return true;
}

// Two sequences run side by side on the character. He waits 0.5 s and slides for 0.5 s, so his
// lips begin to move at 1.0 s, just when the other sequence starts the voice. For the first story,
// with a talk time of 3.88 s, the mouth stops at 4.88 s.
void UILayer::FirstPopUp() {
    popUpBg->setVisible(true);
    engine::SkeletonAnimation* character = popupCharacter;
    character->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::MoveTo::create(0.5f, {POSX * 249, POSY * 422}),
                                                  engine::CallFunc::create([character] {
                                                      character->setAnimation(0, "Lipsing", false);
                                                      character->addAnimation(0, "Lipsing", true);
                                                  })));
    // Outside the range of the table the character still arrives, but without words or voice, and
    // no row is read out of bounds.
    if (RunningPhase < 1 || RunningPhase > kActivityCount) return;
    const Story& story = kStories[static_cast<size_t>(RunningPhase - 1)];
    storyLabel->setString(story.text);
    storyLabel->setPosition(story.labelPosition);
    const std::string voice = story.voice;
    character->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([voice] { playEffect(voice); }),
        engine::DelayTime::create(story.talkTime), engine::CallFunc::create([character] {
            character->clearTracks();
            character->addAnimation(0, "Idle_EB", true);
        })));
}

void UILayer::Start_Vocal(float) {}

void UILayer::EnableKeyBack(float) {
    keyListener->setEnabled(true);
}

// Ends the story and starts play. Both callers test storyPopupOpen first and it is cleared here,
// so ViewStart runs once for each story. The parent is told at once, while the buttons remain
// locked for two seconds more.
void UILayer::PopUpExit() {
    audio().stopAllEffects();
    storyPopupOpen = false;
    // The dimmer goes clear at once but still counts as a popup for a second; the lock on
    // navigation lifts a second after that.
    popUpBg->setOpacity(0);
    popUpBg->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(),
                                                engine::DelayTime::create(1.0f),
                                                engine::CallFunc::create([] { isShare = false; })));
    popupCharacter->setVisible(false);
    // With no parent, or one that does not implement ActivityHooks, the cast gives null and the
    // story closes without starting anything.
    if (auto* activity = dynamic_cast<ActivityHooks*>(getParent())) activity->ViewStart();
}

// The bar shrinks to 0 over 60 s, and only then does the failure popup follow. Both steps form one
// sequence on the bar, so stopping the bar's actions also cancels the failure.
void UILayer::ProgressStart() {
    progressBar->runAction(
        engine::Sequence::create(engine::ProgressTo::create(kCountdownSeconds, 0), engine::CallFunc::create([this] {
                                     engine::log("Try Again");
                                     Popup_Call(0);
                                 })));
}

void UILayer::ProgressStop() {
    progressBar->stopAllActions();
}

void UILayer::Show_UI() {
    menuButton->setVisible(true);
}

void UILayer::Hide_UI() {
    menuButton->setVisible(false);
}

// Ends the round: 0 means failure and any other value success. The activity is quietened first,
// then the panel opens, at once after a failure and 2 s later after a success, which leaves the
// hearts time to show. The spoken verdict waits for the panel's 1.0 s of growth and 0.2 s more, so
// it comes 1.2 s or 3.2 s after the call.
void UILayer::Popup_Call(int result) {
    audio().stopAllEffects();
    const bool success = result != 0;
    auto* activity = dynamic_cast<ActivityHooks*>(getParent());
    const engine::Size win = director()->getWinSize();
    const float panelMiddle = resultPanel->getContentSize().width / 2;
    float delay = 0;
    if (!success) {
        resultLabel->setScale(1.0f);
        resultLabel->setString("Try Again!");
        panelReplyButton->setPosition(panelMiddle - 100, POSY * 70);
        // After a failure the next button is moved far out of reach of view and touch, so only
        // reply and menu can be chosen.
        panelNextButton->setPosition(100000, 100000);
        panelMenuButton->setPosition(panelMiddle + 100, POSY * 70);
        if (activity && activity->resetsToolsOnFailure()) activity->ResetAllTool();
        if (activity && activity->disablesTouchOnResult()) activity->DisableTouch();
    } else {
        if (activity && activity->disablesTouchOnResult()) activity->DisableTouch();
        playEffect("PhaseCompleteParticle.mp3");
        engine::ParticleSystem* hearts = engine::ParticleSystem::create("HeartParticle.plist");
        hearts->setScale(POSX, POSY);
        hearts->setPosition(win.width / 2, win.height / 2);
        addChild(hearts, 9990);
        // Without this the countdown could still run out and open the failure popup over the
        // success.
        progressBar->stopAllActions();
        resultLabel->setScale(0.9f);
        resultLabel->setString("Well Done!!!...");
        panelReplyButton->setPosition(panelMiddle - 110, POSY * 70);
        panelMenuButton->setPosition(panelMiddle, POSY * 70);
        panelNextButton->setPosition(panelMiddle + 110, POSY * 70);
        delay = 2.0f;
    }
    // Whatever the activity still had pending on itself is dropped, including actions that the
    // hooks above have just started on it. The opening of the panel is safe from this because it
    // runs on the overlay.
    if (engine::Node* parent = getParent()) {
        parent->stopAllActions();
        parent->unscheduleAllCallbacks();
    }

    const std::string verdict = success ? "welldone.mp3" : "Try again.mp3";
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this, verdict] {
            resultOpened_ = true;
            // PopUpExit left the dimmer fully clear, so showing it again is not enough without
            // restoring its opacity.
            popUpBg->setOpacity(255);
            popUpBg->setVisible(true);
            resultPanel->runAction(engine::Sequence::create(
                engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 1.0f),
                engine::DelayTime::create(0.2f), engine::CallFunc::create([verdict] { playEffect(verdict); })));
            playEffect("PopUp Window Entry.mp3");
        })));
}

// The flag is needed because a panel that has not opened yet has no running actions either; the
// count falls to zero once the verdict has been started.
bool UILayer::isResultPopupSettled() const {
    return resultOpened_ && resultPanel->getNumberOfRunningActions() == 0;
}

void UILayer::Replace_Level(float) {
    director()->replaceScene(TransitionRoundFade::create(1.0f, LevelScreen::createScene()));
}

// RunningPhase is read when the delay is over: reply left it unchanged, while next has already
// raised it. When the catalogue gives no scene, the present one stays.
void UILayer::Replace_Scene(float) {
    engine::Scene* next = createActivityScene(RunningPhase);
    if (!next) return;
    director()->replaceScene(TransitionRoundFade::create(1.0f, next));
}

// Decides in a fixed order: an open story is closed first, then the navigation lock is tested,
// then either the menu button or the panel's buttons are tried. It returns true on every path, so
// the move and end of each touch are delivered too.
bool UILayer::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    // The panel's buttons are its children, so their boxes are in its space, whereas the menu
    // button is tested in the overlay's own.
    const engine::Vec2 panelPoint = resultPanel->convertTouchToNodeSpace(touch);

    // A touch anywhere ends the story, also before the character has arrived.
    if (storyPopupOpen) {
        PopUpExit();
        // PopUpExit has already cut the voice; this second stop also silences any effect that
        // ViewStart started immediately.
        audio().stopAllEffects();
    }
    // The touch that closed the story ends here, since the lock is still on, and so cannot press
    // the menu button as well.
    if (isShare) return true;

    if (!popUpBg->isVisible()) {
        if (menuButton->getBoundingBox().containsPoint(touchPoint) && isUp(menuButton) && menuButton->isVisible()) {
            isShare = true;
            menuButton->setOpacity(kPressed);
            audio().stopAllEffects();
            // The clearing has to come before scheduleOnce below, which it would otherwise cancel.
            // It also drops a result panel still waiting out its delay.
            stopAllActions();
            unscheduleAllCallbacks();
            if (engine::Node* parent = getParent()) {
                parent->stopAllActions();
                parent->unscheduleAllCallbacks();
            }
            pressEffect(menuButton);
            TapButtonSound();
            scheduleOnce(&UILayer::Replace_Level, kPressToSceneChange);
        }
        return true;
    }

    const bool panelUp = popupLayer->getScale() == 1.0f;
    if (!panelUp) return true;
    if (isUp(panelMenuButton) && panelMenuButton->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelMenuButton->setOpacity(kPressed);
        pressEffect(panelMenuButton);
        TapButtonSound();
        scheduleOnce(&UILayer::Replace_Level, kPressToSceneChange);
    } else if (isUp(panelReplyButton) && isUp(panelMenuButton) &&
               panelReplyButton->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelReplyButton->setOpacity(kPressed);
        // Menu is marked as pressed along with reply, and since reply and next both require it to
        // be up, one press takes all three out of use.
        panelMenuButton->setOpacity(kPressed);
        pressEffect(panelReplyButton);
        TapButtonSound();
        scheduleOnce(&UILayer::Replace_Scene, kPressToSceneChange);
    } else if (isUp(panelNextButton) && isUp(panelMenuButton) &&
               panelNextButton->getBoundingBox().containsPoint(panelPoint)) {
        isShare = true;
        panelNextButton->setOpacity(kPressed);
        panelMenuButton->setOpacity(kPressed);
        pressEffect(panelNextButton);
        TapButtonSound();
        // Raised before the scene is made, so that Replace_Scene builds the following activity:
        // after 3 it asks for 4.
        ++RunningPhase;
        scheduleOnce(&UILayer::Replace_Scene, kPressToSceneChange);
    }
    return true;
}

void UILayer::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
}

void UILayer::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    // A layout aid: where the finger was lifted, in the story-teller's space.
    const engine::Vec2 onCharacter = popupCharacter->convertTouchToNodeSpace(touch);
    engine::log("Vec2(POSX*%.0f,POSY*%.0f)", static_cast<double>(onCharacter.x), static_cast<double>(onCharacter.y));
}

// The key code is not looked at, so any key that reaches the listener closes an open story just as
// a touch does.
void UILayer::onKeyReleased(engine::KeyCode, engine::Event*) {
    resultPanel->stopAllActions();
    if (storyPopupOpen && isShare) {
        PopUpExit();
        audio().stopAllEffects();
    }
}
