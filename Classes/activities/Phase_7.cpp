/*
 * Runs hand-care tasks with dragged tools, plus a nail-pattern chooser on a panel that slides up
 * from below the window. pickTool and dragTool lead the sponge, shower, tape and cream through the
 * shared tool state, while the nail tool leaves that state alone and only raises or lowers the
 * sub-panel. Sponge and shower work on the same cover sprite, whose opacity is the progress of
 * both: one builds it up, the other washes it away, and the sponge's tick must show before rinsing
 * counts. Opacity below full also marks buttons, thumbs and the sub-panel as not to be pressed.
 */
#include "Classes/activities/Phase_7.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/RandomSource.h"

namespace {

// This activity's row of the activity registry.
const ActivityRow kRow{
    .number = 7,
    .createScene = Phase_7::createScene,
    .levelPicture = "Level_7.png",
    .levelPosition = {181, 590},
    .hintCount = 5,
    .hintZ = 15,
    .overlayZ = 100,
    .tallBackgroundScaleY = 1.26f,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::ResetAllTool,
    .clock = ActivityClock::Countdown,
    .story = {{266, -46},
              "Beautiful nails will add on more to the beauty!",
              "Beautiful nails will add on more to the beauty!.mp3",
              2.76f,
              kStoryTextSize},
};
// The registration happens while this constant is initialised, so it relies on kRow being defined
// above.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr float kPullDistance = 20;
constexpr int kShowerTool = 2;
constexpr int kCreamTool = 4;
constexpr int kNailTool = 5;
// The disabled look of a page button.
constexpr std::uint8_t kDisabled = 150;
constexpr std::array<engine::Vec2, 5> kThumbPlaces = {{{80, 74}, {176, 74}, {272, 74}, {368, 74}, {464, 74}}};
constexpr std::array<engine::Vec2, 5> kNails = {{{271, 667}, {368, 769}, {464, 809}, {568, 758}, {677, 536}}};
constexpr std::array<engine::Vec2, kStripCount> kStrips = {{{410, 290}, {477, 290}, {410, 160}, {477, 160}}};
constexpr std::array<engine::Vec2, kStripCount> kStripTargets = {{{409, 344}, {477, 344}, {411, 210}, {477, 210}}};
// The shower stops following the finger this high; it is held high above it.
constexpr float kShowerTop = 800;
constexpr engine::Vec2 kShowerOffset{0, 200};
constexpr engine::Vec2 kSprayOffset{80, 144};
constexpr engine::Vec2 kInHandOffset{0, 50};
// Shared by sponge and shower. The cover goes from 0 to 249 in 83 strokes, the 84th completing it
// at full opacity; the shower then needs 82 strokes to get from 255 to 9, and the next one
// finishes the rinse.
constexpr int kFluidStroke = 3;
constexpr std::uint8_t kFluidFullAt = 249;
constexpr std::uint8_t kRinsedAt = 11;
// Raising and lowering must use the same distance, as both are relative moves and a difference
// would shift the panel a little each time.
constexpr float kSubPanelTravel = 500;

// Most of the hand's places stand 3 x I5_Width below the reference screen's.
float drop() {
    return 3.0f * static_cast<float>(I5_Width);
}
// Takes off the drop without scaling: with I5_Width at 10, {475, 503} becomes {475, 473}.
// scaledDropped scales first, so the drop itself is not scaled there either.
engine::Vec2 dropped(const engine::Vec2& at) {
    return {at.x, at.y - drop()};
}
// (POSX*x, POSY*y - 3 x I5_Width).
engine::Vec2 scaledDropped(float x, float y) {
    return dropped(scaled(x, y));
}

// The nail's design for each pattern, shown in the frame that chooses it.
constexpr const char* kNailDesigns = "Phase7_NailUse%d.png";

}  // namespace

engine::Scene* Phase_7::createScene() {
    return sceneHolding(create());
}

Phase_7* Phase_7::create() {
    return engine::createAutoreleased<Phase_7>();
}

Phase_7::Phase_7() : ToolStateActivity(kPullDistance, scaled(455, 208)) {}

bool Phase_7::init() {
    if (!initFrame(kRow)) return false;
    // The designs are held before the layout is built, so a choice can change the nail picture
    // without a wait.
    heldPictures().holdNumbered(kNailDesigns, kPatternCount);
    buildLayout();
    completeFrame(background());
    return true;
}

void Phase_7::buildLayout() {
    addBackground("Phase7_bg.png");
    createSprite(this, "Phase7_Pillow.png", dropped({475, 503}));
    createSprite(this, "Phase7_Hand.png", dropped({474, 417}));
    dirt_ = createSprite(this, "Phase7_Dirt.png", dropped({471, 393}));
    spots_ = createSprite(this, "Phase7_Spot.png", dropped({471, 393}));
    addHairTufts("Phase7_HandHair%d.png", dropped({464, 226}));
    // Lies above dirt, spots and hair, and starts transparent. Its opacity records how much fluid
    // is on the hand.
    fluidCover_ = createSprite(this, "Phase7_HandYellow.png", dropped({459, 420}));
    publishTarget(fluidCover_, "fluid");
    // The sponge spreads the fluid anywhere over the hand and the arm.
    handArea_ = publishArea(this, "hand", {365, 75 - drop(), 180, 600});
    fluidCover_->setOpacity(0);
    std::array<engine::Vec2, kStripCount> strips{};
    for (size_t i = 0; i < strips.size(); ++i) strips[i] = dropped(kStrips[i]);
    addTapeStrips("Phase7_UseTool3.png", strips);
    for (size_t i = 0; i < kNails.size(); ++i)
        createSprite(this, getFormatedString("Phase7_HandNail%d.png", static_cast<int>(i + 1)), dropped(kNails[i]));
    nailDesign_ = createSprite(this, "Phase7_NailUse1.png", dropped({479, 671}));
    nailDesign_->setVisible(false);
    // The nail tool is never dragged; its in-hand picture is the sponge's. The shower is held
    // by its head.
    addToolPanel("Phase7_PanelTool%d.png",
                 {"Phase7_UseTool1.png", "Phase7_UseTool2.png", "Phase7_UseTool3.png", "Phase7_UseTool4.png",
                  "Phase7_UseTool1.png"},
                 {{{0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}}}, drop());
    addCreamBlob(scaledDropped(451, 443));

    // Below the window until the nail tool raises it; its first page shows patterns 6-10.
    subPanel_ = createSprite(this, "Phase7_SubPanel.png", dropped({445, -323}));
    // The sub-panel's buttons and thumbs are its children, so they travel with it and their
    // positions are in its own coordinates.
    previousPage_ = createSprite(subPanel_, "Phase7_Prev.png", {11, 71});
    previousPage_->setOpacity(kDisabled);
    nextPage_ = createSprite(subPanel_, "Phase7_Next.png", {530, 71});
    publishTarget(previousPage_, "previous page");
    publishTarget(nextPage_, "next page");
    closeButton_ = createSprite(subPanel_, "UI_Close.png", {530, 167});
    closeButton_->setScale(0.7f);
    publishTarget(closeButton_, "close");
    // Both pages use the same five places: patterns 1 and 6 stand at {80, 74}. Scale alone tells
    // the pages apart, and a thumb at scale 0 has an empty box that presses miss.
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        thumbs_[i] = createSprite(subPanel_, getFormatedString("Phase7_NailThumb%d.png", static_cast<int>(i + 1)),
                                  kThumbPlaces[i % kThumbPlaces.size()]);
        thumbs_[i]->setScale(i < kThumbPlaces.size() ? 0.0f : 1.0f);
        publishTarget(thumbs_[i], "pattern " + std::to_string(i + 1));
    }

    showerSpray_ = engine::ParticleSystem::create("change_shower_new.plist");
    park(showerSpray_);
    showerSpray_->setRotation(55);
    addChild(showerSpray_, 10000);
}

// Adds a touch hold to each return of a tool, whether the player let it go or the task was
// finished.
void Phase_7::ToolBack(engine::Sprite* inHandTool, engine::Sprite* panelTool) {
    holdTouchFor(0.32f);
    ToolStateActivity::ToolBack(inHandTool, panelTool);
}

// The position is the only record of whether the panel is up. It starts well below zero and a
// raise adds 500: where POSY is 1 and I5_Width 0, -323 becomes 177. During a slide the answer
// changes as the panel crosses zero.
bool Phase_7::subPanelUp() const {
    return subPanel_->getPositionY() > 0;
}

void Phase_7::playTouchBegan() {
    // Nothing is taken while the panel slides, nor while the success popup is on its way.
    if (sidePanel()->getNumberOfRunningActions() > 0) return;
    // The close button is marked as soon as closing begins, which shuts off the sub-panel's
    // controls while it is still on screen.
    if (subPanelUp() && !isMarked(closeButton_)) useSubPanel();
    ToolStateActivity::playTouchBegan();
}

// The touch is converted into the sub-panel's coordinates, since the boxes of its children are
// measured there. A marked control does not count as pressed, so a disabled page button and the
// thumb already chosen both ignore the touch.
void Phase_7::useSubPanel() {
    const engine::Vec2 point = subPanel_->convertToNodeSpace(convertToWorldSpace(touchPoint()));
    auto pressed = [&point](const engine::Sprite* button) {
        return button->getBoundingBox().containsPoint(point) && !isMarked(button);
    };
    if (pressed(nextPage_))
        turnPage(nextPage_, previousPage_, 1);
    else if (pressed(previousPage_))
        turnPage(previousPage_, nextPage_, 6);
    else if (pressed(closeButton_))
        closeWithButton();
    for (int l = 1; l <= kPatternCount; ++l) {
        if (!pressed(thumb(l))) continue;
        choosePattern(l);
        return;
    }
}

// Exactly one page button is live at a time. All thumbs are shrunk before five are restored, so no
// thumb of the old page can remain: with firstPattern 6, patterns 6 to 10 show.
void Phase_7::turnPage(engine::Sprite* pressed, engine::Sprite* other, int firstPattern) {
    pressed->setOpacity(kDisabled);
    other->setOpacity(kUnmarked);
    TapButtonSound();
    TapEffect(pressed);
    for (engine::Sprite* t : thumbs_) t->setScale(0);
    for (int l = firstPattern; l < firstPattern + 5; ++l) thumb(l)->setScale(1);
}

// The button's bounce takes 0.4 s and the panel starts down at 0.41 s. The nail tick is given only
// if a pattern was chosen, and CheckTool comes as a separate step after it, so that it sees the
// new tick.
void Phase_7::closeWithButton() {
    closeButton_->setOpacity(kMarked);
    TapButtonSound();
    closeButton_->runAction(engine::EaseBackOut::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.6f), engine::ScaleTo::create(0.2f, 0.7f))));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.41f), engine::CallFunc::create([this] {
                                           subPanel_->runAction(engine::Sequence::create(
                                               engine::MoveBy::create(0.3f, {0, -kSubPanelTravel}),
                                               engine::FadeIn::create(0)));
                                           if (selectedPattern_ >= 1) toolPanel()->showTick(kNailTool);
                                       }),
                                       engine::CallFunc::create([this] { CheckTool(); })));
}

// The choice can be changed as long as the panel is open: each new one replaces the design and
// moves the mark to its own thumb. The tick is not given here but on closing with the button or on
// taking another tool.
void Phase_7::choosePattern(int pattern) {
    selectedPattern_ = pattern;
    playEffect("sub panel tap.mp3");
    TapEffect(thumb(pattern));
    for (engine::Sprite* t : thumbs_) t->setOpacity(kUnmarked);
    thumb(pattern)->setOpacity(kMarked);
    nailDesign_->setTexture(getFormatedString(kNailDesigns, pattern));
    nailDesign_->setVisible(true);
    particles()->ResetParticle(false, scaled(468, 810), 0);
    // Praise has no once-flag, but waits for the instruction window like one.
    if (vocalBusy()) return;
    ResetVocal(3);
    playEffect(engine::random32() % 2 == 0 ? "Beautiful nails.mp3" : "wow.! Nice.mp3");
}

// The mark set here refuses another call until the slide is over, since a second relative move on
// top of the first would leave the panel in the wrong place.
void Phase_7::toggleSubPanel() {
    // Below full opacity the sub-panel is on its way.
    if (isMarked(subPanel_)) return;
    subPanel_->setOpacity(kMarked);
    overlay()->Show_UI();
    if (subPanelUp()) {
        lowerSubPanel();
        return;
    }
    closeButton_->setOpacity(kUnmarked);
    // FadeIn with a duration of 0 restores full opacity at once, which clears the mark. On the way
    // up that happens after 0.3 + 0.5 = 0.8 s, and only then is the instruction spoken.
    subPanel_->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.3f, {0, kSubPanelTravel}), engine::DelayTime::create(0.5f), engine::FadeIn::create(0),
        engine::CallFunc::create([this] { speakInstruction("Choose a nail pattern!.mp3"); })));
    playEffect("Panel Entry.mp3");
}

// Marking the close button stops playTouchBegan from passing touches to the sub-panel during the
// slide.
void Phase_7::lowerSubPanel() {
    closeButton_->setOpacity(kMarked);
    subPanel_->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.3f, {0, -kSubPanelTravel}), engine::FadeIn::create(0)));
    playEffect("panel Exit.mp3");
}

// The nail tool returns early: it is not held, and the tool state is left as it was. For the
// others the state is set first, then the sub-panel is lowered if it is up, and the tool goes into
// the hand last.
void Phase_7::pickTool(int tool) {
    if (tool == kNailTool) {
        toggleSubPanel();
        return;
    }
    setToolState(tool);
    switch (tool) {
        case 1:
            hint(1)->ShowArrowHint(scaledDropped(495, 424), 90, 0, 0);
            speakInstruction("Apply the fluid kept in container.mp3");
            break;
        case kShowerTool:
            // Before the fluid there is nothing to rinse: the shower only follows the finger.
            if (!tickMark(1)->isVisible()) break;
            speakInstruction("Rinse it with water now.mp3");
            hint(1)->ShowArrowHint(scaledDropped(495, 424), 90, 0, 0);
            break;
        case kTapeTool: {
            speakInstruction("Remove those hairs.mp3");
            std::array<engine::Vec2, kStripCount> targets{};
            for (size_t i = 0; i < targets.size(); ++i)
                targets[i] = scaledDropped(kStripTargets[i].x, kStripTargets[i].y);
            showTapeHints(targets);
            break;
        }
        case kCreamTool:
            speakInstruction("Apply that cream gently.mp3");
            hint(1)->ShowArrowHint(scaledDropped(399, 550), -45, 0, 0);
            break;
        default:
            break;
    }
    if (subPanelUp()) lowerSubPanel();
    // A pattern chosen before another tool is taken finishes the nail art.
    if (selectedPattern_ > 0) {
        toolPanel()->showTick(kNailTool);
        CheckTool();
    }
    holdTool(tool, tool == kShowerTool ? kShowerOffset : kInHandOffset);
    // The tape keeps its panel picture because its strips are taken one at a time.
    if (tool != kTapeTool) panelTool(tool)->setVisible(false);
}

void Phase_7::dragTool(int tool) {
    engine::Sprite* inHand = inHandTool(tool);
    if (tool == kShowerTool) {
        playToolSound("shower.mp3", 2.55f);
        // Above this height the shower and its spray stay where they last were, while the sound
        // and the rinse test go on with each move.
        if (touchPoint().y < kShowerTop) {
            inHand->setPosition(touchPoint() + kShowerOffset);
            // The spray is not a child of the shower, so it has to be moved along with it, by an
            // offset of its own from the same touch point.
            showerSpray_->setPosition(touchPoint() + kSprayOffset);
        }
    } else {
        inHand->setPosition(touchPoint() + kInHandOffset);
    }
    switch (tool) {
        case 1:
            applyFluid();
            break;
        case kShowerTool:
            rinse();
            break;
        case kTapeTool:
            dragTape();
            break;
        case kCreamTool:
            if (hint(1)->getArrow()->getBoundingBox().containsPoint(inHand->getPosition()))
                dropCream(kCreamTool, scaledDropped(357, 468), scaledDropped(444, 520));
            break;
        default:
            break;
    }
}

// The tick, the praise and CheckTool follow 0.3 s later, in this order, so CheckTool finds the
// tick already shown. The praise is kept as a bare pointer until then, so pass a string literal or
// something that lives as long.
void Phase_7::tickWithPraise(int tool, const char* praise) {
    tickMark(tool)->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this, tool] { toolPanel()->showTick(tool); }),
        engine::CallFunc::create([praise] { playEffect(praise); }), engine::CallFunc::create([this] { CheckTool(); })));
}

// Each move with the sponge over the hand area adds one stroke. An unfinished cover keeps its
// opacity, so the work resumes where it stopped.
void Phase_7::applyFluid() {
    if (!handArea_->getBoundingBox().containsPoint(inHandTool(1)->getPosition())) return;
    playToolSound("Sponge.mp3", 1.56f);
    hint(1)->HideArrowHint();
    if (fluidCover_->getOpacity() < kFluidFullAt) {
        fluidCover_->setOpacity(static_cast<std::uint8_t>(fluidCover_->getOpacity() + kFluidStroke));
        return;
    }
    stopToolSound();
    // Dirt and spots are removed while the fluid is at its strongest, so the rinse later uncovers
    // a hand without them.
    dirt_->setVisible(false);
    spots_->setVisible(false);
    particles()->ResetParticle(false, scaled(436, 420), 0);
    fluidCover_->setOpacity(kUnmarked);
    ToolBack(inHandTool(1), panelTool(1));
    tickWithPraise(1, "Good.mp3");
    overlay()->Show_UI();
    setToolState(kIdle);
}

// Wears the cover away stroke by stroke, and only once the sponge's tick is visible. Without that
// condition the shower would wash off fluid that is still being applied.
void Phase_7::rinse() {
    if (!fluidCover_->getBoundingBox().containsPoint(inHandTool(kShowerTool)->getPosition())) return;
    hint(1)->HideArrowHint();
    if (!tickMark(1)->isVisible()) return;
    // Checked before subtracting, so the 8-bit opacity cannot wrap below zero: the smallest value
    // still reduced is 11, which leaves 8.
    if (fluidCover_->getOpacity() < kRinsedAt) {
        stopToolSound();
        particles()->ResetParticle(false, scaled(436, 420), 0);
        showerSpray_->stopSystem();
        showerSpray_->setVisible(false);
        park(showerSpray_);
        fluidCover_->setOpacity(0);
        ToolBack(inHandTool(kShowerTool), panelTool(kShowerTool));
        tickWithPraise(kShowerTool, "so clean.mp3");
        overlay()->Show_UI();
        setToolState(kIdle);
        return;
    }
    fluidCover_->setOpacity(static_cast<std::uint8_t>(fluidCover_->getOpacity() - kFluidStroke));
}

// The state stays frozen for 0.3 s before it becomes idle. ToolBack's touch hold is given 0.32 s,
// slightly longer, so the late change to idle falls within it; keep that order if either time
// changes.
void Phase_7::letGoOfTool(int tool) {
    ToolBack(inHandTool(tool), panelTool(tool));
    setToolState(kFrozen);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this] { setToolState(kIdle); })));
}

// The spray is separate from the shower's picture, so putting the picture away would leave it on
// screen.
void Phase_7::putAwayToolEffects() {
    park(showerSpray_);
}

// The hair is hidden while the strip covers it, so the skin is already bare when the strip comes
// off.
void Phase_7::onStripStuck(int strip) {
    hairTuft(strip)->setVisible(false);
}

void Phase_7::onStripGone(bool tapeDone) {
    speakInstruction("It's painful.mp3");
    if (tapeDone) playEffect("wow.! Nice.mp3");
}

void Phase_7::onCreamStroke(bool) {
    speakInstruction("Rub it properly.mp3");
}

// The cream fades over 0.2 s, and the particles are given the same delay, so they start as it
// disappears.
void Phase_7::creamRubbedIn() {
    playEffect("Good.mp3");
    stopToolSound();
    creamBlob()->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::Show::create()));
    particles()->ResetParticle(false, scaled(436, 420), 0.2f);
    finishRubbedTask(kCreamTool);
}
