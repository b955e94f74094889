// The frame every activity is built on, through an activity of the test's own: five tools on
// the side panel, each with one target that its tool finishes on touching it.
#include "ActivityScenario.h"
#include "Classes/frame/ActivityFrame.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/ToolPanel.h"
#include "Classes/frame/UILayer.h"
#include "Classes/base/Globals.h"
#include "Classes/toolkit/HintAnimation.h"
#include "Classes/toolkit/Markers.h"
#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TransitionScene.h"
#include "engine/services/Engine.h"
#include "support/TestSupport.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::kAnywhere;
using scenario::kFrame;
using testsupport::PrintTo;

// Where the target of each task lies, in design units of the layer.
constexpr std::array<engine::Vec2, kToolCount> kTargets = {
    {{500, 300}, {500, 400}, {500, 500}, {500, 600}, {500, 700}}};
constexpr float kReach = 30;

struct FrameSetup {
    TouchSwitch touchSwitch = TouchSwitch::Dispatcher;
    unsigned instructionOdds = 0;
    // The care activities' kind of panel: the tools lie on it, a tick shows at once, and the
    // success popup follows the closing by a second.
    bool toolsOnThePanel = false;
};

ToolPanelTable testTable(const FrameSetup& setup) {
    ToolPanelTable t;
    t.panelPicture = "P1_Panel.png";
    t.panel = {118, 455};
    t.homes = {{{119, 728}, {126, 587}, {127, 423}, {120, 286}, {104, 138}}};
    t.tickX = 167;
    t.tickY = {718, 570, 419, 273, 138};
    for (int k = 1; k <= kToolCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        t.panelTools[i] = "P1_Panel_tool_" + std::to_string(k) + ".png";
        t.inHandTools[i] = "P1_Use_tool_" + std::to_string(k) + ".png";
        t.instructions[i] = "Otherbutton.mp3";
        t.compliments[i] = "Nice!!.mp3";
    }
    t.instructions[1] = "Panel Entry.mp3";
    t.instructionOdds = setup.instructionOdds;
    if (setup.toolsOnThePanel) {
        t.tools = ToolsLie::OnThePanel;
        t.toolPlaces = {{{84, 652}, {89, 525.5f}, {84, 387}, {84, 248.5f}, {93, 98}}};
        t.ticks = TickStyle::Show;
        t.closingDelay = 1.0f;
    }
    return t;
}

// Activity 1's row, with touch switched as the test asks.
const ActivityRow& rowSwitching(TouchSwitch touchSwitch) {
    static const ActivityRow onDispatcher = [] {
        ActivityRow row = *findActivity(1);
        row.touchSwitch = TouchSwitch::Dispatcher;
        return row;
    }();
    static const ActivityRow onListener = [] {
        ActivityRow row = *findActivity(1);
        row.touchSwitch = TouchSwitch::Listener;
        return row;
    }();
    return touchSwitch == TouchSwitch::Dispatcher ? onDispatcher : onListener;
}

class FrameActivity : public ActivityFrame {
public:
    static FrameActivity* create(const FrameSetup& setup) { return engine::createAutoreleased<FrameActivity>(setup); }
    using Layer::init;
    bool init(const FrameSetup& setup) {
        if (!initFrame(rowSwitching(setup.touchSwitch))) return false;
        useToolPanel(testTable(setup));
        completeFrame(nullptr);
        return true;
    }

    void onToolPicked(int tool) override {
        engine::log("picked %d", tool);
        hint(tool)->ShowArrowHint(kTargets[static_cast<size_t>(tool - 1)], 90, 0, 3);
    }
    void onToolDragged(int tool, const engine::Vec2& toolPoint) override {
        const size_t i = static_cast<size_t>(tool - 1);
        const engine::Vec2 d = toolPoint - kTargets[i];
        if (done_[i] || std::hypot(d.x, d.y) > kReach) return;
        done_[i] = true;
        toolPanel()->finishTask(tool);
    }
    void playClosing() override { engine::log("closing"); }

private:
    std::array<bool, kToolCount> done_{};
};

std::string home(int tool) {
    return at(testTable({}).homes[static_cast<size_t>(tool - 1)]);
}
// Where the finger goes so that the tool, 55 above it, reaches its target.
std::string onTarget(int tool) {
    return at(kTargets[static_cast<size_t>(tool - 1)] - engine::Vec2{0, 55});
}
const std::string kEmpty = at({600, 900});
// The activity's position log of a touch lifted at kEmpty, in the layer's coordinates.
const std::string kEmptyLogged = "log \"Vec2(POSX*600,POSY*900)\"";
// Where a hidden arrow is parked, off the window.
constexpr float kArrowParkedX = 10000;

class ActivityFrameTest : public activities::ActivityTest<FrameActivity> {
protected:
    // Puts a fresh activity in place of the running scene; returns when it became the running one.
    double open(const FrameSetup& setup = {}) {
        launch();
        play("frames 1");
        engine::Scene* scene = engine::Scene::create();
        activity = FrameActivity::create(setup);
        scene->addChild(activity);
        session().engine().director().replaceScene(scene);
        play("frames 1");
        return now();
    }
    // Opens the activity, dismisses the story and waits for the tools to lie on the panel and
    // the menu lock to lift; returns when play started.
    double openAndPlay(const FrameSetup& setup = {}) {
        open(setup);
        return dismissStory(2.6);
    }
    // Takes tool k from where it lies to its target and lets it fly home.
    void finish(int tool) {
        play("drag " + target("tool " + std::to_string(tool)) + " " + onTarget(tool) + " 4\nwait 0.6");
    }
    ToolPanel& panel() const { return *activity->toolPanel(); }
};

TEST_F(ActivityFrameTest, TheBackKeyDoesNothingInTheFirstSecondAndLeavesOncePlayHasStarted) {
    open();
    play("wait 0.5\nkey back\nwait 0.3");
    EXPECT_TRUE(startingWith("replace LevelScreen").empty()) << dump();
    play("tap " + kAnywhere + "\nwait 2.2\nkey back\nframes 1");
    const auto released = startingWith("key released back");
    ASSERT_EQ(released.size(), 2u) << dump();
    expectInOrder(
        {{released[1].time, "sound stop-all"}, {released[1].time, "replace LevelScreen TransitionRoundFade 1"}});
    EXPECT_TRUE(isShare);
    EXPECT_FALSE(inputOn());
}

struct SwitchRow {
    const char* name;
    TouchSwitch touchSwitch;
};

class ActivityFrameSwitchTest : public ActivityFrameTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(ActivityFrameSwitchTest, DisableTouchSwitchesTheDispatcherOrOnlyTheTouchListener) {
    const SwitchRow& row = GetParam();
    open({.touchSwitch = row.touchSwitch});
    activity->DisableTouch();
    const bool onDispatcher = row.touchSwitch == TouchSwitch::Dispatcher;
    EXPECT_EQ(inputOn(), !onDispatcher);
    EXPECT_EQ(activity->touchListener()->isEnabled(), onDispatcher);
    activity->EnableTouch();
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(activity->touchListener()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Targets, ActivityFrameSwitchTest,
                         ::testing::Values(SwitchRow{"Dispatcher", TouchSwitch::Dispatcher},
                                           SwitchRow{"Listener", TouchSwitch::Listener}),
                         testsupport::ByName());

// Either kind of panel: where its tools lie, how its ticks appear, and the closing's mark.
struct KindRow {
    const char* name;
    bool toolsOnThePanel;
    size_t tickSounds;
    double closingToSuccess;
};

class ActivityFrameKindTest : public ActivityFrameTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(ActivityFrameKindTest, TheFifthTickStartsTheClosingOnceAndTheSuccessPopupAfterIt) {
    const KindRow& row = GetParam();
    openAndPlay({.toolsOnThePanel = row.toolsOnThePanel});
    for (int k = 1; k <= kToolCount - 1; ++k) finish(k);
    // A finished tool stays where it lies and cannot be taken again.
    play("down " + target("tool 1") + "\nframes 1");
    EXPECT_EQ(panel().toolInHand(), 0) << dump();
    play("up " + target("tool 1") + "\nframes 1");
    EXPECT_TRUE(timesOf("log \"closing\"").empty()) << dump();
    finish(kToolCount);
    play("wait 3");
    const std::vector<double> closing = timesOf("log \"closing\"");
    ASSERT_EQ(closing.size(), 1u) << dump();
    EXPECT_EQ(plays("right tick.mp3").size(), row.tickSounds);
    for (int k = 1; k <= kToolCount; ++k) EXPECT_TRUE(targetShown("tick " + std::to_string(k))) << k;
    // The closing is marked on a tick so that it begins once.
    if (row.toolsOnThePanel) {
        EXPECT_EQ(panel().tickMark(1)->getOpacity(), kMarked);
        for (int k = 1; k <= kToolCount; ++k) EXPECT_FLOAT_EQ(panel().tickMark(k)->getScaleX(), 1.0f) << k;
    } else {
        EXPECT_FLOAT_EQ(panel().tickMark(3)->getScaleX(), 0.97f);
        for (int k : {1, 2, 4, 5}) EXPECT_FLOAT_EQ(panel().tickMark(k)->getScaleX(), 1.0f) << k;
    }
    const std::vector<double> success = plays("PhaseCompleteParticle.mp3");
    ASSERT_EQ(success.size(), 1u) << dump();
    EXPECT_NEAR(success[0], closing[0] + row.closingToSuccess, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActivityFrameKindTest,
                         ::testing::Values(KindRow{"ToolsFlyingInTicksGrowing", false, 5, 2.5},
                                           KindRow{"ToolsOnThePanelTicksShown", true, 0, 1}),
                         testsupport::ByName());

// The closing stops the countdown: the success popup comes though the countdown would have run
// out while the closing played.
TEST_F(ActivityFrameTest, TheFifthTickInTheLastSecondsStopsTheCountdownAndWins) {
    const double started = openAndPlay();
    play("wait " + std::to_string(started + 55 - now()));
    for (int k = 1; k <= kToolCount; ++k) finish(k);
    play("wait 4");
    const std::vector<double> closing = timesOf("log \"closing\"");
    ASSERT_EQ(closing.size(), 1u) << dump();
    EXPECT_GT(closing[0] + 2.5, started + 60);
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty()) << dump();
    EXPECT_EQ(plays("PhaseCompleteParticle.mp3").size(), 1u) << dump();
}

TEST_F(ActivityFrameTest, ResetAllToolPutsTheToolInHandBackAndKeepsFinishedTasks) {
    openAndPlay();
    finish(1);
    play("down " + home(2) + "\nframes 1");
    ASSERT_EQ(panel().toolInHand(), 2);
    activity->overlay()->Popup_Call(0);
    EXPECT_EQ(panel().toolInHand(), 0);
    EXPECT_TRUE(panel().panelTool(2)->isVisible());
    EXPECT_FLOAT_EQ(panel().inHandTool(2)->getPositionX(), kFarAway);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(panel().tickMark(1)->getScaleX(), 1.0f);
    EXPECT_EQ(panel().panelTool(1)->getOpacity(), 254);
    EXPECT_EQ(panel().panelTool(2)->getOpacity(), 255);
}

TEST_F(ActivityFrameTest, AToolLetGoAwayFromItsTargetFliesHomeInHalfASecondWithTouchOff) {
    openAndPlay();
    play("drag " + home(2) + " " + kEmpty + " 4\nframes 1");
    EXPECT_EQ(panel().toolInHand(), 0);
    EXPECT_FALSE(inputOn());
    play("wait 0.4");
    EXPECT_FALSE(panel().panelTool(2)->isVisible());
    EXPECT_NE(panel().inHandTool(2)->getPositionX(), kFarAway);
    play("wait 0.15");
    EXPECT_TRUE(panel().panelTool(2)->isVisible());
    EXPECT_FLOAT_EQ(panel().inHandTool(2)->getPositionX(), kFarAway);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(panel().tickMark(2)->getScaleX(), 0.0f);
}

struct TwiceRow {
    const char* name;
    unsigned odds;
    size_t instructions;  // spoken over two picks
};

class ActivityFrameTwiceTest : public ActivityFrameTest, public ::testing::WithParamInterface<TwiceRow> {};

TEST_P(ActivityFrameTwiceTest, AToolPickedTwiceSpeaksItsInstructionTheFirstTimeAndThenByChance) {
    const TwiceRow& row = GetParam();
    openAndPlay({.instructionOdds = row.odds});
    play("drag " + home(2) + " " + kEmpty + " 2\nwait 0.6\ndrag " + home(2) + " " + kEmpty + " 2\nwait 0.6");
    EXPECT_EQ(timesOf("log \"picked 2\"").size(), 2u) << dump();
    EXPECT_EQ(plays("Panel Entry.mp3").size(), 1 + row.instructions) << "the panel's own entry and the instructions";
}

INSTANTIATE_TEST_SUITE_P(Odds, ActivityFrameTwiceTest,
                         ::testing::Values(TwiceRow{"Never", 0, 1}, TwiceRow{"Always", 1, 2}), testsupport::ByName());

// What play does with input while the overlay shows a popup, on a finished tool, and on release.
struct GuardRow {
    const char* name;
    bool storyShows = false;    // the story popup is left up
    bool failurePopup = false;  // the failure popup is opened first
    bool toolOneFinished = false;
    std::string input;
    int toolInHand = 0;           // afterwards
    bool arrowShown = false;      // tool 1's arrow hint
    bool positionLogged = false;  // the activity's position log of the touch lifted at kEmpty
    bool left = false;            // the back key left for the level screen
};

class ActivityFrameGuardTest : public ActivityFrameTest, public ::testing::WithParamInterface<GuardRow> {};

TEST_P(ActivityFrameGuardTest, PlayHearsInputOnlyWhenItMay) {
    const GuardRow& row = GetParam();
    if (row.storyShows) {
        open();
    } else {
        openAndPlay();
    }
    if (row.toolOneFinished) finish(1);
    if (row.failurePopup) {
        activity->overlay()->Popup_Call(0);
        play("wait 1.3");
    }
    play(row.input);
    EXPECT_EQ(panel().isBuilt() ? panel().toolInHand() : 0, row.toolInHand) << dump();
    EXPECT_EQ(activity->hint(1)->getArrow()->getPositionX() < kArrowParkedX, row.arrowShown) << dump();
    EXPECT_EQ(timesOf(kEmptyLogged).size(), row.positionLogged ? 1u : 0u) << dump();
    EXPECT_EQ(startingWith("replace LevelScreen").size(), row.left ? 1u : 0u) << dump();
}

INSTANTIATE_TEST_SUITE_P(
    Guards, ActivityFrameGuardTest,
    ::testing::Values(
        GuardRow{.name = "AToolIsPickedInPlay",
                 .input = "down " + home(1) + "\nframes 2",
                 .toolInHand = 1,
                 .arrowShown = true},
        GuardRow{
            .name = "NoToolIsPickedUnderThePopup", .failurePopup = true, .input = "down " + home(1) + "\nframes 1"},
        GuardRow{
            .name = "AFinishedToolCannotBePicked", .toolOneFinished = true, .input = "down " + home(1) + "\nframes 1"},
        GuardRow{.name = "ReleasingAToolHidesItsHints",
                 .input = "down " + home(1) + "\nframes 1\nmove " + kEmpty + "\nframes 1\nup " + kEmpty + "\nframes 1",
                 .positionLogged = true},
        GuardRow{.name = "ATouchLiftedInPlayIsLogged", .input = "tap " + kEmpty + "\nframes 1", .positionLogged = true},
        GuardRow{.name = "ATouchLiftedUnderThePopupDoesNothing",
                 .failurePopup = true,
                 .input = "tap " + kEmpty + "\nframes 1"},
        GuardRow{.name = "TheBackKeyDuringTheStoryDoesNotLeave",
                 .storyShows = true,
                 .input = "wait 1.2\nkey back\nwait 1.1"},
        GuardRow{.name = "TheBackKeyInPlayLeaves", .input = "key back\nframes 1", .left = true}),
    testsupport::ByName());

// A panel shows in the frame that builds it, a tool taken shows its in-hand picture at once, and
// a sprite changed to a new picture shows it in that frame: those pictures are held from the
// activity's making on, behind its transition, so that a window reads them ahead and makes their
// textures before they show.
struct HeldRow {
    const char* name;
    int activity;
    // Each held behind the transition while no node shows it.
    std::vector<std::string> pictures;
    // The panel, shown once the story is dismissed.
    std::string panel;
};

// Whether the node or one under it shows the picture.
bool shows(const engine::Node& node, const std::string& picture) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == picture) return true;
    for (const engine::Node* child : node.getChildren())
        if (shows(*child, picture)) return true;
    return false;
}

class HeldPicturesTest : public scenario::ScenarioTest, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(HeldPicturesTest, PicturesShownLaterAreHeldBehindTheActivitysTransition) {
    const HeldRow& row = GetParam();
    launch();
    // The level screen makes the activity's scene 2.5 s after its picture is tapped and fades to it.
    play("wait 4.25\ntap " + menus::kPlay + "\nwait 1.7\ntap " + menus::levelPicture(row.activity) + "\nwait 2.6");
    engine::Director& director = session().engine().director();
    const auto* fade = dynamic_cast<const engine::TransitionScene*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr) << dump();
    for (const std::string& picture : row.pictures) {
        EXPECT_TRUE(director.getTextureCache().isHeld(picture)) << picture;
        EXPECT_FALSE(shows(*fade->getInScene(), picture)) << picture;
    }
    play("wait 2\ntap " + kAnywhere + "\nwait 2.6");
    EXPECT_TRUE(shows(*director.getRunningScene(), row.panel)) << dump();
}

INSTANTIATE_TEST_SUITE_P(
    Activities, HeldPicturesTest,
    ::testing::Values(HeldRow{"Activity1",
                              1,
                              {"P1_Panel.png", "P1_Panel_tool_1.png", "P1_Use_tool_5.png", "Common_tick.png",
                               "P1_Use_tool_1_1.png"},
                              "P1_Panel.png"},
                      HeldRow{"Activity4",
                              4,
                              {"P4_Side_panel.png", "P4_Panel_Tool_3.png", "P4_NailCutter_1.png",
                               "P4_Use_Twizzer_2.png", "P4_Small_Nail_1.png", "P4_Small_Nail_5.png"},
                              "P4_Side_panel.png"},
                      HeldRow{"Activity5",
                              5,
                              {"Phase5_Body1.png", "Phase7_UseTool3.png", "Phase7_UseTool31.png", "Phase7_Tube2.png",
                               "Phase7_Tube3.png"},
                              "Phase7_Panel.png"},
                      HeldRow{"Activity7", 7, {"Phase7_NailUse2.png", "Phase7_NailUse10.png"}, "Phase7_Panel.png"},
                      HeldRow{"Activity9",
                              9,
                              {"P4_Side_panel.png", "P9_Panel_Item_2.png", "P9_Use_Item_4.png", "P9_Use_Item_1_1.png"},
                              "P4_Side_panel.png"},
                      HeldRow{"Activity10",
                              10,
                              {"P10_Panel.png", "P10_Panel_Tool_1.png", "P10_Panel_Tool_5.png", "P10_Glass_Use_10.png",
                               "P10_Cheer_anim_3.png", "P10_Dinner_bg.png", "P10_Dinner_spoon.png", "P10_Img_heart.png",
                               "P10_Ramp_bg.png", "P10_Photo_Frame2.png", "P10_Flash_Image.png"},
                              "P10_Panel.png"}),
    testsupport::ByName());

}  // namespace
