/*
 * Plays the five-tool care activities as one state machine: toolState_ decides what a touch may
 * do, and values 1 to 5 mean that tool is in hand. A touch picks a tool only when idle, moves go
 * to the activity's dragTool or to the pull or rub step, and the release goes to letGoOfTool. The
 * layout pieces must be added before ViewStart, since it slides the panel in and opens the machine
 * a second later. Timers and finished animations, as well as touches, move the state on. Each
 * finished task shows its tick and then asks the panel whether the activity is over.
 */
#include "Classes/frame/ToolStateActivity.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/CCImageChange.h"
#include "Classes/toolkit/CCSoundAction.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ProgressTimer.h"

namespace {

// Seconds in which a spoken instruction keeps others silent.
constexpr float kVocalWindow = 3.0f;
// Seconds a tool takes to fly home; the panel picture and the tick of a rubbed task wait just as
// long, so they appear as the tool arrives.
constexpr float kToolFlight = 0.3f;
// Seconds without touch after a pull; shorter than the strip's flight, whose remainder kFrozen
// covers.
constexpr float kPullTouchHold = 0.35f;
// Starting value of the blob's tag, which serves as the stroke counter. From 255 down to 230 makes
// 25 strokes.
constexpr int kCreamRubs = 255;
// The blob is rubbed in once its tag, one less each stroke, has come down to this.
constexpr int kCreamRubbedAt = 230;
// The picture changes to the rubbed cream on reaching this tag, at the fifth stroke (255 - 5).
constexpr int kCreamTurnsAt = 250;
constexpr float kCreamMaxScale = 1.5f;
constexpr float kCreamGrowth = 0.05f;
// A strip pulled off: below the stuck strip's marker.
constexpr std::uint8_t kPulledOff = kMarked - 1;

// Places in the panel's own points, as the tools are its children; kHomes gives the matching
// flight goals of the in-hand tools on the layer. A tool moved in one table has to be moved in the
// other.
constexpr std::array<engine::Vec2, kToolCount> kPanelToolPlaces = {
    {{84, 652}, {89, 525.5f}, {84, 387}, {84, 248.5f}, {93, 98}}};
constexpr std::array<engine::Vec2, kToolCount> kHomes = {{{85, 786}, {79, 668}, {82, 517}, {82, 386}, {73, 227}}};
constexpr std::array<float, kToolCount> kTickY = {762, 635.5f, 497, 358.5f, 208};
constexpr float kTickX = 100;
// Where the panel comes to rest, in layer points, and how far it slides in to get there.
constexpr engine::Vec2 kPanel{80, 506};
// With the panel resting at x = 80, it starts at 80 - 300 = -220.
constexpr float kPanelSlide = 300;

// A strip peeling, and the cream spread and rubbed in: each shown in the frame that changes to it.
constexpr const char* kPeelingStrip = "Phase7_UseTool3.png";
constexpr const char* kPeeledStrip = "Phase7_UseTool31.png";
constexpr const char* kCreamSpread = "Phase7_Tube2.png";
constexpr const char* kCreamRubbed = "Phase7_Tube3.png";

}  // namespace

// The pull distance is compared with touch positions as they come, so it is in the same points as
// touchPoint().
ToolStateActivity::ToolStateActivity(float pullDistance, const engine::Vec2& tapeBurst)
    : pullDistance_(pullDistance), tapeBurst_(tapeBurst) {}

// Stretches the picture by POSX and POSY about the window's centre. Call it before any instruction
// is spoken, because ResetVocal runs its timer on this sprite.
engine::Sprite* ToolStateActivity::addBackground(const std::string& picture) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create(picture);
    background_->setPosition(win.width / 2, win.height / 2);
    background_->setScaleX(POSX);
    background_->setScaleY(POSY);
    addChild(background_, 0);
    return background_;
}

// All tufts get the same position; the number 1 to 4 put into the format picks each one's picture.
void ToolStateActivity::addHairTufts(const char* pictureFormat, const engine::Vec2& position) {
    for (int n = 1; n <= kStripCount; ++n)
        hairTufts_[index(n)] = createSprite(this, getFormatedString(pictureFormat, n), position);
}

// Strip n takes the nth position and stays hidden until dragTape sticks it on.
void ToolStateActivity::addTapeStrips(const std::string& picture,
                                      const std::array<engine::Vec2, kStripCount>& positions) {
    heldPictures().hold(kPeelingStrip);
    heldPictures().hold(kPeeledStrip);
    for (size_t i = 0; i < tapeStrips_.size(); ++i) {
        tapeStrips_[i] = createSprite(this, picture, positions[i]);
        tapeStrips_[i]->setVisible(false);
        publishTarget(tapeStrips_[i], "strip " + std::to_string(i + 1));
    }
}

// Fills the table and builds the panel at once. The accessors for tools, ticks and homes, and
// ViewStart, all go through this panel, so they may be used only afterwards.
void ToolStateActivity::addToolPanel(const char* panelToolFormat,
                                     const std::array<std::string, kToolCount>& inHandPictures,
                                     const std::array<engine::Vec2, kToolCount>& inHandAnchors, float drop) {
    ToolPanelTable t;
    t.panelPicture = "Phase7_Panel.png";
    t.panel = kPanel;
    // Off the window to the left until play starts.
    t.panelFromX = kPanel.x - kPanelSlide;
    t.unscaledPanel = true;
    t.drop = drop;
    // The panel starts to move as soon as ViewStart asks for it, inside the one second before
    // tools can be picked.
    t.entryDelay = 0;
    t.tools = ToolsLie::OnThePanel;
    t.toolPlaces = kPanelToolPlaces;
    t.homes = kHomes;
    t.ticks = TickStyle::Show;
    t.tickX = kTickX;
    t.tickY = kTickY;
    for (int k = 1; k <= kToolCount; ++k) t.panelTools[index(k)] = getFormatedString(panelToolFormat, k);
    t.inHandTools = inHandPictures;
    t.inHandZ = 20;
    t.inHandAnchors = inHandAnchors;
    t.closingDelay = 1.0f;
    useToolPanel(t);
    toolPanel()->build();
    // Where the rules look for the tool in hand.
    tip_ = publishArea(this, "tip", {kParked, engine::Size{0, 0}});
}

// The blob waits hidden, with its stroke counter full, until dropCream shows it.
void ToolStateActivity::addCreamBlob(const engine::Vec2& position) {
    heldPictures().hold(kCreamSpread);
    heldPictures().hold(kCreamRubbed);
    creamBlob_ = createSprite(this, "Phase7_Tube1.png", position);
    creamBlob_->setVisible(false);
    publishTarget(creamBlob_, "cream");
    creamBlob_->setTag(kCreamRubs);
}

// The state stays kNotStarted during the slide, so pickableTool returns 0 and a touch on the
// moving panel picks nothing.
void ToolStateActivity::ViewStart() {
    toolPanel()->slideIn();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                           toolState_ = kIdle;
                                           overlay()->ProgressStart();
                                       })));
}

engine::Sprite* ToolStateActivity::sidePanel() const {
    return toolPanel()->sidePanel();
}

engine::Sprite* ToolStateActivity::panelTool(int tool) const {
    return toolPanel()->panelTool(tool);
}

engine::Sprite* ToolStateActivity::inHandTool(int tool) const {
    return toolPanel()->inHandTool(tool);
}

engine::Sprite* ToolStateActivity::tickMark(int tool) const {
    return toolPanel()->tickMark(tool);
}

const engine::Vec2& ToolStateActivity::home(int tool) const {
    return toolPanel()->home(tool);
}

// The flag is cleared by an action on the background, which must therefore exist already.
void ToolStateActivity::ResetVocal(float seconds) {
    vocalBusy_ = true;
    background_->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                    engine::CallFunc::create([this] { vocalBusy_ = false; })));
}

// A request that comes while another voice has its window is dropped without being recorded, so it
// can still be spoken later. Asked at 2 s after another instruction it stays silent; asked again
// at 4 s it is heard.
void ToolStateActivity::speakInstruction(const std::string& voice) {
    if (vocalBusy_ || spokenInstructions_.contains(voice)) return;
    ResetVocal(kVocalWindow);
    spokenInstructions_.insert(voice);
    playEffect(voice);
}

// Meant to be called on every move of a working tool: the latch lets a sound start only once per
// `length`, so rubbing for 0.6 s with a length of 0.65 starts it once.
void ToolStateActivity::playToolSound(const std::string& file, float length) {
    if (toolSoundOn_) return;
    toolSoundOn_ = true;
    toolSoundId_ = playEffect(file);
    runAction(engine::Sequence::create(engine::DelayTime::create(length),
                                       engine::CallFunc::create([this] { toolSoundOn_ = false; })));
}

void ToolStateActivity::stopToolSound() {
    audio().stopEffect(toolSoundId_);
}

void ToolStateActivity::holdTouchFor(float seconds) {
    DisableTouch();
    scheduleOnce([this](float) { EnableTouch(); }, seconds, "EnableTouch");
}

// The home is looked up by toolState_, so the state must still be 1 to 5 here. With kIdle, home(0)
// would index outside the array and at() would throw.
void ToolStateActivity::ToolBack(engine::Sprite* inHandTool, engine::Sprite* panelTool) {
    playEffect("panel Exit.mp3");
    flyHome(inHandTool, panelTool, home(toolState_));
}

// The two sprites run separate actions of equal length, so the panel picture replaces the in-hand
// one where it lands.
void ToolStateActivity::flyHome(engine::Sprite* inHandTool, engine::Sprite* panelTool, const engine::Vec2& home) {
    inHandTool->runAction(engine::Sequence::create(engine::MoveTo::create(kToolFlight, home), engine::Hide::create()));
    panelTool->runAction(engine::Sequence::create(engine::DelayTime::create(kToolFlight), engine::Show::create()));
}

// May be called after any task, since checkEnd itself tests whether all five ticks stand.
void ToolStateActivity::CheckTool() {
    toolPanel()->checkEnd();
}

// The tick is shown before the check, so that the last task's own tick is counted.
void ToolStateActivity::showTick(int tool, float delay) {
    tickMark(tool)->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, tool] {
                                     toolPanel()->showTick(tool);
                                     CheckTool();
                                 })));
}

void ToolStateActivity::hideToolHints() {
    for (int n = 1; n <= kStripCount; ++n) {
        hint(n)->HideArrowHint();
        hint(n)->HideRoundHint();
    }
}

// Puts everything away, with a tool in hand flying home, and leaves tool handling shut.
void ToolStateActivity::ResetAllTool() {
    overlay()->Show_UI();
    hideToolHints();
    if (dragging()) {
        putAwayToolEffects();
        ToolBack(inHandTool(toolState_), panelTool(toolState_));
    }
    // Set last, because dragging() and ToolBack above read the old state. From kFrozen no tool can
    // be picked.
    toolState_ = kFrozen;
}

// Empty by default; an activity whose tools have effects overrides it. It is called while
// toolState_ still names the tool.
void ToolStateActivity::putAwayToolEffects() {}

// Tests only the box, not whether the sprite is visible; the cream checks ask isVisible() as well.
bool ToolStateActivity::touches(const engine::Sprite* sprite) const {
    return sprite->getBoundingBox().containsPoint(touchPoint());
}

// Any state but kIdle gives 0, so no second tool can be taken while one is in hand or a strip or
// blob waits.
int ToolStateActivity::pickableTool() const {
    return toolState_ == kIdle ? toolPanel()->toolAt(touchPoint()) : 0;
}

void ToolStateActivity::holdTool(int tool, const engine::Vec2& offset) {
    inHandTool(tool)->setPosition(touchPoint() + offset);
    inHandTool(tool)->setVisible(true);
}

// The branches exclude each other, as a tool is found only in kIdle. pickTool is expected to set
// toolState_ to the tool's number, which makes the following moves a drag.
void ToolStateActivity::playTouchBegan() {
    const int tool = pickableTool();
    if (tool != 0) {
        playEffect("main panel tap.mp3");
        overlay()->Hide_UI();
        pickTool(tool);
    } else if (toolState_ == kStripStuck) {
        startPull();
    } else if (toolState_ == kCreamWaits && creamBlob_->isVisible() && touches(creamBlob_)) {
        toolState_ = kRubbingCream;
    }
}

void ToolStateActivity::playTouchMoved() {
    if (dragging()) {
        overlay()->Hide_UI();
        // Kept in a local because dragTool may change the state: after dragTape sticks a strip it
        // is kStripStuck (101), which is no tool number.
        const int tool = toolState_;
        dragTool(tool);
        // Read after dragTool, so the tip follows the tool to wherever that left it, even to its
        // parking place.
        tip_->setPosition(inHandTool(tool)->getPosition());
    }
    if (toolState_ == kPullingStrip) pullStrip();
    if (toolState_ == kRubbingCream && creamBlob_->isVisible() && touches(creamBlob_)) rubCream();
}

void ToolStateActivity::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
    // The working sound ends with the touch; its latch runs out on its own timer.
    stopToolSound();
    ActivityFrame::onTouchesEnded(touch, event);
}

// A pull let go too early goes back to kStripStuck and the next touch measures afresh: with a
// distance of 50, two pulls of 30 do not add up. Rubbing, in contrast, keeps its progress in the
// blob's tag.
void ToolStateActivity::playTouchEnded() {
    if (dragging()) {
        hideToolHints();
        putAwayToolEffects();
        letGoOfTool(toolState_);
    } else if (toolState_ == kPullingStrip) {
        toolState_ = kStripStuck;
    } else if (toolState_ == kRubbingCream) {
        toolState_ = kCreamWaits;
    }
    overlay()->Show_UI();
}

// Hint n belongs to strip n; dragTape relies on this pairing to know which strip an arrow stands
// for.
void ToolStateActivity::showTapeHints(const std::array<engine::Vec2, kStripCount>& targets) {
    for (int n = 1; n <= kStripCount; ++n)
        if (!isMarked(tapeStrip(n))) hint(n)->ShowArrowHint(targets[index(n)], 0, 0, 0);
}

// The tape is tested against the arrows, not the strips, and the first arrow met in order 1 to 4
// wins, so one call sticks at most one strip.
void ToolStateActivity::dragTape() {
    const engine::Rect tape = inHandTool(kTapeTool)->getBoundingBox();
    for (int n = 1; n <= kStripCount; ++n) {
        const engine::Sprite* arrow = hint(n)->getArrow();
        if (!arrow->getBoundingBox().intersectsRect(tape) || isMarked(arrow)) continue;
        // Remembered for pullStrip, which peels the strip named here.
        tapeIndex_ = n;
        for (int h = 1; h <= kStripCount; ++h) hint(h)->HideArrowHint();
        park(inHandTool(kTapeTool));
        engine::Sprite* strip = tapeStrip(n);
        // The opacity doubles as the strip's state: kMarked is stuck, kPulledOff is peeled.
        strip->setOpacity(kMarked);
        strip->setVisible(true);
        playEffect("tape apply.mp3");
        onStripStuck(n);
        // Ends the drag: dragging() is now false, so lifting the finger does not send the parked
        // tape home, and a new touch is needed to pull.
        toolState_ = kStripStuck;
        const engine::Vec2& at = strip->getPosition();
        // Hint 1 now serves as the pull arrow whichever strip was stuck, placed 45 points above
        // its upper edge.
        hint(1)->ShowArrowHint({at.x + 5, at.y + 45 + strip->getContentSize().height / 2}, 0, 0, 0);
        return;
    }
}

void ToolStateActivity::startPull() {
    for (const engine::Sprite* strip : tapeStrips_) {
        if (!touches(strip)) continue;
        pullStartY_ = touchPoint().y;
        toolState_ = kPullingStrip;
        return;
    }
}

// Y grows upwards, so a downward pull gives a positive difference. Started at 400 with a distance
// of 50, a finger at 350 is not yet enough and one at 349 pulls the strip off.
void ToolStateActivity::pullStrip() {
    pullY_ = touchPoint().y;
    engine::log("Distance==%f", static_cast<double>(pullStartY_ - pullY_));
    if (pullStartY_ - pullY_ <= pullDistance_) return;
    hint(1)->HideHint();
    engine::Sprite* strip = tapeStrip(tapeIndex_);
    // Marked before the flight, since the count at its end goes by this opacity.
    strip->setOpacity(kPulledOff);
    playEffect("tape release.mp3");
    onStripPulled(tapeIndex_);
    // Keeps further moves of the same touch from pulling again, and no tool can be picked until
    // the strip is gone.
    toolState_ = kFrozen;
    holdTouchFor(kPullTouchHold);
    engine::Animation* peel = engine::Animation::create({kPeelingStrip, kPeeledStrip}, 0.15f);
    // Two frames of 0.15 s and a 0.3 s move take 0.6 s in all; touch returns after 0.35 s, but the
    // state stays kFrozen to the end.
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::Animate::create(peel),
                                              engine::MoveBy::create(0.3f, {768, 0}), engine::CallFunc::create([this] {
                                                  bool tapeDone = true;
                                                  for (const engine::Sprite* s : tapeStrips_)
                                                      tapeDone = tapeDone && s->getOpacity() == kPulledOff;
                                                  // Called for each strip, before the state turns
                                                  // idle; the flag is true only when all four have
                                                  // been pulled.
                                                  onStripGone(tapeDone);
                                                  toolState_ = kIdle;
                                                  if (!tapeDone) return;
                                                  toolPanel()->showTick(kTapeTool);
                                                  particles()->ResetParticle(false, tapeBurst_, 0);
                                                  // The end check waits a second after the tick and
                                                  // the burst.
                                                  scheduleOnce([this](float) { CheckTool(); }, 1.0f, "CheckTool");
                                              })));
}

// Optional hooks of the tape task; by default the strips come and go with nothing added.
void ToolStateActivity::onStripStuck(int) {}
void ToolStateActivity::onStripPulled(int) {}
void ToolStateActivity::onStripGone(bool) {}

// Starts several actions side by side whose delays must agree: the squeeze lasts 2 x 0.2 = 0.4 s,
// the blob shows at 0.41 s and the tube leaves at 0.5 s.
void ToolStateActivity::dropCream(int tool, const engine::Vec2& squeezeAt, const engine::Vec2& rubHintAt) {
    hint(1)->HideArrowHint();
    engine::Sprite* tube = inHandTool(tool);
    tube->setPosition(squeezeAt);
    tube->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.95f, 1), engine::ScaleTo::create(0.1f, 1)), 2));
    creamBlob_->runAction(engine::Sequence::create(engine::DelayTime::create(0.41f), engine::Show::create(),
                                                   engine::CallFunc::create([] { playEffect("cream apply.mp3"); }),
                                                   CCImageChange::create(kCreamSpread, 0.2f)));
    tube->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::Spawn::create(engine::MoveTo::create(kToolFlight, home(tool)),
                                                       CCSoundAction::create("panel Exit.mp3", kToolFlight, 0)),
                                 engine::Hide::create()));
    // 0.8 is the tube's 0.5 s wait plus kToolFlight (0.3); change it along with either.
    panelTool(tool)->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::Show::create()));
    // Set while the blob is still hidden, which is why playTouchBegan also asks whether it is
    // visible. The touch that brought the tube does not rub; a new one must begin on the blob.
    toolState_ = kCreamWaits;
    hint(1)->ShowArrowHint(rubHintAt, 0, 0.4f, 0);
}

// Each move over the blob is one stroke. The first 25 lower the tag from 255 to 230, and the next
// call ends the task.
void ToolStateActivity::rubCream() {
    hint(1)->HideArrowHint();
    if (creamBlob_->getTag() <= kCreamRubbedAt) {
        // The activity must leave kRubbingCream here, as finishRubbedTask does, or every further
        // move would call this again.
        creamRubbedIn();
        return;
    }
    playToolSound("backSpa_cream rub.mp3", 0.65f);
    creamBlob_->setTag(creamBlob_->getTag() - 1);
    if (creamBlob_->getTag() == kCreamTurnsAt) creamBlob_->setTexture(kCreamRubbed);
    const bool spread = creamBlob_->getScale() < kCreamMaxScale;
    // Growth stops once the scale has reached 1.5, while the strokes go on being counted.
    if (spread) creamBlob_->setScale(creamBlob_->getScale() + kCreamGrowth);
    onCreamStroke(spread);
}

void ToolStateActivity::onCreamStroke(bool) {}

// Takes the tool's number as an argument and calls flyHome directly, because toolState_ no longer
// names a tool during rubbing.
void ToolStateActivity::finishRubbedTask(int tool) {
    flyHome(inHandTool(tool), panelTool(tool), home(tool));
    showTick(tool, kToolFlight);
    overlay()->Show_UI();
    // Neither idle nor rubbing, so until the flight is over further moves do nothing and no other
    // tool can be picked.
    toolState_ = kRubbedIn;
    runAction(engine::Sequence::create(engine::DelayTime::create(kToolFlight),
                                       engine::CallFunc::create([this] { toolState_ = kIdle; })));
}
