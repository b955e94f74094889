/*
 * Builds and runs a search for hidden pieces against a clock. The frame is set up from the
 * registry row, then come the room, the panel and the frame's completion; ViewStart sets the clock
 * going. Each tap passes through playTouchBegan, which sorts it into a find, a hint, a wrong tap
 * or nothing. A find is marked at once but counted only when its vanishing action calls
 * pieceFound, which stops the clock after the last one. Piece numbers run from 1, and index()
 * turns them into places in the arrays that tie a piece to its slot and tick.
 */
#include "Classes/activities/Phase_2.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/UILayer.h"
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
#include "engine/services/Label.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"

#include <utility>

namespace {

// This activity's row of the activity registry.
// The longest story of all takes a smaller size to fit the story box.
const ActivityRow kRow{
    .number = 2,
    .createScene = Phase_2::createScene,
    .levelPicture = "Level_2.png",
    .levelPosition = {381, 188},
    .hintCount = 1,
    .hintZ = 100,
    .overlayZ = 100,
    .tallBackgroundScaleY = 1.26f,
    .touchSwitch = TouchSwitch::Listener,
    .resultHook = ResultHook::DisableTouch,
    .clock = ActivityClock::OwnClock,
    .story = {{270, -28},
              "She is facing\ndifficulty in finding\nout her stationery,\nLet's find it.",
              "She is facing difficulty in finding out her stationery Let's find it.mp3",
              4.98f,
              26},
};
// Runs while the program's static objects are set up; kRow stands above it in the same file and so
// is ready by then. The value itself is not read, hence the attribute.
[[maybe_unused]] const bool kRegistered = registerActivity(kRow);

constexpr std::array<const char*, 5> kComplimentVoices = {"Doing good.mp3", "good finding.mp3", "Good job!.mp3",
                                                          "Great!!.mp3", "Nice.mp3"};
constexpr std::array<const char*, 3> kWrongVoices = {"Try again.mp3", "That's wrong.mp3",
                                                     "No, That's not a stationery.mp3"};
// Each second of the clock, and each wrong tap, in percent of the bar.
constexpr double kClockStep = 1.66;
// Against 1.66 percent a second, a wrong tap costs about three seconds (5 / 1.66), and a full bar
// with no wrong tap lasts about 60 s (100 / 1.66).
constexpr double kWrongTapCost = 5;
constexpr float kRecharge = 5.0f;

// Where a picture stands; y is raised or lowered by a number of I5_Width units.
struct Placed {
    const char* picture;
    float x;
    float y;
    int i5;
};

// The rows are added in this order at one depth: the dust-bin, the panda and the teddy each follow
// their shadow. The count must equal the rows, as a larger one would leave entries with a null
// picture name.
constexpr std::array<Placed, 43> kScenery = {{
    {"Phase2_plug.png", -29, 386, -3},
    {"Phase2_rack.png", 468, 916, 3},
    {"Phase2_glow-lamp.png", 187, 497, -2},
    {"Phase2_lamp.png", 188, 513, -2},
    {"Phase2_pot.png", 120, 390, -2},
    {"Phase2_table 2.png", 511, 466, -3},
    {"Phase2_table.png", 60, 284, -3},
    {"Phase2_alarm.png", 572, 689, -3},
    {"Phase2_bottle.png", 373, 912, 3},
    {"Phase2_brush.png", 731, 271, -3},
    {"Phase2_carpet.png", 611, 181, -3},
    {"Phase2_cloth.png", 474, 458, -3},
    {"Phase2_comb.png", 570, 627, -3},
    {"Phase2_drawing.png", 650, 755, 0},
    {"Phase2_dust-bin shadow.png", 324, 353, -3},
    {"Phase2_dust-bin.png", 323, 362, -3},
    {"Phase2_file-on-rack.png", 586, 1049, 3},
    {"Phase2_frame-left.png", 25, 974, 3},
    {"Phase2_frame-right.png", 741, 727, 0},
    {"Phase2_hanger.png", 144, 801, 3},
    {"Phase2_InRack.png", 412, 980, 3},
    {"Phase2_foam.png", 124, 280, -3},
    {"Phase2_milk.png", 505, 670, -3},
    {"Phase2_note_3.png", 280, 888, 3},
    {"Phase2_note-1.png", 486, 763, -3},
    {"Phase2_note.png", 383, 505, -3},
    {"Phase2_panda-shadow.png", 699, 399, -3},
    {"Phase2_panda.png", 697, 392, -3},
    {"Phase2_panel-holder.png", 621, 898, 3},
    {"Phase2_poster.png", 60, 708, 0},
    {"Phase2_sket.png", 236, 377, -2},
    {"Phase2_slot.png", 48, 530, 0},
    {"Phase2_socks.png", 678, 557, -3},
    {"Phase2_socks1.png", 534, 537, -3},
    {"Phase2_spray_on_rack.png", 448, 966, 3},
    {"Phase2_spray.png", 707, 171, -3},
    {"Phase2_stool.png", 500, 295, -3},
    {"Phase2_teddy_shad.png", 358, 689, -3},
    {"Phase2_teddy.png", 358, 691, -3},
    {"Phase2_tissue.png", 422, 892, 3},
    {"Phase2_basket.png", 111, 163, -3},
    {"Phase2_shoe.png", 383, 278, -3},
    {"Phase2_shoe2.png", 754, 321, -3},
}};

struct PiecePlace {
    float x;
    float y;
    int i5;
};

// Row n - 1 belongs to piece n and so to the pictures Phase2_FindObject n and Phase2_PanelObject
// n; moving a row hides a different piece there.
constexpr std::array<PiecePlace, kPieceCount> kPieces = {{
    {476, 608, -3},
    {642, 631, -3},
    {500, 369, -3},
    {569, 881, 3},
    {324, 419, -3},
    {423, 847, 3},
    {676, 256, -3},
    {279, 282, -3},
}};

constexpr std::array<engine::Vec2, kPieceCount> kPanelSlots = {
    {{301, 189}, {399, 189}, {503, 189}, {602, 189}, {301, 89}, {399, 89}, {503, 89}, {602, 89}}};

float i5(int units) {
    return static_cast<float>(units * I5_Width);
}

void styleCounter(engine::Label* label) {
    label->setTextColor(engine::Color4B{4, 164, 255, 255});
    label->enableShadow(engine::Color4B{105, 53, 143, 255}, engine::Size{2, 2}, 2);
}

// A uniform shuffle, done once and then again while a fresh draw of 11 is at least the number
// of shuffles done.
void shuffleSlots(std::array<engine::Vec2, kPieceCount>& slots) {
    unsigned shuffles = 0;
    // Ends after at most 11 shuffles, since a draw is at most 10: after the first only a draw of 0
    // stops it, after the eleventh any draw does.
    do {
        // Swaps each place from the last down to the second with one at or before it; stopping at
        // i > 0 also keeps the unsigned index from wrapping.
        for (size_t i = slots.size() - 1; i > 0; --i) std::swap(slots[i], slots[engine::random32() % (i + 1)]);
        ++shuffles;
    } while (engine::random32() % 11 >= shuffles);
}

}  // namespace

engine::Scene* Phase_2::createScene() {
    return sceneHolding(create());
}

Phase_2* Phase_2::create() {
    return engine::createAutoreleased<Phase_2>();
}

void Phase_2::resetCounters() {
    foundCount_ = 0;
}

// initFrame comes first, as the overlay is used right after it, and completeFrame last, as it
// takes the background that buildRoom makes. If the frame fails, nothing of the activity is built.
bool Phase_2::init() {
    if (!initFrame(kRow)) return false;
    overlay()->placeCountdown({POSX * 239, POSY * 975 + i5(3)});
    buildRoom();
    buildPanel();
    completeFrame(background_);
    return true;
}

void Phase_2::buildRoom() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    background_ = engine::Sprite::create("Phase2_bg.png");
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_, 0);

    for (const Placed& thing : kScenery)
        scenery_.push_back(createSprite(this, thing.picture, {thing.x, thing.y + i5(thing.i5)}, 0));

    for (int i = 1; i <= kPieceCount; ++i) {
        const PiecePlace& at = kPieces[index(i)];
        stationery_[index(i)] =
            createSprite(this, getFormatedString("Phase2_FindObject%d.png", i), {at.x, at.y + i5(at.i5)}, 5);
        publishTarget(stationery_[index(i)], "piece " + std::to_string(i));
    }
}

void Phase_2::buildPanel() {
    panel_ = createSprite(this, "Phase2_Panel.png", {389, 135 + i5(-3)}, 10);

    totalLabel_ =
        engine::Label::createWithTTF("/8", "cars.ttf", 50, {}, engine::TextHAlign::Left, engine::TextVAlign::Top);
    totalLabel_->setPosition(POSX * 172, 80 + i5(-3));
    styleCounter(totalLabel_);
    addChild(totalLabel_, 10);
    countLabel_ =
        engine::Label::createWithTTF("0", "cars.ttf", 50, {}, engine::TextHAlign::Left, engine::TextVAlign::Top);
    countLabel_->setPosition(135, 80 + i5(-3));
    styleCounter(countLabel_);
    addChild(countLabel_, 10);
    publishTarget(countLabel_, "found count");

    questionButton_ = createSprite(this, "Phase2_Question.png", {POSX * 159, POSY * 186 + i5(-3)}, 10);
    publishTarget(questionButton_, "question");
    rechargeRing_ = engine::ProgressTimer::create(engine::Sprite::create("Phase2_Round_timer.png"));
    rechargeRing_->setType(engine::ProgressTimer::Type::Radial);
    // Empty means ready: useHint fills the ring and lets it run down. As the button's child, it is
    // placed in the button's own coordinates.
    rechargeRing_->setPercentage(0);
    rechargeRing_->setMidpoint({0.5f, 0.5f});
    rechargeRing_->setReverseDirection(true);
    rechargeRing_->setPosition(POSX * 38, POSY * 40);
    questionButton_->addChild(rechargeRing_, 50);

    // The shuffle has to come before the loop below, which gives piece i the slot at i - 1. If
    // {503, 89} lands first, piece 1's picture stands at x 503 and its tick at 513, ten points
    // lower as well.
    for (size_t s = 0; s < kPanelSlots.size(); ++s) panelSlots_[s] = {kPanelSlots[s].x, kPanelSlots[s].y + i5(-3)};
    shuffleSlots(panelSlots_);

    for (int i = 1; i <= kPieceCount; ++i) {
        const engine::Vec2& slot = panelSlots_[index(i)];
        engine::log("%f  , %f", static_cast<double>(slot.x), static_cast<double>(slot.y));
        engine::Sprite* picture = createSprite(this, getFormatedString("Phase2_PanelObject%d.png", i), kParked, 10);
        engine::Sprite* tick = createSprite(this, "Common_tick.png", kParked, 10);
        tick->setVisible(false);
        picture->setPosition(slot);
        tick->setPosition(slot.x + 10, slot.y - 10);
        panelTicks_[index(i)] = tick;
        publishTarget(picture, "panel piece " + std::to_string(i));
        publishTarget(tick, "tick " + std::to_string(i));
    }
}

void Phase_2::ViewStart() {
    startOwnClock(overlay()->countdownBar(), kClockStep);
}

void Phase_2::playTouchBegan() {
    const engine::Vec2& touch = touchPoint();
    if (overlay()->onMenuButton(touch)) return;

    // The lowest-numbered piece wins where two overlap, and one tap finds one piece. Pieces
    // already marked are passed over, so they don't cover one still to be found.
    for (int i = 1; i <= kPieceCount; ++i) {
        engine::Sprite* found = stationery_[index(i)];
        if (!found->getBoundingBox().containsPoint(touch) || isMarked(found)) continue;
        playEffect("sparkel.mp3");
        // The mark goes on with the tap, 0.3 s before the count, so a second tap during the swell
        // cannot count the piece twice.
        found->setOpacity(kMarked);
        particles()->ResetParticle(false, found->getPosition(), 0);
        found->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f), engine::FadeOut::create(0),
                                                  engine::CallFunc::create([this, i] { pieceFound(i); })));
        return;
    }
    // A piece already found, swelling or gone, is no wrong tap.
    for (engine::Sprite* found : stationery_)
        if (found->getBoundingBox().containsPoint(touch)) return;

    // While the ring is still running down, a tap on the button meets neither branch: no hint, and
    // no time lost.
    if (!questionButton_->getBoundingBox().containsPoint(touch))
        wrongTap();
    else if (rechargeRing_->getNumberOfRunningActions() == 0)
        useHint();
}

void Phase_2::wrongTap() {
    // A held lock drops only the spoken line; the sound and the lost time follow every wrong tap.
    if (voiceBusy_.take(background_)) playEffect(kWrongVoices[engine::random32() % kWrongVoices.size()]);
    playEffect("wrong tap.mp3");
    takeTime(kWrongTapCost);
}

void Phase_2::useHint() {
    rechargeRing_->setPercentage(100);
    rechargeRing_->runAction(engine::ProgressTo::create(kRecharge, 0));
    playEffect("hintparticle.mp3");
    TapEffect(questionButton_);
    HintAction();
}

void Phase_2::pieceFound(int i) {
    // A piece that vanishes after the clock ran out is not counted: the game is over.
    if (!clockRuns()) return;
    if (voiceBusy_.take(background_)) playEffect(kComplimentVoices[engine::random32() % kComplimentVoices.size()]);
    panelTicks_[index(i)]->setVisible(true);
    playEffect("right tick.mp3");
    ++foundCount_;
    countLabel_->setString(getFormatedString("%d", foundCount_));
    if (foundCount_ != kPieceCount) return;
    // The clock stops before the one-second pause, or it could run out between the last find and
    // the winning popup.
    overlay()->ProgressStop();
    stopOwnClock();
    background_->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                    engine::CallFunc::create([this] { overlay()->Popup_Call(1); })));
}

void Phase_2::HintAction() {
    bool anyLeft = false;
    // Without this test the draw below would never end once all eight are marked, as they are from
    // the last find on.
    for (engine::Sprite* candidate : stationery_) anyLeft = anyLeft || !isMarked(candidate);
    if (!anyLeft) return;
    unsigned drawn = 0;
    do {
        drawn = engine::random32() % kPieceCount;
    } while (isMarked(stationery_[drawn]));
    engine::log("Temp===%d", static_cast<int>(drawn));
    // Ten pulses of 0.25 s up and 0.25 s down make the 5 s of kRecharge, so one hint is over by
    // the time the next can be asked for; each pulse ends at a scale of 1.
    stationery_[drawn]->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.25f, 1.0f)), 10));
}
