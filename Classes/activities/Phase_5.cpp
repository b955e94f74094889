/*
 * Drives five back-care tasks through one shared number, the tool state: pickTool sets it and puts
 * up the hints, dragTool moves the held picture and tries the task's place on each move, and a
 * finished task ticks its tool. What has been treated is recorded in the sprites themselves, as an
 * opacity below full, so a tool can be let go and taken again without losing progress. The oil
 * needs two states beyond the tool numbers, because rubbing goes on after the bottle has left the
 * hand. Several results come from timed sequences, so their callbacks may run after the player has
 * moved on.
 */
#include "Classes/activities/Phase_5.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/CCImageChange.h"
#include "Classes/toolkit/CCSoundAction.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/ParticleSetup.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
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
    .number = 5,
    .createScene = Phase_5::createScene,
    .levelPicture = "Level_5.png",
    .levelPosition = {382, 387},
    .hintCount = 5,
    .hintZ = 15,
    .overlayZ = 100,
    .tallBackgroundScaleY = 1.26f,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::ResetAllTool,
    .clock = ActivityClock::Countdown,
    .story = {{281, -45},
              "It's necessary to\nhave a clean and\nsmooth skin.",
              "It's necessary to have a clean and smooth skin.mp3",
              3.28f,
              kStoryTextSize},
};
// The initialiser is what matters here: it enters the activity in the registry while static data
// is set up, and nothing reads the value. It has to stand below kRow, because static objects of
// one file are initialised in the order they are written.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr float kPullDistance = 5;
constexpr std::array<const char*, 5> kCompliments = {"Amazing.mp3", "feels great.mp3", "it's so relaxing.mp3",
                                                     "Nice!.mp3", "Wow,, feels so good.mp3"};
// Entry 0 belongs to spot 1: redSpot(n) and the hints count from 1, the tables from 0. The order
// also fixes which numbered picture lands where.
constexpr std::array<engine::Vec2, 3> kRedSpots = {{{408, 299}, {545, 355}, {558, 499}}};
constexpr std::array<engine::Vec2, 3> kBackPoints = {{{453, 510}, {455, 409}, {458, 299}}};
constexpr std::array<engine::Vec2, kStripCount> kStrips = {{{425, 495}, {490, 495}, {430, 395}, {490, 395}}};
constexpr std::array<engine::Vec2, kStripCount> kStripTargets = {{{425, 544}, {500, 544}, {435, 410}, {500, 410}}};
// Where the cream and the oil are to be dropped.
constexpr engine::Vec2 kDropTarget{399, 550};
constexpr engine::Vec2 kRubTarget{466, 584};
// Added to the touch point, so that the held picture stands above the finger instead of under it.
// The spot remover replaces this offset with its own on the first drag.
constexpr engine::Vec2 kInHandOffset{0, 50};
constexpr int kOilStroke = 6;
// The spread is rubbed in once its opacity, less each stroke, is down to this.
constexpr int kOilRubbedAt = 10;
constexpr int kRedStroke = 3;

// The table holds reference coordinates, while the hints take screen positions, so each entry
// passes through scaled() at the time of the call.
std::array<engine::Vec2, kStripCount> stripTargets() {
    std::array<engine::Vec2, kStripCount> targets{};
    for (size_t i = 0; i < targets.size(); ++i) targets[i] = scaled(kStripTargets[i]);
    return targets;
}

// Opacity doubles as the done flag, so a sprite counts whether it has just been marked or has
// faded further since.
bool allMarked(const std::array<engine::Sprite*, 3>& sprites) {
    for (const engine::Sprite* s : sprites)
        if (!isMarked(s)) return false;
    return true;
}

// The body flinching as a strip is pulled off, shown in the frame that changes to it.
constexpr const char* kFlinchingBody = "Phase5_Body1.png";

}  // namespace

engine::Scene* Phase_5::createScene() {
    return sceneHolding(create());
}

Phase_5* Phase_5::create() {
    return engine::createAutoreleased<Phase_5>();
}

Phase_5::Phase_5() : ToolStateActivity(kPullDistance, scaled(467, 451)) {}

// The frame must be set up before anything is built on it, and a failure there ends init with
// nothing added. completeFrame comes last because it needs the background that buildLayout
// creates.
bool Phase_5::init() {
    if (!initFrame(kRow)) return false;
    // No sprite of the layout shows this picture, so it is held from the start and is at hand when
    // onStripPulled swaps it in.
    heldPictures().hold(kFlinchingBody);
    buildLayout();
    completeFrame(background());
    return true;
}

// Sprites created later are drawn over earlier ones, so the order here is the layering: the
// redness lies on the body, and the hair and the spots lie on the redness.
void Phase_5::buildLayout() {
    addBackground("Phase5_bg.png");
    createSprite(this, "Phase5_Bedcloth.png", {463, 525});
    createSprite(this, "Phase5_Pillow.png", {463, 772});
    createSprite(this, "Phase5_Bodyshadow.png", {384, 514});
    body_ = createSprite(this, "Phase5_Body.png", {384, 514});
    // The redness is a separate layer above the body, which lets the cream fade it out bit by bit
    // while the body picture stays unchanged.
    redBack_ = createSprite(this, "Phase5_RedBack.png", {462, 466});
    redSpotsOverlay_ = createSprite(this, "Phase5_RedSpots.png", {463, 450});
    createSprite(this, "Phase5_Bedcloth2.png", {384, 8});
    addHairTufts("Phase5_Hair%d.png", {462, 446});
    for (size_t i = 0; i < redSpots_.size(); ++i)
        redSpots_[i] =
            createSprite(this, getFormatedString("Phase5_Pimple%d.png", static_cast<int>(i + 1)), kRedSpots[i]);
    for (size_t i = 0; i < backPoints_.size(); ++i) {
        backPoints_[i] =
            createSprite(this, getFormatedString("Phase5_UseTool5%d.png", static_cast<int>(i + 1)), kBackPoints[i]);
        // A hidden point keeps its position and box, so layStone can still test against it. It
        // becomes visible when a stone is laid.
        backPoints_[i]->setVisible(false);
        publishTarget(backPoints_[i], "back point " + std::to_string(i + 1));
    }
    for (size_t i = 0; i < redSpots_.size(); ++i) publishTarget(redSpots_[i], "spot " + std::to_string(i + 1));
    addTapeStrips("Phase5_UseTool3.png", kStrips);
    for (engine::Sprite* point : backPoints_) {
        // The glow is a child of its point, so it stays hidden with the point and appears together
        // with the stone.
        engine::ParticleSystem* glow = engine::ParticleSystem::create("Stone_Particle.plist");
        glow->setScaleX(POSX);
        glow->setScaleY(POSY);
        glow->setPosition(30, 40);
        point->addChild(glow, 10000);
    }
    // The spot remover is held by its tip, at the top right of its picture.
    addToolPanel("Phase5_PanelTool%d.png",
                 {"Phase5_UseTool1.png", "Phase5_UseTool2.png", "Phase5_UseTool3.png", "Phase5_UseTool4.png",
                  "Phase5_UseTool51.png"},
                 {{{0.96f, 0.95f}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}}}, 0);
    addCreamBlob(scaled(478, 490));
    oilDrop_ = createSprite(this, "Phase5_SprayDrop.png", scaled(464, 557));
    oilDrop_->setVisible(false);
    oilSpread_ = createSprite(this, "Phase5_SpreadDrop.png", scaled(465, 432));
    publishTarget(oilSpread_, "oil");
    // The starting size for the growth in pourOil, where the spread scales from 0.4 to 1.0 as it
    // appears.
    oilSpread_->setScale(0.4f);
    oilSpread_->setVisible(false);
}

void Phase_5::compliment() {
    playEffect(kCompliments[engine::random32() % kCompliments.size()]);
}

// Work done earlier is respected: for the spots and the stones a hint goes up only where the
// sprite is not marked yet. With spot 2 already gone, hints 1 and 3 show. Hint n always belongs to
// place n here, which is why removeSpot can hide just the one it needs.
void Phase_5::pickTool(int tool) {
    setToolState(tool);
    switch (tool) {
        case 1:
            speakInstruction("Pluck out those red spots.mp3");
            for (int n = 1; n <= 3; ++n)
                if (!isMarked(redSpot(n))) hint(n)->RoundHint_small(redSpot(n)->getPosition(), 0);
            break;
        case 2:
            speakInstruction("Apply the cream and gently massage.mp3");
            // This arrow is more than a picture: dragTool and pourOil read its box or position as
            // the place where the tool must arrive, so moving it moves the drop target too.
            hint(1)->ShowArrowHint(scaled(kDropTarget), -45, 0, 0);
            break;
        case 3:
            speakInstruction("Time to remove those hairs.mp3");
            showTapeHints(stripTargets());
            break;
        case 4:
            speakInstruction("Time for a gentle oil massage.mp3");
            hint(1)->ShowArrowHint(scaled(kDropTarget), -45, 0, 0);
            break;
        case 5:
            speakInstruction("Put those stones on the back points.mp3");
            for (int n = 1; n <= 3; ++n)
                if (!isMarked(backPoint(n))) hint(n)->RoundHint_small(backPoint(n)->getPosition(), 0);
            // The in-hand picture follows the count of stones laid, so the stone carried is the
            // one that layStone will show on the point.
            inHandTool(5)->setTexture(getFormatedString("Phase5_UseTool5%d.png", nextStone_));
            break;
        default:
            break;
    }
    // The tape and the stones are taken one strip, one stone at a time from a full panel.
    if (tool != kTapeTool && tool != 5) panelTool(tool)->setVisible(false);
    holdTool(tool, kInHandOffset);
}

// Moves the held picture first and only then runs the task's test, since the tests read the
// picture's new position rather than the touch point.
void Phase_5::dragTool(int tool) {
    engine::Sprite* inHand = inHandTool(tool);
    if (tool == 1) {
        const engine::Size size = inHand->getContentSize();
        // The picture is placed by its tip, so adding its full width and height puts the tip up
        // and to the right of the finger, with the rest of the tool between them. removeSpot then
        // uses this position as the tip.
        inHand->setPosition(touchPoint() + engine::Vec2{size.width, size.height});
    } else {
        inHand->setPosition(touchPoint() + kInHandOffset);
    }
    const engine::Sprite* arrow = hint(1)->getArrow();
    switch (tool) {
        case 1:
            removeSpot();
            break;
        case 2:
            // The cream is dropped as soon as the two boxes touch, which is more generous than the
            // oil's test, where the bottle's box must contain the arrow's position. A marked arrow
            // no longer accepts a drop.
            if (arrow->getBoundingBox().intersectsRect(inHand->getBoundingBox()) && !isMarked(arrow))
                dropCream(2, scaled(390, 515), scaled(kRubTarget));
            break;
        case 3:
            dragTape();
            break;
        case 4:
            pourOil();
            break;
        case 5:
            layStone();
            break;
        default:
            break;
    }
}

// Treats one spot at most per move and returns. The mark is set before the fade starts, so the
// same spot cannot be taken twice, and the falling opacity keeps it marked afterwards.
void Phase_5::removeSpot() {
    const engine::Vec2 tip = inHandTool(1)->getPosition();
    for (int n = 1; n <= 3; ++n) {
        engine::Sprite* spot = redSpot(n);
        if (!spot->getBoundingBox().containsPoint(tip) || isMarked(spot)) continue;
        hint(n)->HideRoundHint();
        spot->setOpacity(kMarked);
        spot->runAction(engine::FadeOut::create(0.5f));
        playEffect("pimple remove.mp3");
        // The half-second wait equals the fade, so the praise and the tick come when the last spot
        // has vanished.
        if (allMarked(redSpots_))
            runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::CallFunc::create([this] { spotsDone(); })));
        return;
    }
}

void Phase_5::spotsDone() {
    compliment();
    particles()->ResetParticle(false, scaled(465, 456), 0);
    // Only the spot remover still in hand goes back; another tool taken meanwhile stays at work.
    const bool removerInHand = toolState() == 1;
    if (removerInHand) ToolBack(inHandTool(1), panelTool(1));
    showTick(1, 0.3f);
    overlay()->Show_UI();
    if (removerInHand) setToolState(kIdle);
}

// The whole pour is timed from one moment. The drop shows at 0.2 s and falls until 1.2 s, when the
// spread appears and grows until 1.7 s. The bottle leaves at 2.0 s and is home at 2.3 s, where it
// hides just as its panel picture and the rubbing arrow show. Changing one delay means changing
// the ones that meet it.
void Phase_5::pourOil() {
    engine::Sprite* bottle = inHandTool(4);
    const engine::Sprite* arrow = hint(1)->getArrow();
    if (!bottle->getBoundingBox().containsPoint(arrow->getPosition()) || isMarked(arrow)) return;
    hint(1)->HideArrowHint();
    bottle->setPosition(scaled(388, 550));
    bottle->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.0f),
        engine::Spawn::create(engine::MoveTo::create(0.3f, home(4)), CCSoundAction::create("panel Exit.mp3", 0.3f, 0)),
        engine::Hide::create()));
    oilDrop_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create(),
                                                 engine::MoveBy::create(1.0f, {0, -100}), engine::Hide::create()));
    oilSpread_->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::Show::create(),
                                                   engine::CallFunc::create([] { playEffect("powder apply.mp3"); }),
                                                   engine::ScaleTo::create(0.5f, 1.0f)));
    panelTool(4)->runAction(engine::Sequence::create(engine::DelayTime::create(2.3f), engine::Show::create()));
    // Set at once, long before the pour ends. Rubbing still cannot start early, because
    // playTouchBegan also asks for a visible spread, which comes at 1.2 s.
    setToolState(kOilWaits);
    hint(1)->ShowArrowHint(scaled(kRubTarget), 0, 2.3f, 0);
}

// Each touch move over the oil is one stroke. Starting from 255 and losing 6 each time, the 41st
// stroke leaves 9, which is not above 10, so the next move takes the finishing branch. The limit
// also keeps the 8-bit opacity from wrapping: the smallest value still reduced would be 11,
// leaving 5.
void Phase_5::rubOil() {
    hint(1)->HideArrowHint();
    if (oilSpread_->getOpacity() > kOilRubbedAt) {
        playToolSound("backSpa_oil rub.mp3", 1.64f);
        oilSpread_->setOpacity(static_cast<std::uint8_t>(oilSpread_->getOpacity() - kOilStroke));
        return;
    }
    playEffect(engine::random32() % 2 == 0 ? "That's better now.mp3" : "That's a flawless skin now!.mp3");
    stopToolSound();
    oilSpread_->setOpacity(0);
    oilSpread_->setVisible(false);
    particles()->ResetParticle(false, scaled(467, 487), 0.2f);
    playEffect("panel Exit.mp3");
    finishRubbedTask(4);
}

// Stones can go on the points in any order. The picture follows nextStone_, not the point: if the
// first stone is laid on point 3, that point shows stone picture 1.
void Phase_5::layStone() {
    const engine::Vec2 stone = inHandTool(5)->getPosition();
    for (int n = 1; n <= 3; ++n) {
        engine::Sprite* point = backPoint(n);
        if (!point->getBoundingBox().containsPoint(stone) || isMarked(point)) continue;
        playEffect("stone put.mp3");
        point->setTexture(getFormatedString("Phase5_UseTool5%d.png", nextStone_));
        point->setVisible(true);
        park(inHandTool(5));
        setToolState(kIdle);
        // The hints go together, as the hand is empty now. The next pick puts up hints again for
        // the points still free.
        for (int h = 1; h <= 3; ++h) hint(h)->HideRoundHint();
        point->setOpacity(kMarked);
        ++nextStone_;
        // Tested after the mark above, or the third stone would not count as laid.
        if (allMarked(backPoints_)) stonesDone();
        return;
    }
}

// Sends the stones off by point number, 3, 2, 1, at 1.5, 2.1 and 2.7 s, whatever order they were
// laid in. The tick follows at 3.3 s, while point 1 is still moving, as each move lasts 1 s.
void Phase_5::stonesDone() {
    // Below full opacity the tick locks the stones before it shows.
    tickMark(5)->setOpacity(kMarked);
    // The number is captured by value because the inner callback runs long after this method has
    // returned.
    auto leave = [this](int n) {
        return engine::CallFunc::create([this, n] {
            playEffect("panel Exit.mp3");
            backPoint(n)->runAction(engine::MoveBy::create(1.0f, {0, -1000}));
        });
    };
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), leave(3), engine::DelayTime::create(0.6f),
                                       leave(2), engine::DelayTime::create(0.6f), leave(1),
                                       engine::DelayTime::create(0.6f), engine::CallFunc::create([this] {
                                           compliment();
                                           particles()->ResetParticle(false, scaled(463, 412), 0);
                                           showTick(5, 0);
                                           overlay()->Show_UI();
                                       })));
}

// A tool let go before its task is done returns to the panel, and the marks and opacities reached
// so far stay as they are.
void Phase_5::letGoOfTool(int tool) {
    ToolBack(inHandTool(tool), panelTool(tool));
    setToolState(kIdle);
    holdTouchFor(0.32f);
}

// The tuft vanishes as the strip comes off. The body changes to the flinching picture at once and
// back after 0.3 s, while one of two cries is played.
void Phase_5::onStripPulled(int strip) {
    hairTuft(strip)->setOpacity(0);
    body_->runAction(engine::Sequence::create(CCImageChange::create(kFlinchingBody, 0),
                                              engine::DelayTime::create(0.3f),
                                              CCImageChange::create("Phase5_Body.png", 0)));
    playEffect(engine::random32() % 2 == 0 ? "Ouch.. It's painful.mp3" : "ouch! It hurts.mp3");
}

// One stroke takes 3 from the redness, then gives the spot overlay and the cream a value 3 lower
// still: from 255 the back goes to 252, the other two to 249. They follow the back's opacity
// rather than counting for themselves.
void Phase_5::onCreamStroke(bool spread) {
    if (!spread) return;
    // The cream soothes the redness as it spreads.
    redBack_->setOpacity(static_cast<std::uint8_t>(redBack_->getOpacity() - kRedStroke));
    const auto soothed = static_cast<std::uint8_t>(redBack_->getOpacity() - kRedStroke);
    redSpotsOverlay_->setOpacity(soothed);
    creamBlob()->setOpacity(soothed);
}

// Clears whatever opacity the strokes have left, so redness, overlay and cream end together at
// zero.
void Phase_5::creamRubbedIn() {
    compliment();
    stopToolSound();
    redBack_->setOpacity(0);
    redSpotsOverlay_->setOpacity(0);
    creamBlob()->setOpacity(0);
    creamBlob()->setVisible(false);
    particles()->ResetParticle(false, scaled(467, 487), 0.2f);
    playEffect("panel Exit.mp3");
    finishRubbedTask(2);
}

// The base class acts first, so the oil test sees the state it leaves behind. A rub has to begin
// on the oil: sliding onto it from elsewhere does not enter the rubbing state.
void Phase_5::playTouchBegan() {
    ToolStateActivity::playTouchBegan();
    if (toolState() == kOilWaits && oilSpread_->isVisible() && touches(oilSpread_)) setToolState(kRubbingOil);
}

void Phase_5::playTouchMoved() {
    ToolStateActivity::playTouchMoved();
    if (toolState() == kRubbingOil && oilSpread_->isVisible() && touches(oilSpread_)) rubOil();
}

// Lifting the finger interrupts the rub without ending it. The state goes back to waiting before
// the base class handles the release, and the spread keeps its opacity for the next touch.
void Phase_5::playTouchEnded() {
    if (toolState() == kRubbingOil) setToolState(kOilWaits);
    ToolStateActivity::playTouchEnded();
}
