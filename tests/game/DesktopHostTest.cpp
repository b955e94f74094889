// The desktop host of the window, on the game as it runs: the share button's picture saved among
// the user's pictures, and the back key on the title screen quitting only when pressed twice
// within 2 s. Its notes are what the player reads in the strip.
#include "MenuScenario.h"
#include "Scenario.h"
#include "app/Captions.h"
#include "app/DesktopHost.h"
#include "engine/core/Director.h"
#include "engine/services/Engine.h"
#include "host/RecordingHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using scenario::ScenarioTest;

class DesktopHostTest : public ScenarioTest {
protected:
    // The title screen with its input on, the desktop host in front of the recording host.
    void toTitle() {
        play("wait 4.25");
        engine::Director& director = session().engine().director();
        desktop = std::make_unique<vantaloo::DesktopHost>(
            session().host(), session().captions(),
            vantaloo::DesktopHost::Places{session().dataDir(), pictures.string()},
            [&director] { return director.getTotalTime(); });
        host::setCurrentHost(desktop.get());
    }
    void TearDown() override {
        host::setCurrentHost(&session().host());
        ScenarioTest::TearDown();
    }
    bool noted(const std::string& start) {
        for (const std::string& note : session().captions().notes())
            if (note.starts_with(start)) return true;
        return false;
    }

    fs::path pictures = dataDir.parent_path() / "Pictures";
    std::unique_ptr<vantaloo::DesktopHost> desktop;
};

TEST_F(DesktopHostTest, ShareSavesTheGamesPictureBesideThoseThereAndSaysWhere) {
    fs::create_directories(pictures);
    std::ofstream(pictures / "vantaloo-001.png") << "the player's own";
    toTitle();
    play("tap " + menus::kShare + "\nwait 0.5");
    ASSERT_EQ(timesOf("host SaveImageAndroidJNI \"Image_Save.png\"").size(), 1u) << dump();
    const fs::path saved = pictures / "vantaloo-002.png";
    EXPECT_EQ(fs::file_size(saved), fs::file_size(fs::path(session().dataDir()) / "Image_Save.png"));
    EXPECT_EQ(fs::file_size(pictures / "vantaloo-001.png"), std::string("the player's own").size());
    EXPECT_TRUE(noted("Share: the picture is saved as " + saved.string()));
}

TEST_F(DesktopHostTest, ShareTakesOnlyAPlainFileNameOfTheGamesDirectory) {
    toTitle();
    std::ofstream(dataDir.parent_path() / "elsewhere.png") << "not the game's";
    for (const std::string name : {"../elsewhere.png", "/etc/passwd", "", ".."}) {
        EXPECT_TRUE(desktop->callStatic(host::HostClass::Bridge, "SaveImageAndroidJNI", "", name));
        EXPECT_TRUE(noted("Share: \"" + name + "\" is not a picture's name")) << name;
    }
    EXPECT_FALSE(fs::exists(pictures));
}

TEST_F(DesktopHostTest, BackOnTheTitleAsksAgainAndASecondWithinTwoSecondsQuits) {
    toTitle();
    play("key back\nframes 1");
    EXPECT_FALSE(desktop->quitAsked());
    EXPECT_TRUE(noted("press back again to quit"));
    // Too late: the question is asked afresh.
    play("wait 2.1\nkey back\nframes 1");
    EXPECT_FALSE(desktop->quitAsked());
    play("wait 1.9\nkey back\nframes 1");
    EXPECT_TRUE(desktop->quitAsked());
    EXPECT_EQ(timesOf("host getInstance").size(), 3u) << dump();
}

}  // namespace
