/*
 * Runs a free-play prom night in which five panel buttons each start a short scene. ViewStart
 * builds the panel and the hidden views; a touch then goes through pickScene, which switches touch
 * off and calls the scene's play method, whose last callback switches it on again. Drink and
 * flowers play in the main view, while photos, dinner and prom queen open a view that ClickPrevBtn
 * and restoreMainView close. The layer's tag records whether a view is open, and the two sound ids
 * let a later step stop what an earlier one started.
 */
#include "Classes/activities/Phase_10.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/CCSoundAction.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SkeletonAnimation.h"

#include <string>
#include <vector>

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 10,
    .createScene = Phase_10::createScene,
    .levelPicture = "Level_10.png",
    .levelPosition = {381, 790},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 1200,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Dispatcher,
    .resultHook = ResultHook::None,
    .clock = ActivityClock::None,
    .story = {{281, -45}, "Time for the prom night!!", "Time for the prom night!!.mp3", 1.85f, kStoryTextSize},
};
// The call is what counts, not the value: it runs during static initialisation and needs kRow,
// which must therefore be defined above it.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr float kIdlePeriod = 8.0f;
constexpr float kPromQueenIdlePeriod = 5.0f;
constexpr float kToastPeriod = 9.0f;
constexpr float kCameraClick = 0.63f;

// Indexed by scene number minus 1, like kSceneButtons, and in the order of the cases in pickScene.
// CreateSidePanel checks at compile time that both lists have kSceneCount entries, but nothing
// checks their order.
constexpr auto kSceneVoices = std::to_array<const char*>(
    {"wow! That's a refreshing drink.mp3", "Time to click some amazing pictures.mp3", "Aww! That's lovely flowers.mp3",
     "Thanks for an amazing dinner.mp3", "Here is the prom queen!!.mp3"});

constexpr auto kSceneButtons = std::to_array<engine::Vec2>({{84, 787}, {84, 638}, {90, 489}, {84, 336}, {84, 207}});

// The pictures "<format>" numbered 1 to count, shown `delay` seconds each.
engine::Animate* frames(const char* format, int count, float delay) {
    // Numbering starts at 1 and includes count. The glass's ten pictures at 0.2 s last 2 s; the
    // crowd's three at 0.5 s make a loop of 1.5 s.
    std::vector<std::string> pictures;
    for (int n = 1; n <= count; ++n) pictures.push_back(getFormatedString(format, n));
    return engine::Animate::create(engine::Animation::create(pictures, delay));
}

// These names are shared by init, which holds the pictures, and the methods that draw them, so a
// changed name reaches both.
constexpr const char* kPanelPicture = "P10_Panel.png";
constexpr const char* kSceneButtonPictures = "P10_Panel_Tool_%d.png";
constexpr const char* kCrowdPictures = "P10_Cheer_anim_%d.png";
constexpr int kCrowdFrames = 3;
constexpr const char* kGlassPictures = "P10_Glass_Use_%d.png";
constexpr int kGlassFrames = 10;

// The dinner view is made with the panel and drawn from then on at scale 0, so its pictures are
// held from the activity's making too.
constexpr const char* kDinnerBackground = "P10_Dinner_bg.png";
constexpr const char* kDinnerHeart = "P10_Img_heart.png";
// The medal and photo views, made hidden with the panel.
constexpr const char* kRampPicture = "P10_Ramp_bg.png";
constexpr const char* kPhotoBackground = "P10_Photo_bg.png";
constexpr const char* kPhotoFrames = "P10_Photo_Frame%d.png";
constexpr int kPhotoFrameCount = 2;
constexpr const char* kFlashPicture = "P10_Flash_Image.png";
// A piece of the dinner view: design units, moved by the tall screen's raise (`raise` times it);
// z-order, and a global z-order when not 0.
struct DinnerPiece {
    const char* picture;
    engine::Vec2 at;
    float raise;
    int z;
    float globalZ;
};
// The table, what stands on it and the cutlery stand in front of the character, whatever her
// z-order (global z-orders 5 and 6).
constexpr auto kDinnerPieces = std::to_array<DinnerPiece>({{"P10_Dinner_Chair_1.png", {233, 438}, -1, 0, 0},
                                                           {"P10_Dinner_Curtain1.png", {74, 795}, 1, 0, 0},
                                                           {"P10_Dinner_Chair_2.png", {588, 440}, -1, 0, 0},
                                                           {"P10_Dinner_Curtain2.png", {705, 812}, 1, 0, 0},
                                                           {"P10_Dinner_table.png", {384, 198}, -1, 4, 5},
                                                           {"P10_Dinner_food1.png", {574, 364}, -1, 4, 5},
                                                           {"P10_Dinner_Obj_1.png", {262, 372}, -1, 4, 6},
                                                           {"P10_Dinner_food2.png", {434, 380}, -1, 4, 5},
                                                           {"P10_Dinner_Obj_2.png", {375, 414}, -1, 4, 6},
                                                           {"P10_Dinner_food3.png", {224, 360}, -1, 4, 5},
                                                           {"P10_Dinner_Obj_3.png", {507, 307}, -1, 4, 6},
                                                           {"P10_Dinner_frok.png", {128, 344}, -1, 6, 6},
                                                           {"P10_Dinner_spoon.png", {100, 344}, -1, 6, 6},
                                                           {"P10_Dinner_frok.png", {686, 344}, -1, 6, 6},
                                                           {"P10_Dinner_spoon.png", {658, 344}, -1, 6, 6}});

// The shift for tall screens, as a multiple of I5_Width. Callers add it to move something up and
// subtract it to move it down.
float topRaise(int units) {
    return static_cast<float>(units * I5_Width);
}

}  // namespace

engine::Scene* Phase_10::createScene() {
    return sceneHolding(create());
}

Phase_10* Phase_10::create() {
    return engine::createAutoreleased<Phase_10>();
}

// The tag is the record of which view is open, and onKeyReleased reads it to decide what the back
// key does. Clearing spokenOnce_ makes each scene speak again on its first pick.
void Phase_10::resetCounters() {
    setTag(kMainView);
    vocalId_ = 0;
    cheerSoundId_ = 0;
    spokenOnce_.fill(false);
}

// buildLayout has to run before the idle animations and completeFrame, which are given the
// character and the background it makes. The panel and the scene views are not built here but in
// ViewStart.
bool Phase_10::init() {
    if (!initFrame(kRow)) return false;
    buildLayout();
    // The panel shows in the frame that builds it, and the dinner view is drawn from then on;
    // the other views are made with them; the crowd and the glass take each frame of their
    // animations as it shows.
    heldPictures().hold(kPanelPicture);
    heldPictures().holdNumbered(kSceneButtonPictures, kSceneCount);
    heldPictures().hold(kDinnerBackground);
    for (const DinnerPiece& piece : kDinnerPieces) heldPictures().hold(piece.picture);
    heldPictures().hold(kDinnerHeart);
    heldPictures().hold(kRampPicture);
    heldPictures().hold(kPhotoBackground);
    heldPictures().holdNumbered(kPhotoFrames, kPhotoFrameCount);
    heldPictures().hold(kFlashPicture);
    heldPictures().holdNumbered(kCrowdPictures, kCrowdFrames);
    heldPictures().holdNumbered(kGlassPictures, kGlassFrames);
    startIdleAnimations(character_, {{"Left", "Idle_EB"},
                                     {"Lookaround", "Idle"},
                                     {"Right", "Idle_EB"},
                                     {"Happy1", "Idle"},
                                     {"Happy2", "Idle_EB"},
                                     {"Happy3", "Idle"}});
    completeFrame(background_);
    return true;
}

void Phase_10::buildLayout() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = createSprite(this, "P10_bg.png", {win.width / 2, win.height / 2});
    createSprite(this, "P10_Car_shadow.png", scaled(366, 533));
    createSprite(this, "P10_CAR.png", scaled(83, 638));
    createSprite(this, "P10_Camera_Men.png", scaled(679, 563));
    createSprite(this, "P10_rope1.png", scaled(640, 437));
    createSprite(this, "P10_rope2.png", scaled(135, 432));
    // Made before the character and at the same z-order, so it is drawn beneath her. Code that
    // changes the z-order of both must keep that order.
    characterShadow_ = createSprite(this, "P10_Ch_Shadow.png", scaled(411, 94));

    character_ = SkeletonDataCache::createWithFiles("Phase_10.json", "Phase_10.atlas", 1);
    character_->setPosition(scaled(405, 25));
    character_->setScale(designScale() * 0.85f);
    character_->setAnimation(0, "Idle_EB", true);
    ShowSlot(character_, "eye-shadow-left");
    ShowSlot(character_, "eye-shadow-right");
    addChild(character_);

    // Position, scale and opacity here are the flower's resting state. playFlowers puts the same
    // values back when it ends, so the two places must agree.
    flower_ = createSprite(this, "P10_Use_Flower.png", scaled(195, 360), 2);
    flower_->setOpacity(0);
    flower_->setScale(0.5f);
    publishTarget(flower_, "flower");
    const engine::Size flowerSize = flower_->getContentSize();
    // As a child at z-order -1 the glow lies behind the flower and moves and grows with it. It
    // turns all the time, even unseen; playFlowers just fades it in and out.
    flowerGlow_ = createSprite(flower_, "P10_Use_Flower_glow.png", {flowerSize.width / 2, flowerSize.height / 2}, -1);
    flowerGlow_->runAction(engine::RepeatForever::create(engine::RotateBy::create(10.0f, 360)));
    flowerGlow_->setOpacity(0);

    // The glass rests here, transparent and tilted by -25. putGlassBack returns it to the same
    // place and angle, so change them together.
    glass_ = createSprite(this, "P10_Glass_Use_1.png", scaled(200, 720), 2);
    glass_->setOpacity(0);
    glass_->setRotation(-25);
    publishTarget(glass_, "glass");

    // Z-order 20 keeps the button above the opened views; the dinner layer, for one, lies at 2. It
    // stays hidden until openView.
    backButton_ = createSprite(this, "UI_Back.png", {POSX * 65, POSY * 958 + topRaise(3)}, 20);
    publishTarget(backButton_, "back");
    backButton_->setVisible(false);
}

// Undoes, for a full-screen picture, the squeeze of the whole layer on a tall screen: 0.8 times
// 1.25 gives 1. The factor is read without a check, so this activity's row must keep a value in
// tallBackgroundScaleY.
void Phase_10::stretchOnTallScreen(engine::Sprite* sprite) const {
    if (isIphone5) sprite->setScaleY(*row().tallBackgroundScaleY);
}

// The scene buttons and views do not exist before this runs, and the play methods rely on them.
// The panel is made first, so the ramp and the photo background, added later at the same z-order,
// cover it when shown.
void Phase_10::ViewStart() {
    CreateSidePanel();
    CreateDinnerView();
    CreateMedalView();
    cameraClick();
}

void Phase_10::CreateSidePanel() {
    static_assert(kSceneButtons.size() == kSceneCount && kSceneVoices.size() == kSceneCount);
    createSprite(this, kPanelPicture, scaled(87, 512));
    for (int k = 1; k <= kSceneCount; ++k) {
        const engine::Vec2& home = kSceneButtons[static_cast<size_t>(k - 1)];
        sceneButtons_[static_cast<size_t>(k - 1)] =
            createSprite(this, getFormatedString(kSceneButtonPictures, k), scaled(home.x, home.y));
        publishTarget(sceneButtons_[static_cast<size_t>(k - 1)], "scene " + std::to_string(k));
    }
}

void Phase_10::CreateDinnerView() {
    dinnerView_ = engine::Layer::create();
    addChild(dinnerView_, 2);
    // The view is closed by scale 0 rather than by hiding it; playDinner sets 1 and
    // restoreMainView sets 0 again.
    dinnerView_->setScale(0);

    const float down = topRaise(3);
    stretchOnTallScreen(createSprite(dinnerView_, kDinnerBackground, scaled(384, 512)));
    for (const DinnerPiece& piece : kDinnerPieces) {
        // The sign of raise gives the direction on a tall screen: a curtain with 1 moves up by the
        // shift, while the table and chairs with -1 move down by it.
        engine::Sprite* sprite = createSprite(
            dinnerView_, piece.picture, {POSX * piece.at.x, POSY * piece.at.y + piece.raise * down}, piece.z);
        if (piece.globalZ != 0) sprite->setGlobalZOrder(piece.globalZ);
    }

    engine::Sprite* heart = createSprite(dinnerView_, kDinnerHeart, {399, 585 - down}, 0);
    // Above the 5 and 6 of the table pieces, so the heart is drawn over the food and cutlery.
    heart->setGlobalZOrder(10);
    heart->setVisible(false);
    heart->setScale(0);
    // One round takes 4 s: three of waiting, then one of growing. The last step has no duration
    // and shrinks the hidden heart to 0, so that it grows from nothing again next time.
    heart->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::Show::create(), engine::ScaleTo::create(1.0f, 1.0f),
        engine::Hide::create(), engine::ScaleTo::create(0, 0))));
}

void Phase_10::CreateMedalView() {
    ramp_ = createSprite(this, kRampPicture, scaled(384, 512));
    ramp_->setVisible(false);
    stretchOnTallScreen(ramp_);
    // Added after the ramp, so the crowd stands in front of it. Its animation runs from here on,
    // and opening the view just makes it visible.
    crowd_ = createSprite(this, "P10_Cheer_anim_1.png", scaled(379, 351));
    crowd_->setVisible(false);
    crowd_->runAction(engine::RepeatForever::create(frames(kCrowdPictures, kCrowdFrames, 0.5f)));
}

// Takes no picture: it builds the hidden photo view that playPhotos later runs. The frames wait at
// double size so that they can shrink into place, and the flash is added last so that it covers
// them.
void Phase_10::cameraClick() {
    photoBackground_ = createSprite(this, kPhotoBackground, scaled(384, 512));
    photoBackground_->setVisible(false);
    stretchOnTallScreen(photoBackground_);
    static_assert(std::tuple_size_v<decltype(photoFrames_)> == kPhotoFrameCount);
    for (int n = 1; n <= kPhotoFrameCount; ++n) {
        engine::Sprite* frame = createSprite(this, getFormatedString(kPhotoFrames, n), scaled(384, 512));
        frame->setScale(2);
        frame->setVisible(false);
        photoFrames_[static_cast<size_t>(n - 1)] = frame;
    }
    flash_ = createSprite(this, kFlashPicture, scaled(400, 512));
    flash_->setVisible(false);
}

void Phase_10::playTouchBegan() {
    const engine::Vec2& touch = touchPoint();
    // A hidden sprite still has a bounding box, so visibility is tested too; otherwise a touch on
    // that corner in the main view would count as back.
    if (backButton_->isVisible() && backButton_->getBoundingBox().containsPoint(touch)) {
        TapButtonSound();
        ClickPrevBtn();
    }
    // The scene buttons answer only in the main view, where the overlay's menu button shows.
    if (!overlay()->menuButtonShown()) return;
    // The first button whose box holds the touch wins, and the loop ends there, so one touch
    // starts one scene at most.
    for (int k = 1; k <= kSceneCount; ++k) {
        engine::Sprite* button = sceneButtons_[static_cast<size_t>(k - 1)];
        // A button still pulsing from its last pick is not taken again.
        if (button->getBoundingBox().containsPoint(touch) && button->getNumberOfRunningActions() == 0) {
            pickScene(k);
            return;
        }
    }
}

// Touch goes off here and stays off until the chosen scene switches it on again in a callback. A
// new scene must do the same, or the activity stops answering.
void Phase_10::pickScene(int scene) {
    TapButtonSound();
    DisableTouch();
    sceneButtons_[static_cast<size_t>(scene - 1)]->runAction(engine::EaseBackOut::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f))));
    // Cuts off the voice still playing from an earlier scene, so that two do not overlap. It has
    // to come before speakSceneVoice, which may store a new id.
    audio().stopEffect(vocalId_);
    speakSceneVoice(scene);
    switch (scene) {
        case 1:
            playDrink();
            break;
        case 2:
            playPhotos();
            break;
        case 3:
            playFlowers();
            break;
        case 4:
            playDinner();
            break;
        case 5:
            playPromQueen();
            break;
        default:
            break;
    }
}

// The first pick of a scene speaks without fail; later ones speak about one time in three, when
// the remainder is 0. A random 6 speaks, while 7 and 8 stay silent and leave vocalId_ as it was.
void Phase_10::speakSceneVoice(int scene) {
    bool& spoken = spokenOnce_[static_cast<size_t>(scene - 1)];
    if (spoken && engine::random32() % 3 != 0) return;
    spoken = true;
    vocalId_ = playEffect(kSceneVoices[static_cast<size_t>(scene - 1)]);
}

// Shared by the photo, dinner and prom-queen scenes. The tag makes the back key close the view,
// and hiding the overlay's controls keeps the scene buttons from answering underneath.
void Phase_10::openView() {
    setTag(kViewOpen);
    overlay()->Hide_UI();
    backButton_->setVisible(true);
}

// First of three linked steps: the glass appears after 1 s, takes 1 s to reach her and 0.5 s to
// tilt, then drinkFromGlass and putGlassBack follow. Touch returns at the end of the third, about
// 6.3 s after the pick.
void Phase_10::playDrink() {
    glass_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::FadeTo::create(0, 255), engine::MoveTo::create(1.0f, scaled(355, 745)),
        engine::RotateTo::create(0.5f, 5), engine::CallFunc::create([this] { drinkFromGlass(); })));
}

// The idle timing is restarted so that no random look cuts into the three queued drinking
// animations. The glass empties over its 2 s of pictures, and their end, not the character's,
// starts putGlassBack.
void Phase_10::drinkFromGlass() {
    restartIdleAnimations(kIdlePeriod);
    playEffect("drink.mp3");
    character_->setAnimation(0, "Drink1", false);
    character_->addAnimation(0, "Drink2", false);
    character_->addAnimation(0, "Drink3", false);
    character_->addAnimation(0, "Idle_EB", true);
    glass_->runAction(engine::Sequence::create(frames(kGlassPictures, kGlassFrames, 0.2f),
                                               engine::CallFunc::create([this] { putGlassBack(); })));
}

void Phase_10::putGlassBack() {
    playEffect("Tastes good.mp3");
    glass_->runAction(engine::Sequence::create(engine::RotateTo::create(0.3f, -25),
                                               engine::MoveTo::create(1.0f, scaled(200, 720)),
                                               engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([this] {
                                                   // The drinking pictures ended on the tenth, so the
                                                   // first is put back while the glass is transparent,
                                                   // ready for the next pick.
                                                   glass_->setTexture("P10_Glass_Use_1.png");
                                                   EnableTouch();
                                               })));
}

void Phase_10::playPhotos() {
    openView();
    // Her shadow goes with her: after a view that raised it, it stands last among its equals,
    // in front of the photo background.
    character_->setVisible(false);
    characterShadow_->setVisible(false);
    photoBackground_->setVisible(true);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), CCSoundAction::create("camera click.mp3", kCameraClick, 0),
        engine::DelayTime::create(0.6f), CCSoundAction::create("camera click.mp3", kCameraClick, 0)));
    photoFrames_[0]->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f), engine::MoveTo::create(0.5f, scaled(339, 716)))));
    photoFrames_[1]->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f), engine::MoveTo::create(0.5f, scaled(448, 338)))));
    flash_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::Show::create(), engine::DelayTime::create(0.5f),
        engine::Hide::create(), engine::DelayTime::create(0.5f), engine::Show::create(),
        engine::DelayTime::create(0.5f), engine::Hide::create(), engine::CallFunc::create([this] {
            playEffect("Nice snaps.mp3");
            EnableTouch();
        })));
}

void Phase_10::playFlowers() {
    restartIdleAnimations(kIdlePeriod);
    character_->setAnimation(0, "Gift", false);
    character_->addAnimation(0, "Happy1", false);
    character_->addAnimation(0, "Idle_EB", true);
    // The glow takes 3.2 s and the flower 3.5 s, so the light is gone shortly before the flower.
    flowerGlow_->runAction(engine::Sequence::create(engine::FadeTo::create(1.0f, 255), engine::DelayTime::create(1.7f),
                                                    engine::FadeTo::create(0.5f, 0)));
    flower_->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f), engine::FadeTo::create(1.0f, 255),
                              engine::MoveTo::create(1.0f, scaled(351, 540))),
        engine::DelayTime::create(2.0f), engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([this] {
            // By now the flower is transparent, so its jump back to the starting place is not
            // seen.
            vocalId_ = playEffect("Nice fragrance.mp3");
            flower_->setPosition(scaled(195, 360));
            flower_->setOpacity(0);
            flower_->setScale(0.5f);
            EnableTouch();
        })));
}

// Queues a toast followed by a looping idle. Both the opening of the dinner and each repeated
// toast use it.
void Phase_10::sitAtDinner() {
    character_->setAnimation(0, "Dinner", false);
    character_->addAnimation(0, "Dinner_Idle", false);
    character_->addAnimation(0, "Dinner_Idle_EB", true);
}

// Raises the character into the dinner view instead of drawing a second one there. The delayed
// voice and the first clink run on background_, whose actions ClickPrevBtn stops, and the repeated
// toast is a schedule that ClickPrevBtn removes.
void Phase_10::playDinner() {
    openView();
    dinnerView_->setScale(1);
    background_->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
                                                        vocalId_ = playEffect("It was memorable.mp3");
                                                        EnableTouch();
                                                    })));
    background_->runAction(engine::CallFunc::create([this] { cheerSoundId_ = playEffect("glass cheers.mp3"); }));
    stopIdleAnimations();
    sitAtDinner();
    schedule(&Phase_10::Drink_Animation, kToastPeriod);
    // She is lowered by the same shift as the table and chairs, so she stays in line with them on
    // a tall screen.
    character_->setPosition(POSX * 251, POSY * -150 - topRaise(3));
    // The same z-order as the dinner layer. Being placed there later she stands in front of its
    // background, while the table pieces still cover her through their global z-order.
    character_->setLocalZOrder(2);
}

// Runs every kToastPeriod while the dinner is open. The idle from the previous toast loops without
// end, so the tracks are cleared before the toast is queued again. The new sound id replaces the
// old one, so closing the view stops the latest clink.
void Phase_10::Drink_Animation(float) {
    cheerSoundId_ = playEffect("glass cheers.mp3");
    character_->clearTracks();
    sitAtDinner();
}

void Phase_10::playPromQueen() {
    background_->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([this] {
                                                        vocalId_ = playEffect("Beautiful she is.mp3");
                                                        EnableTouch();
                                                    })));
    openView();
    // This sound loops, so it goes on until ClickPrevBtn stops it through cheerSoundId_.
    cheerSoundId_ = audio().playEffect("cheer.mp3", true);
    ramp_->setVisible(true);
    crowd_->setVisible(true);
    // The shadow is raised before the character, both to 1: together they stand in front of the
    // ramp and crowd, and she stays in front of her shadow.
    characterShadow_->setLocalZOrder(1);
    characterShadow_->setPosition(POSX * 398, POSY * 114 - topRaise(2));
    stopIdleAnimations();
    character_->setAnimation(0, "Prom_Queen", false);
    character_->addAnimation(0, "Idle", true);
    // The random looks follow the prom-queen animation, sooner than in the main view.
    restartIdleAnimations(kPromQueenIdlePeriod);
    character_->setPosition(POSX * 389, POSY * 34 - topRaise(2));
    character_->setLocalZOrder(1);
}

void Phase_10::ClickPrevBtn() {
    unschedule(&Phase_10::Drink_Animation);
    background_->stopAllActions();
    audio().stopEffect(cheerSoundId_);
    DisableTouch();
    // Whichever way the view closes, the next back key leaves from the main view.
    setTag(kMainView);
    // The current scale is read, not assumed to be 1, so the button dips by 0.1 and returns to the
    // size it had.
    const float sx = backButton_->getScaleX();
    const float sy = backButton_->getScaleY();
    backButton_->runAction(engine::EaseBackOut::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, sx - 0.1f, sy - 0.1f), engine::ScaleTo::create(0.2f, sx, sy),
        engine::CallFunc::create([this] { restoreMainView(); }))));
}

// Undoes what all three views change without asking which was open, so anything a new view alters
// must be put back here as well.
void Phase_10::restoreMainView() {
    // The idle looks go on where they were: a view that stopped them has them back.
    schedule(&ActivityFrame::Char_RandomAnimation, kIdlePeriod);
    for (engine::Sprite* frame : photoFrames_) {
        frame->setScale(2);
        frame->setVisible(false);
        frame->setPosition(384, 512);
    }
    photoBackground_->setVisible(false);
    crowd_->setVisible(false);
    ramp_->setVisible(false);
    dinnerView_->setScale(0);
    // With the overlay's controls back, playTouchBegan accepts the scene buttons again.
    overlay()->Show_UI();
    backButton_->setVisible(false);
    characterShadow_->setPosition(scaled(411, 94));
    // The shadow goes back to 0 before the character does, so she again stands in front of it.
    characterShadow_->setLocalZOrder(0);
    characterShadow_->setVisible(true);
    character_->setVisible(true);
    character_->clearTracks();
    character_->addAnimation(0, "Idle_EB", true);
    character_->setLocalZOrder(0);
    character_->setPosition(scaled(405, 25));
    // Matches the DisableTouch in ClickPrevBtn.
    EnableTouch();
}

void Phase_10::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    // The key closes a view just when one is open and isShare is not set; in other cases the frame
    // handles it. The return keeps one press from closing the view and leaving the activity
    // together.
    if (key == engine::KeyCode::Back && !isShare && getTag() == kViewOpen) {
        ClickPrevBtn();
        return;
    }
    ActivityFrame::onKeyReleased(key, event);
}
