/*
 * Each drag step moves a hidden probe with the finger and tests it against the picked tool's
 * unfinished targets. For four of the tools a hit starts timed actions on the target and its
 * props, and a closing callback brings the tool back to the panel and checks whether the whole
 * task is finished; the towel instead wears its patches down step by step, with no timer. What is
 * left to do is read from the nodes themselves: visibility for germs, hairs and mud, opacity for
 * spots and nails. The done marks only decide which hint arrows appear when a tool is picked. Tool
 * and target numbers start at 1 and are turned into array positions by index().
 */
#include "Classes/activities/Phase_4.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SkeletonDataCache.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/CCSoundAction.h"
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

#include <algorithm>

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 4,
    .createScene = Phase_4::createScene,
    .levelPicture = "Level_4.png",
    .levelPosition = {181, 387},
    .hintCount = 5,
    .hintZ = 100,
    .overlayZ = 1100,
    .tallBackgroundScaleY = 1.25f,
    .touchSwitch = TouchSwitch::Dispatcher,
    .resultHook = ResultHook::ResetAllTool,
    .clock = ActivityClock::Countdown,
    .story = {{264, -58},
              "Foot problems needs to be solved.",
              "Foot problems needs to be solved.mp3",
              2.29f,
              kStoryTextSize},
};
// Runs the registration while the program's static objects are initialised, so nothing has to call
// it. kRow stands above it because objects in one source file are initialised in the order they
// are written.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

// These numbers are also positions: tool t uses entry t - 1 of kProbeOffsets, targets_, doneMarks_
// and each per-tool list in panelTable(). Renumbering a tool means reordering all of them.
constexpr int kInjection = 1;
constexpr int kTube = 2;
constexpr int kTweezers = 3;
constexpr int kTowel = 4;
constexpr int kNailCutter = 5;

constexpr float kProbeScale = 0.1f;
// The cutter's probe has twice the scale of the others; it is tested against the small tip areas
// and not against whole nail pictures.
constexpr float kCutterProbeScale = 0.2f;
// Each tool's probe stands this far from the finger, in layer points.
constexpr std::array<engine::Vec2, kToolCount> kProbeOffsets = {
    {{-50, 100}, {-60, 20}, {100, -180}, {10, 145}, {-105, -100}}};

constexpr float kHintDelay = 0.2f;
constexpr int kArrowLeft = 3;
constexpr engine::Vec2 kHintOffset{5, 65};

// Design points; each stands three I5_Width units lower (scaledLow).
struct Spot {
    engine::Vec2 at;
    engine::Vec2 injectionPoint;  // where the syringe stands while it injects the spot
    bool hurts;                   // the girl says so as the needle goes in
};
// The injection points lie up and to the right of their spots, for example (437, 579) for the spot
// at (386, 483), because the syringe is placed by its own position and not by its needle.
constexpr std::array<Spot, 3> kSpots = {{
    {{386, 483}, {437, 579}, true},
    {{464, 346}, {514, 441}, false},
    {{617, 505}, {665, 597}, true},
}};

struct Germ {
    engine::Vec2 at;
    engine::Vec2 tubePoint;  // where the tube stands while it squeezes
    int kind;                // its skeleton "Germs%d" and its sound "germ %d.mp3"
};
// A germ's number and its kind differ: germs 3 and 4 are both kind 3, so germ 4 loads
// "Germs3.json" and plays "germ 3.mp3". Files must be looked up by kind, and nodes and marks by
// number.
constexpr std::array<Germ, 4> kGerms = {{
    {{386, 661}, {465, 728}, 1},
    {{594, 405}, {674, 476}, 2},
    {{551, 571}, {628, 640}, 3},
    {{427, 277}, {502, 346}, 3},
}};

struct Hair {
    engine::Vec2 at;
    engine::Vec2 pluckPoint;  // where the tweezers stand while they pluck
};
constexpr std::array<Hair, 5> kHairs = {{
    {{377, 709}, {319, 772}},
    {{468, 725}, {399, 799}},
    {{524, 702}, {460, 777}},
    {{577, 672}, {515, 747}},
    {{641, 620}, {578, 696}},
}};

constexpr std::array<engine::Vec2, 3> kMuds = {{{386, 565}, {536, 463}, {562, 295}}};
// Opacity lost by a patch in one drag step that touches it. A patch starting at 255 is at 5 after
// 50 steps and reaches 0 on the 51st.
constexpr int kMudRub = 5;
// A patch counts as wiped once its opacity is under this, so it need not land exactly on 0.
constexpr int kMudGoneBelow = 3;
constexpr float kTowelSoundLatch = 0.7f;

struct Nail {
    engine::Vec2 at;
    engine::Vec2 cutterPoint;  // where the cutter stands while it snips
};
constexpr std::array<Nail, 5> kNails = {{
    {{390, 774}, {473, 858}},
    {{474, 767}, {557, 834}},
    {{529, 739}, {609, 804}},
    {{576, 707}, {656, 766}},
    {{623, 656}, {705, 715}},
}};
constexpr float kSnip = 0.34f;

// The tweezers closed on a hair, and each nail once cut: shown in the frame that changes to them.
constexpr const char* kTweezersClosed = "P4_Use_Twizzer_2.png";
constexpr const char* kCutNails = "P4_Small_Nail_%d.png";

// Fills the per-tool lists in tool order, syringe first and nail cutter last. The third in-hand
// picture is also the one hairDone() puts back after plucking, so the two names must stay the
// same.
ToolPanelTable panelTable() {
    ToolPanelTable t;
    t.panelPicture = "P4_Side_panel.png";
    t.panel = {95, 527};
    t.homes = {{{96, 780}, {101, 641}, {96, 499}, {101, 354}, {97, 218}}};
    t.tickX = 142;
    t.tickY = {751, 610, 467, 325, 189};
    for (int k = 1; k <= kToolCount; ++k)
        t.panelTools[static_cast<size_t>(k - 1)] = getFormatedString("P4_Panel_Tool_%d.png", k);
    t.inHandTools = {"P4_UseTool_1.png", "P4_Use_Tube.png", "P4_Use_Twizzer_1.png", "P4_Use_towel.png",
                     "P4_NailCutter_1.png"};
    // Only the tweezers and the nail cutter carry an in-hand offset; the other three leave theirs
    // unset.
    t.toolInHandOffsets = {std::nullopt, std::nullopt, engine::Vec2{50, -100}, std::nullopt, engine::Vec2{-50, -50}};
    t.instructions = {"Inject out those dirty red spots.mp3", "kill the germs.mp3", "Pluck out those hairs.mp3",
                      "Wipe out the mud from the foot.mp3", "Cut the nails.mp3"};
    t.instructionOdds = 3;
    t.toolInstructionOdds = {0, 0, 0, 0, 4};
    t.compliments = {"Good job.mp3", "wow, bye bye to them!.mp3", "Looks better now.mp3", "So clean!!.mp3", "Nice.mp3"};
    t.closingVoice = "The Foot looks so good now.mp3";
    t.closingDelay = 3.0f;
    t.stopVocalBeforeSuccess = true;
    return t;
}

// Converts a point of the tables above. Targets and the places where tools stand to work on them
// both go through here, which keeps a tool lined up with its target at any window size.
engine::Vec2 low(const engine::Vec2& design) {
    return scaledLow(design.x, design.y);
}

// Tells whether a task that hides its finished targets is over. It fits germs, hairs and mud;
// spots fade and cut nails stay on view, so those two tasks test opacity instead. An empty array
// gives true.
template <class Node, size_t N>
bool noneVisible(const std::array<Node*, N>& nodes) {
    return std::none_of(nodes.begin(), nodes.end(), [](const Node* n) { return n->isVisible(); });
}

}  // namespace

engine::Scene* Phase_4::createScene() {
    return sceneHolding(create());
}

Phase_4* Phase_4::create() {
    return engine::createAutoreleased<Phase_4>();
}

// A mark of 0 means not yet dealt with, so every target gets its arrow again. The current germ and
// nail become 0, which is no valid number: applyPaste() and cut() must set them before germHit()
// and nailDone() use them.
void Phase_4::resetCounters() {
    for (auto& marks : doneMarks_) marks.fill(0);
    currentGerm_ = 0;
    currentNail_ = 0;
}

// buildLayout() has to come before completeFrame(), since it creates the background passed there.
// A failed initFrame() ends the set-up before anything is built.
bool Phase_4::init() {
    if (!initFrame(kRow)) return false;
    useToolPanel(panelTable());
    heldPictures().hold(kTweezersClosed);
    heldPictures().holdNumbered(kCutNails, static_cast<int>(kNails.size()));
    buildLayout();
    completeFrame(background_);
    return true;
}

void Phase_4::buildLayout() {
    pasteParticles_ = engine::ParticleSystem::create("TubeParticle.plist");
    nailParticles_ = engine::ParticleSystem::create("whitNailParticle.plist");
    for (engine::ParticleSystem* particles : {pasteParticles_, nailParticles_}) {
        particles->setScaleX(POSX);
        particles->setScaleY(POSY);
        // Keeps both systems from emitting until resetSystem() starts them at a target.
        particles->stopSystem();
        addChild(particles, 2);
    }

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("P4_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);

    createSprite(this, "P4_ClothLeg.png", scaledLow(384, 140));
    createSprite(this, "P4_leg.png", scaledLow(487, 403));
    for (size_t i = 0; i < kSpots.size(); ++i) spots_[i] = createSprite(this, "P4_pimple.png", low(kSpots[i].at));
    for (size_t i = 0; i < kMuds.size(); ++i) muds_[i] = createSprite(this, "P4_Dust_1.png", low(kMuds[i]));
    // One loop makes both nails and hairs, and the publishing loop below does the same. It counts
    // by kNails, so kHairs and hairs_ must have the same length.
    for (size_t i = 0; i < kNails.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        nails_[i] = createSprite(this, getFormatedString("P4_Long_Nail_%d.png", n), low(kNails[i].at));
        hairs_[i] = createSprite(this, getFormatedString("P4_Hair_%d.png", n), low(kHairs[i].at));
    }

    probe_ = createProbe(this, -100);

    for (size_t i = 0; i < kGerms.size(); ++i) {
        const int kind = kGerms[i].kind;
        engine::SkeletonAnimation* germ = SkeletonDataCache::createWithFiles(
            getFormatedString("Germs%d.json", kind), getFormatedString("Germs%d.atlas", kind), 1);
        germ->setPosition(low(kGerms[i].at));
        // Idle loops on track 0, the track on which germHit() later queues the tap.
        germ->setAnimation(0, "Idle", true);
        germ->setScaleX(POSX);
        germ->setScaleY(POSY);
        addChild(germ, 0);
        germs_[i] = germ;
    }

    paste_ = createSprite(this, "P4_Germs_Tube_Paste.png", kParked);

    // The needle, plunger and remaining part are children of this sprite, so placing, showing or
    // hiding it carries the whole syringe along. Their coordinates are local to it.
    syringe_ = createSprite(this, "P4_Injection_1.png", scaledLow(384, 512));
    syringe_->setVisible(false);
    engine::Sprite* needle = createSprite(syringe_, "P4_Injection_3.png", {18, 31});
    needle->setRotation(25);
    needle->setAnchorPoint({0.5f, 0});
    // The plunger's rest position. inject() puts it back with the same numbers, so change both
    // together.
    plunger_ = createSprite(syringe_, "P4_Injection_2.png", {44, 86});
    createSprite(syringe_, "P4_Injection_4.png", {51, 91});

    for (size_t i = 0; i < kSpots.size(); ++i) publishTarget(spots_[i], "spot " + std::to_string(i + 1));
    for (size_t i = 0; i < kGerms.size(); ++i) publishTarget(germs_[i], "germ " + std::to_string(i + 1));
    for (size_t i = 0; i < kNails.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        publishTarget(hairs_[i], "hair " + n);
        // The cutter acts on the nail's tip, a small box above the nail's middle.
        const engine::Vec2 at = nails_[i]->getPosition();
        nailTips_[i] = publishArea(this, "nail " + n, {at.x, at.y + 10, 10, 10});
    }
    for (size_t i = 0; i < kMuds.size(); ++i) publishTarget(muds_[i], "mud " + std::to_string(i + 1));

    // Position i holds target i + 1, the number used for its hint and its done mark, so the order
    // must follow the member arrays. The lists hold plain node pointers, which lets sprites and
    // skeletons share one type.
    targets_[kInjection - 1].assign(spots_.begin(), spots_.end());
    targets_[kTube - 1].assign(germs_.begin(), germs_.end());
    targets_[kTweezers - 1].assign(hairs_.begin(), hairs_.end());
    targets_[kTowel - 1].assign(muds_.begin(), muds_.end());
    targets_[kNailCutter - 1].assign(nails_.begin(), nails_.end());
}

// Stores the number itself, though readers only compare it with 0. Neither subscript is checked:
// tool must be 1 to 5, and n 1 to 5, the size of the largest tasks.
void Phase_4::markDone(int tool, int n) {
    doneMarks_[index(tool)][index(n)] = n;
}

// Bounding boxes are given in the parent's coordinates. The comparison holds because the probe and
// the targets are all children of this layer.
bool Phase_4::probeReaches(const engine::Rect& target) const {
    return probe_->getBoundingBox().intersectsRect(target);
}

// Hints are shared by all tools, and hint n points at target n of whichever tool is picked. With
// germ 1 done, picking the tube hides arrow 1 and shows arrows 2 to 4. The row's hint count of 5
// covers the largest tasks, so a longer target list needs more hints.
void Phase_4::onToolPicked(int tool) {
    const std::vector<engine::Node*>& targets = targets_[index(tool)];
    for (size_t i = 0; i < targets.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        if (doneMark(tool, n) != 0)
            hint(n)->HideArrowHint();
        else
            hint(n)->ShowArrowHint(targets[i]->getPosition() + kHintOffset, 0, kHintDelay, kArrowLeft);
    }
}

// Works from the finger and ignores the tool point it is given. With the syringe and a touch at
// (400, 300), the probe goes to (350, 400). Scale and position are set before the scan because
// both shape the box being tested. Tools that treat one target per drag return at the first hit,
// so overlapping targets cannot start two treatments in one step.
void Phase_4::onToolDragged(int tool, const engine::Vec2&) {
    probe_->setScale(tool == kNailCutter ? kCutterProbeScale : kProbeScale);
    probe_->setPosition(touchPoint() + kProbeOffsets[index(tool)]);
    switch (tool) {
        case kInjection:
            for (int n = 1; n <= static_cast<int>(spots_.size()); ++n) {
                const engine::Sprite* s = spot(n);
                // A spot stays visible while it fades, so opacity tells whether it can still be
                // injected; below kMarked it is passed over.
                if (s->getOpacity() >= kMarked && probeReaches(s->getBoundingBox())) return inject(n);
            }
            break;
        case kTube:
            for (int n = 1; n <= static_cast<int>(germs_.size()); ++n) {
                const engine::SkeletonAnimation* g = germ(n);
                if (g->isVisible() && probeReaches(g->getBoundingBox())) return applyPaste(n);
            }
            break;
        case kTweezers:
            for (int n = 1; n <= static_cast<int>(hairs_.size()); ++n) {
                const engine::Sprite* h = hair(n);
                if (h->isVisible() && probeReaches(h->getBoundingBox())) return pluck(n);
            }
            break;
        case kTowel:
            // The towel rubs every patch under it in one move.
            for (int n = 1; n <= static_cast<int>(muds_.size()); ++n) {
                const engine::Sprite* m = mud(n);
                // rub() is called only for a visible patch under the probe. It returns true when
                // the last patch is gone and the towel has been put back, so the scan must stop
                // there.
                if (m->isVisible() && probeReaches(m->getBoundingBox()) && rub(n)) return;
            }
            break;
        case kNailCutter:
            for (int n = 1; n <= static_cast<int>(nails_.size()); ++n) {
                // A cut nail remains on screen with a new picture, so its opacity serves as the
                // flag: kUnmarked while long, kMarked once nailDone() has run. The hit area is the
                // tip, not the nail's own box.
                if (nail(n)->getOpacity() == kUnmarked && probeReaches(nailTips_[index(n)]->getBoundingBox()))
                    return cut(n);
            }
            break;
        default:
            break;
    }
}

// Everything is timed from the hit. At 1.0 s the sound plays, the spot starts to fade and the
// plunger starts to move; at 1.5 s both movements end; at 2.0 s the plunger jumps back and
// injectionDone() runs. The fade must end before that callback, which tests for an opacity of 0.
void Phase_4::inject(int n) {
    if (kSpots[index(n)].hurts) {
        // Cuts off the panel's current voice so that the cry is not spoken over it.
        audio().stopEffect(toolPanel()->vocalId());
        playEffect("Ouch! That's painful.mp3");
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([] { playEffect("Injection.mp3"); })));
    markDone(kInjection, n);
    engine::log("Which Pimple Gone == %d", n);
    hideArrowHints();
    overlay()->Show_UI();

    // The separate syringe_ does the injecting, so both the panel picture and the in-hand picture
    // go out of sight. injectionDone() shows the panel one again.
    engine::Sprite* panelTool = toolPanel()->panelTool(kInjection);
    panelTool->setVisible(false);
    panelTool->setTag(0);
    park(toolPanel()->inHandTool(kInjection));
    park(probe_);

    spot(n)->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(0.5f, 0)));
    syringe_->setPosition(low(kSpots[index(n)].injectionPoint));
    syringe_->setVisible(true);
    // Drops any earlier plunger run, which would otherwise pull against the new one and call
    // injectionDone() for its own spot.
    plunger_->stopAllActions();
    plunger_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::MoveTo::create(0.5f, scaled(68, 140)), engine::DelayTime::create(0.5f),
        engine::Place::create({44, 86}), engine::CallFunc::create([this, n] { injectionDone(n); })));
}

void Phase_4::injectionDone(int n) {
    particles()->ResetParticle(false, spot(n)->getPosition(), 0);
    syringe_->setVisible(false);
    toolPanel()->panelTool(kInjection)->setVisible(true);
    // The spots are faded and never hidden, so the test is on opacity and not on visibility.
    if (std::all_of(spots_.begin(), spots_.end(), [](const engine::Sprite* s) { return s->getOpacity() == 0; }))
        toolPanel()->finishTask(kInjection);
}

// Counting from the hit, the paste is shown at 0.3 s, germHit() runs at 0.5 s, and at 1.3 s paste
// and germ both disappear and germDone() follows. Touch stays off until germDone(), so no drag can
// change currentGerm_ before germHit() reads it.
void Phase_4::applyPaste(int n) {
    playEffect("cream apply.mp3");
    markDone(kTube, n);
    engine::log("Which GermsRemove Gone == %d", n);
    hideArrowHints();
    currentGerm_ = n;
    overlay()->Show_UI();
    DisableTouch();
    toolPanel()->panelTool(kTube)->setTag(0);
    park(probe_);

    engine::Sprite* tube = toolPanel()->inHandTool(kTube);
    tube->setPosition(low(kGerms[index(n)].tubePoint));
    // The squeeze dips to 95% and back in 0.4 s. ScaleTo takes absolute scales, so both steps are
    // based on designScale(), the size the tube must return to.
    tube->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, designScale() * 0.95f),
                                             engine::ScaleTo::create(0.2f, designScale())));

    const engine::Vec2 at = germ(n)->getPosition();
    pasteParticles_->setPosition(at);
    pasteParticles_->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { germHit(); })));
    paste_->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create()));
    paste_->setPosition(at);
    // 0.3 s of scaling and 1.0 s of waiting add up to the germ's 1.3 s delay below. Change the two
    // together or one will outlast the other.
    paste_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f), engine::DelayTime::create(1.0f),
                                               engine::Hide::create()));
    germ(n)->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f), engine::Hide::create(),
                                                engine::CallFunc::create([this, n] { germDone(n); })));
}

void Phase_4::germHit() {
    playEffect(getFormatedString("germ %d.mp3", kGerms[index(currentGerm_)].kind));
    pasteParticles_->resetSystem();
    // addAnimation() queues the tap behind the looping Idle, so it begins when the current loop
    // ends instead of cutting into it.
    germ(currentGerm_)->addAnimation(0, "Tap", false);
}

// Runs after the Hide in the same sequence, so the germ just treated already counts as gone in the
// final check. It also gives back the touch that applyPaste() turned off.
void Phase_4::germDone(int n) {
    particles()->ResetParticle(false, germ(n)->getPosition(), 0);
    EnableTouch();
    park(toolPanel()->inHandTool(kTube));
    toolPanel()->panelTool(kTube)->setVisible(true);
    if (noneVisible(germs_)) toolPanel()->finishTask(kTube);
}

// The tweezers stand closed at the hair for 1.0 s, then the hair is hidden and hairDone() runs.
// Touch is off in between, which keeps a second hair from being started.
void Phase_4::pluck(int n) {
    markDone(kTweezers, n);
    engine::log("Which HairRemove Gone == %d", n);
    hideArrowHints();
    overlay()->Show_UI();
    DisableTouch();
    toolPanel()->panelTool(kTweezers)->setTag(0);
    park(probe_);

    engine::Sprite* tweezers = toolPanel()->inHandTool(kTweezers);
    tweezers->setTexture(kTweezersClosed);
    tweezers->stopAllActions();
    tweezers->setPosition(low(kHairs[index(n)].pluckPoint));
    // Each swing of -10 and then +10 degrees cancels out, so the three passes, 1.2 s in all, end
    // at the starting angle.
    tweezers->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateBy::create(0.2f, -10), engine::RotateBy::create(0.2f, 10)), 3));
    hair(n)->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(),
                                                engine::CallFunc::create([this, n] { hairDone(n); })));
}

// The sound belongs to the moment the hair comes out, so it plays here and not when plucking
// starts. The tweezers get their open picture back before they are parked, ready for the next
// pick.
void Phase_4::hairDone(int n) {
    playEffect("hair plucker.mp3");
    particles()->ResetParticle(false, hair(n)->getPosition(), 0);
    EnableTouch();
    engine::Sprite* tweezers = toolPanel()->inHandTool(kTweezers);
    tweezers->setTexture("P4_Use_Twizzer_1.png");
    park(tweezers);
    toolPanel()->panelTool(kTweezers)->setVisible(true);
    if (noneVisible(hairs_)) toolPanel()->finishTask(kTweezers);
}

// Wears one patch down by a single step. Until the last patch is gone it returns false and leaves
// the towel in hand, so one drag can clear several patches.
bool Phase_4::rub(int n) {
    // The latch sits on the background sprite and keeps the sound from restarting at every drag
    // step; onToolReleased() opens it again through the background's opacity.
    if (takeLatch(background_, kTowelSoundLatch)) playEffect("towel.mp3");
    engine::Sprite* patch = mud(n);
    // Computed as an int and held at 0, because a negative value would wrap to a high opacity when
    // narrowed to 8 bits: 3 - 5 = -2 would become 254.
    const int opacity = std::max(0, patch->getOpacity() - kMudRub);
    patch->setOpacity(static_cast<std::uint8_t>(opacity));
    if (opacity >= kMudGoneBelow) return false;

    markDone(kTowel, n);
    engine::log("Which DustRemove Gone == %d", n);
    hint(n)->HideArrowHint();
    particles()->ResetParticle(false, patch->getPosition(), 0);
    // Hiding the patch takes it out of later scans and must come before the noneVisible() test,
    // which would otherwise still see it.
    patch->setVisible(false);
    if (!noneVisible(muds_)) return false;
    overlay()->Show_UI();
    toolPanel()->putBack(kTowel);
    park(probe_);
    toolPanel()->finishTask(kTowel);
    return true;
}

void Phase_4::cut(int n) {
    markDone(kNailCutter, n);
    engine::log("Which NailRemove Gone == %d", n);
    hideArrowHints();
    overlay()->Show_UI();
    DisableTouch();
    toolPanel()->panelTool(kNailCutter)->setTag(0);
    park(probe_);
    currentNail_ = n;

    nailParticles_->setPosition(nail(n)->getPosition());
    nailParticles_->resetSystem();
    // The three snips run one after another on the layer itself, so stopping the layer's actions
    // in ResetAllTool() silences those not yet started.
    runAction(engine::Sequence::create(CCSoundAction::create("Nail cutter.mp3", kSnip, 0),
                                       CCSoundAction::create("Nail cutter.mp3", kSnip, 0),
                                       CCSoundAction::create("Nail cutter.mp3", kSnip, 0)));

    engine::Sprite* cutter = toolPanel()->inHandTool(kNailCutter);
    cutter->stopAllActions();
    cutter->setPosition(low(kNails[index(n)].cutterPoint));
    cutter->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateBy::create(0.2f, -10), engine::RotateBy::create(0.2f, 10)), 3));
    nail(n)->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { nailDone(); })));
}

void Phase_4::nailDone() {
    engine::Sprite* cutNail = nail(currentNail_);
    particles()->ResetParticle(false, cutNail->getPosition(), 0);
    // The cut picture carries the nail's own number: nail 3 becomes "P4_Small_Nail_3.png".
    cutNail->setTexture(getFormatedString(kCutNails, currentNail_));
    // Has to be set before the check below, which would otherwise find this nail still uncut and
    // never finish the task on the last one.
    cutNail->setOpacity(kMarked);
    EnableTouch();
    park(toolPanel()->inHandTool(kNailCutter));
    toolPanel()->panelTool(kNailCutter)->setVisible(true);
    if (std::all_of(nails_.begin(), nails_.end(), [](const engine::Sprite* s) { return isMarked(s); }))
        toolPanel()->finishTask(kNailCutter);
}

void Phase_4::onToolReleased() {
    // The towel's sound may start again with the next rub.
    background_->setOpacity(kUnmarked);
    // Moves the probe's box away from the targets until the next drag places it again.
    park(probe_);
}

// The closing callbacks hang on these nodes' action sequences, so stopping them keeps a half-done
// treatment from finishing after the reset. The layer's own actions, such as the delayed injection
// sound, are stopped too. The base class comes last, when these sequences can no longer move or
// show a tool.
void Phase_4::ResetAllTool() {
    for (engine::Sprite* h : hairs_) h->stopAllActions();
    for (engine::SkeletonAnimation* g : germs_) g->stopAllActions();
    plunger_->stopAllActions();
    for (engine::Sprite* n : nails_) n->stopAllActions();
    stopAllActions();
    unscheduleAllCallbacks();
    ActivityFrame::ResetAllTool();
}
