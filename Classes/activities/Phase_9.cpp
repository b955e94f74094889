/*
 * Plays the makeup as five tool tasks, each worked by dragging a tool over its place on the girl.
 * Each drag step moves a probe to the tool's tip, and when the probe touches that tool's target
 * rectangle the method for the task runs once. Braces and glasses go at the first touch, while
 * spray, mascara and lipstick build up levels that survive a release. A finished task is ticked on
 * the panel, and the mascara's tick in turn switches the girl's idle looks from the "01_" names to
 * the plain ones.
 */
#include "Classes/activities/Phase_9.h"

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
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/SkeletonAnimation.h"

#include <array>

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 9,
    .createScene = Phase_9::createScene,
    .levelPicture = "Level_9.png",
    .levelPosition = {582, 591},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 1200,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Dispatcher,
    .resultHook = ResultHook::ResetAllTool,
    .clock = ActivityClock::Countdown,
    .story = {{281, -45},
              "Makeup time with\nthe latest trend.",
              "Makeup time with the latest trend.mp3",
              2.87f,
              kStoryTextSize},
};
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr int kBraces = 1;
constexpr int kGlasses = 2;
constexpr int kSpray = 3;
constexpr int kMascara = 4;
constexpr int kLipstick = 5;

constexpr float kIdlePeriod = 8.0f;
constexpr float kHintDelay = 0.2f;
constexpr int kArrowLeft = 3;
constexpr engine::Vec2 kSprayNozzle{8, 130};

// Design points and rectangles; each stands three I5_Width units lower.
struct Task {
    engine::Vec2 hint;
    engine::Vec2 probeOffset;  // the tool's tip, from the finger, in layer points
    engine::Rect target;       // in layer points
};
// Row order is tool order, since task() reads index tool - 1. With I5_Width at 0, a finger at
// (570, 380) puts the braces probe at (490, 430), inside the first target, which spans x 458 to
// 518 and y 416 to 446.
constexpr std::array<Task, kToolCount> kTasks = {{
    {{572, 435}, {-80, 50}, {458, 416, 60, 30}},
    {{558, 552}, {0, 50}, {385, 478, 160, 120}},
    {{628, 496}, {10, 130}, {335, 461, 270, 100}},
    {{677, 559}, {60, 50}, {357, 509, 270, 60}},
    {{586, 435}, {45, 100}, {447, 403, 80, 50}},
}};

// What each tool works on, published under these names.
constexpr std::array<const char*, kToolCount> kTargetNames = {"braces", "glasses", "face", "eyelashes", "lips"};

// Each level is a 32-bit float; each step is taken in double precision and stored back.
constexpr double kSprayStep = 0.02;
// The dirt goes from 1 down to 0 in about 50 hits, the lipstick from 0 up to 0.98 in about 49.
constexpr double kLipstickStep = 0.02;
constexpr float kLipstickBelow = 0.99f;
constexpr double kLipstickDone = 0.98;
constexpr int kLashStrokes = 25;
constexpr int kLashIdle2At = 20;
// The spray's and the lipstick's sounds start again only after they have played through.
constexpr float kSprayLock = 1.59f;
constexpr float kLipstickLock = 0.73f;

const std::array<const char*, 7> kPlainMouth = {"Normal/Happy", "Normal/K",  "Normal/Sad_Open", "Normal/Smile",
                                                "Normal/Sad",   "Normal/Oh", "Normal/Normal"};
const std::array<const char*, 5> kLipstickMouth = {"Lipstick/Happy", "Lipstick/K", "Lipstick/Smile", "Lipstick/Oh",
                                                   "Lipstick/Normal"};

// The list is a function-local static, so it is built on the first call and the reference that
// idleLooks passes on stays valid afterwards.
const std::vector<IdleLook>& firstLooks() {
    static const std::vector<IdleLook> looks = {
        {"01_Lookaround", "01_Idle_EB"}, {"01_Right", "01_Idle"}, {"01_Left", "01_Idle"}};
    return looks;
}

const std::vector<IdleLook>& plainLooks() {
    static const std::vector<IdleLook> looks = {{"Lookaround", "Idle"}, {"Right", "Idle"}, {"Left", "Idle_EB"}};
    return looks;
}

// The tweezers holding the braces, shown in the frame that takes them.
constexpr const char* kTweezersWithBraces = "P9_Use_Item_1_1.png";

// Pictures are numbered from 1 and the arrays from 0, so P9_Panel_Item_1.png goes to index 0. The
// homes, tick heights and instructions follow the same tool order.
ToolPanelTable panelTable() {
    ToolPanelTable t;
    t.panelPicture = "P4_Side_panel.png";
    t.panel = {95, 527};
    t.homes = {{{96, 780}, {98, 635}, {100, 500}, {95, 354}, {91, 216}}};
    t.tickX = 142;
    t.tickY = {751, 610, 467, 325, 189};
    for (int k = 1; k <= kToolCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        t.panelTools[i] = getFormatedString("P9_Panel_Item_%d.png", k);
        t.inHandTools[i] = getFormatedString("P9_Use_Item_%d.png", k);
    }
    t.inHandZ = 900;
    t.instructions = {"Take out those teeth braces.mp3", "Remove the specs .mp3", "Spray the makeup on the face.mp3",
                      "Apply mascara on eye lashes.mp3", "Apply the lipstick.mp3"};
    t.instructionOdds = 3;
    t.compliments = {"Good.mp3", "Beautiful Attractive eyes.mp3", "Looks Amazing!!.mp3", "Beautiful.mp3",
                     "Wow,, looks so pretty!.mp3"};
    t.closingDelay = 2.5f;
    return t;
}

const Task& task(int tool) {
    return kTasks[static_cast<size_t>(tool - 1)];
}

}  // namespace

engine::Scene* Phase_9::createScene() {
    return sceneHolding(create());
}

Phase_9* Phase_9::create() {
    return engine::createAutoreleased<Phase_9>();
}

// These levels are the progress of the three rubbing tasks: the dirt counts down from 1, the other
// two count up from 0.
void Phase_9::resetCounters() {
    dirtAlpha_ = 1.0f;
    lipAlpha_ = 0.0f;
    lashCount_ = 0;
    workSoundId_ = 0;
}

bool Phase_9::init() {
    if (!initFrame(kRow)) return false;
    useToolPanel(panelTable());
    heldPictures().hold(kTweezersWithBraces);
    buildLayout();
    completeFrame(background_);
    return true;
}

void Phase_9::buildLayout() {
    dryerSpray_ = engine::ParticleSystem::create("DryerPArticle.plist");
    park(dryerSpray_);
    // Mirrored, so that the spray blows towards the girl.
    dryerSpray_->setScaleX(-POSX);
    dryerSpray_->setScaleY(POSY);
    addChild(dryerSpray_, 2);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("P9_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);

    character_ = SkeletonDataCache::createWithFiles("Phase_9.json", "Phase_9.atlas", 1);
    character_->setPosition(scaledLow(485, 1) - engine::Vec2{0, 105});
    character_->setScale(designScale());
    character_->setAnimation(0, "01_Idle_EB", true);
    addChild(character_, 0);
    PrintAllSlots(character_);
    // The eye shadow belongs to the skeleton from the start and stays clear until strokeLashes
    // shows it at the 25th stroke.
    setSlotAlpha(character_, "eye-shadow-left", 0);
    setSlotAlpha(character_, "eye-shadow-right", 0);
    HideCharSlot();

    probe_ = createProbe(this, -990);
    for (int tool = 1; tool <= kToolCount; ++tool) {
        const engine::Rect& r = task(tool).target;
        targets_[static_cast<size_t>(tool - 1)] =
            publishArea(this, kTargetNames[static_cast<size_t>(tool - 1)],
                        {r.origin.x, r.origin.y - 3.0f * static_cast<float>(I5_Width), r.size.width, r.size.height});
    }

    // The hand waits to the right at x 1200 until takeBraces brings it in to 698. The plate is its
    // child, so it travels along.
    hand_ = createSprite(this, "P1_hand.png", scaled(1200, 198));
    const engine::Size handSize = hand_->getContentSize();
    plate_ = createSprite(hand_, "P9_Plat_brachels.png", {handSize.width / 4, handSize.height / 2});
    plate_->setVisible(false);
}

void Phase_9::HideCharSlot() {
    for (const char* slot : kPlainMouth) ShowSlot(character_, slot);
    for (const char* slot : kLipstickMouth) HideSlot(character_, slot);
}

void Phase_9::ViewStart() {
    ActivityFrame::ViewStart();
    startIdleAnimations(character_, firstLooks());
}

// The tick mark's scale serves as the record that the mascara is done. Both scales must be exactly
// 1, so a tick with another final size would keep the girl on the "01_" looks.
bool Phase_9::mascaraDone() const {
    const engine::Sprite* tick = toolPanel()->tickMark(kMascara);
    return tick->getScaleX() == 1.0f && tick->getScaleY() == 1.0f;
}

const std::vector<IdleLook>& Phase_9::idleLooks() const {
    return mascaraDone() ? plainLooks() : firstLooks();
}

// "Happy1" becomes "01_Happy1" before the mascara's tick stands and stays "Happy1" afterwards, so
// a look passed here needs both forms in the skeleton.
std::string Phase_9::family(const std::string& plain) const {
    return mascaraDone() ? plain : "01_" + plain;
}

// Queues the given looks once each and then loops the idle, with the random looks scheduled again.
// Before the mascara, {"Lipstick3", "Happy1"} plays 01_Lipstick3, then 01_Happy1, then 01_Idle_EB
// for as long as nothing replaces it. An empty list goes straight to the idle.
void Phase_9::backToIdle(std::initializer_list<std::string> looks) {
    schedule(&ActivityFrame::Char_RandomAnimation, kIdlePeriod);
    character_->clearTracks();
    bool first = true;
    for (const std::string& look : looks) {
        if (first)
            character_->setAnimation(0, family(look), false);
        else
            character_->addAnimation(0, family(look), false);
        first = false;
    }
    character_->addAnimation(0, family("Idle_EB"), true);
}

// Compares bounding boxes, so an overlap at the probe's edge is enough. The tool must be 1 to 5.
bool Phase_9::hits(int tool) const {
    return probe_->getBoundingBox().intersectsRect(targets_[static_cast<size_t>(tool - 1)]->getBoundingBox());
}

void Phase_9::taskDone(int tool) {
    toolPanel()->finishTask(tool);
    toolPanel()->putBack(tool);
    park(probe_);
}

void Phase_9::onToolPicked(int tool) {
    const engine::Vec2& hintAt = task(tool).hint;
    hint(1)->ShowArrowHint(scaledLow(hintAt.x, hintAt.y), 90, kHintDelay, kArrowLeft);
    if (tool == kSpray) dryerSpray_->setPosition(touchPoint() + kSprayNozzle);
    // The random looks are stopped first, or one of them could replace the lipstick pose.
    // backToIdle schedules them again on release or at the end.
    if (tool == kLipstick) {
        stopIdleAnimations();
        character_->setAnimation(0, family("Lipstick1"), false);
        character_->addAnimation(0, family("Lipstick2"), true);
    }
}

// Progress comes from drag steps and not from time, so a tool held still over its target adds
// nothing. The probe has to move before hits is asked, or the test would use the previous finger
// position.
void Phase_9::onToolDragged(int tool, const engine::Vec2&) {
    probe_->setPosition(touchPoint() + task(tool).probeOffset);
    if (tool == kSpray) dryerSpray_->setPosition(touchPoint() + kSprayNozzle);
    if (!hits(tool)) return;
    switch (tool) {
        case kBraces:
            takeBraces();
            break;
        case kGlasses:
            removeGlasses();
            break;
        case kSpray:
            spray();
            break;
        case kMascara:
            strokeLashes();
            break;
        case kLipstick:
            rubLipstick();
            break;
        default:
            break;
    }
}

// Touch stays off for the tweezers' one-second trip: 0.5 s of waiting while the hand slides in,
// then 0.5 s of moving to it. The callback ticks the task instead of taskDone, because PlatCome
// still needs the tweezers at the plate.
void Phase_9::takeBraces() {
    hint(1)->HideArrowHint();
    overlay()->Show_UI();
    for (const char* slot : {"Clip/Happy", "Clip/Oh", "Clip/Smile"}) HideSlot(character_, slot);
    playEffect("twizzer pick.mp3");
    particles()->ResetParticle(false, scaled(489, 435), 0.2f);
    DisableTouch();
    toolPanel()->panelTool(kBraces)->setTag(0);
    park(probe_);

    engine::Sprite* tweezers = toolPanel()->inHandTool(kBraces);
    tweezers->setTexture(kTweezersWithBraces);
    hand_->runAction(engine::MoveTo::create(0.5f, scaled(698, 198)));
    tweezers->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::MoveTo::create(0.5f, scaled(650, 200)),
                                                 engine::CallFunc::create([this] {
                                                     backToIdle({"Happy1"});
                                                     playEffect("tiwzer put in plate.mp3");
                                                     PlatCome();
                                                     EnableTouch();
                                                     toolPanel()->finishTask(kBraces);
                                                 })));
}

void Phase_9::PlatCome() {
    toolPanel()->PlatCome(kBraces, "P9_Use_Item_1.png", plate_, hand_);
}

void Phase_9::removeGlasses() {
    hint(1)->HideArrowHint();
    playEffect("lense tap.mp3");
    particles()->ResetParticle(false, scaled(496, 549), 0.2f);
    HideSlot(character_, "G");
    taskDone(kGlasses);
}

void Phase_9::spray() {
    if (dirtAlpha_ <= 0) return;
    engine::log("NoseMask");
    dirtAlpha_ = static_cast<float>(static_cast<double>(dirtAlpha_) - kSprayStep);
    setSlotAlpha(character_, "Face_Dirt", dirtAlpha_);
    if (takeLatch(character_, kSprayLock)) workSoundId_ = playEffect("spray long.mp3");
    // The background's opacity serves as the flag that the spraying animation runs. Without it
    // each hit would start the animation again from its beginning; onToolReleased clears it, so
    // the next spraying starts afresh.
    if (!isMarked(background_)) {
        // The spraying animation has started.
        background_->setOpacity(kMarked);
        stopIdleAnimations();
        character_->setAnimation(0, family("Tool3_1"), false);
        character_->addAnimation(0, family("Tool3_2"), true);
    }
    if (dirtAlpha_ > 0) return;

    hint(1)->HideArrowHint();
    audio().stopEffect(workSoundId_);
    background_->setOpacity(kUnmarked);
    character_->setOpacity(kUnmarked);
    backToIdle({"Tool3_Happy"});
    park(dryerSpray_);
    // Float rounding can leave the last step a hair below 0, so the level and the slot are both
    // set to exactly 0.
    dirtAlpha_ = 0;
    engine::log("done");
    setSlotAlpha(character_, "Face_Dirt", 0);
    particles()->ResetParticle(false, scaled(480, 510), 0.2f);
    taskDone(kSpray);
}

// Finishes when the count is exactly 25. One more hit makes it 26, which fails that test and then
// trips the guard at the top, so the finish cannot run twice.
void Phase_9::strokeLashes() {
    if (lashCount_ > kLashStrokes) return;
    ++lashCount_;
    engine::log("EyeLashOpcEyeLashOpc =%d", lashCount_);
    // Five strokes before the end the girl already gets plain looks. They are named directly,
    // because family() still adds "01_" until the tick stands.
    if (lashCount_ == kLashIdle2At) {
        restartIdleAnimations(kIdlePeriod);
        character_->clearTracks();
        // Idle2 has no "01_" form.
        character_->setAnimation(0, "Idle2", false);
        character_->addAnimation(0, "Idle_EB", true);
    }
    if (lashCount_ != kLashStrokes) return;
    ShowSlot(character_, "eye-shadow-left");
    ShowSlot(character_, "eye-shadow-right");
    hint(1)->HideArrowHint();
    particles()->ResetParticle(false, scaled(484, 429), 0.2f);
    taskDone(kMascara);
}

// The lipstick mouths gain opacity together, so a change of mouth shape in the animation does not
// change how far the colour has come. After 10 rubs they stand at about 0.2.
void Phase_9::rubLipstick() {
    if (lipAlpha_ >= kLipstickBelow) return;
    if (takeLatch(character_, kLipstickLock)) workSoundId_ = playEffect("lipstick Rubbing.mp3");
    lipAlpha_ = static_cast<float>(static_cast<double>(lipAlpha_) + kLipstickStep);
    engine::log("LipsOpcInc == %f", static_cast<double>(lipAlpha_));
    for (const char* slot : kLipstickMouth) setSlotAlpha(character_, slot, lipAlpha_);
    if (lipAlpha_ < kLipstickDone) return;

    hint(1)->HideArrowHint();
    character_->setOpacity(kUnmarked);
    audio().stopEffect(workSoundId_);
    backToIdle({"Lipstick3", "Happy1"});
    particles()->ResetParticle(false, scaled(484, 429), 0.2f);
    taskDone(kLipstick);
    // The plain mouths go last, once the lipstick ones are nearly opaque. Hidden earlier, they
    // would leave only a faint mouth during the rubbing.
    for (const char* slot : kPlainMouth) HideSlot(character_, slot);
}

// Ends sound, spray and pose but keeps the levels: spray let go after 20 hits leaves the dirt at
// about 0.6, and the next pick goes on from there. Spray and lipstick need a way back to idle
// because their poses loop.
void Phase_9::onToolReleased() {
    audio().stopEffect(workSoundId_);
    background_->setOpacity(kUnmarked);
    character_->setOpacity(kUnmarked);
    park(dryerSpray_);
    switch (toolPanel()->toolInHand()) {
        case kSpray:
            backToIdle({"Tool3_3"});
            break;
        case kLipstick:
            backToIdle({"Lipstick3"});
            break;
        default:
            break;
    }
    park(probe_);
}

// The names are used as they stand, without family(), so the closing plays the plain forms
// whatever the mascara's tick shows.
void Phase_9::playClosing() {
    character_->clearTracks();
    character_->setAnimation(0, "Happy1", false);
    character_->addAnimation(0, "Idle_EB", true);
}
