/*
 * Runs a timed tapping game in which garments slide down a rail and the player taps the suitable
 * ones. ViewStart starts the clock, the first garment, a one-second schedule for the rest and the
 * per-frame rail scroll. Each garment is a child tagged with its running number, and a touch walks
 * those tags from 1 up to find one that can be tapped. Its opacity mark then decides between
 * goodTap, which raises rightCount_, and badTap, which takes time off the clock. At the end
 * rightCount_ alone decides the result.
 */
#include "Classes/activities/Phase_8.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"

#include <array>

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 8,
    .createScene = Phase_8::createScene,
    .levelPicture = "Level_8.png",
    .levelPosition = {382, 591},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 100,
    .tallBackgroundScaleY = std::nullopt,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::DisableTouch,
    .clock = ActivityClock::OwnClock,
    .story = {{283, -31},
              "Help the girl to\nchoose the best\noutfit for the\nparty.",
              "Help the girl to choose the best outfit for the party.mp3",
              3.31f,
              kStoryTextSize},
};
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr std::array<const char*, 5> kPraiseVoices = {"Good colour.mp3", "Good going.mp3", "Nice dress.mp3",
                                                      "That's a beautiful pattern.mp3", "Wow,, nice choice.mp3"};
// Each second of the game timer, and each bad tap, in percent of the timer.
constexpr double kClockStep = 1.6666;
// At 1.6666 percent a second a full timer lasts about 60 seconds, so a bad tap costs about 3 of
// them.
constexpr double kBadTapCost = 5;
constexpr int kGoodTapsToWin = 18;
// Each good tap fills the overlay's bar by this much, up to 98 %; the next fills it.
constexpr double kGoodTapFill = 2.63;
constexpr float kBarNearlyFull = 98;
// The rails move this far each frame, whatever the frame's time.
constexpr float kRailStep = 2.88f;
constexpr float kRailLoop = -1024;
// A garment can be tapped only while its foot is between these heights.
constexpr float kTapWindowBottom = 130;
// A garment falls 1200 units in 7 s from a foot height of 950, so it passes 850 after about 0.58 s
// and 130 after about 4.78 s. The one-second flight of a good tap therefore ends before the slide
// would.
constexpr float kTapWindowTop = 850;
constexpr int kSlideTag = 8;

}  // namespace

engine::Scene* Phase_8::createScene() {
    return sceneHolding(create());
}

Phase_8* Phase_8::create() {
    return engine::createAutoreleased<Phase_8>();
}

void Phase_8::resetCounters() {
    ClothCounter_ = 0;
    rightCount_ = 0;
}

bool Phase_8::init() {
    if (!initFrame(kRow)) return false;
    buildLayout();
    restyleOverlay();
    completeFrame(background_);
    return true;
}

void Phase_8::buildLayout() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("Phase8_BG.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScale(POSX, POSY);
    addChild(background_, 0);

    createSprite(this, "Phase8_backbot.png", {390, 132}, 0);
    createSprite(this, "Phase8_backtop.png", {387, 899}, 0);
    railA_ = createSprite(this, "Phase8_rail2.png", {391, 0}, 0);
    railB_ = createSprite(this, "Phase8_rail2.png", {391, 1024}, 0);
    // With the anchor at the foot, a rail's y is its lower edge, so update can stack one rail on
    // the other by adding a content height.
    for (engine::Sprite* rail : {railA_, railB_}) {
        rail->setAnchorPoint({0.5f, 0});
        rail->setScaleX(1.3f);
    }
    createSprite(this, "Phase8_rail1.png", {391, 595}, 3);
    createSprite(this, "Phase8_frontbot.png", {388, 84}, 10);
    createSprite(this, "Phase8_fronttop.png", {388, 943}, 10);

    engine::Sprite* timerFrame = createSprite(this, "Phase6_Timer.png", {POSX * 169, POSY * 961}, 10);
    timerFrame->setScaleY(BtnScaleY);
    gameTimer_ = engine::ProgressTimer::create(engine::Sprite::create("Phase6_Timelapse1.png"));
    gameTimer_->setType(engine::ProgressTimer::Type::Radial);
    gameTimer_->setMidpoint({0.5f, 0.5f});
    gameTimer_->setReverseDirection(true);
    gameTimer_->setPercentage(100);
    gameTimer_->setScaleY(BtnScaleY);
    gameTimer_->setPosition(POSX * 169, POSY * 958);
    addChild(gameTimer_, 50);
}

// The overlay's bar shows the good taps, not a countdown.
void Phase_8::restyleOverlay() {
    const float topRaise = 3.0f * static_cast<float>(I5_Width);
    overlay()->placeCountdown({POSX * 384, POSY * 970 + topRaise}, "Common_Progressback8.png");
    overlay()->showScore();
    overlay()->placeMenuButton({POSX * 60, POSY * 965 + topRaise});
}

// Object_Come is called once directly because the schedule brings its first garment only after a
// full second.
void Phase_8::ViewStart() {
    startOwnClock(gameTimer_, kClockStep);
    Object_Come(0);
    schedule(&Phase_8::Object_Come, 1.0f);
    scheduleUpdate();
}

// Draws a type from 1 to 3. Type 1 takes pictures 4 to 6 and is a wrong choice; types 2 and 3
// share pictures 1 to 3 and are good, so about one garment in three is bad.
void Phase_8::Object_Come(float) {
    ++ClothCounter_;
    engine::log("ClothCounter===%d", ClothCounter_);
    clothType_ = 1 + static_cast<int>(engine::random32() % 3);
    const int picture = static_cast<int>(engine::random32() % 3) + (clothType_ == 1 ? 4 : 1);
    newestCloth_ = engine::Sprite::create(getFormatedString("Phase8_Cloth%d.png", picture));
    newestCloth_->setScale(1);
    newestCloth_->setTag(ClothCounter_);
    publishTarget(newestCloth_, "garment " + std::to_string(ClothCounter_));
    newestCloth_->setPosition(384, 950);
    newestCloth_->setAnchorPoint({0.5f, 0});
    addChild(newestCloth_, 5);
    // The opacity doubles as the flag for a wrong garment, read back by playTouchBegan, so
    // changing it elsewhere would change how a tap counts.
    if (clothType_ == 1) newestCloth_->setOpacity(kMarked);
    engine::Action* slide =
        engine::Sequence::create(engine::MoveBy::create(7.0f, {0, -1200}), engine::Place::create(kParked));
    slide->setTag(kSlideTag);
    newestCloth_->runAction(slide);
}

// rightCount_ rises at the tap and not at the landing, so a garment still in flight when time runs
// out counts. 17 gives 0, 18 gives 1.
int Phase_8::timeUpResult() const {
    return rightCount_ >= kGoodTapsToWin ? 1 : 0;
}

// At 60 frames a second the step makes 172.8 units a second, close to the garments' 1200 / 7 =
// 171.4, so rail and clothes seem to move together. Both rails move before either is checked, so a
// rail that wraps is placed by the other's new position.
void Phase_8::update(float) {
    railA_->setPositionY(railA_->getPositionY() - kRailStep);
    railB_->setPositionY(railB_->getPositionY() - kRailStep);
    engine::log("%f   ,%f  ", static_cast<double>(railA_->getPositionY()), static_cast<double>(railB_->getPositionY()));
    if (railA_->getPositionY() < kRailLoop)
        railA_->setPositionY(railB_->getPositionY() + railB_->getContentSize().height);
    if (railB_->getPositionY() < kRailLoop)
        railB_->setPositionY(railA_->getPositionY() + railA_->getContentSize().height);
}

engine::Sprite* Phase_8::garment(int tag) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(tag));
}

// Tries the oldest garment first and stops at the first that qualifies, so one touch judges at
// most one. A garment that is flying or shaking is passed over, and a later one under the finger
// can still take the tap.
void Phase_8::playTouchBegan() {
    const engine::Vec2& touch = touchPoint();
    for (int tag = 1; tag <= ClothCounter_; ++tag) {
        engine::Sprite* cloth = garment(tag);
        // One running action: still sliding, neither flying off nor shaking.
        if (!cloth || !cloth->getBoundingBox().containsPoint(touch) || cloth->getNumberOfRunningActions() != 1)
            continue;
        const float y = cloth->getPositionY();
        if (y <= kTapWindowBottom || y >= kTapWindowTop) continue;
        if (isMarked(cloth))
            badTap(cloth);
        else
            goodTap(cloth);
        return;
    }
}

// The slide has to keep running during the flight: together they make two running actions, which
// is what keeps playTouchBegan from counting the same garment twice.
void Phase_8::goodTap(engine::Sprite* cloth) {
    chosenTag_ = cloth->getTag();
    engine::log("Done");
    ++rightCount_;
    cloth->setLocalZOrder(50);
    // The turn and the shrink need a middle anchor. Raising y by half the height keeps the picture
    // in place: a garment 200 high with its foot at 400 gets y 500.
    cloth->setAnchorPoint({0.5f, 0.5f});
    cloth->setPositionY(cloth->getPositionY() + cloth->getContentSize().height / 2);
    // Comes after rightCount_ and chosenTag_ are set, since the label prints the one and the
    // sparkle is placed by the other.
    Create_Label();
    // The slide runs on beside the flight and sets the position each frame, so the flight first
    // puts the garment back where it stood at the tap.
    const engine::Vec2 stood = cloth->getPosition();
    cloth->runAction(engine::Sequence::create(
        engine::Place::create(stood),
        engine::Spawn::create(engine::MoveTo::create(1.0f, {POSX * 289, POSY * 1100}),
                              engine::ScaleTo::create(1.0f, 0.3f), engine::RotateBy::create(1.0f, 360)),
        engine::Place::create(kParked), engine::CallFunc::create([this, cloth] {
            // Parked for good: the slide would bring the garment back onto the rail.
            cloth->stopActionByTag(kSlideTag);
            overlay()->raiseScore(kGoodTapFill, kBarNearlyFull);
            if (voiceBusy_.take(background_)) playEffect(kPraiseVoices[engine::random32() % kPraiseVoices.size()]);
        })));
}

// The turns of -10, 10, 10 and -10 degrees add up to 0, so the garment hangs straight again after
// 0.6 s. It slides on meanwhile, and the second running action makes further taps on it pass by.
void Phase_8::badTap(engine::Sprite* cloth) {
    engine::log("Not Done");
    playEffect("wrong tap.mp3");
    cloth->runAction(engine::Sequence::create(engine::RotateBy::create(0.15f, -10), engine::RotateBy::create(0.15f, 10),
                                              engine::RotateBy::create(0.15f, 10),
                                              engine::RotateBy::create(0.15f, -10)));
    if (voiceBusy_.take(background_)) playEffect("No, it's not so good.mp3");
    takeTime(kBadTapCost);
}

void Phase_8::Create_Label() {
    engine::Label* label =
        engine::Label::createWithTTF(getFormatedString("%d", rightCount_), "Arial Rounded MT Bold.ttf", 60);
    label->setPosition(POSX * 384, POSY * 450);
    label->setTextColor(engine::Color4B{0, 0, 255, 255});
    label->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
    addChild(label, 60);
    label->runAction(engine::Spawn::create(engine::MoveBy::create(0.5f, {0, 150}), engine::FadeOut::create(0.5f)));
    playEffect("particle.mp3");
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    sparkle->setScale(POSX, POSY);
    sparkle->setPosition(garment(chosenTag_)->getPosition());
    addChild(sparkle, 10000);
}
