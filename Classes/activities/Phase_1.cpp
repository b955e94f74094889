/*
 * Plays the bedroom clean-up, in which each of the panel's five tools finishes one task on a
 * skeleton character. init builds the panel and the layout and hands them to the frame; picks,
 * drags and releases then come in through the onTool methods. A drag places a small probe near the
 * finger and compares its box with the target areas; a hit lowers a dirt level or sets a flag, and
 * the hit that ends the job leads to completeTask. Progress lives in hairLevel_, mudLevels_ and
 * the two note flags. Plucking and brushing run on by themselves after the hit, with touch
 * switched off until their closing callback.
 */
#include "Classes/activities/Phase_1.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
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
#include "engine/services/ParticleSystem.h"
#include "engine/services/RandomSource.h"
#include "engine/services/SkeletonAnimation.h"

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 1,
    .createScene = Phase_1::createScene,
    .levelPicture = "Level_1.png",
    .levelPosition = {181, 188},
    .hintCount = 5,
    .hintZ = 100,
    .overlayZ = 1200,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Dispatcher,
    .resultHook = ResultHook::ResetAllTool,
    .clock = ActivityClock::Countdown,
    .story = {{281, -45},
              "Yew! The girl is so messy, Let's clean\nher up.",
              "yew! The girl is so messy,Let's clean her up.mp3",
              3.88f,
              kStoryTextSize},
};
// Nothing reads this constant: its initialiser is there for the call, which enters the row in the
// registry during static initialisation. It has to stay below kRow, because objects of one source
// file are initialised from top to bottom.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

// The probe's scale decides how near a tool must come. The towel works with a box five times as
// wide and high as the other tools' box.
constexpr float kProbeScale = 0.1f;
constexpr float kTowelProbeScale = 0.5f;
constexpr float kIdlePeriod = 8.0f;
constexpr float kCleanPatchIdlePeriod = 5.0f;
constexpr float kHintDelay = 0.2f;
constexpr int kArrowLeft = 3;
constexpr int kArrowRight = 2;
// A level is a 32-bit float; each step is taken in double precision and stored back.
constexpr double kCombStep = 0.02;
// A patch starts at 1 and counts as clean at 0.1, so it takes about eighteen touching drags; the
// hair, at 0.02 a step down to 0, takes about fifty.
constexpr double kTowelStep = 0.05;
constexpr float kPatchCleanAt = 0.1f;
// Marks a finished patch. It lies below zero so that dragTowel and the arrow hints skip the patch,
// and Tool3Complete may compare it exactly because it is assigned, not reached by subtraction.
constexpr float kClean = -1.0f;

// The tweezers holding a note, shown in the frame that takes it.
constexpr const char* kTweezersWithNote = "P1_Use_tool_1_1.png";

// Describes the side panel for the frame. Tools are numbered from 1 while the arrays start at 0,
// so tool k sits at index k - 1 in every array here.
ToolPanelTable panelTable() {
    ToolPanelTable t;
    t.panelPicture = "P1_Panel.png";
    t.panel = {118, 455};
    t.homes = {{{119, 728}, {126, 587}, {127, 423}, {120, 286}, {104, 138}}};
    t.tickX = 167;
    t.tickY = {718, 570, 419, 273, 138};
    for (int k = 1; k <= kToolCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        t.panelTools[i] = getFormatedString("P1_Panel_tool_%d.png", k);
        t.inHandTools[i] = getFormatedString("P1_Use_tool_%d.png", k);
    }
    t.instructions = {"Pluck out those papers from her dress (2).mp3", "Comb her hairs properly.mp3",
                      "Wipe out the mud from her body and face.mp3", "Time to clean her teeth.mp3", "Dress her up.mp3"};
    // The plucking tool's tips stand right of and below the finger.
    t.toolInHandOffsets[0] = engine::Vec2{30, -50};
    t.instructionOdds = 4;
    t.toolInstructionOdds = {3, 0, 0, 0, 0};
    t.compliments = {"Nice!!.mp3", "looks good!.mp3", "Good going.mp3", "Good job!.mp3", "wow! She looks good.mp3"};
    t.complimentIsVocal = false;
    return t;
}

struct MudPatch {
    engine::Rect target;
    const char* slot;
    const char* reaction;
    bool idleLoops;  // whether the idle queued after the reaction loops
    engine::Vec2 burst;
    engine::Vec2 hint;
};

// The index ties several things together: entry i goes with mudLevels_[i], mudPatches_[i] and hint
// i + 1. The slot names do not follow that order, since the first entry wipes slot mud2 and the
// second mud1, so reordering the entries also changes which hint points where.
constexpr std::array<MudPatch, 4> kPatches = {{
    {{516, 732, 40, 40}, "mud2", "Dirt_1_2", true, {530, 744}, {610, 750}},
    {{517, 658, 40, 40}, "mud1", "Dirt_1_2", false, {548, 652}, {634, 648}},
    {{429, 382, 40, 40}, "mud3", "Dirt_3_4", false, {458, 401}, {536, 402}},
    {{518, 234, 40, 40}, "mud4", "Dirt_3_4", false, {551, 252}, {663, 255}},
}};

constexpr engine::Rect kNote2{444, 486, 30, 30};
constexpr engine::Rect kNote1{528, 347, 30, 30};
constexpr engine::Rect kHair{424, 700, 150, 150};
constexpr engine::Rect kTeeth{492, 740, 20, 20};
constexpr engine::Rect kPyjamas{436, 413, 150, 150};

}  // namespace

engine::Scene* Phase_1::createScene() {
    return sceneHolding(create());
}

Phase_1* Phase_1::create() {
    return engine::createAutoreleased<Phase_1>();
}

// Must run before the towel is used: mudLevels_ is declared zero-filled, and a patch at 0 would
// count as clean after a single rub, since 0 - 0.05 is already below kPatchCleanAt.
void Phase_1::resetCounters() {
    hairLevel_ = 1.0f;
    mudLevels_.fill(1.0f);
    note2Taken_ = false;
    note1Taken_ = false;
    toolSoundId_ = 0;
}

// The order matters. The frame takes the row first and a failure there ends the set-up;
// buildLayout must come before the idle animations and completeFrame, because it creates the
// character and the background they are given.
bool Phase_1::init() {
    if (!initFrame(kRow)) return false;
    useToolPanel(panelTable());
    // takeNote swaps this picture in during play, and it is not among the pictures listed in
    // panelTable, so it is held separately.
    heldPictures().hold(kTweezersWithNote);
    buildLayout();
    PrintAllSlots(character_);
    startIdleAnimations(character_, {{"Left", "Idle_EB"}, {"Lookaround", "Idle"}, {"Right", "Idle_EB"}});
    completeFrame(background_);
    return true;
}

// Sprites of equal z-order are drawn in the order they are added, so the room is built from the
// background forwards. The oil particles are made first but lie at z-order 2, above the room.
void Phase_1::buildLayout() {
    oilParticles_ = engine::ParticleSystem::create("hairoilparticle1.plist");
    park(oilParticles_);
    oilParticles_->setScaleX(POSX);
    oilParticles_->setScaleY(POSY);
    addChild(oilParticles_, 2);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("P1_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);

    createSprite(this, "Common_Shadow.png", scaled(237, 267));
    createSprite(this, "P1_bed.png", scaled(670, 407));
    createSprite(this, "P1_lamp.png", scaled(301, 441));
    createSprite(this, "P1_carpet.png", scaled(510, 59));
    createSprite(this, "Common_Shadow.png", scaled(495, 71))->setScaleX(1.1f);

    character_ = SkeletonDataCache::createWithFiles("Phase_1.json", "Phase_1.atlas", 1);
    character_->setPosition(scaled(501, 34));
    character_->setScale(designScale() * 0.9f);
    character_->setAnimation(0, "Idle", true);
    // The dress and the pyjamas are slots of the same skeleton. The dress starts transparent, and
    // dragDress exchanges the two by their alpha.
    setSlotAlpha(character_, "01/Dress", 0);
    addChild(character_);

    constexpr std::array<engine::Vec2, 4> bubbles = {{{492, 746}, {504, 742}, {499, 748}, {508, 748}}};
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const int k = static_cast<int>(i + 1);
        const engine::Vec2 at = scaled(bubbles[i].x, bubbles[i].y);
        engine::Sprite* bubble = createSprite(this, getFormatedString("P1_teeth_buble_%d.png", k), at);
        bubble->setVisible(false);
        // The delay is part of the repeated sequence, not a single late start: bubble 1 has a
        // cycle of 2.2 s and bubble 4 one of 2.8 s, so the four drift out of step. Scaling and
        // sliding use the same delay and stay together. Both run while the bubble is hidden;
        // brushing just switches its visibility.
        const float delay = 0.2f * static_cast<float>(k);
        bubble->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(1.0f, 0.85f),
                                     engine::EaseBackOut::create(engine::ScaleTo::create(1.0f, 1.0f)))));
        bubble->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(1.0f, {at.x - 3, at.y}),
                                     engine::MoveTo::create(1.0f, {at.x + 3, at.y}))));
        teethBubbles_[i] = bubble;
    }

    // Behind the background, so it is never seen; only its box counts.
    probe_ = createProbe(this, -100);
    // These nodes are made on the same layer as the probe, so their bounding boxes can be compared
    // directly without converting coordinates.
    note1_ = publishArea(this, "note 1", kNote1);
    note2_ = publishArea(this, "note 2", kNote2);
    hair_ = publishArea(this, "hair", kHair);
    for (size_t i = 0; i < kPatches.size(); ++i)
        mudPatches_[i] = publishArea(this, "mud " + std::to_string(i + 1), kPatches[i].target);
    teeth_ = publishArea(this, "teeth", kTeeth);
    pyjamas_ = publishArea(this, "pyjamas", kPyjamas);

    // The hand waits far to the right until takeNote slides it in to x 698. The note is its child
    // and so travels with it, shown or hidden.
    hand_ = createSprite(this, "P1_hand.png", scaled(1200, 198));
    const engine::Size handSize = hand_->getContentSize();
    noteInHand_ = createSprite(hand_, "P1_Hand_pepper.png", {handSize.width / 4, handSize.height / 2});
    noteInHand_->setVisible(false);
}

// Picks one of three cheerful looks by remainder, for instance a random 7 gives 7 % 3 = 1, which
// is Happy2. The look plays once and its paired idle then loops. The idle timing is restarted
// first, so that a random look does not follow straight on the cheerful one.
void Phase_1::HappyAnimation() {
    restartIdleAnimations(kIdlePeriod);
    static const std::array<IdleLook, 3> looks = {{{"Happy1", "Idle_EB"}, {"Happy2", "Idle"}, {"Happy3", "Idle"}}};
    const IdleLook& look = looks[engine::random32() % looks.size()];
    character_->setAnimation(0, look.look, false);
    character_->addAnimation(0, look.idle, true);
}

void Phase_1::playClosing() {
    HappyAnimation();
}

// The character's opacity serves as a flag here: dragComb sets it to kMarked to remember that
// combing has begun. It is put back before the task is closed, so that the next task does not
// start with the flag still set.
void Phase_1::completeTask(int tool) {
    character_->setOpacity(kUnmarked);
    toolPanel()->finishTask(tool);
}

// Compares two boxes, not a point, so the result depends on the probe's current scale and
// position. Set both before calling.
bool Phase_1::probeReaches(const engine::Node* target) const {
    return probe_->getBoundingBox().intersectsRect(target->getBoundingBox());
}

// Called once a target has been dealt with, so that the probe's box does not stay lying on it; the
// next drag places the probe again.
void Phase_1::parkProbe() {
    park(probe_);
}

// Drags arrive many times a second, and without the latch each would start another copy of the
// sound. The latch sits on the background because dragTowel uses the character for its own, longer
// one, and the two must not block each other. The id is kept so that dragComb can stop the sound.
void Phase_1::startRubbingSound() {
    if (takeLatch(background_, 0.7f)) toolSoundId_ = audio().playEffect("towel.mp3");
}

// Points arrows just at work still to be done, so a tool picked up again after a partial job shows
// the remaining notes or patches.
void Phase_1::onToolPicked(int tool) {
    switch (tool) {
        case 1:
            // Hint numbers follow the order in which the notes are tested, not their names: note 2
            // owns hint 1 and note 1 owns hint 2.
            if (!note2Taken_) hint(1)->ShowArrowHint(scaled(554, 509), 90, kHintDelay, kArrowLeft);
            if (!note1Taken_) hint(2)->ShowArrowHint(scaled(646, 362), 90, kHintDelay, kArrowLeft);
            break;
        case 2:
            hint(1)->ShowArrowHint(scaled(665, 774), 90, kHintDelay, kArrowLeft);
            break;
        case 3:
            for (size_t i = 0; i < kPatches.size(); ++i)
                if (mudLevels_[i] >= 0)
                    hint(static_cast<int>(i + 1))
                        ->ShowArrowHint(scaled(kPatches[i].hint.x, kPatches[i].hint.y), 90, kHintDelay, kArrowLeft);
            break;
        case 4:
            hint(1)->ShowArrowHint(scaled(430, 744), -90, kHintDelay, kArrowRight);
            // The random looks are stopped so that none replaces the looping Teeth2 pose while the
            // brush is in hand. They come back in dragToothbrush on contact, or in onToolReleased
            // if the brush is let go.
            stopIdleAnimations();
            character_->setAnimation(0, "Teeth1", false);
            character_->addAnimation(0, "Teeth2", true);
            break;
        case 5:
            hint(1)->ShowArrowHint(scaled(613, 435), 90, kHintDelay, kArrowLeft);
            break;
        default:
            break;
    }
}

void Phase_1::onToolDragged(int tool, const engine::Vec2&) {
    const engine::Vec2 touch = touchPoint();
    // dragTowel enlarges the probe, so the small size is restored on each drag before the tool's
    // own method runs; otherwise the tool used after the towel would reach too far.
    probe_->setScale(kProbeScale);
    switch (tool) {
        case 1:
            dragPluckingTool(touch);
            break;
        case 2:
            dragComb(touch);
            break;
        case 3:
            dragTowel(touch);
            break;
        case 4:
            dragToothbrush(touch);
            break;
        case 5:
            dragDress(touch);
            break;
        default:
            break;
    }
}

// The tool keeps the offset given in panelTable, and the probe lies a little further out, at its
// tips. With I5_Width at 0, a touch at (400, 600) puts the tool at (430, 550) and the probe at
// (440, 525). At most one note is taken per drag.
void Phase_1::dragPluckingTool(const engine::Vec2& touch) {
    const float reach = 2.0f * static_cast<float>(I5_Width);
    toolPanel()->inHandTool(1)->setPosition(touch.x + 30, touch.y - 50 - reach);
    probe_->setPosition(touch.x + 40, touch.y - 75 - reach);
    if (!note2Taken_ && probeReaches(note2_))
        takeNote(2);
    else if (!note1Taken_ && probeReaches(note1_))
        takeNote(1);
}

// The flag is set at once, before any movement, so the same note cannot be taken twice. Touch then
// stays off for the half second in which the hand and the tool travel to meet each other, both
// moves being equally long.
void Phase_1::takeNote(int note) {
    HappyAnimation();
    overlay()->Show_UI();
    (note == 2 ? note2Taken_ : note1Taken_) = true;
    HideSlot(character_, note == 2 ? "01/Note2" : "01/Note1");
    hideArrowHints();
    particles()->ResetParticle(false, note == 2 ? scaled(457, 504) : scaled(551, 370), 0);
    audio().playEffect("glass piece pick.mp3");
    parkProbe();
    DisableTouch();
    engine::Sprite* tool = toolPanel()->inHandTool(1);
    tool->setTexture(kTweezersWithNote);
    hand_->runAction(engine::MoveTo::create(0.5f, scaled(698, 198)));
    tool->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, scaled(550, 248)), engine::CallFunc::create([this] {
                                     // The note changes hands before touch returns. The task
                                     // closes after whichever note comes second, so the notes may
                                     // be plucked in either order.
                                     PlatCome();
                                     EnableTouch();
                                     if (note1Taken_ && note2Taken_) completeTask(1);
                                 })));
}

void Phase_1::PlatCome() {
    toolPanel()->PlatCome(1, "P1_Use_tool_1.png", noteInHand_, hand_);
}

// Oil and probe follow the finger everywhere, but the hair level falls just while the probe is on
// the hair. Progress is kept on release, so the job can be done in several strokes.
void Phase_1::dragComb(const engine::Vec2& touch) {
    const engine::Vec2 at{touch.x + 20, touch.y + 70};
    probe_->setPosition(at);
    oilParticles_->setPosition(at);
    if (hairLevel_ < 0 || !probeReaches(hair_)) return;

    // Starts the combing animation once per stroke. Without the flag each drag would clear the
    // tracks and begin Hair_1 again, so Hair_2 would never be reached.
    if (character_->getOpacity() == kUnmarked) {
        character_->setOpacity(kMarked);
        character_->clearTracks();
        character_->setAnimation(0, "Hair_1", false);
        character_->addAnimation(0, "Hair_2", false);
    }
    startRubbingSound();
    hairLevel_ = static_cast<float>(static_cast<double>(hairLevel_) - kCombStep);
    setSlotAlpha(character_, "01/Hair", hairLevel_);
    if (hairLevel_ > 0) return;

    park(oilParticles_);
    audio().stopEffect(toolSoundId_);
    particles()->ResetParticle(false, scaled(506, 743), 0.2f);
    restartIdleAnimations(kIdlePeriod);
    character_->clearTracks();
    character_->addAnimation(0, "Hair_3", false);
    character_->addAnimation(0, "Idle_EB", true);
    setSlotAlpha(character_, "01/Hair", 0);
    hideArrowHints();
    completeTask(2);
    parkProbe();
    toolPanel()->putBack(2);
}

// Rubs a single patch per drag: the loop returns after the first one reached, so if the wide probe
// meets two, the earlier in kPatches is served first.
void Phase_1::dragTowel(const engine::Vec2& touch) {
    probe_->setPosition(touch.x + 10, touch.y + 100);
    probe_->setScale(kTowelProbeScale);
    for (size_t i = 0; i < kPatches.size(); ++i) {
        if (mudLevels_[i] < 0 || !probeReaches(mudPatches_[i])) continue;
        const MudPatch& patch = kPatches[i];
        startRubbingSound();
        // The reaction has its own latch of 3.0, so rubbing on does not restart it with each step,
        // while the level below keeps falling.
        if (takeLatch(character_, 3.0f)) {
            character_->clearTracks();
            character_->setAnimation(0, patch.reaction, false);
            character_->addAnimation(0, "Idle", patch.idleLoops);
        }
        float& level = mudLevels_[i];
        level = static_cast<float>(static_cast<double>(level) - kTowelStep);
        setSlotAlpha(character_, patch.slot, level);
        // The last tenth is dropped at once: the patch gets its burst, its arrow goes, and the
        // level jumps to kClean so that later drags pass over it.
        if (level <= kPatchCleanAt) {
            restartIdleAnimations(kCleanPatchIdlePeriod);
            hint(static_cast<int>(i + 1))->HideArrowHint();
            particles()->ResetParticle(false, scaled(patch.burst.x, patch.burst.y), 0.2f);
            level = kClean;
            setSlotAlpha(character_, patch.slot, 0);
        }
        Tool3Complete();
        return;
    }
}

// Called after each rub. It returns at the first patch that is not kClean, so the closing steps
// run on the rub that cleans the fourth.
void Phase_1::Tool3Complete() {
    for (float level : mudLevels_)
        if (level != kClean) return;
    restartIdleAnimations(kIdlePeriod);
    character_->clearTracks();
    character_->setAnimation(0, "Dirt_Clean", false);
    character_->addAnimation(0, "Idle_EB", true);
    completeTask(3);
    toolPanel()->putBack(3);
    parkProbe();
}

// The player just has to bring the brush to the teeth; from there the brushing runs by itself.
// Touch is off meanwhile, so no further drag can move the brush or start a second run.
void Phase_1::dragToothbrush(const engine::Vec2& touch) {
    const float reach = static_cast<float>(I5_Width);
    engine::Sprite* brush = toolPanel()->inHandTool(4);
    brush->setPosition(touch.x, touch.y + 55 + reach);
    probe_->setPosition(touch.x + 40, touch.y + 60 + reach);
    if (!probeReaches(teeth_)) return;

    brush->setLocalZOrder(10);
    overlay()->Show_UI();
    toolSoundId_ = audio().playEffect("tooth brush.mp3");
    parkProbe();
    DisableTouch();
    toolPanel()->panelTool(4)->setTag(0);

    restartIdleAnimations(kIdlePeriod);
    character_->setAnimation(0, "Teeth1", false);
    character_->addAnimation(0, "Teeth2", false);
    character_->addAnimation(0, "Teeth2", false);

    for (engine::Sprite* bubble : teethBubbles_) bubble->setVisible(true);
    hint(1)->HideArrowHint();
    engine::log("Teeth Brush");

    const engine::Vec2 left = scaled(462, 740);
    brush->setPosition(left);
    // Four strokes of 0.5 s each way last 4 s, the same as the delay before the closing callback
    // below. Change one and the other must follow, or the brush stops early or is parked in
    // mid-stroke.
    brush->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(0.5f, scaled(472, 740)), engine::MoveTo::create(0.5f, left)),
        4));

    runAction(engine::Sequence::create(engine::DelayTime::create(4.0f), engine::CallFunc::create([this] {
                                           audio().stopEffect(toolSoundId_);
                                           particles()->ResetParticle(false, scaled(501, 744), 0.3f);
                                           HappyAnimation();
                                           // The tracks are cleared first because the queued
                                           // Teeth2 would otherwise still be waiting behind the
                                           // closing animations.
                                           character_->clearTracks();
                                           character_->setAnimation(0, "Teeth3", false);
                                           character_->addAnimation(0, "Happy3", false);
                                           character_->addAnimation(0, "Idle_EB", true);
                                           HideSlot(character_, "Normal/TeethDirt_1");
                                           HideSlot(character_, "Normal/TeethDirt_2");
                                           park(toolPanel()->inHandTool(4));
                                           EnableTouch();
                                           for (engine::Sprite* bubble : teethBubbles_) bubble->setVisible(false);
                                           completeTask(4);
                                           toolPanel()->panelTool(4)->setVisible(true);
                                       })));
}

void Phase_1::dragDress(const engine::Vec2& touch) {
    probe_->setPosition(touch.x + 40, touch.y + 60);
    // Unlike the rubbing tools, the dress needs a single contact. A marked panel tool ends the
    // drag here, before the reach test.
    if (isMarked(toolPanel()->panelTool(5)) || !probeReaches(pyjamas_)) return;
    particles()->ResetParticle(false, scaled(400, 512), 0.2f);
    hideArrowHints();
    completeTask(5);
    parkProbe();
    toolPanel()->inHandTool(5)->setScale(0);
    toolPanel()->panelTool(5)->setVisible(true);
    restartIdleAnimations(kIdlePeriod);
    character_->setAnimation(0, "Note", false);
    character_->addAnimation(0, "Happy3", false);
    character_->addAnimation(0, "Idle_EB", true);
    // Both slots change in the same call, so she is never drawn with both outfits or with neither.
    setSlotAlpha(character_, "01/Dress", 1);
    setSlotAlpha(character_, "01/Pajama", 0);
}

// The comb and the brush leave the character in a pose that needs undoing; the other tools do not.
// For the comb the flag is cleared as well, or dragComb would not start its animation on the next
// stroke. The levels are left alone, so a half-done task continues later.
void Phase_1::onToolReleased() {
    park(oilParticles_);
    switch (toolPanel()->toolInHand()) {
        case 2:
            character_->setOpacity(kUnmarked);
            character_->clearTracks();
            character_->setAnimation(0, "Hair_3", false);
            character_->addAnimation(0, "Idle_EB", true);
            break;
        case 4:
            character_->clearTracks();
            character_->setAnimation(0, "Teeth3", false);
            // Brings back the random looks that onToolPicked stopped for the brush.
            schedule(&ActivityFrame::Char_RandomAnimation, kIdlePeriod);
            break;
        default:
            break;
    }
    parkProbe();
}
