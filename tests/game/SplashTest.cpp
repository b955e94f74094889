// The splash: its picture over the whole window, and the main screen 0.2 s after launch.
#include "Scenario.h"

namespace {

using scenario::ScenarioTest;

TEST_F(ScenarioTest, TheSplashShowsItsPictureAtTheCentreAndHandsOverAfterAFifthOfASecond) {
    // The dump comes before the wait, so it shows the splash at time 0; the wait then runs past
    // the hand-over at 0.2 s.
    play("dump\nwait 1");
    expectInOrder({{0, "host hideMore"},
                   {0, "scene SplashActivity"},
                   {0, "dump 0 Scene pos=0,0 scale=1,1 rot=0 z=0 tag=-1 opacity=255 visible=1"},
                   {0, "dump 1 SplashActivity pos=0,0 scale=1,1 rot=0 z=0 tag=-1 opacity=255 visible=1"},
                   {0, "dump 2 Sprite \"Splash.png\" pos=384,512 scale=1,1 rot=0 z=0 tag=-1 opacity=255 visible=1"},
                   {0.2, "replace MainScreen none 0"},
                   {0.2, "scene MainScreen"}});
    // The run lasts to 1 s, long enough for a second hand-over to show in the count.
    EXPECT_EQ(timesOf("scene MainScreen").size(), 1u);
}

TEST_F(ScenarioTest, TouchesAndTheBackKeyDuringTheSplashChangeNothing) {
    // The wait carries the run past 0.2 s, so a replacement started by the input would be counted
    // beside the splash's own.
    play("frames 1\ntap 384 512\nkey back\ndrag 100 100 600 900 5\nwait 1");
    expectInOrder({{0.2, "replace MainScreen none 0"}, {0.2, "scene MainScreen"}});
    EXPECT_EQ(startingWith("replace").size(), 1u) << dump();
}

}  // namespace
