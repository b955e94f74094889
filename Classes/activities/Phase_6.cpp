/*
 * Counts alternating taps on two buttons as running steps and compares the count with a goal when
 * a timed dial runs out. A touch goes from playTouchBegan to tapButton, which decides by the
 * buttons' opacity whether it counts, and then to TapAction, which updates the count, the bar, the
 * runner and the effects. ViewStart has to run for the round to begin, since it starts both the
 * hand and the dial. Two busy flags, released by delayed callbacks, keep drops and voices from
 * restarting on every quick tap.
 */
#include "Classes/activities/Phase_6.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SkeletonAnimation.h"

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 6,
    .createScene = Phase_6::createScene,
    .levelPicture = "Level_6.png",
    .levelPosition = {583, 387},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 100,
    .tallBackgroundScaleY = 1.26f,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::None,
    .clock = ActivityClock::OwnClock,
    .story =
        {{281, -45}, "Let's get ready\nfor a workout.", "Let's get ready for a workout.mp3", 1.93f, kStoryTextSize},
};
// Registers the activity as a side effect of static initialisation. kRow has to be defined above
// it to be ready in time.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr float kDialSeconds = 60.0f;
// Over the 60 s of the dial this asks for a little more than two counted taps a second.
constexpr int kStepsToWin = 130;
// The bar moves far more slowly than the goal: 130 steps add 130 x 0.333 = 43.29, so a round can
// be won with the bar less than half raised.
constexpr float kStepPercent = 0.333f;
// From here on the next step fills the bar.
constexpr float kBarNearlyFull = 99.0f;
constexpr float kDropsPause = 0.2f;
constexpr float kCheerPause = 4.0f;
// Starting, queueing and looking up clips must name the same track, or the check for a waiting
// clip would look in the wrong place.
constexpr int kRunnerTrack = 1;

// The device-class offset that many positions take up or down.
float rowShift() {
    return 3.0f * static_cast<float>(I5_Width);
}

// Where the hand shows, under the left or the right button.
constexpr float kUnderLeft = 148;
constexpr float kUnderRight = 692;
engine::Vec2 handUnder(float x) {
    return {x, 132 - rowShift()};
}

}  // namespace

engine::Scene* Phase_6::createScene() {
    return sceneHolding(create());
}

Phase_6* Phase_6::create() {
    return engine::createAutoreleased<Phase_6>();
}

// The count also tells TapAction whether a step is the first, so after a reset the next step
// starts the runner's track afresh.
void Phase_6::resetCounters() {
    stepCount_ = 0;
}

bool Phase_6::init() {
    if (!initFrame(kRow)) return false;
    restyleProgressBar();
    buildLayout();
    completeFrame(background_);
    return true;
}

void Phase_6::restyleProgressBar() {
    overlay()->placeCountdown({POSX * 137, POSY * 876 + rowShift()}, "Phase6_Progressback.png");
    overlay()->showScore();
}

void Phase_6::buildLayout() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("Phase6_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);

    const float shift = rowShift();
    createSprite(this, "Phase6_ballshad.png", {709, 383 - shift});
    createSprite(this, "Phase6_ball.png", {705, 379 - shift});
    createSprite(this, "Phase6_Boxing_shadow.png", {40, 230 - shift});
    createSprite(this, "Phase6_Boxing.png", {54, 819 + shift});
    createSprite(this, "Phase6_punch2.png", {43, 316 - shift});
    createSprite(this, "Phase6_punch1.png", {90, 295 - shift});
    createSprite(this, "Phase6_Treadmill_shadow.png", {394, 122 - shift});
    leftButton_ = createSprite(this, "Phase6_Treadmill_button2.png", {118, 185 - shift});
    // Both buttons start at full opacity, so the first tap counts on either side.
    leftButton_->setOpacity(kUnmarked);
    rightButton_ = createSprite(this, "Phase6_Treadmill_button1.png", {666, 185 - shift});
    rightButton_->setOpacity(kUnmarked);
    publishTarget(leftButton_, "left");
    publishTarget(rightButton_, "right");
    hand_ = createSprite(this, "Common_HandIndication.png", {POSX * 408, POSY * 132 - shift}, 20);

    // Both emit from their creation on, as their descriptions say; steps restart them.
    sweatDrops_ = engine::ParticleSystem::create("White_Drops.plist");
    sweatDrops_->setPosition(POSX * 379, POSY * 900 - shift);
    addChild(sweatDrops_, 0);
    blueDrops_ = engine::ParticleSystem::create("White_DropsBlue.plist");
    blueDrops_->setPosition(POSX * 379, POSY * 900 - shift);
    addChild(blueDrops_, 0);

    // In her setup pose until the first step.
    runner_ = SkeletonDataCache::createWithFiles("Run.json", "Run.atlas", 1);
    runner_->setPosition(POSX * 391, POSY * 108 - shift);
    addChild(runner_, 2);

    createSprite(this, "Phase6_Timer.png", {POSX * 169, POSY * 961 + shift}, 10);
    dial_ = engine::ProgressTimer::create(engine::Sprite::create("Phase6_Timelapse1.png"));
    dial_->setType(engine::ProgressTimer::Type::Radial);
    // Starts full. ViewStart runs it down to 0, and the dial stands still until then.
    dial_->setPercentage(100);
    dial_->setMidpoint({0.5f, 0.5f});
    dial_->setReverseDirection(true);
    dial_->setPosition(POSX * 169, POSY * 958 + shift);
    addChild(dial_, 50);
}

// The hand needs 0.5 s to glide to the left button, and the blinking starts at 0.52 s, just after
// it arrives. The dial's own sequence calls dialEmpty as soon as it reaches zero, so dial and
// result cannot drift apart.
void Phase_6::ViewStart() {
    engine::Sprite* hand = hand_;
    runAction(engine::Sequence::create(
        engine::CallFunc::create([hand] { hand->runAction(engine::MoveTo::create(0.5f, handUnder(kUnderLeft))); }),
        engine::DelayTime::create(0.52f), engine::CallFunc::create([this] { blinkHand(); })));
    dial_->runAction(engine::Sequence::create(engine::ProgressTo::create(kDialSeconds, 0),
                                              engine::CallFunc::create([this] { dialEmpty(); })));
}

// One round takes 2 s: 0.2 s of waiting and 0.8 s of showing for each side. The hand is hidden
// before it is placed on the other side, so it is not seen jumping across.
void Phase_6::blinkHand() {
    hand_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Place::create(handUnder(kUnderLeft)), engine::DelayTime::create(0.2f),
                                 engine::Show::create(), engine::DelayTime::create(0.8f), engine::Hide::create(),
                                 engine::DelayTime::create(0.2f), engine::Place::create(handUnder(kUnderRight)),
                                 engine::Show::create(), engine::DelayTime::create(0.8f), engine::Hide::create())));
}

// Only the step count decides, not the bar: 130 steps give 1, 129 give 0.
void Phase_6::dialEmpty() {
    overlay()->Popup_Call(stepCount_ >= kStepsToWin ? 1 : 0);
}

// The else makes one touch press one button at most. Touches beside both buttons do nothing.
void Phase_6::playTouchBegan() {
    const engine::Vec2& touch = touchPoint();
    if (leftButton_->getBoundingBox().containsPoint(touch))
        tapButton(leftButton_, rightButton_);
    else if (rightButton_->getBoundingBox().containsPoint(touch))
        tapButton(rightButton_, leftButton_);
}

// Each tap sounds, but only a change of side counts: left, left, right makes two steps. The bounce
// is skipped while one is still running, so that scalings do not overlap.
void Phase_6::tapButton(engine::Sprite* tapped, engine::Sprite* other) {
    TapSound();
    if (tapped->getNumberOfRunningActions() == 0)
        tapped->runAction(engine::EaseBackOut::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.0f))));
    // Only the button not tapped last counts.
    if (isMarked(tapped)) return;
    // Swapping the marks before the step is counted leaves exactly one button marked, which makes
    // the other one next.
    tapped->setOpacity(kMarked);
    other->setOpacity(kUnmarked);
    TapAction();
}

void Phase_6::TapAction() {
    // Restarts the drops at most once in 0.2 s: with steps at 0, 0.1 and 0.25 s, the first and the
    // last restart them. Without the pause, quick tapping would keep cutting the bursts short.
    if (!dropsBusy_) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kDropsPause),
                                           engine::CallFunc::create([this] { dropsBusy_ = false; })));
        dropsBusy_ = true;
        sweatDrops_->resetSystem();
        blueDrops_->resetSystem();
    }

    // The blinking is stopped before the hand is parked, because its next Place would otherwise
    // bring the hand back.
    hand_->stopAllActions();
    park(hand_);

    // Has to come before the count goes up, as zero is what marks the first step.
    if (stepCount_ == 0) runner_->setAnimation(kRunnerTrack, "Run", false);

    ++stepCount_;
    showStepCount();

    overlay()->raiseScore(kStepPercent, kBarNearlyFull);

    // One clip waits at most, so she keeps running while steps come without piling clips up.
    const engine::TrackEntry* current = runner_->getCurrent(kRunnerTrack);
    // The clips do not loop, so she runs on only as long as steps keep queueing new ones. About
    // one in three is the other clip.
    if (!current || !current->next)
        runner_->addAnimation(kRunnerTrack, engine::random32() % 3 == 0 ? "Run_EB" : "Run", false, 0);

    // One random voice at most every 4 s, however fast the steps come.
    if (!cheerBusy_) {
        cheerBusy_ = true;
        playEffect(cheerVoices_[engine::random32() % cheerVoices_.size()]);
        background_->runAction(engine::Sequence::create(engine::DelayTime::create(kCheerPause),
                                                        engine::CallFunc::create([this] { cheerBusy_ = false; })));
    }
}

// Each step makes its own label, so a new number can appear while earlier ones are still rising.
// With quick tapping several are in motion at once.
void Phase_6::showStepCount() {
    engine::Label* label =
        engine::Label::createWithTTF(getFormatedString("%d", stepCount_), "Arial Rounded MT Bold.ttf", 50, {},
                                     engine::TextHAlign::Left, engine::TextVAlign::Top);
    label->setPosition(POSX * 384, POSY * 934);
    addChild(label, 10);
    label->setTextColor(engine::Color4B{0, 0, 0, 255});
    label->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
    // It rises and fades, and stays in the layer, transparent.
    label->runAction(engine::Spawn::create(engine::MoveBy::create(0.3f, {0, 100}), engine::FadeOut::create(0.3f)));
}

// Steps are counted when a touch begins, so a release changes nothing in the round. The touch is
// stored first because the log reports the stored point.
void Phase_6::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    // Unguarded: the layout aid logs the release whether or not a popup shows.
    storeTouch(touch);
    logTouchPoint();
}
