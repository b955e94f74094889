// The main screen: its timeline, the round buttons, the share capture and the back key.
#include "Classes/base/Globals.h"
#include "MenuScenario.h"
#include "PngFile.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Engine.h"
#include "engine/services/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace menus;
using scenario::kFrame;
using scenario::Png;
using scenario::readPng;
using scenario::ScenarioTest;

// Runs the game through short text scripts of taps, keys and waits, then checks the trace of timed
// events it leaves, a few globals such as music and effects, and the picture a share saves. Button
// points come from the menus helpers and play() runs each script. The trace keeps growing through
// a test, so a count taken after a second play() still includes what the first one caused. Tests
// that need working buttons call toInputOn() first, since taps before that leave no touch event.
class MainScreenTest : public ScenarioTest {
protected:
    // The launch, and the main screen up to the moment its input comes on.
    void toInputOn() { play("wait 4.25"); }
    // The trailing newline lets calls be chained with further commands. Inside the tests this name
    // hides menus::at, so the argument must already be a window point such as kPlay.
    std::string at(const std::string& where) { return "tap " + where + "\n"; }
};

TEST_F(MainScreenTest, RunsItsTimelineFromTheMomentItIsBuilt) {
    play("wait 6");
    // Times count from the launch, so t + 4.0 puts "input on" at 4.2 s, well within the 6 s
    // played.
    const double t = kMainAt;
    expectInOrder({{t, "scene MainScreen"}});
    expectInOrder({{t, "host sendScreen \"Pelloria : Phase_1\""},
                   {t, "host mainScreenFalse"},
                   {t, "host hideMore"},
                   {t, "host hideMore"},
                   {t, "input off"},
                   {t + 1.5, "music play \"main screen.mp3\" loop=1"},
                   {t + 1.5, "volume music 0.5"},
                   {t + 2.0, "host mainScreenTrue"},
                   {t + 2.0, "host showMore"},
                   {t + 2.5, "sound play 1 \"vantaloo.mp3\" loop=0"},
                   {t + 4.0, "input on"}});
}

TEST_F(MainScreenTest, PlayDoesNothingBeforeTheInputIsOnAndThenOpensTheLevelScreen) {
    // The waits add up to 4.2 s, just when input comes on (0.2 + 4.0). Both taps here fall in the
    // dead time, and the next one is the first that can count.
    play("wait 1.5\n" + at(kPlay) + "wait 1\n" + at(kPlay) + "wait 1.7");
    EXPECT_TRUE(startingWith("replace LevelScreen").empty()) << dump();
    EXPECT_TRUE(startingWith("touch").empty()) << dump();
    play(at(kPlay) + "wait 2");
    const auto touched = startingWith("touch down");
    ASSERT_EQ(touched.size(), 1u) << dump();
    const double tap = touched[0].time;
    expectInOrder({{tap, "input off"},
                   {tap, "host hideMore"},
                   {tap + kFrame, "replace LevelScreen TransitionRoundFade 1.5"},
                   {tap + kFrame, "scene TransitionRoundFade"}});
    EXPECT_TRUE(isShare);
}

// The title is drawn over the room, the girl and the buttons (the sparkles fly over it), inside
// the window, and a tap on it says the game's name.
TEST_F(MainScreenTest, TheTitleIsDrawnOnTopAndSaysItsNameWhereItIsDrawn) {
    toInputOn();
    engine::Node* screen = session().engine().director().getRunningScene()->getChildren().at(0);
    engine::Node* title = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        // The opacity test passes over any node with the same picture that is not fully opaque.
        if (child->describe().find("\"Main_title.png\"") != std::string::npos && child->getOpacity() == 255)
            title = child;
    }
    ASSERT_NE(title, nullptr);
    for (engine::Node* child : screen->getChildren()) {
        // Only sprites and skeletons are compared, so nodes of other kinds may lie above the
        // title.
        if (child == title ||
            (!dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<engine::SkeletonAnimation*>(child)))
            continue;
        EXPECT_LT(child->getLocalZOrder(), title->getLocalZOrder()) << child->describe();
    }
    const engine::Rect drawn = title->getBoundingBox();
    const engine::Rect window{{0, 0}, session().engine().director().getWinSize()};
    // Two opposite corners are enough, because both rectangles have sides parallel to the axes.
    EXPECT_TRUE(window.containsPoint(drawn.origin) && window.containsPoint({drawn.getMaxX(), drawn.getMaxY()}));
    // The timeline has already played this sound once at 2.5 s, so the tap is judged by the
    // increase.
    const size_t before = plays("vantaloo.mp3").size();
    play(at(std::to_string(drawn.getMinX() + 20) + " " + std::to_string(drawn.getMinY() + 20)) + "wait 0.1");
    EXPECT_EQ(plays("vantaloo.mp3").size(), before + 1) << dump();
}

TEST_F(MainScreenTest, EffectsOffSilencesLaterEffectsAndOnPlaysTheButtonSoundOnce) {
    toInputOn();
    // A press locks the buttons for 1 s; waiting 1.2 s lets the next tap through.
    play(at(kEffects) + "wait 1.2");
    const auto off = startingWith("volume effects");
    ASSERT_EQ(off.size(), 1u) << dump();
    EXPECT_EQ(off[0].text, "volume effects 0");
    EXPECT_EQ(effects, 0);
    const size_t before = startingWith("sound play").size();
    play(at(kEffects) + "wait 0.1");
    const auto on = startingWith("volume effects");
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[1].text, "volume effects 1");
    const auto played = startingWith("sound play");
    ASSERT_EQ(played.size(), before + 1) << dump();
    EXPECT_NE(played.back().text.find("\"Otherbutton.mp3\""), std::string::npos);
    // The effect must not start before the volume is back at 1, or the button sound would begin
    // silent.
    EXPECT_GE(played.back().time, on[1].time);
}

TEST_F(MainScreenTest, MusicOffKeepsTheTrackAtVolumeZeroAndTheLevelScreenKeepsTheChoice) {
    toInputOn();
    play(at(kMusic) + "wait 1.2");
    EXPECT_EQ(music, 0);
    EXPECT_FALSE(timesOf("volume music 0").empty()) << dump();
    // Switching music off only turns the volume down; the track itself is never stopped.
    EXPECT_TRUE(startingWith("music stop").empty());
    play(at(kPlay) + "wait 4");
    const auto level = startingWith("music play \"level screen.mp3\"");
    ASSERT_EQ(level.size(), 1u) << dump();
    // The new track starts and is set to volume 0 at the same time, so the earlier choice holds
    // without an audible start.
    expectInOrder({{level[0].time, "music play \"level screen.mp3\" loop=1"}, {level[0].time, "volume music 0"}});
}

// Back from the level screen the screen's own 4 s input switch is still pending when the round
// buttons work (the transition switched input on at its end); a press still locks them for 1 s.
TEST_F(MainScreenTest, BackFromTheLevelScreenARoundButtonStillLocksTheButtonsForASecond) {
    toInputOn();
    // The music tap comes 3.1 s after the back key, so a 4 s switch started at about that key
    // would fire some 0.9 s into the 1 s lock. The second tap, 0.1 s later, must find input off.
    play(at(kPlay) + "wait 3.53\nkey back\nwait 3.1\n" + at(kMusic) + "wait 0.1\n" + at(kMusic) + "wait 1.2");
    // 366 is the x of the music button, which leaves out the earlier tap on Play at 225.
    const auto touched = startingWith("touch down 366 ");
    ASSERT_EQ(touched.size(), 1u) << "the second tap comes while input is off: " << dump();
    const double tap = touched[0].time;
    expectInOrder({{tap, "input off"}, {tap, "volume music 0"}, {tap + 1.0, "input on"}});
    // The range ends a frame short of the full second, so the proper "input on" at tap + 1.0 is
    // not counted as an early one.
    for (const double on : timesOf("input on")) EXPECT_FALSE(on > tap - kFrame / 2 && on < tap + 1.0 - kFrame) << on;
    // Had the second tap got through, it would have switched the music on again.
    EXPECT_EQ(music, 0);
}

TEST_F(MainScreenTest, TheToggledPicturesComeBackWithTheScreen) {
    toInputOn();
    play(at(kEffects) + "wait 1.2\n" + at(kMusic) + "wait 1.2\n" + at(kPlay) + "wait 5\nkey back\nwait 2\ndump");
    const auto dumped = startingWith("dump 2 Sprite \"");
    const auto shows = [&](const std::string& picture) {
        return std::any_of(dumped.begin(), dumped.end(), [&](const scenario::Event& e) {
            return e.text.find("\"" + picture + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(shows("MS_micoff.png")) << dump();
    EXPECT_TRUE(shows("soundof.png"));
    // The "on" pictures must be absent too, so showing both states at once would fail.
    EXPECT_FALSE(shows("MS_micon.png"));
    EXPECT_FALSE(shows("soundon.png"));
}

// The four buttons' own colours: their placeholder pictures are filled with a colour of their name.
std::vector<std::array<png_byte, 3>> buttonColours() {
    std::vector<std::array<png_byte, 3>> out;
    for (const char* button : {"Main_play.png", "MS_micon.png", "soundon.png", "MS_share.png"}) {
        const Png picture = readPng(fs::path(VANTALOO_PACK_DIR) / button);
        // Four bytes make a pixel, so this is the one at column 8, row 8: in a picture 100 wide,
        // (800 + 8) * 4 = byte 3232. Each picture must be at least 9 pixels in both directions.
        const png_byte* fill = &picture.rgba[(8 * picture.width + 8) * 4];
        out.push_back({fill[0], fill[1], fill[2]});
    }
    return out;
}

// How many pixels of the picture have one of the colours.
size_t pixelsOf(const Png& picture, const std::vector<std::array<png_byte, 3>>& colours) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        // Red, green and blue must match exactly and alpha is ignored. A pixel counts once for
        // each matching entry, so a colour listed twice would count double.
        for (const auto& c : colours) n += std::equal(c.begin(), c.end(), &picture.rgba[i]) ? 1 : 0;
    }
    return n;
}

TEST_F(MainScreenTest, ShareSavesTheScreenWithoutItsButtonsOverTheOldPictureAndCallsTheHost) {
    const fs::path saved = dataDir / "Image_Save.png";
    // The temporary stream closes at the end of this statement, so the old file is complete before
    // the game runs. Its text is no PNG, so reading a picture of the right size later shows it was
    // replaced.
    std::ofstream(saved) << "an older picture";
    toInputOn();
    play(at(kShare) + "wait 0.5");
    EXPECT_EQ(timesOf("host SaveImageAndroidJNI \"Image_Save.png\"").size(), 1u) << dump();
    const Png picture = readPng(saved);
    ASSERT_EQ(picture.width, 768u);
    ASSERT_EQ(picture.height, 1024u);

    const fs::path window = dataDir.parent_path() / "window.png";
    play("snapshot " + window.string());
    const auto colours = buttonColours();
    // This is the control for the next check: without it, a count of 0 could just mean that the
    // colours never match what is drawn.
    EXPECT_GT(pixelsOf(readPng(window), colours), 1000u) << "the buttons are on the screen";
    EXPECT_EQ(pixelsOf(picture, colours), 0u) << "but not in the shared picture";
}

TEST_F(MainScreenTest, SharesAtMostOnceInThreeSecondsHoweverOftenTheButtonIsTapped) {
    toInputOn();
    std::string taps;
    // Eleven taps 0.25 s apart put the last at 2.5 s after the first and end at 2.75 s, still
    // inside the 3 s.
    for (int i = 0; i < 11; ++i) taps += at(kShare) + "wait 0.25\n";
    play(taps);
    EXPECT_EQ(startingWith("host SaveImageAndroidJNI").size(), 1u) << dump();
    // 2.75 + 0.3 makes 3.05 s since the first tap, just past the limit, so this one shares again.
    play("wait 0.3\n" + at(kShare) + "wait 0.5");
    EXPECT_EQ(startingWith("host SaveImageAndroidJNI").size(), 2u) << dump();
}

TEST_F(MainScreenTest, TheBackKeyCallsTheHostOnlyOnceItsListenerIsThereAndNoShareIsPending) {
    // The waits total 4.25 s, so input is on when the next key comes.
    play("wait 0.5\nkey back\nwait 3.75\n");  // before the listener, and with input off
    EXPECT_TRUE(startingWith("host getInstance").empty()) << dump();
    play("key back\nframes 1");
    EXPECT_EQ(startingWith("host getInstance").size(), 1u) << dump();
    play(at(kShare) + "wait 1.5\nkey back\nframes 1");  // isShare stands for 3 s after a share
    // The count stays at the 1 from the earlier key, so this key, 1.5 s after the share, called
    // nothing.
    EXPECT_EQ(startingWith("host getInstance").size(), 1u) << dump();
}

}  // namespace
