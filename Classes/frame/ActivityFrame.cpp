/*
 * Builds the layer an activity plays on in two halves, with the derived class adding its content
 * in between, and then runs its input and timers. Touches are turned into layer coordinates and
 * held back from play while a popup shows; otherwise they reach virtual hooks that by default
 * drive the tool panel. ViewStart builds that panel and starts the per-frame update that looks for
 * the end. The idle animations and the activity's own clock are schedules on the same layer.
 */
#include "Classes/frame/ActivityFrame.h"

#include "Classes/base/Globals.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/LevelScreenScene.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Listeners.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/Targets.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SkeletonAnimation.h"

#include <string>
#include <utility>

namespace {

constexpr float kIdleInterval = 8.0f;
constexpr float kClockTick = 1.0f;
// The own clock ends below this percentage, before its bar looks empty.
constexpr float kClockEnds = 2.0f;

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

ActivityFrame::ActivityFrame() = default;
ActivityFrame::~ActivityFrame() = default;

bool ActivityFrame::initFrame(const ActivityRow& row) {
    if (!Layer::init()) return false;
    // Set before the overlay is made, because the overlay is given this layer and row()
    // dereferences the pointer.
    row_ = &row;
    const std::string name = "Phase_" + std::to_string(row.number);
    setName(name);
    GoogleAnalytics::sendScreen("Vantaloo : " + name);
    demoClass::ZYNPromotion_ShowHomeScreenPopup(false);
    demoClass::ZYNPromotion_HideMoreButton();
    RunningPhase = row.number;
    // Construction is over by now, so the activity's own override runs, before there are any
    // hints, overlay or content.
    resetCounters();

    for (int n = 0; n < row.hintCount; ++n) {
        HintAnimation* hint = HintAnimation::create();
        publishTarget(hint->getArrow(), "arrow " + std::to_string(n + 1));
        addChild(hint, row.hintZ);
        hints_.push_back(hint);
    }
    particles_ = ParticleSetup::create();
    addChild(particles_, 100);
    overlay_ = UILayer::create(*this);
    addChild(overlay_, row.overlayZ);
    return true;
}

void ActivityFrame::completeFrame(engine::Sprite* background) {
    scheduleOnce(&ActivityFrame::Start_Vocal, 1.0f);

    // A background lying on the layer shows at the product of both scales: a stretch of 1.25 would
    // give 0.8 * 1.25 = 1, its full height.
    if (isIphone5 && row_->tallBackgroundScaleY) {
        setScaleY(0.8f);
        if (background) background->setScaleY(*row_->tallBackgroundScaleY);
    }

    keyListener_ = listenToKeys(this);
    // Off for the first second, so that a key meant for the screen before does nothing here.
    keyListener_->setEnabled(false);
    scheduleOnce(&ActivityFrame::EnableKeyBack, 1.0f);
    touchListener_ = listenToTouches(this);

    // The screen that was left may have switched input off for its own scene change.
    dispatcher().setEnabled(true);
}

void ActivityFrame::resetCounters() {}

HintAnimation* ActivityFrame::hint(int n) const {
    // An n of 0 becomes a huge index in the cast, so at() throws for it just as for an n past the
    // last hint.
    return hints_.at(static_cast<size_t>(n - 1));
}

void ActivityFrame::update(float) {
    if (toolPanel_) toolPanel_->checkEnd();
}

// An activity with no tool panel goes through here too: its countdown starts, while
// CreateSidePanel and the frame update find no panel and do nothing.
void ActivityFrame::ViewStart() {
    overlay_->ProgressStart();
    CreateSidePanel();
    scheduleUpdate();
}

void ActivityFrame::EnableTouch() {
    if (row_->touchSwitch == TouchSwitch::Dispatcher)
        dispatcher().setEnabled(true);
    else if (touchListener_)
        touchListener_->setEnabled(true);
}

// A Dispatcher row silences the back key along with the touches; a Listener row leaves the key
// working.
void ActivityFrame::DisableTouch() {
    if (row_->touchSwitch == TouchSwitch::Dispatcher)
        dispatcher().setEnabled(false);
    else if (touchListener_)
        touchListener_->setEnabled(false);
}

void ActivityFrame::Start_Vocal(float) {}

void ActivityFrame::EnableKeyBack(float) {
    keyListener_->setEnabled(true);
}

void ActivityFrame::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // isShare is held while the story shows and while a scene change is pending.
    if (key != engine::KeyCode::Back || isShare) return;
    // Claimed first, so that a second Back during the one-second fade is ignored.
    isShare = true;
    engine::Engine::current()->audio().stopAllEffects();
    unscheduleUpdate();
    // The switch is engine-wide, so the screen that follows has to turn it on again, as
    // completeFrame does for an activity.
    dispatcher().setEnabled(false);
    director()->replaceScene(TransitionRoundFade::create(1.0f, createLevelScreenScene()));
}

engine::Vec2 ActivityFrame::storeTouch(const engine::Touch* touch) {
    // The conversion undoes the layer's own squeeze, so the point can be compared with the
    // positions of the layer's children.
    touchPoint_ = convertTouchToNodeSpace(touch);
    return touchPoint_;
}

bool ActivityFrame::popupShows() const {
    return overlay_ && overlay_->popupShows();
}

bool ActivityFrame::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    if (popupShows()) return true;
    playTouchBegan();
    return true;
}

void ActivityFrame::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    // The popup is asked about at every stage, so one that opens in the middle of a drag keeps the
    // later moves and the release from play.
    if (popupShows()) return;
    playTouchMoved();
}

void ActivityFrame::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    if (popupShows()) return;
    logTouchPoint();
    playTouchEnded();
}

void ActivityFrame::logTouchPoint() const {
    // Where the finger was lifted, in the layer's coordinates.
    engine::log("Vec2(POSX*%.0f,POSY*%.0f)", static_cast<double>(touchPoint_.x), static_cast<double>(touchPoint_.y));
}

void ActivityFrame::playTouchBegan() {
    if (toolPanel_) toolPanel_->pick(touchPoint_);
}

void ActivityFrame::playTouchMoved() {
    if (toolPanel_) toolPanel_->drag(touchPoint_);
}

void ActivityFrame::playTouchEnded() {
    if (toolPanel_) toolPanel_->release();
}

void ActivityFrame::ResetAllTool() {
    if (toolPanel_) toolPanel_->reset();
}

// Nothing is put on the layer yet; the panel only holds its pictures until CreateSidePanel builds
// it.
void ActivityFrame::useToolPanel(const ToolPanelTable& table) {
    toolPanel_ = std::make_unique<ToolPanel>(*this, table);
}

void ActivityFrame::CreateSidePanel() {
    if (toolPanel_) toolPanel_->CreateSidePanel();
}

void ActivityFrame::onToolPicked(int) {}
void ActivityFrame::onToolDragged(int, const engine::Vec2&) {}
void ActivityFrame::onToolReleased() {}
void ActivityFrame::playClosing() {}

void ActivityFrame::startIdleAnimations(engine::SkeletonAnimation* character, std::vector<IdleLook> looks) {
    idleCharacter_ = character;
    idleLooks_ = std::move(looks);
    schedule(&ActivityFrame::Char_RandomAnimation, kIdleInterval);
}

// The character and its looks are kept, so restartIdleAnimations can go on with them later.
void ActivityFrame::stopIdleAnimations() {
    unschedule(&ActivityFrame::Char_RandomAnimation);
    if (idleCharacter_) idleCharacter_->clearTracks();
}

void ActivityFrame::restartIdleAnimations(float period) {
    unschedule(&ActivityFrame::Char_RandomAnimation);
    // The period also becomes the interval between the looks that follow, in place of the 8 s.
    schedule(&ActivityFrame::Char_RandomAnimation, period);
}

void ActivityFrame::hideArrowHints() {
    for (HintAnimation* hint : hints_) hint->HideArrowHint();
}

// The clock runs from the percentage the timer already holds; the caller fills it beforehand.
void ActivityFrame::startOwnClock(engine::ProgressTimer* clock, double step) {
    ownClock_ = clock;
    clockStep_ = step;
    schedule(&ActivityFrame::ProgressTime, kClockTick);
}

void ActivityFrame::ProgressTime(float) {
    takeTime(clockStep_);
}

void ActivityFrame::takeTime(double percent) {
    if (!ownClock_) return;
    // A local copy, since stopOwnClock clears the member before the bar is emptied.
    engine::ProgressTimer* clock = ownClock_;
    clock->setPercentage(static_cast<float>(static_cast<double>(clock->getPercentage()) - percent));
    // From 100 with a step of 2, the 49th tick leaves 2, which still runs; the 50th leaves 0 and
    // ends the clock.
    if (clock->getPercentage() >= kClockEnds) return;
    // Stopped before the popup opens, so that a later tick or wrong tap finds no clock and cannot
    // open a second one.
    stopOwnClock();
    clock->setPercentage(0);
    overlay_->Popup_Call(timeUpResult());
}

void ActivityFrame::stopOwnClock() {
    unschedule(&ActivityFrame::ProgressTime);
    ownClock_ = nullptr;
}

int ActivityFrame::timeUpResult() const {
    // Goes to Popup_Call, to which the tool panel passes 1 when every task is done.
    return 0;
}

void ActivityFrame::Char_RandomAnimation(float) {
    const std::vector<IdleLook>& looks = idleLooks();
    if (!idleCharacter_ || looks.empty()) return;
    // The check for an empty list above also keeps this remainder from dividing by zero.
    const IdleLook& look = looks[engine::random32() % looks.size()];
    idleCharacter_->setAnimation(0, look.look, false);
    idleCharacter_->addAnimation(0, look.idle, true);
}
