// The activity overlay: the story popup, the menu button, the countdown and the result popups,
// on an activity of the test's own that logs what the overlay calls on it.
#include "ActivityScenario.h"
#include "Classes/base/Globals.h"
#include "Classes/frame/ActivityHooks.h"
#include "Classes/frame/ActivityRegistry.h"
#include "Classes/frame/OverlayEvents.h"
#include "Classes/frame/UILayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using activities::at;
using activities::kAnywhere;
using scenario::Event;
using scenario::kFrame;
using testsupport::PrintTo;

// What an activity does with the overlay, in place of what its row says: the result callback
// it takes, its story, and whether play starts the countdown.
struct ActivityKind {
    ResultHook resultHook = ResultHook::None;
    bool countdownOnStart = false;
    const StoryRow* story = nullptr;  // the row's own when null
};

// An activity of the test's own on the row of another, that logs what the overlay calls on it.
class TestActivity : public engine::Layer, public ActivityHooks {
public:
    static TestActivity* create(int number, const ActivityKind& kind) {
        return engine::createAutoreleased<TestActivity>(number, kind);
    }
    using Layer::init;
    bool init(int number, const ActivityKind& kind) {
        if (!Layer::init()) return false;
        row_ = *findActivity(number);
        row_.resultHook = kind.resultHook;
        if (kind.story) row_.story = *kind.story;
        countdownOnStart_ = kind.countdownOnStart;
        setName("TestActivity");
        // As the menus do on this device, so that the overlay's top row is on the window.
        if (isIphone5) setScaleY(0.8f);
        overlay = UILayer::create(*this);
        addChild(overlay, 100);
        return true;
    }

    const ActivityRow& row() const override { return row_; }
    void ViewStart() override {
        engine::log("TestActivity ViewStart");
        if (countdownOnStart_) overlay->ProgressStart();
    }
    void ResetAllTool() override { engine::log("TestActivity ResetAllTool"); }
    void DisableTouch() override { engine::log("TestActivity DisableTouch"); }

    UILayer* overlay = nullptr;

private:
    ActivityRow row_{};
    bool countdownOnStart_ = false;
};

// Window points of the overlay's buttons.
const std::string kMenu = at(60, 965 + 3 * 44);
// The result panel (600 x 500) stands at the window centre at full size; its buttons 70 above
// its bottom edge, at these distances from its middle.
double onPanel(double fromMiddle) {
    return 384 + fromMiddle;
}
const double kPanelButtonY = 512 - 250 + 70;
const std::string kFailureReplay = at(onPanel(-100), kPanelButtonY);
const std::string kFailureMenu = at(onPanel(100), kPanelButtonY);
const std::string kSuccessReplay = at(onPanel(-110), kPanelButtonY);
const std::string kSuccessMenu = at(onPanel(0), kPanelButtonY);
const std::string kSuccessNext = at(onPanel(110), kPanelButtonY);

const std::string kViewStart = "log \"TestActivity ViewStart\"";
const std::string kResetAllTool = "log \"TestActivity ResetAllTool\"";
const std::string kDisableTouch = "log \"TestActivity DisableTouch\"";

class OverlayTest : public activities::ActivityTest<TestActivity> {
protected:
    // Launches the game and puts a scene holding a fresh test activity numbered `number` in
    // place of the running one; returns when that scene became the running one.
    double openActivity(int number, const ActivityKind& kind = {}) {
        launch();
        play("frames 1");
        RunningPhase = number;
        engine::Scene* scene = engine::Scene::create();
        activity = TestActivity::create(number, kind);
        scene->addChild(activity);
        session().engine().director().replaceScene(scene);
        play("frames 1");
        const auto opened = startingWith("scene TestActivity");
        EXPECT_EQ(opened.size(), 1u) << dump();
        return opened.empty() ? -1 : opened[0].time;
    }
    // Opens the activity and dismisses its story with a touch; returns the touch's time, from
    // which the menu stays locked for 2 s.
    double openAndDismiss(int number, const ActivityKind& kind = {}) {
        openActivity(number, kind);
        play("tap " + kAnywhere + "\nframes 1");
        const auto down = startingWith("touch down");
        EXPECT_FALSE(down.empty()) << dump();
        return down.empty() ? -1 : down.back().time;
    }
    // The time the overlay's result popup was asked for, as the activity would ask.
    double callPopup(int result) {
        activity->overlay->Popup_Call(result);
        return now();
    }
    // The trace's line for the first play of the sound file, whatever its effect id.
    std::string playOf(const std::string& file) const {
        const std::vector<Event> started = effectPlays(file);
        return started.empty() ? "no play of " + file : started[0].text;
    }
    // The last dump's line for the node showing this (a picture's or a label's text, quoted).
    std::string dumped(const std::string& shown) {
        play("dump");
        std::string found;
        for (const Event& e : startingWith("dump "))
            if (e.text.find(" \"" + shown + "\" ") != std::string::npos) found = e.text;
        return found;
    }
    std::vector<double> touchDowns() const {
        std::vector<double> out;
        for (const Event& e : startingWith("touch down")) out.push_back(e.time);
        return out;
    }
};

TEST_F(OverlayTest, TheStoryTellerSaysTheRowsSentenceAtItsPlaceOneSecondAfterTheActivityOpens) {
    static const StoryRow story{{123, -45}, "Two lines\nof story", "Nice!!.mp3", 2.0f, 30};
    const double opened = openActivity(4, {.story = &story});
    play("wait 1.1");
    EXPECT_NEAR(plays("Nice!!.mp3").at(0), opened + 1, kFrame + 1e-6) << dump();
    EXPECT_NE(dumped("Two lines\\nof story").find(" pos=123,-45 "), std::string::npos) << dump();
    EXPECT_NE(dumped("Lipsing").find(" visible=1"), std::string::npos) << dump();
    // Her lips stop once the talk time is over.
    play("wait 2.1");
    EXPECT_NE(dumped("Idle_EB").find(" visible=1"), std::string::npos) << dump();
    EXPECT_TRUE(timesOf(kViewStart).empty());
}

// The dimmer covers the whole window, whether the overlay is squeezed for a tall screen or not,
// with the scene at full height and shrunk to half by the host's view scale.
TEST_F(OverlayTest, TheDimmerCoversTheWholeWindowAtEveryViewScale) {
    for (int number = 1; number <= 10; ++number) {
        for (const char* viewScale : {"99", "49"}) {
            SCOPED_TRACE("activity " + std::to_string(number) + ", ScaleMyView " + viewScale);
            openActivity(number);
            play(std::string("host ScaleMyView ") + viewScale + "\nwait 0.6");
            const engine::Node* dimmer = withPicture("PopUp_Bg.png");
            ASSERT_NE(dimmer, nullptr) << dump();
            ASSERT_TRUE(dimmer->isVisible());
            const engine::Size size = dimmer->getContentSize();
            const engine::Vec2 low = dimmer->convertToWorldSpace({0, 0});
            const engine::Vec2 high = dimmer->convertToWorldSpace({size.width, size.height});
            const engine::Size window = session().engine().director().getWinSize();
            EXPECT_LE(low.x, 0);
            EXPECT_LE(low.y, 0);
            EXPECT_GE(high.x, window.width);
            EXPECT_GE(high.y, window.height);
        }
    }
}

TEST_F(OverlayTest, ATouchAtOnceEndsTheStoryAndStartsPlayWhileTheVoiceStillComesOneSecondAfterTheOpening) {
    const double opened = openActivity(3);
    play("tap " + kAnywhere + "\nwait 1.2");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 1u) << dump();
    expectInOrder(
        {{down[0], "sound stop-all"}, {down[0], kViewStart}, {opened + 1, playOf(findActivity(3)->story.voice)}});
    EXPECT_EQ(timesOf(kViewStart).size(), 1u);
    // The story-teller is gone and the dimmer clear, though it still counts as up.
    EXPECT_NE(dumped("Lipsing").find("visible=0"), std::string::npos) << dump();
}

TEST_F(OverlayTest, ADismissalAfterTheVoiceStartedStopsIt) {
    const double opened = openActivity(3);
    play("wait 1.5\ntap " + kAnywhere + "\nframes 1");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 1u) << dump();
    expectInOrder(
        {{opened + 1, playOf(findActivity(3)->story.voice)}, {down[0], "sound stop-all"}, {down[0], kViewStart}});
}

TEST_F(OverlayTest, TheBackKeyDoesNothingInTheFirstSecondAndThenEndsTheStory) {
    const double opened = openActivity(5);
    play("wait 0.5\nkey back\nwait 0.8");
    EXPECT_TRUE(timesOf(kViewStart).empty()) << dump();
    play("key back\nframes 1");
    const auto released = startingWith("key released back");
    ASSERT_EQ(released.size(), 2u) << dump();
    EXPECT_LT(released[0].time, opened + 1);
    expectInOrder({{released[1].time, "sound stop-all"}, {released[1].time, kViewStart}});
    // A key after the story has closed does not start play again.
    play("wait 0.5\nkey back\nframes 1");
    EXPECT_EQ(timesOf(kViewStart).size(), 1u);
}

TEST_F(OverlayTest, TheMenuButtonIsDeadUntilTwoSecondsAfterTheStoryClosedThenLeadsToTheLevelScreen) {
    const double dismissed = openAndDismiss(6);
    play("wait 1.8\ntap " + kMenu + "\nwait 0.6");
    EXPECT_TRUE(plays("Otherbutton.mp3").empty()) << dump();
    EXPECT_TRUE(startingWith("replace ").size() == 1u) << "only the test's own: " << dump();
    play("tap " + kMenu + "\nwait 1.6");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 3u) << dump();
    EXPECT_GT(down[2], dismissed + 2);
    expectInOrder({{down[2], "sound stop-all"},
                   {down[2], playOf("Otherbutton.mp3")},
                   {down[2] + 0.42, "replace LevelScreen TransitionRoundFade 1"},
                   {down[2] + 1.42, "scene LevelScreen"}});
}

TEST_F(OverlayTest, AHiddenMenuButtonDoesNotLeaveAndShowUIBringsItBack) {
    openAndDismiss(6);
    play("wait 2.1");
    activity->overlay->Hide_UI();
    play("tap " + kMenu + "\nwait 0.6");
    EXPECT_TRUE(startingWith("replace LevelScreen").empty()) << dump();
    activity->overlay->Show_UI();
    play("tap " + kMenu + "\nwait 0.6");
    EXPECT_EQ(startingWith("replace LevelScreen").size(), 1u) << dump();
}

TEST_F(OverlayTest, AFailurePopupShowsReplayLeftAndMenuRightAndNoNext) {
    openAndDismiss(3);
    play("wait 2.1");
    const double called = callPopup(0);
    play("wait 1.3");
    expectInOrder({{called, "sound stop-all"},
                   {called + kFrame, playOf("PopUp Window Entry.mp3")},
                   {called + 1.2 + kFrame, playOf("Try again.mp3")}});
    EXPECT_NE(dumped("Try Again!").find("scale=1,1"), std::string::npos);
    EXPECT_NE(dumped("UI_Reply.png").find("pos=200,70 "), std::string::npos) << dump();
    EXPECT_NE(dumped("UI_Next.png").find("pos=1e+05,1e+05 "), std::string::npos) << dump();
    EXPECT_NE(dumped("PopUp_Bg.png").find("opacity=255 visible=1"), std::string::npos) << dump();
    EXPECT_TRUE(plays("PhaseCompleteParticle.mp3").empty());
    // Menu on the right leads to the level screen.
    play("tap " + kFailureMenu + "\nwait 0.5");
    const std::vector<double> down = touchDowns();
    expectInOrder({{down.back() + 0.42, "replace LevelScreen TransitionRoundFade 1"}});
}

TEST_F(OverlayTest, ASuccessPopupComesTwoSecondsAfterTheHeartsAndItsSound) {
    openAndDismiss(3, {.countdownOnStart = true});
    play("wait 2.1");
    const double called = callPopup(1);
    play("frames 1");
    EXPECT_NE(dumped("Well Done!!!...").find("scale=0.9,0.9"), std::string::npos) << dump();
    bool hearts = false;
    for (const Event& e : startingWith("dump 3 ParticleSystem "))
        hearts = hearts ||
                 (e.text.find(" pos=384,512 ") != std::string::npos && e.text.find(" z=9990 ") != std::string::npos);
    EXPECT_TRUE(hearts) << dump();
    EXPECT_NE(dumped("PopUp_Bg.png").find("visible=0"), std::string::npos) << "no dimmer for 2 s: " << dump();
    play("wait 3.3");
    expectInOrder({{called, "sound stop-all"},
                   {called, playOf("PhaseCompleteParticle.mp3")},
                   {called + 2 + kFrame, playOf("PopUp Window Entry.mp3")},
                   {called + 3.2 + kFrame, playOf("welldone.mp3")}});
    EXPECT_NE(dumped("UI_Reply.png").find("pos=190,70 "), std::string::npos) << dump();
    EXPECT_NE(dumped("UI_Menu.png").find("pos=300,70 "), std::string::npos) << dump();
    EXPECT_NE(dumped("UI_Next.png").find("pos=410,70 "), std::string::npos) << dump();
}

TEST_F(OverlayTest, TheCountdownReachingZeroOpensTheFailurePopup) {
    openAndDismiss(4, {.countdownOnStart = true});
    const double started = timesOf(kViewStart).at(0);
    play("wait 58");
    EXPECT_GT(overlayBar(), 0.0f);
    play("wait 3.5");
    const auto tryAgain = timesOf("log \"Try Again\"");
    ASSERT_EQ(tryAgain.size(), 1u) << dump();
    EXPECT_NEAR(tryAgain[0], started + 60, 2 * kFrame);
    EXPECT_FLOAT_EQ(overlayBar(), 0.0f);
    expectInOrder({{tryAgain[0], "sound stop-all"}, {tryAgain[0] + 1.2 + kFrame, playOf("Try again.mp3")}});
}

TEST_F(OverlayTest, ASuccessPopupStopsTheCountdownWhereItIs) {
    openAndDismiss(4, {.countdownOnStart = true});
    play("wait 15");
    callPopup(1);
    const float stoppedAt = overlayBar();
    EXPECT_NEAR(stoppedAt, 75.0f, 0.5f);
    play("wait 50");
    EXPECT_FLOAT_EQ(overlayBar(), stoppedAt);
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty()) << dump();
}

TEST_F(OverlayTest, AResultPopupStopsTheActivitysOwnActionsAndTimers) {
    openAndDismiss(7);
    play("wait 2.1");
    activity->scheduleOnce([](float) { engine::log("activity timer"); }, 0.5f, engine::TimerKey("probe"));
    callPopup(0);
    play("wait 1");
    EXPECT_TRUE(timesOf("log \"activity timer\"").empty()) << dump();
}

// Where each button of the success popup leads from activity N.
struct LeaveRow {
    const char* name;
    int activity;
    std::string button;  // a point on the window
    std::string replaced;
    int runningPhase;
};

class OverlayLeaveTest : public OverlayTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(OverlayLeaveTest, ASuccessPopupButtonChangesSceneAfterItsPress) {
    const LeaveRow& row = GetParam();
    openAndDismiss(row.activity);
    play("wait 2.1");
    callPopup(1);
    play("wait 3.3\ntap " + row.button + "\nwait 1.6");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 2u) << dump();
    EXPECT_EQ(RunningPhase, row.runningPhase);
    if (row.replaced.empty()) {
        EXPECT_EQ(startingWith("replace ").size(), 1u) << "nothing past the last activity: " << dump();
        return;
    }
    expectInOrder(
        {{down[1], playOf("Otherbutton.mp3")}, {down[1] + 0.42, "replace " + row.replaced + " TransitionRoundFade 1"}});
    EXPECT_EQ(startingWith("replace ").size(), 2u) << dump();
}

INSTANTIATE_TEST_SUITE_P(Buttons, OverlayLeaveTest,
                         ::testing::Values(LeaveRow{"NextFromFourOpensFive", 4, kSuccessNext, "Phase_5", 5},
                                           LeaveRow{"NextFromNineOpensTen", 9, kSuccessNext, "Phase_10", 10},
                                           LeaveRow{"NextFromTenOpensNothing", 10, kSuccessNext, "", 11},
                                           LeaveRow{"ReplayReopensFour", 4, kSuccessReplay, "Phase_4", 4},
                                           LeaveRow{"MenuGoesToTheLevelScreen", 4, kSuccessMenu, "LevelScreen", 4}),
                         testsupport::ByName());

TEST_F(OverlayTest, AKeyWhileThePanelGrowsFreezesItAndDropsItsVerdictButTheButtonsStillWork) {
    openAndDismiss(2);
    play("wait 2.1");
    const double called = callPopup(0);
    play("wait 0.3\nkey back\nwait 1.5");
    EXPECT_EQ(plays("PopUp Window Entry.mp3").size(), 1u);
    EXPECT_TRUE(plays("Try again.mp3").empty()) << dump();
    const std::string panel = dumped("Story_Popup.png");
    const size_t scaleAt = panel.find(" scale=");
    ASSERT_NE(scaleAt, std::string::npos) << dump();
    const double scale = std::strtod(panel.c_str() + scaleAt + 7, nullptr);
    EXPECT_GT(scale, 0.0);
    EXPECT_NE(scale, 1.0);
    play("wait 1");
    EXPECT_EQ(dumped("Story_Popup.png"), panel) << "the panel stays as it froze";
    // Replay, where it stands on the frozen panel.
    play("tap " + at(384 - 100 * scale, 512 + (70 - 250) * scale) + "\nwait 0.5");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 2u) << dump();
    EXPECT_GT(down[1], called + 1.2);
    expectInOrder({{down[1] + 0.42, "replace Phase_2 TransitionRoundFade 1"}});
}

// The overlay says once that its result panel stands: when the panel has grown and its verdict
// plays, or at once when a key freezes it mid-growth.
struct StandsRow {
    const char* name;
    std::string input;
    double after;  // seconds after the popup was asked for
};

class OverlayStandsTest : public OverlayTest, public ::testing::WithParamInterface<StandsRow> {};

TEST_P(OverlayStandsTest, TheOverlayRaisesOneEventWhenItsResultPanelStands) {
    const StandsRow& row = GetParam();
    openAndDismiss(2);
    play("wait 2.1");
    std::vector<double> stood;
    engine::EventDispatcher& events = session().engine().director().getEventDispatcher();
    engine::EventListenerCustom* listener =
        events.addCustomEventListener(kResultPopupStands, [&](engine::EventCustom* e) {
            EXPECT_EQ(e->getSource(), activity->overlay);
            stood.push_back(now());
        });
    const double called = callPopup(0);
    play(row.input + "\nwait 2\nkey back\nframes 1");
    events.removeEventListener(listener);
    ASSERT_EQ(stood.size(), 1u) << dump();
    EXPECT_NEAR(stood[0], called + row.after, kFrame + 1e-6) << dump();
}

INSTANTIATE_TEST_SUITE_P(Panels, OverlayStandsTest,
                         ::testing::Values(StandsRow{"Grown", "frames 1", 1.2 + kFrame},
                                           StandsRow{"FrozenByAKey", "wait 0.5\nkey back", 0.5}),
                         testsupport::ByName());

TEST_F(OverlayTest, DoubleTapsStartOneSceneChangeOnly) {
    openAndDismiss(3);
    play("wait 2.1");
    callPopup(0);
    play("wait 1.3\ntap " + kFailureReplay + "\nframes 2\ntap " + kFailureReplay + "\nframes 2\ntap " + kFailureMenu +
         "\nwait 1.6");
    ASSERT_EQ(touchDowns().size(), 4u) << dump();
    EXPECT_EQ(plays("Otherbutton.mp3").size(), 1u) << dump();
    EXPECT_EQ(startingWith("replace Phase_3 TransitionRoundFade 1").size(), 1u) << dump();
    EXPECT_TRUE(startingWith("replace LevelScreen").empty()) << dump();
}

TEST_F(OverlayTest, ADoubleTapOnTheMenuButtonLeavesOnce) {
    openAndDismiss(3);
    play("wait 2.1\ntap " + kMenu + "\nframes 2\ntap " + kMenu + "\nwait 1.6");
    ASSERT_EQ(touchDowns().size(), 3u) << dump();
    EXPECT_EQ(plays("Otherbutton.mp3").size(), 1u) << dump();
    EXPECT_EQ(startingWith("replace LevelScreen TransitionRoundFade 1").size(), 1u) << dump();
}

// Which of the result callbacks the overlay makes, for what the activity's row says.
struct HookRow {
    const char* name;
    ResultHook hook;
    int result;
    std::vector<std::string> calls;  // in order
};

class OverlayHookTest : public OverlayTest, public ::testing::WithParamInterface<HookRow> {};

TEST_P(OverlayHookTest, TheOverlayCallsExactlyTheCallbackTheRowNames) {
    const HookRow& row = GetParam();
    openAndDismiss(1, {.resultHook = row.hook});
    play("wait 2.1");
    const double called = callPopup(row.result);
    play("wait 0.5");
    std::vector<std::string> made;
    for (const Event& e : trace())
        if (e.text == kResetAllTool || e.text == kDisableTouch) {
            made.push_back(e.text);
            EXPECT_NEAR(e.time, called, kFrame / 2);
        }
    EXPECT_EQ(made, row.calls);
}

INSTANTIATE_TEST_SUITE_P(Hooks, OverlayHookTest,
                         ::testing::Values(HookRow{"ResetterFails", ResultHook::ResetAllTool, 0, {kResetAllTool}},
                                           HookRow{"ResetterSucceeds", ResultHook::ResetAllTool, 1, {}},
                                           HookRow{"DisablerFails", ResultHook::DisableTouch, 0, {kDisableTouch}},
                                           HookRow{"DisablerSucceeds", ResultHook::DisableTouch, 1, {kDisableTouch}},
                                           HookRow{"NeitherFails", ResultHook::None, 0, {}},
                                           HookRow{"NeitherSucceeds", ResultHook::None, 1, {}}),
                         testsupport::ByName());

// Activities opened from the table with their overlay: the story, the countdown running out in the
// activities it starts at once, the popup's buttons, and the finale without a clock.
struct CountdownRow {
    const char* name;
    int activity;
};

class TableActivityTest : public OverlayTest, public ::testing::WithParamInterface<CountdownRow> {
protected:
    // Opens activity n from the table in place of the running scene; returns when it became the
    // running one.
    double openFromTable(int number) {
        launch();
        play("frames 1");
        session().engine().director().replaceScene(createActivityScene(number));
        play("frames 1");
        const auto opened = startingWith("scene Phase_" + std::to_string(number));
        EXPECT_EQ(opened.size(), 1u) << dump();
        return opened.empty() ? -1 : opened[0].time;
    }
};

TEST_P(TableActivityTest, PlaysFromTheStoryToTheFailurePopupAndReplayReopensItWithAFreshStory) {
    const CountdownRow& row = GetParam();
    openFromTable(row.activity);
    play("tap " + kAnywhere + "\nwait 61.5\ntap " + kFailureReplay + "\nwait 2.6");
    const std::vector<double> down = touchDowns();
    ASSERT_EQ(down.size(), 2u) << dump();
    const std::string phase = "Phase_" + std::to_string(row.activity);
    expectInOrder({{down[0] + 60, "log \"Try Again\""},
                   {down[1] + 0.42, "replace " + phase + " TransitionRoundFade 1"},
                   {down[1] + 1.42, "scene " + phase}});
    // The reopened activity tells its story again; the first told it too.
    EXPECT_EQ(plays(findActivity(row.activity)->story.voice).size(), 2u) << dump();
}

INSTANTIATE_TEST_SUITE_P(CountdownAtOnce, TableActivityTest,
                         ::testing::Values(CountdownRow{"One", 1}, CountdownRow{"Four", 4}, CountdownRow{"Nine", 9}),
                         testsupport::ByName());

TEST_P(TableActivityTest, TheFailurePopupsMenuAndTheTopMenuButtonLeadToTheLevelScreen) {
    const CountdownRow& row = GetParam();
    openFromTable(row.activity);
    play("tap " + kAnywhere + "\nwait 2.1\ntap " + kMenu + "\nwait 1.6");
    EXPECT_EQ(startingWith("scene LevelScreen").size(), 1u) << dump();
    openFromTable(row.activity);
    play("tap " + kAnywhere + "\nwait 61.5\ntap " + kFailureMenu + "\nwait 1.6");
    EXPECT_EQ(startingWith("scene LevelScreen").size(), 1u) << dump();
}

// The finale has no clock: no bar shows, nothing runs out, and play ends by the back key.
TEST_F(TableActivityTest, TheFinaleShowsNoBarAndNoResultAndTheBackKeyLeaves) {
    openFromTable(10);
    play("tap " + kAnywhere + "\nwait 70");
    EXPECT_NE(dumped("Common_Progressback.png").find(" scale=0,0 "), std::string::npos) << dump();
    EXPECT_TRUE(timesOf("log \"Try Again\"").empty()) << dump();
    EXPECT_TRUE(plays("PopUp Window Entry.mp3").empty()) << dump();
    play("key back\nwait 1.1");
    expectInOrder({{startingWith("key released back").at(0).time, "replace LevelScreen TransitionRoundFade 1"}});
}

}  // namespace
