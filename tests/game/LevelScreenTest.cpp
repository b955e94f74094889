// The level screen: choosing an activity, the advert on every opening, the home button and the
// back key, and the way back from an activity.
#include "Classes/base/FullScreenAds.h"
#include "Classes/base/Globals.h"
#include "MenuScenario.h"
#include "engine/services/Application.h"

namespace {

using namespace menus;
using scenario::kFrame;
using scenario::ScenarioTest;

// The home button, on the level screen's squeezed layer.
const std::string kHome = at(60, 1024 - 60 + 3 * 44);

// An application of its own, the newest one alive, with or without adverts to offer.
class PlainApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
class ApplicationWithAds : public PlainApplication, public FullScreenAds {
public:
    void ShowFullScreenAd() override { ++asked; }
    int asked = 0;
};

class LevelScreenTest : public ScenarioTest {
protected:
    // From the launch through Play to the level screen; returns when it was built.
    double toLevelScreen() {
        play("wait 4.25\ntap " + kPlay + "\nwait 0.1");
        return builtAt(0);
    }
    // When the level screen was built for the n-th time.
    double builtAt(size_t n) {
        const auto built = startingWith("host sendScreen \"Quendaro : LevelScreen\"");
        return built.size() > n ? built[n].time : -1;
    }
};

TEST_F(LevelScreenTest, APictureOpensItsActivityTwoAndAHalfSecondsLaterAndASecondTapDoesNothing) {
    const double built = toLevelScreen();
    ASSERT_GT(built, 0) << dump();
    play("wait 1.6\ntap " + levelPicture(7) + "\nwait 1\ntap " + levelPicture(4) + "\nwait 3");
    const auto touched = startingWith("touch down");
    ASSERT_EQ(touched.size(), 2u) << "Play's and picture 7's only: " << dump();
    const double tap = touched[1].time;
    expectInOrder({{tap, "input off"},
                   {tap, "host hideMore"},
                   {tap + 0.1, "sound play 3 \"Tool Complate Particle.mp3\" loop=0"},
                   {tap + 2.5, "host hideMore"},
                   {tap + 2.5, "host sendScreen \"Vantaloo : Phase_7\""},
                   {tap + 2.5, "replace Phase_7 TransitionRoundFade 1"},
                   {tap + 3.5, "scene Phase_7"}});
    EXPECT_EQ(RunningPhase, 7);
    EXPECT_EQ(startingWith("replace Phase_").size(), 1u);
}

// Back on the main screen, its own input switch (4 s after it was built) falls inside the round
// fade that Play starts; the outgoing screen's timer must not let a tap reach the level screen.
TEST_F(LevelScreenTest, APictureTappedDuringTheFadeInIsNotPickedAndTheOneTappedAfterItOpens) {
    toLevelScreen();
    play("wait 3.43\nkey back\nwait 2.6\ntap " + kPlay + "\nwait 1.4\ntap " + levelPicture(1) + "\nwait 0.3\ntap " +
         levelPicture(3) + "\nwait 3");
    const auto mainBuilt = startingWith("host sendScreen \"Pelloria : Phase_1\"");
    const auto fadeIn = startingWith("replace LevelScreen TransitionRoundFade 1.5");
    const auto shown = timesOf("scene LevelScreen");
    ASSERT_EQ(mainBuilt.size(), 2u) << dump();
    ASSERT_EQ(fadeIn.size(), 2u) << dump();
    ASSERT_EQ(shown.size(), 2u) << dump();
    const double start = fadeIn[1].time, end = shown[1];
    ASSERT_GT(mainBuilt[1].time + 4, start);
    ASSERT_LT(mainBuilt[1].time + 4, end);

    for (const double on : timesOf("input on"))
        EXPECT_FALSE(on > start && on < end - kFrame / 2) << on << "\n" << dump();
    EXPECT_TRUE(startingWith("touch down 181 ").empty()) << dump();
    const auto picked = startingWith("touch down 584 ");
    ASSERT_EQ(picked.size(), 1u) << dump();
    expectInOrder({{picked[0].time + 2.5, "replace Phase_3 TransitionRoundFade 1"}});
    EXPECT_EQ(startingWith("replace Phase_").size(), 1u);
    EXPECT_EQ(RunningPhase, 3);
}

TEST_F(LevelScreenTest, AsksForTheAdvertOneSecondAfterEveryOpening) {
    const double first = toLevelScreen();
    play("wait 3.5\nkey back\nwait 5.5\ntap " + kPlay + "\nwait 2");
    const double second = builtAt(1);
    ASSERT_GT(second, first) << dump();
    expectInOrder({{first + 1, "music play \"level screen.mp3\" loop=1"},
                   {first + 1, "volume music 0.5"},
                   {first + 1, "host showInterstitialAd"},
                   {first + 1, "host showMore"},
                   {second + 1, "host showInterstitialAd"}});
    EXPECT_EQ(startingWith("host showInterstitialAd").size(), 2u);
}

// The screen asks whichever application runs it for the advert; one that offers none is told of in the log.
TEST_F(LevelScreenTest, AsksTheApplicationForTheAdvertThroughWhatItOffers) {
    const double built = toLevelScreen();
    {
        ApplicationWithAds app;
        play("wait 1");
        EXPECT_EQ(app.asked, 1) << dump();
    }
    EXPECT_TRUE(startingWith("host showInterstitialAd").empty()) << "the game's own application was not asked";
    play("wait 2.5\nkey back\nwait 5.5\ntap " + kPlay + "\nwait 0.1");
    const double second = builtAt(1);
    ASSERT_GT(second, built) << dump();
    {
        PlainApplication app;
        play("wait 1");
    }
    expectInOrder({{second + 1, "music play \"level screen.mp3\" loop=1"},
                   {second + 1, "log \"LevelScreen: the application offers no full-screen advert\""},
                   {second + 1, "host showMore"}});
    EXPECT_TRUE(startingWith("host showInterstitialAd").empty());
}

TEST_F(LevelScreenTest, TheBackKeyWorksOnlyOnceItsListenerIsThereAndTakesTheRoundFadeHome) {
    const double built = toLevelScreen();
    // Input is on from the end of the transition (1.5 s); isShare stands for 2 s, the listener
    // comes at 3 s.
    play("wait 1.55\nkey back\nwait 0.9\nkey back\nwait 0.6\nkey back\nwait 0.1");
    const auto back = startingWith("key released back");
    ASSERT_EQ(back.size(), 3u) << dump();
    const auto home = startingWith("replace MainScreen TransitionRoundFade 1");
    ASSERT_EQ(home.size(), 1u) << dump();
    EXPECT_NEAR(home[0].time, back[2].time, kFrame / 2);
    EXPECT_GT(back[2].time, built + 3);
}

TEST_F(LevelScreenTest, TheHomeButtonFadesToTheMainScreenAfterItsPress) {
    toLevelScreen();
    play("wait 1.6\ntap " + kHome + "\nwait 1.5");
    const auto touched = startingWith("touch down");
    ASSERT_EQ(touched.size(), 2u) << dump();
    const double tap = touched[1].time;
    expectInOrder({{tap, "sound play 3 \"Otherbutton.mp3\" loop=0"},
                   {tap, "input off"},
                   {tap + 0.6, "sound stop-all"},
                   {tap + 0.6, "replace MainScreen TransitionFade 0.5"},
                   {tap + 1.1, "scene MainScreen"}});
    // The press asks for input again on the frame after the fade starts; it comes with the fade's end.
    const auto fade = startingWith("replace MainScreen TransitionFade");
    ASSERT_EQ(fade.size(), 1u);
    for (const double on : timesOf("input on"))
        EXPECT_FALSE(on > fade[0].time && on < fade[0].time + 0.5 - kFrame) << on;
}

TEST_F(LevelScreenTest, AnActivityGoesBackToTheLevelScreenWithItsBackKey) {
    toLevelScreen();
    // The first back key closes the activity's story; the second, once the overlay's lock has
    // lifted 2 s later, leaves.
    play("wait 1.6\ntap " + levelPicture(7) + "\nwait 4\nkey back\nwait 2.1\nkey back\nwait 1.5");
    const auto back = startingWith("key released back");
    ASSERT_EQ(back.size(), 2u) << dump();
    EXPECT_EQ(timesOf("replace LevelScreen TransitionRoundFade 1").size(), 1u) << "the second key only: " << dump();
    expectInOrder(
        {{back[1].time, "replace LevelScreen TransitionRoundFade 1"}, {back[1].time + 1, "scene LevelScreen"}});
}

}  // namespace
