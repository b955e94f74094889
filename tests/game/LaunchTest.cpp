// The launch sequence: the store it leaves, the language it picks, background and foreground.
#include "Classes/base/Globals.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "Scenario.h"
#include "engine/core/TextureCache.h"
#include "engine/services/Application.h"
#include "engine/services/Engine.h"
#include "engine/services/SettingsStore.h"
#include "support/TestSupport.h"

namespace {

using scenario::ScenarioTest;
using testsupport::ByName;
using testsupport::PrintTo;

class Launch : public ScenarioTest {
protected:
    // The store as a previous run (or the host) left it.
    engine::SettingsStore store() { return engine::SettingsStore((dataDir / engine::Engine::kSettingsFile).string()); }
};

TEST_F(Launch, AFreshStoreGetsTheLaunchValuesEachFlushedBeforeTheFirstScene) {
    play("frames 1");
    EXPECT_TRUE(startingWith("setting SpineDataFlag_").empty()) << dump();
    expectInOrder({{0, "setting SpineIndex int 1"},
                   {0, "flush"},
                   {0, "setting IsAppOpenFirsTime_Spine bool false"},
                   {0, "flush"},
                   {0, "setting SpineResetData int 1000"},
                   {0, "flush"},
                   {0, "setting AdScaleRatio float 1"},
                   {0, "flush"},
                   {0, "setting Scale_Ratio float 1"},
                   {0, "flush"},
                   {0, "setting Ad_Gravity_Bottom bool true"},
                   {0, "flush"},
                   {0, "scene SplashActivity"}});
    EXPECT_EQ(startingWith("host setTrackerWithTrackingId \"").size(), 1u) << dump();

    play("background");
    engine::SettingsStore after = store();
    EXPECT_EQ(after.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(after.getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(after.getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_EQ(after.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(after.getBoolForKey("Ad_Gravity_Bottom"));

    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
    engine::Director& director = session().engine().director();
    EXPECT_EQ(director.getDesignResolutionSize(), (engine::Size{768, 1024}));
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(engine::Application::getGLContextAttrs(), (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));
}

// The round fade's mask, on screen at every change of scene, is held from the launch on, so that
// a window reads and makes it once, ahead of the first fade, and not in every fade's first frame.
TEST_F(Launch, HoldsTheRoundFadesMaskFromTheLaunchOnThroughEveryFade) {
    play("frames 1");
    const engine::TextureCache& pictures = session().engine().director().getTextureCache();
    EXPECT_TRUE(pictures.isHeld(TransitionRoundFade::kMaskPicture));
    // From the main screen through a round fade to the level screen, and back.
    play("wait 4.25\ntap 225 222.4\nwait 3\nkey back\nwait 3");
    EXPECT_EQ(startingWith("scene LevelScreen").size(), 1u) << dump();
    EXPECT_TRUE(pictures.isHeld(TransitionRoundFade::kMaskPicture));
}

// A phone may end an app in the background without a word: the launch's values, flushed before
// any frame could save them, are on disk once the app is in the background.
TEST_F(Launch, TheStoreIsOnDiskOnceTheAppIsInTheBackground) {
    launch();
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 0);
    play("background");
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
}

TEST_F(Launch, ClearsTheGlobalsOfAnEarlierRunInTheSameProcess) {
    play("frames 1");
    isShare = true;
    RunningPhase = 7;
    music = 0;
    ScalePixels = 91;
    relaunch();
    EXPECT_FALSE(isShare);
    EXPECT_EQ(RunningPhase, 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(ScalePixels, 100.0f);
}

struct LanguageCase {
    std::string name;
    std::string deviceCode;
    bool chosenInApp;  // "IsLocalAppLanguage"
    int storedId;      // "MyMultiLanguageID"
    int languageId;
    std::string hostCall;  // the call_multilang argument; empty: the host is not told
};

class Language : public Launch, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Language, IsTakenFromTheDeviceOrFromTheStoreAndOnlyTheStoredOneIsSentToTheHost) {
    const LanguageCase& c = GetParam();
    {
        engine::SettingsStore before = store();
        before.setBoolForKey("IsLocalAppLanguage", c.chosenInApp);
        before.setIntegerForKey("MyMultiLanguageID", c.storedId);
        before.flush();
        ASSERT_TRUE(before.save());
    }
    options.language = c.deviceCode;
    play("frames 1");
    EXPECT_EQ(LanguageID, c.languageId);
    const auto told = startingWith("host call_multilang");
    if (c.hostCall.empty()) {
        EXPECT_TRUE(told.empty()) << dump();
    } else {
        ASSERT_EQ(told.size(), 1u) << dump();
        EXPECT_EQ(told[0].text, "host call_multilang \"" + c.hostCall + "\"");
        EXPECT_EQ(told[0].time, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Language,
                         ::testing::Values(LanguageCase{"French", "fr", false, 0, 19, ""},
                                           LanguageCase{"Arabic", "ar", false, 0, 2, ""},
                                           LanguageCase{"Chinese", "zh", false, 0, 54, ""},
                                           LanguageCase{"PortugueseIsNotAccepted", "pt", false, 0, 13, ""},
                                           LanguageCase{"ItalianIsNotAccepted", "it", false, 0, 13, ""},
                                           LanguageCase{"CodeNotInTheList", "xx", false, 0, 13, ""},
                                           LanguageCase{"NoCode", "", false, 0, 13, ""},
                                           LanguageCase{"StoredIdIgnoredWithoutTheFlag", "de", false, 19, 10, ""},
                                           LanguageCase{"StoredFrench", "de", true, 19, 19, "1"},
                                           LanguageCase{"StoredChinese", "de", true, 54, 54, "0"},
                                           LanguageCase{"StoredArabic", "de", true, 2, 2, "8"},
                                           LanguageCase{"StoredIdNotAcceptedIsKept", "de", true, 7, 7, "10"},
                                           LanguageCase{"StoredEnglish", "fr", true, 13, 13, "10"}),
                         ByName());

TEST_F(Launch, BackgroundPausesTheGameAndItsSoundsAndForegroundResumesThem) {
    // The splash hands over 0.2 s after launch; in the background no time of the game passes.
    launch();
    session().engine().audio().playBackgroundMusic("main screen.mp3", true);
    play("frames 6\nbackground\nwait 1\nforeground\nwait 0.5");
    expectInOrder({{0, "music play \"main screen.mp3\" loop=1"},
                   {0.1, "sound pause-all"},
                   {0.1, "music pause"},
                   {1.1, "sound resume-all"},
                   {1.1, "music resume"},
                   {1.2, "replace MainScreen none 0"}});
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
}

}  // namespace
