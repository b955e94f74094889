/*
 * Runs a catching game in which the player tilts the device to move a girl under falling books and
 * away from bombs. Two timers call dropObject, and each dropped sprite carries its own fall and
 * its own test against her hands, once a frame. A hit goes to catchBook or catchBomb by the
 * sprite's tag. blocked_ switches those tests off during a stun and after the end, and the sensor
 * is switched along with it. The dial that runs down is also the clock: its action ends in timeUp,
 * which compares the catches with the goal.
 */
#include "Classes/activities/Phase_3.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Listeners.h"
#include "Classes/toolkit/ParticleSetup.h"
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
#include "engine/core/Touch.h"
#include "engine/services/Engine.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SkeletonAnimation.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 3,
    .createScene = Phase_3::createScene,
    .levelPicture = "Level_3.png",
    .levelPosition = {584, 187},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 1200,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::None,
    .clock = ActivityClock::OwnClock,
    .story = {{267, -54},
              "All set to check the books,Let's go!",
              "All set to check the books Let's go!.mp3",
              3.0f,
              kStoryTextSize},
};
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

// At one book every 0.8 s, about 112 are dropped in 90 s, so the goal of 50 is a little under half
// of them.
constexpr float kDialSeconds = 90.0f;
constexpr int kBooksToWin = 50;
// Books are tagged with their number, 1 to 4, so the bomb's tag has to stay outside that range.
constexpr int kBombTag = 13;
constexpr float kBookInterval = 0.8f;
constexpr float kBombInterval = 4.0f;
constexpr float kIdleInterval = 4.0f;
constexpr float kIdleIntervalAfterStun = 3.0f;
constexpr float kStunSeconds = 2.0f;
constexpr float kFallSeconds = 6.0f;
// The girl's hands, from her feet; the box is in layer points and not scaled.
constexpr float kHandsHeight = 205;
constexpr float kCatchSize = 20;
constexpr float kBlastHeight = 370;
// Her steering bounds, in layer points, not scaled.
constexpr float kRightmost = 680;
constexpr float kLeftmost = 80;
// Points per reading: an x of 0.5 moves her 2.5 points.
constexpr float kStepPerG = 5;

const std::array<const char*, 7> kCompliments = {
    "Good, Keep going.mp3", "Good.mp3",  "Great.. you did it!.mp3", "Nice collection.mp3", "nice.mp3",
    "Oh! Be careful.mp3",   "superb.mp3"};
// Draws 7, 8 and 9 have no line and stay silent; with the even chance in catchBook, about 35 books
// in 100 get a voice.
constexpr unsigned kComplimentDraws = 10;

void setAccelerometer(bool on) {
    engine::Engine::current()->device().setAccelerometerEnabled(on);
}

// n is the number of a slot on the girl, 1 or 2, not of the book picture: both slots show for
// whichever of the four books she catches.
std::string bookSlot(int n) {
    return getFormatedString("Book_%d", n);
}

}  // namespace

engine::Scene* Phase_3::createScene() {
    return sceneHolding(create());
}

Phase_3* Phase_3::create() {
    return engine::createAutoreleased<Phase_3>();
}

void Phase_3::resetCounters() {
    bookNumber_ = 1;
    caughtCount_ = 0;
    blocked_ = false;
    vocalId_ = 0;
}

bool Phase_3::init() {
    if (!initFrame(kRow)) return false;
    buildLayout();
    schedule(&Phase_3::Random_Animation, kIdleInterval);
    completeFrame(background_);
    // The sensor itself stays off until play starts.
    listenToAcceleration(this);
    return true;
}

void Phase_3::buildLayout() {
    const float topRaise = 3.0f * static_cast<float>(I5_Width);
    overlay()->placeCountdown({POSX * 412, POSY * 958 + topRaise}, "P3_Progress_back.png");
    overlay()->showScore();

    blastParticles_ = engine::ParticleSystem::create("Bomb_Particle.plist");
    // One system serves all the bombs; stopped now, it bursts only when catchBomb resets it.
    blastParticles_->stopSystem();
    addChild(blastParticles_, 100);

    const engine::Size win = director()->getWinSize();
    background_ = engine::Sprite::create("P3_BG.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);

    girl_ = SkeletonDataCache::createWithFiles("phase_3.json", "phase_3.atlas", 1);
    girl_->setAnimation(0, "Idle_EB", true);
    girl_->setPosition(POSX * 384, POSY * 50 - 30 - topRaise);
    girl_->setScale(designScale());
    addChild(girl_, 0);
    const engine::Vec2& feet = girl_->getPosition();
    // The hands stand 205 points above her feet and keep that height; onAcceleration moves only
    // their x, together with hers.
    hands_ = publishArea(this, "hands", {feet.x, feet.y + kHandsHeight, kCatchSize, kCatchSize});
    // She starts with empty hands.
    HideSlot(girl_, bookSlot(1));
    HideSlot(girl_, bookSlot(2));

    timerFrame_ = createSprite(this, "Phase6_Timer.png", {POSX * 169, POSY * 961 + topRaise}, 50);
    timerFill_ = engine::ProgressTimer::create(engine::Sprite::create("Phase6_Timelapse1.png"));
    timerFill_->setType(engine::ProgressTimer::Type::Radial);
    timerFill_->setPercentage(100);
    timerFill_->setPosition(POSX * 169, POSY * 958 + topRaise);
    addChild(timerFill_, 50);
    timerFill_->setMidpoint({0.5f, 0.5f});
    timerFill_->setReverseDirection(true);

    tiltIcon_ = createSprite(this, "P3_rotate_icon.png", scaled(384, 512), 100);
    tiltIcon_->setVisible(false);
}

void Phase_3::onExit() {
    // The sensor is this activity's alone: left on, it would steer the girl of the next visit
    // before her play starts. When the engine itself is going there is no device to switch.
    if (engine::Engine* running = engine::Engine::current()) running->device().setAccelerometerEnabled(false);
    ActivityFrame::onExit();
}

void Phase_3::ViewStart() {
    tiltIcon_->runAction(
        engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(3.0f), engine::Hide::create()));
    // Runs beside the action above and lasts as long: three swings of 0.5 s each way make the 3 s
    // for which the icon shows.
    tiltIcon_->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(0.5f, -25), engine::RotateTo::create(0.5f, 25)), 3));
    setAccelerometer(true);
    schedule(&Phase_3::BooksDroppingEffect, kBookInterval);
    schedule(&Phase_3::BombDroppingEffect, kBombInterval);
    timerFill_->runAction(engine::Sequence::create(engine::ProgressTo::create(kDialSeconds, 0),
                                                   engine::CallFunc::create([this] { timeUp(); })));
}

void Phase_3::BooksDroppingEffect(float) {
    // The two low bits give 0 to 3, so the number is 1 to 4; it picks the picture and becomes the
    // tag.
    bookNumber_ = static_cast<int>(engine::random32() & 3) + 1;
    const float x = POSX * static_cast<float>(engine::random32() % 651 + 50);
    dropObject(getFormatedString("P3_Book_%d.png", bookNumber_), bookNumber_, x);
}

void Phase_3::BombDroppingEffect(float) {
    const float x = POSX * static_cast<float>(engine::random32() % 401 + 200);
    dropObject("P3_bomb.png", kBombTag, x);
}

// The fall takes the sprite from 1200 down to -100 in 6 s, about 217 design points a second, then
// removes it. The test runs as an action of the same sprite, so it ends with the sprite and its
// raw pointer is not used afterwards.
void Phase_3::dropObject(const std::string& picture, int tag, float x) {
    engine::Sprite* object = engine::Sprite::create(picture);
    object->setScale(designScale());
    object->setTag(tag);
    publishTarget(object, tag == kBombTag ? "bomb" : "book");
    object->setPosition(x, POSY * 1200);
    addChild(object, 49);
    object->runAction(
        engine::Sequence::create(engine::MoveTo::create(kFallSeconds, {x, POSY * -100}), engine::RemoveSelf::create()));
    playEffect("throw.mp3");
    // Tested once a frame for as long as it falls.
    object->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0), engine::CallFunc::create([this, object] { collectionChecking(object); }))));
}

void Phase_3::collectionChecking(engine::Sprite* object) {
    // During the stun objects pass through the hands untested; one still touching them when it
    // ends is caught then.
    if (blocked_) return;
    const engine::Rect hands{hands_->getPosition(), engine::Size{kCatchSize, kCatchSize}};
    // A caught object is only hidden and falls on; hidden, it never counts again.
    if (!object->getBoundingBox().intersectsRect(hands) || !object->isVisible()) return;
    if (object->getTag() == kBombTag)
        catchBomb(object);
    else
        catchBook(object);
}

void Phase_3::catchBomb(engine::Sprite* bomb) {
    HideSlot(girl_, bookSlot(1));
    HideSlot(girl_, bookSlot(2));
    static const std::array<const char*, 3> sadLooks = {"Sad", "Sad_Left", "Sad_Right"};
    const char* sad = sadLooks[engine::random32() % sadLooks.size()];
    girl_->clearTracks();
    girl_->setAnimation(0, sad, false);
    girl_->addAnimation(0, "Sad_EB", true);
    // Otherwise an idle look due within the two seconds would clear the tracks and replace the sad
    // one.
    unschedule(&Phase_3::Random_Animation);
    playEffect("bomb blast.mp3");
    blocked_ = true;
    const engine::Vec2& feet = girl_->getPosition();
    blastParticles_->setPosition(feet.x, feet.y + kBlastHeight);
    blastParticles_->resetSystem();
    bomb->setVisible(false);
    setAccelerometer(false);
    // The recovery runs on the layer, not on the bomb, which goes on falling and may be removed
    // before the 2 s are over. It brings back the idle looks, the idle loop, the tests and the
    // sensor; the hands stay empty until the next book.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStunSeconds), engine::CallFunc::create([this] {
                                           schedule(&Phase_3::Random_Animation, kIdleIntervalAfterStun);
                                           girl_->clearTracks();
                                           girl_->setAnimation(0, "Idle_EB", true);
                                           blocked_ = false;
                                           setAccelerometer(true);
                                       })));
}

void Phase_3::catchBook(engine::Sprite* book) {
    ShowSlot(girl_, bookSlot(1));
    ShowSlot(girl_, bookSlot(2));
    engine::log("Book Done");
    book->setVisible(false);
    if (std::rand() % 2 == 0) RandomVocal();
    particles()->ResetParticle(false, {girl_->getPositionX(), POSY * 320}, 0);
    overlay()->raiseScore(1);
    playEffect("object pick.mp3");
    // This count, not the overlay's score, decides the game in timeUp, and it goes up before
    // showCount reads it.
    ++caughtCount_;
    showCount();
}

// The new count rises from the middle of the window and fades; the label stays, transparent.
void Phase_3::showCount() {
    engine::Label* count = engine::Label::createWithTTF(std::to_string(caughtCount_), "Arial Rounded MT Bold.ttf", 50,
                                                        {}, engine::TextHAlign::Left, engine::TextVAlign::Top);
    count->setPosition(scaled(384, 534));
    addChild(count, 10);
    count->setTextColor(engine::Color4B{0, 255, 0, 255});
    count->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
    count->runAction(engine::Spawn::create(engine::MoveBy::create(0.3f, {0, 100}), engine::FadeOut::create(0.3f)));
}

void Phase_3::RandomVocal() {
    // Cuts off the last line first, so two of them do not overlap; a silent draw also ends the one
    // still playing.
    audio().stopEffect(vocalId_);
    const unsigned draw = engine::random32() % kComplimentDraws;
    if (draw < kCompliments.size()) vocalId_ = playEffect(kCompliments[draw]);
}

void Phase_3::Random_Animation(float) {
    girl_->clearTracks();
    // The look plays once, and the looping animation queued behind it holds until the next call.
    if ((engine::random32() & 1) == 0) {
        girl_->setAnimation(0, "Idle_Left", false);
        girl_->addAnimation(0, "Idle", true);
    } else {
        girl_->setAnimation(0, "Idle_Right", false);
        girl_->addAnimation(0, "Idle_EB", true);
    }
}

void Phase_3::onAcceleration(engine::Acceleration* acceleration, engine::Event*) {
    engine::log("newRotartion1newRotartion1 %f", static_cast<double>(girl_->getPositionX()));
    // The bounds hold her before the step, so one step may take her past them until the next.
    if (girl_->getPositionX() >= kRightmost) girl_->setPositionX(kRightmost);
    if (girl_->getPositionX() <= kLeftmost) girl_->setPositionX(kLeftmost);
    // With the clamp ahead of the step, she can stand at 679, take a reading of 1 and reach 684;
    // the next call brings her back to 680 and then adds its own step.
    girl_->setPositionX(girl_->getPositionX() + kStepPerG * static_cast<float>(acceleration->x));
    // The hands have to follow in the same call, or the catch box would stay where she was.
    hands_->setPositionX(girl_->getPositionX());
}

// Reaching the goal exactly is enough: 50 catches give popup 1, 49 give popup 0.
void Phase_3::timeUp() {
    blocked_ = true;
    // Either popup also ends the spawners, the idle looks and a pending recovery with every
    // other callback and action of the layer; what still falls falls untested.
    overlay()->Popup_Call(caughtCount_ >= kBooksToWin ? 1 : 0);
    setAccelerometer(false);
}
