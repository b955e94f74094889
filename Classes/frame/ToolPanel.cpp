/*
 * Runs the side panel of a tool activity, from its entry to the closing once every task is done. A
 * tool has a panel sprite, a tick and an in-hand sprite; pick, drag and release swap the first for
 * the last and report each stage to the activity's hooks. The state sits on the sprites
 * themselves: tag 1 on a panel sprite means that tool is in hand, and the opacity kMarked records
 * a finished task. The activity reports a task through finishTask, and checkEnd, run every frame,
 * opens the success popup after the last tick.
 */
#include "Classes/frame/ToolPanel.h"

#include "Classes/base/Globals.h"
#include "Classes/frame/ToolPanelHooks.h"
#include "Classes/frame/UILayer.h"
#include "Classes/toolkit/Markers.h"
#include "Classes/toolkit/SceneHelpers.h"
#include "Classes/toolkit/Targets.h"
#include "engine/core/ActionComposites.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/RandomSource.h"

#include <utility>

namespace {

// Where the tools that fly in wait, below the window, in design units.
constexpr engine::Vec2 kFlyFrom{96, 1200};
constexpr float kPanelSlide = 0.5f;
constexpr float kTickGrowth = 0.5f;
// Below 1, the every-frame check fails from the closing on.
constexpr float kClosedTickScale = 0.97f;
constexpr const char* kTickPicture = "Common_tick.png";

}  // namespace

ToolPanel::ToolPanel(ToolPanelHooks& activity, ToolPanelTable table) : activity_(activity), table_(std::move(table)) {
    // From the activity's making on, behind its transition, so that the window has them ready
    // when the panel slides in and a tool is taken.
    pictures_.hold(table_.panelPicture);
    for (const std::string& tool : table_.panelTools) pictures_.hold(tool);
    pictures_.hold(kTickPicture);
    for (const std::string& inHand : table_.inHandTools) pictures_.hold(inHand);
}

void ToolPanel::CreateSidePanel() {
    build();
    slideIn();
}

engine::Vec2 ToolPanel::panelPlace(float x, float y) const {
    const engine::Vec2 at = table_.unscaledPanel ? engine::Vec2{x, y} : scaled(x, y);
    // The drop is taken off after the scaling and is not scaled itself: a y scaled to 400 with a
    // drop of 30 gives 370.
    return {at.x, at.y - table_.drop};
}

void ToolPanel::build() {
    engine::Node& layer = activity_.panelLayer();
    sidePanel_ = createSprite(&layer, table_.panelPicture, panelPlace(table_.panelFromX, table_.panel.y));
    // Homes go through scaled() even when unscaledPanel leaves the panel's own places as given.
    for (size_t i = 0; i < kToolCount; ++i) {
        const engine::Vec2 home = scaled(table_.homes[i]);
        homes_[i] = {home.x, home.y - table_.drop};
    }
    const bool onThePanel = table_.tools == ToolsLie::OnThePanel;
    for (size_t i = 0; i < kToolCount; ++i) {
        const std::string k = std::to_string(i + 1);
        // A tool on the panel is the panel's child, placed in its space, and slides in with it;
        // one that flies in is the layer's child and travels by itself.
        panelTools_[i] = onThePanel ? createSprite(sidePanel_, table_.panelTools[i], table_.toolPlaces[i])
                                    : createSprite(&layer, table_.panelTools[i], scaled(kFlyFrom));
        publishTarget(panelTools_[i], "tool " + k);
        // The frame's drag cycle marks the tool in hand by its tag.
        panelTools_[i]->setTag(0);
        // Ticks lie on the layer, not on the panel, so they stand at their final places from the
        // start and stay unseen through scale 0 or visibility.
        tickMarks_[i] = createSprite(&layer, kTickPicture, panelPlace(table_.tickX, table_.tickY[i]));
        publishTarget(tickMarks_[i], "tick " + k);
        if (table_.ticks == TickStyle::GrowIn)
            tickMarks_[i]->setScale(0);
        else
            tickMarks_[i]->setVisible(false);
    }
    for (size_t i = 0; i < kToolCount; ++i) {
        inHandTools_[i] = createSprite(&layer, table_.inHandTools[i], kParked, table_.inHandZ);
        inHandTools_[i]->setAnchorPoint(table_.inHandAnchors[i]);
    }
}

void ToolPanel::slideIn() {
    const float wait = table_.entryDelay;
    sidePanel_->runAction(
        engine::Sequence::create(engine::DelayTime::create(wait),
                                 engine::MoveTo::create(kPanelSlide, panelPlace(table_.panel.x, table_.panel.y))));
    // The sound waits out the same delay as the slide, so the two start together.
    activity_.panelLayer().runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([] { playEffect("Panel Entry.mp3"); })));
    if (table_.tools == ToolsLie::OnThePanel) return;
    for (size_t i = 0; i < kToolCount; ++i) {
        // The tools set off 0.2 s apart and fly for 0.3 s, so tool 2 leaves at 0.4 s while tool 1
        // is still landing until 0.5 s.
        const float k = static_cast<float>(i + 1);
        panelTools_[i]->runAction(
            engine::Sequence::create(engine::DelayTime::create(wait), engine::DelayTime::create(0.2f * k),
                                     engine::EaseBackOut::create(engine::MoveTo::create(0.3f, homes_[i]))));
    }
}

bool ToolPanel::taskDone(int tool) const {
    // A GrowIn tick needs half a second to grow, so the mark on the tool is asked for instead; it
    // counts from the moment the task ends.
    if (table_.ticks == TickStyle::GrowIn) return isMarked(panelTool(tool));
    const engine::Sprite* tick = tickMark(tool);
    return tick->isVisible() || isMarked(tick);
}

// Gives 0 when no tool is hit. Finished tools are passed over, and where boxes overlap the lowest
// number wins.
int ToolPanel::toolAt(const engine::Vec2& point) const {
    if (!isBuilt()) return 0;
    // Tools on the panel are found in its space.
    const engine::Vec2 at = table_.tools == ToolsLie::OnThePanel
                                ? sidePanel_->convertToNodeSpace(activity_.panelLayer().convertToWorldSpace(point))
                                : point;
    for (int k = 1; k <= kToolCount; ++k)
        if (panelTool(k)->getBoundingBox().containsPoint(at) && !taskDone(k)) return k;
    return 0;
}

// The tag is the whole record of the tool in hand: pick sets it, and release, putBack, PlatCome
// and reset clear it.
int ToolPanel::toolInHand() const {
    if (!isBuilt()) return 0;
    for (int k = 1; k <= kToolCount; ++k)
        if (panelTool(k)->getTag() == 1) return k;
    return 0;
}

void ToolPanel::pick(const engine::Vec2& point) {
    const int picked = toolAt(point);
    // A tool in hand or on its way home shows no picture on the panel.
    if (picked == 0 || !panelTool(picked)->isVisible()) return;
    TapButtonSound();
    panelTool(picked)->setTag(1);
    panelTool(picked)->setVisible(false);
    inHandTool(picked)->setPosition(point + inHandOffset(picked));
    speakInstruction(picked);
    // Comes last, so that the hook already finds this tool in hand and its picture at the finger.
    activity_.onToolPicked(picked);
}

const engine::Vec2& ToolPanel::inHandOffset(int tool) const {
    const std::optional<engine::Vec2>& own = table_.toolInHandOffsets[index(tool)];
    return own ? *own : table_.inHandOffset;
}

void ToolPanel::speakInstruction(int tool) {
    // Stopped even if nothing new is said, so that the last tool's instruction does not run on
    // under this one.
    audio().stopEffect(vocalId_);
    bool& spoken = spokenOnce_[index(tool)];
    const unsigned own = table_.toolInstructionOdds[index(tool)];
    const unsigned odds = own != 0 ? own : table_.instructionOdds;
    // The first pick speaks for certain. After that, odds of 3 speak on about one pick in three,
    // odds of 1 each time and odds of 0 not again; the test for 0 also guards the remainder.
    const bool speak = !spoken || (odds != 0 && engine::random32() % odds == 0);
    spoken = true;
    if (speak) vocalId_ = audio().playEffect(table_.instructions[index(tool)]);
}

void ToolPanel::drag(const engine::Vec2& point) {
    const int tool = toolInHand();
    if (tool == 0) return;
    if (table_.hideUiWhileDragging) activity_.overlay()->Hide_UI();
    const engine::Vec2 toolPoint = point + inHandOffset(tool);
    inHandTool(tool)->setPosition(toolPoint);
    // The activity gets the point where the tool's picture stands, which is the finger's point
    // plus the offset.
    activity_.onToolDragged(tool, toolPoint);
}

void ToolPanel::release() {
    activity_.overlay()->Show_UI();
    activity_.hideArrowHints();
    // Called on every release, even with an empty hand, and before the tool is looked up: a hook
    // that calls putBack or PlatCome leaves no tool in hand, and the flight home below is skipped.
    activity_.onToolReleased();
    const int tool = toolInHand();
    if (tool == 0) return;
    // Touch stays off for the half-second flight, because the callback parks every in-hand picture
    // and would take away a tool picked in the meantime.
    activity_.DisableTouch();
    panelTool(tool)->setTag(0);
    inHandTool(tool)->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home(tool))), engine::CallFunc::create([this] {
            parkInHandTools();
            for (engine::Sprite* t : panelTools_) t->setVisible(true);
            activity_.EnableTouch();
        })));
}

void ToolPanel::parkInHandTools() {
    for (engine::Sprite* t : inHandTools_) park(t);
}

// Undoes a pick within the frame, with no flight and without switching touch.
void ToolPanel::putBack(int tool) {
    panelTool(tool)->setTag(0);
    park(inHandTool(tool));
    panelTool(tool)->setVisible(true);
}

void ToolPanel::PlatCome(int tool, const std::string& restingPicture, engine::Node* item, engine::Node* hand) {
    audio().playEffect("glass  piece put in plate.mp3");
    engine::Sprite* carried = inHandTool(tool);
    carried->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Place::create(kParked)));
    carried->setTexture(restingPicture);
    item->runAction(
        engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(1.0f), engine::Hide::create()));
    panelTool(tool)->setVisible(true);
    // Cleared at once, though the carried picture stays for another 0.5 s, so that release()
    // starts no flight home for it.
    panelTool(tool)->setTag(0);
    hand->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, scaled(1200, 198))));
}

void ToolPanel::finishTask(int tool) {
    finishedTask_ = tool;
    // From here on toolAt passes a GrowIn tool over, even while its tick is still growing.
    panelTool(tool)->setOpacity(kMarked);
    TickMarkOpn();
}

void ToolPanel::TickMarkOpn() {
    showTick(finishedTask_);
}

void ToolPanel::showTick(int tool) {
    // This style is silent and immediate: the tick stands in the same frame, with no compliment.
    if (table_.ticks == TickStyle::Show) {
        tickMark(tool)->setVisible(true);
        return;
    }
    audio().playEffect("right tick.mp3");
    tickMark(tool)->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kTickGrowth, 1.0f)));
    const std::string& compliment = table_.compliments[index(tool)];
    // A spoken compliment cuts off the instruction and takes over vocalId_, so the next voice can
    // stop it in turn; any other plays on top.
    if (table_.complimentIsVocal) {
        audio().stopEffect(vocalId_);
        vocalId_ = audio().playEffect(compliment);
    } else {
        audio().playEffect(compliment);
    }
}

// A GrowIn tick stands only at exactly 1. The easing carries it a little past 1 before it settles
// there, so a tick still moving does not count.
bool ToolPanel::allTicksStand() const {
    for (const engine::Sprite* tick : tickMarks_) {
        const bool stands = table_.ticks == TickStyle::GrowIn ? tick->getScaleX() == 1.0f && tick->getScaleY() == 1.0f
                                                              : tick->isVisible();
        if (!stands) return false;
    }
    return true;
}

bool ToolPanel::closingBegun() const {
    // A Show tick stays visible through the closing, so it needs this extra mark; with GrowIn the
    // shrunken tick 3 already makes allTicksStand fail.
    return table_.ticks == TickStyle::Show && isMarked(tickMark(1));
}

void ToolPanel::markClosingBegun() {
    if (table_.ticks == TickStyle::GrowIn)
        tickMark(3)->setScale(kClosedTickScale);
    else
        tickMark(1)->setOpacity(kMarked);
}

void ToolPanel::checkEnd() {
    if (!isBuilt() || !allTicksStand() || closingBegun()) return;
    // Must come before the closing starts: checkEnd runs again next frame and would otherwise
    // begin a second closing and open a second popup.
    markClosingBegun();
    // Every task is done: the countdown must not run out while the closing plays.
    activity_.overlay()->ProgressStop();
    // With no closing voice, vocalId_ still names the last instruction or spoken compliment, and
    // that is what stopVocalBeforeSuccess cuts off.
    if (!table_.closingVoice.empty()) vocalId_ = audio().playEffect(table_.closingVoice);
    activity_.playClosing();
    // On the panel, whose running actions tell its activity that the popup is on its way.
    sidePanel_->runAction(
        engine::Sequence::create(engine::DelayTime::create(table_.closingDelay), engine::CallFunc::create([this] {
                                     if (table_.stopVocalBeforeSuccess) audio().stopEffect(vocalId_);
                                     activity_.overlay()->Popup_Call(1);
                                 })));
}

// Brings every tool back at once, without the flight of release(). Before the panel is built, only
// the overlay's buttons and the arrow hints are seen to.
void ToolPanel::reset() {
    activity_.overlay()->Show_UI();
    activity_.hideArrowHints();
    if (!isBuilt()) return;
    activity_.DisableTouch();
    // Cleared before the hook, so onToolReleased finds no tool in hand here, whereas in release()
    // it can still ask which one it was.
    for (engine::Sprite* t : panelTools_) t->setTag(0);
    activity_.onToolReleased();
    parkInHandTools();
    for (engine::Sprite* t : panelTools_) t->setVisible(true);
    activity_.EnableTouch();
}
