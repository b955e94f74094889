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

namespace {}  // namespace

ToolPanel::ToolPanel(ToolPanelHooks& activity, ToolPanelTable table) : activity_(activity), table_(std::move(table)) {}

void ToolPanel::CreateSidePanel() {
    sidePanel_ = createSprite(&activity_.panelLayer(), table_.panelPicture, {POSX * -200, POSY * table_.panel.y});
    sidePanel_->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::MoveTo::create(0.5f, scaled(table_.panel))));
    activity_.panelLayer().runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([] { audio().playEffect("Panel Entry.mp3"); })));
    for (size_t i = 0; i < kToolCount; ++i) homes_[i] = scaled(table_.homes[i]);
    for (size_t i = 0; i < kToolCount; ++i) {
        const float k = static_cast<float>(i + 1);
        panelTools_[i] = createSprite(&activity_.panelLayer(), table_.panelTools[i], {POSX * 96, POSY * 1200});
        publishTarget(panelTools_[i], "tool " + std::to_string(i + 1));
        panelTools_[i]->setTag(0);
        panelTools_[i]->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f), engine::DelayTime::create(0.2f * k),
                                     engine::EaseBackOut::create(engine::MoveTo::create(0.3f, homes_[i]))));
        tickMarks_[i] = createSprite(&activity_.panelLayer(), "Common_tick.png", kParked);
        publishTarget(tickMarks_[i], "tick " + std::to_string(i + 1));
        tickMarks_[i]->setScale(0);
        tickMarks_[i]->setPosition(POSX * table_.tickX, POSY * table_.tickY[i]);
    }
    for (size_t i = 0; i < kToolCount; ++i)
        inHandTools_[i] = createSprite(&activity_.panelLayer(), table_.inHandTools[i], kParked, table_.inHandZ);
}

int ToolPanel::toolInHand() const {
    if (!isBuilt()) return 0;
    for (int k = 1; k <= kToolCount; ++k)
        if (panelTool(k)->getTag() == 1) return k;
    return 0;
}

void ToolPanel::pick(const engine::Vec2& point) {
    if (!isBuilt()) return;
    int picked = 0;
    for (int k = 1; k <= kToolCount && picked == 0; ++k) {
        const engine::Sprite* tool = panelTool(k);
        if (tool->getBoundingBox().containsPoint(point) && tool->isVisible() && !isMarked(tool)) picked = k;
    }
    if (picked == 0) return;
    TapButtonSound();
    panelTool(picked)->setTag(1);
    panelTool(picked)->setVisible(false);
    inHandTool(picked)->setPosition(point + inHandOffset(picked));
    speakInstruction(picked);
    activity_.onToolPicked(picked);
}

const engine::Vec2& ToolPanel::inHandOffset(int tool) const {
    const std::optional<engine::Vec2>& own = table_.toolInHandOffsets[index(tool)];
    return own ? *own : table_.inHandOffset;
}

void ToolPanel::speakInstruction(int tool) {
    audio().stopEffect(vocalId_);
    bool& spoken = spokenOnce_[index(tool)];
    const unsigned own = table_.toolInstructionOdds[index(tool)];
    const unsigned odds = own != 0 ? own : table_.instructionOdds;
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
    activity_.onToolDragged(tool, toolPoint);
}

void ToolPanel::release() {
    activity_.overlay()->Show_UI();
    activity_.hideArrowHints();
    activity_.onToolReleased();
    const int tool = toolInHand();
    if (tool == 0) return;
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
    panelTool(tool)->setTag(0);
    hand->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, scaled(1200, 198))));
}

void ToolPanel::finishTask(int tool) {
    finishedTask_ = tool;
    panelTool(tool)->setOpacity(kMarked);
    TickMarkOpn();
}

void ToolPanel::TickMarkOpn() {
    audio().playEffect("right tick.mp3");
    tickMark(finishedTask_)->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
    const std::string& compliment = table_.compliments[index(finishedTask_)];
    if (table_.complimentIsVocal) {
        audio().stopEffect(vocalId_);
        vocalId_ = audio().playEffect(compliment);
    } else {
        audio().playEffect(compliment);
    }
}

void ToolPanel::checkEnd() {
    if (!isBuilt()) return;
    for (const engine::Sprite* tick : tickMarks_)
        if (tick->getScaleX() != 1.0f || tick->getScaleY() != 1.0f) return;
    // Below 1, the condition holds for this frame only.
    tickMark(3)->setScale(0.97f);
    // Every task is done: the countdown must not run out while the closing plays.
    activity_.overlay()->ProgressStop();
    if (!table_.closingVoice.empty()) vocalId_ = audio().playEffect(table_.closingVoice);
    activity_.playClosing();
    activity_.panelLayer().runAction(
        engine::Sequence::create(engine::DelayTime::create(table_.closingDelay), engine::CallFunc::create([this] {
                                     if (table_.stopVocalBeforeSuccess) audio().stopEffect(vocalId_);
                                     activity_.overlay()->Popup_Call(1);
                                 })));
}

void ToolPanel::reset() {
    activity_.overlay()->Show_UI();
    activity_.hideArrowHints();
    if (!isBuilt()) return;
    activity_.DisableTouch();
    for (engine::Sprite* t : panelTools_) t->setTag(0);
    activity_.onToolReleased();
    parkInHandTools();
    for (engine::Sprite* t : panelTools_) t->setVisible(true);
    activity_.EnableTouch();
}
